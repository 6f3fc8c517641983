#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CrossTabBuilder/ForecastPivot.h"

namespace CrossTabBuilder {

// One source view of a forecast pivot's period, read once for every quote
// rather than once for each quote it lists: its rows are kept by the key a
// step asks for (the quote, or the quote and project), each already made
// into its pivot row. A quote whose values a refresh has just rewritten is
// read again on its own, so that its rows are the refreshed ones.
class ForecastSource {
public:
    // The key of a source row, none for a row no step can ask for.
    using KeyOf = std::function<std::optional<std::string>(orlan::data::Recordset&)>;
    // The pivot row of a source row, none for a row left out; may raise.
    using RowOf = std::function<std::optional<ForecastPivotRow>(orlan::data::Recordset&)>;

    // A row that was made or the error its making raised; the rows of its
    // key after an error are never made, as a read of the key alone stops there.
    struct Entry {
        ForecastPivotRow row;
        std::exception_ptr failure;
    };

    // selection: "SELECT ... WHERE" and the period's conditions, with their
    // values; order: the ORDER BY list of one key's rows, or empty.
    ForecastSource(orlan::data::Statement selection, std::string order, KeyOf keyOf, RowOf rowOf);

    // Writes the key's rows in their order, each split by sales person: from
    // the period's read, or from a read of the quote alone when it was
    // refreshed since. Raises what the read or the making of a row raised;
    // with stopAtCancel, stops after the row that saw a cancel.
    void Write(ForecastPivot& pivot, const std::string& quoteNumber, const std::string& key, PivotRowWriter& writer,
               bool stopAtCancel);
    // The quote's values were rewritten: its next rows are read on their own.
    void QuoteRefreshed(const std::string& quoteNumber);

    // Keys of rows by their "Quote Number"; by it and their "Project Code",
    // the project folded when the view's column compares without regard to case.
    static std::optional<std::string> ByQuote(orlan::data::Recordset& row);
    static KeyOf ByQuoteAndProject(bool projectIgnoresCase);

private:
    struct Read {
        bool done = false;
        std::exception_ptr failure;
        std::map<std::string, std::vector<Entry>> rows;
    };
    void Run(ForecastPivot& pivot, orlan::data::Statement statement, Read& read);

    orlan::data::Statement selection_;
    std::string order_;
    KeyOf keyOf_;
    RowOf rowOf_;
    Read period_;
    std::string refreshedQuote_;
    Read quote_;
};

// The key of a quote's rows: its number without regard to case, as the
// database compares quote numbers.
std::string ForecastQuoteKey(const std::string& quoteNumber);
// The key of a quote and project's rows; the project as given (the caller
// folds it where the view's column compares without regard to case).
std::string ForecastQuoteProjectKey(const std::string& quoteNumber, const std::string& project);

}  // namespace CrossTabBuilder
