#include "CrossTabBuilder/RowPivot.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotModules.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

namespace {
// The statement executor takes statements of up to 8,000 characters: the
// rows are cut by that size of their values written as literals.
constexpr std::size_t kMostInsertChars = 7600;
constexpr long kRowPivotStopped = 3021;
}  // namespace

PivotRowWriter::PivotRowWriter(const PivotDefinition& pivot, std::optional<long> mostRows)
    : pivot_(pivot), mostRows_(mostRows) {
    OrlanShared::Component& component = ThisComponent();
    std::string columns = "wkgpSystemUserID, wkgpSystemPID, wkgpObjectID";
    for (const PivotColumn& column : pivot.columns) columns += ", " + column.workColumn;
    head_ = "INSERT INTO wkGenericPivotMapping (" + columns + ") VALUES ";
    // The logon's key opens every row.
    rowKey_ = {orlan::Variant(component.vstrSystemUserID), orlan::Variant(component.vlngPID),
               orlan::Variant(pivot.pivotId)};
    keyLength_ = RowLiteralLength(rowKey_);
    for (const PivotColumn& column : pivot.columns)
        amountColumns_.push_back(column.kind == PivotColumnKind::Money || column.kind == PivotColumnKind::Double);
}

void PivotRowWriter::Add(const std::vector<orlan::Variant>& values) {
    if (mostRows_ && rowsAdded_ >= *mostRows_) RefuseRowsBeyond(pivot_, *mostRows_, std::nullopt);
    std::string row = "(?, ?, ?";
    std::size_t written = keyLength_;
    for (std::size_t i = 0; i < values.size(); ++i) {
        row += ", ?";
        written += 2 + LiteralLength(values[i], i < amountColumns_.size() && amountColumns_[i]);
    }
    row += ")";
    if (!rows_.empty() && head_.size() + written_ + 2 + written > kMostInsertChars) Send();
    written_ += (rows_.empty() ? 0 : 2) + written;
    rows_ += (rows_.empty() ? "" : ", ") + row;
    values_.insert(values_.end(), rowKey_.begin(), rowKey_.end());
    values_.insert(values_.end(), values.begin(), values.end());
    ++rowsAdded_;
}

bool PivotRowWriter::Send() {
    if (rows_.empty()) return !failed_;
    if (!failed_)
        failed_ = !OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), head_ + rows_, values_);
    rows_.clear();
    values_.clear();
    written_ = 0;
    return !failed_;
}

bool PivotRowWriter::Finish() { return Send(); }

orlan::data::Statement RowPivot::BuildInsert(orlan::data::Recordset&) {
    orlan::Raise(kRowPivotStopped, messages::kNoCriteriaRow);
}

void RowPivot::StartProgress(long sourceRows) {
    if (CommonKit::clsProgressBar* bar = ProgressBar()) bar->pInitialiseProgressBar(nullptr, sourceRows + 1);
    DisplayProgress(messages::kGeneratingPivot);
    StepProgress();
}

void RowPivot::StepProgress() {
    CommonKit::clsProgressBar* bar = ProgressBar();
    if (!bar) return;
    bar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

bool RowPivot::Generate() {
    try {
        if (!ClearRows()) orlan::Raise(kRowPivotStopped, messages::kClearingFailed);
        PivotRowWriter writer(Definition(), MostRows());
        // Rows worked out before a failed look-up are not sent.
        const bool written = WriteRows(writer) && writer.Finish();
        orlan::ui::DoEvents();
        return written;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
}

}  // namespace CrossTabBuilder
