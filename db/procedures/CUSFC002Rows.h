#pragma once

// The billing values report's rows in wkForecastBillings: one per logon and
// quote or order, or per logon, quote or order and project when amounts are
// reported by project.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Variant.h"

namespace orlan::procedures::billingvalues {

inline constexpr const char* kNoQuoteOrder = "~~~~~~~~";
inline constexpr int kReportColumns = 6;

struct RowKey {
    std::string systemUserID;
    long systemPID = 0;
    std::string quoteNumber;
    std::optional<std::string> projectCode;  // by project only; empty for no project
};

// What a new row carries besides its key and amounts.
struct RowHeader {
    Variant reference, quoteDate, quoteOrderTypeID, description, isStageOpen, customerCode, customerName;
    Variant projectTitle;  // by project
};

// The header values of a procedure call's quote or order parameters.
RowHeader HeaderOf(data::ProcedureContext& call);
RowKey KeyOf(data::ProcedureContext& call, const std::string& quoteNumber);

enum class ColumnWrite { Set, Add };

// Writes the amount into report column 0 to 5 of the key's row: set, or added
// to what the row holds; a missing row is added with the header and zero in
// its other columns.
void WriteColumnAmount(data::Connection& connection, const RowKey& key, const RowHeader& header, int column,
                       Currency amount, ColumnWrite how);

// The column writes of one quote's calls, made as those calls one after
// another would make them (the same rows, added in the same order, with the
// same values) with a statement for each row: the quote's rows of the logon
// are read once, and each row is added or changed once.
class QuoteRowWrites {
public:
    QuoteRowWrites(data::Connection& connection, const RowKey& quoteKey);
    // The read of the quote's rows, for a caller that sends it with others;
    // then the rows it answered.
    static data::Statement RowsOfQuote(const RowKey& quoteKey);
    QuoteRowWrites(data::Connection& connection, const RowKey& quoteKey, const std::vector<std::vector<Variant>>& rows);
    // As WriteColumnAmount, for a key of the quote.
    void Write(const RowKey& key, const RowHeader& header, int column, Currency amount, ColumnWrite how);
    // The rows added and changed, sent together.
    void Apply();

private:
    struct Change {
        std::optional<Currency> set;  // the column's value set last
        std::vector<Currency> adds;   // added after it, in order
    };
    struct ReportRow {
        std::optional<long> id;  // a row that was there before
        RowKey key;
        RowHeader header;
        std::array<Currency, kReportColumns> amounts{};  // a new row's values
        std::array<std::optional<Change>, kReportColumns> changes;
    };
    ReportRow& Find(const RowKey& key, bool& found);

    data::Connection& connection_;
    std::vector<ReportRow> rows_;  // those there before, then the new ones in the order they are added
};

// Adds the key's row with these amounts and status letters unless it has one.
void AddRowUnlessPresent(data::Connection& connection, const RowKey& key, const RowHeader& header,
                         const std::array<Currency, kReportColumns>& amounts,
                         const std::array<std::string, kReportColumns>& statuses);

// The report column of "@intCounter"; raises for one outside 0 to 5.
int ReportColumnOf(data::ProcedureContext& call);

}  // namespace orlan::procedures::billingvalues
