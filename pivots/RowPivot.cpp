#include "CrossTabBuilder/RowPivot.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

namespace {
// The statement executor takes statements of up to 8,000 characters.
constexpr std::size_t kMostInsertChars = 7600;
constexpr long kRowPivotStopped = 3021;
}  // namespace

PivotRowWriter::PivotRowWriter(const PivotDefinition& pivot) {
    OrlanShared::Component& component = ThisComponent();
    std::string columns = "wkgpSystemUserID, wkgpSystemPID, wkgpObjectID";
    for (const PivotColumn& column : pivot.columns) columns += ", " + column.workColumn;
    head_ = "INSERT INTO wkGenericPivotMapping (" + columns + ") VALUES ";
    // The logon's key opens every row.
    values_.clear();
    rowKey_ = "(" + OrlanShared::support::TextLiteral(component, component.vstrSystemUserID) + ", " +
              std::to_string(component.vlngPID) + ", " + OrlanShared::support::TextLiteral(component, pivot.pivotId);
}

void PivotRowWriter::Add(const std::vector<std::string>& literals) {
    std::string row = rowKey_;
    for (const std::string& literal : literals) row += ", " + literal;
    row += ")";
    if (!values_.empty() && head_.size() + values_.size() + 2 + row.size() > kMostInsertChars) Send();
    values_ += (values_.empty() ? "" : ", ") + row;
    ++rowsAdded_;
}

bool PivotRowWriter::Send() {
    if (values_.empty()) return !failed_;
    if (!failed_) failed_ = !OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), head_ + values_);
    values_.clear();
    return !failed_;
}

bool PivotRowWriter::Finish() { return Send(); }

std::string RowPivot::BuildInsert(orlan::data::Recordset&) {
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
        PivotRowWriter writer(Definition());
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
