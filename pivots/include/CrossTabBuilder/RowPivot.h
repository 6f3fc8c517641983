#pragma once

#include <optional>

#include <string>
#include <vector>

#include "CrossTabBuilder/PivotClass.h"

namespace CrossTabBuilder {

// Collects the values of a pivot's rows and sends them to the statement
// executor several rows to an insert, as many as fit the executor's
// statement size with their values written in. Once a call has failed,
// nothing more is sent. A row beyond the most rows given is refused
// (RefuseRowsBeyond) before it is sent.
class PivotRowWriter {
public:
    explicit PivotRowWriter(const PivotDefinition& pivot, std::optional<long> mostRows = std::nullopt);
    // One row: the values of the pivot's columns, in their order.
    void Add(const std::vector<orlan::Variant>& values);
    // Sends what is left; True when every call succeeded.
    bool Finish();
    long RowsAdded() const { return rowsAdded_; }

private:
    bool Send();

    const PivotDefinition& pivot_;
    std::optional<long> mostRows_;
    std::string head_;
    std::vector<orlan::Variant> rowKey_;
    std::size_t keyLength_ = 0;  // a row of the key alone as literals, "(user, PID, pivot id)"
    std::vector<bool> amountColumns_;
    // The rows' marks after VALUES, their values in order, and the length
    // the rows would have as literals.
    std::string rows_;
    std::vector<orlan::Variant> values_;
    std::size_t written_ = 0;
    long rowsAdded_ = 0;
    bool failed_ = false;
};

// A pivot whose rows are worked out row by row in the program from a source
// list and written as values. A generate clears the logon's rows of the
// pivot (a failed clearing stops it before any insert), then writes the
// rows; it answers True only when the source list held rows and every row
// was written.
class RowPivot : public PivotClass {
public:
    using PivotClass::PivotClass;
    bool Generate() override;

protected:
    // Reads the source list and writes its rows; raises what fails, answers
    // False for a list that is empty or a failure already reported.
    virtual bool WriteRows(PivotRowWriter& writer) = 0;
    // The BuildInsert of a pivot copied from a view; a row pivot has none.
    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;

    // The bar's width (the list's rows + 1), the caption and the first step.
    void StartProgress(long sourceRows);
    // A step of the bar when one is held, then a yield.
    void StepProgress();
};

}  // namespace CrossTabBuilder
