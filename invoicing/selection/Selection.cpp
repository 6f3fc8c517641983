#include "Selection.h"

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::selection {

using OrlanShared::modStringHandler::GetDelimitedField;
using orlan::Variant;

namespace {

constexpr const char* kSavedFieldDelimiter = "|";
constexpr const char* kEndOfSavedSelection = "Empty";

}  // namespace

void SelectionProgress::Start(std::int32_t steps) {
    if (bar_) bar_->pInitialiseProgressBar(nullptr, steps);
}

void SelectionProgress::Step() {
    if (bar_) bar_->pIncrementProgressBar();
}

void SelectionProgress::Show(const std::string& text) {
    if (!bar_) return;
    bar_->pDisplayProgressKeyField(text, text);
    orlan::ui::DoEvents();
}

bool SelectionProgress::Run(const std::string& text, const std::function<bool()>& step) {
    Show(text);
    if (!step()) return false;
    Step();
    return true;
}

std::optional<std::string> Restriction(orlan::data::Recordset& filter, const char* column, const char* marker) {
    const Variant& value = filter[column].Value();
    if (value.IsNull()) return std::nullopt;
    std::string text = orlan::CStr(value);
    if (text == marker) return std::nullopt;
    return text;
}

std::optional<std::int32_t> NumberRestriction(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    if (value.IsNull()) return std::nullopt;
    const std::int32_t number = orlan::CLng(value);
    if (number == 0) return std::nullopt;
    return number;
}

bool FlagSet(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    return !value.IsNull() && orlan::CBool(value);
}

orlan::data::Statement AnalysisConditions(const Variant& range) {
    if (!range.IsString()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kAnalysisRangeUnread);
    const std::string conditions = range.AsString();
    return {conditions.empty() ? conditions : "(" + conditions + ")", {}};
}

std::string SavedField(const std::string& entry, int number) {
    return GetDelimitedField(entry, number, kSavedFieldDelimiter);
}

bool IsEndOfSavedSelection(const std::string& entry) { return SavedField(entry, 1) == kEndOfSavedSelection; }

Variant SelectFlag(long selected, long unselected) {
    if (selected == 0) return false;
    return unselected == 0 ? Variant(true) : Variant::Null();
}

std::string CountSelectedStatement(const std::string& detailTable, const std::string& flagColumn) {
    const std::string flag = detailTable + "." + flagColumn;
    return "SELECT SUM(CASE WHEN " + flag + " <> 0 THEN 1 ELSE 0 END) AS Selected, SUM(CASE WHEN " + flag +
           " = 0 THEN 1 ELSE 0 END) AS Unselected FROM " + detailTable;
}

orlan::data::Statement SelectFlagsAtOnce(const std::string& summaryTable, const std::string& summaryFlag,
                                         const std::string& detailTable, const std::string& detailFlag,
                                         const std::string& detailOfRow) {
    // A table's columns are named after its four-letter prefix.
    const std::string summaryLogon = summaryTable + "." + summaryFlag.substr(0, 4);
    const std::string detailLogon = detailTable + "." + detailFlag.substr(0, 4);
    const orlan::data::Statement detail =
        "FROM " + detailTable + " WHERE " + support::LogonCondition(detailLogon) + detailOfRow;
    const std::string flag = detailTable + "." + detailFlag;
    // False (0) when no row is selected, True (1) when every row is.
    return "UPDATE " + summaryTable + " SET " + summaryFlag + " = CASE WHEN (SELECT COUNT(*) " + detail + " AND " +
           flag + " <> 0) = 0 THEN 0 WHEN (SELECT COUNT(*) " + detail + " AND " + flag +
           " = 0) = 0 THEN 1 ELSE NULL END WHERE " + support::LogonCondition(summaryLogon);
}

Variant SelectFlagOfCounts(const orlan::data::Statement& statement) {
    support::ScopedRecordset counts(ThisComponent());
    counts.OpenReadOnly(statement);
    return SelectFlag(OrlanShared::modStringHandler::NzLong((*counts)["Selected"].Value()),
                      OrlanShared::modStringHandler::NzLong((*counts)["Unselected"].Value()));
}

void ClearLogonRows(const std::string& table, const std::string& columnPrefix, orlan::data::Statement& statement) {
    if (!support::ClearLogonRows(table, columnPrefix, statement))
        orlan::Raise(messages::kErrWorkTableNotCleared, messages::kWorkTableNotCleared + table + ".");
}

void ReportSelectionFailure(const char* classCode, const char* step, const char* text,
                            const orlan::data::Statement& statement, bool logDuplicates) {
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(classCode, step), text,
                                                     orlan::data::ShownStatement(statement),
                                                     {std::nullopt, logDuplicates});
}

void RequireRun(std::int32_t run, orlan::data::Statement& statement) {
    statement =
        "SELECT InvoiceRunControl.inrcInvoiceRunID FROM InvoiceRunControl "
        "WHERE InvoiceRunControl.inrcInvoiceRunID = " +
        support::Bound(run) + " AND " + support::CompanyCondition("InvoiceRunControl.CompanyID");
    support::ScopedRecordset found(ThisComponent());
    found.OpenReadOnly(statement);
    if (found.Empty()) orlan::Raise(messages::kErrUnknownRun, messages::kUnknownRun + std::to_string(run) + ".");
}

orlan::data::Statement SavedFilterStatement(const std::string& processType, std::int32_t filterID) {
    return "SELECT * FROM TimesheetAppProFilter WHERE " +
           support::CompanyCondition("TimesheetAppProFilter.tacpCompanyID") +
           orlan::data::Statement{
               " AND TimesheetAppProFilter.tacpSystemUserID = ? AND TimesheetAppProFilter.tacpProcessType = ?"
               " AND TimesheetAppProFilter.tacpUniqueID = ?",
               {ThisComponent().vstrSystemUserID, processType, filterID}};
}

bool StampRunFilled(clsInvoiceRunControls& runs, std::int32_t run) {
    return runs.pUpdate(run, static_cast<RunStatus>(0), std::nullopt, std::nullopt, ThisComponent().vstrSystemUserID,
                        orlan::Now());
}

bool InOneTransaction(const std::function<bool()>& work) {
    OrlanShared::Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    const long databaseErrorsBefore = component.databaseErrorsReported;
    // The work is kept or undone whole: no statement needs undoing alone.
    const long level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
    bool done = false;
    try {
        // A look-up that failed reported it and answered as if nothing were
        // there: what the work did with that answer cannot stand.
        done = work() && component.databaseErrorsReported == databaseErrorsBefore;
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
    if (done) connection.CommitTrans();
    else connection.RollbackTransFrom(level);
    return done;
}

}  // namespace BillingEngine::selection
