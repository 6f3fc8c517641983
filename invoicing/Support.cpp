#include "Support.h"

#include "BillingEngine/BillingEngine.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace BillingEngine::support {

Statement LogonCondition(const std::string& columnPrefix) {
    const OrlanShared::Component& component = ThisComponent();
    return {columnPrefix + "SystemUserID = ? AND " + columnPrefix + "SystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
}

namespace {

enum class LogonRows { None, Alone, BesideOthers };

// Whether the table holds rows of the logon, and of any other: each test
// seeks the logon's columns (never Null), which lead an index of every work
// table, so it costs the same whatever the table holds.
LogonRows LogonRowsOf(const std::string& table, const std::string& columnPrefix, Statement& statement) {
    const OrlanShared::Component& component = ThisComponent();
    const orlan::Variant user = component.vstrSystemUserID, pid = component.vlngPID;
    const std::string userColumn = columnPrefix + "SystemUserID", pidColumn = columnPrefix + "SystemPID";
    const std::string exists = "EXISTS (SELECT 1 FROM " + table + " WHERE ";
    statement = {"SELECT CASE WHEN NOT " + exists + LogonCondition(columnPrefix).sql + ") THEN 0 WHEN " + exists +
                     userColumn + " < ?) OR " + exists + userColumn + " > ?) OR " + exists + userColumn + " = ? AND " +
                     pidColumn + " < ?) OR " + exists + userColumn + " = ? AND " + pidColumn +
                     " > ?) THEN 2 ELSE 1 END AS LogonRows",
                 {user, pid, user, user, user, pid, user, pid}};
    ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(statement);
    return static_cast<LogonRows>(orlan::CLng(rows->Fields(0L).Value()));
}

}  // namespace

bool ClearLogonRows(const std::string& table, const std::string& columnPrefix, Statement& statement) {
    OrlanShared::Component& component = ThisComponent();
    statement = "DELETE FROM " + table + " WHERE " + LogonCondition(columnPrefix);
    if (component.connection->Dialect() != orlan::data::SqlDialect::Sqlite)
        return OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, statement);
    // SQLite empties a table whole (it lets its pages go at once) in a part
    // of the time it takes to delete the same rows one by one, so a table
    // that holds the logon's rows alone is emptied whole. The test and the
    // delete are one write transaction: no other logon's rows come between.
    // A table without rows of the logon is left as it is, and the
    // transaction, having written nothing, ends without a write to the disk.
    CommittedStep step(*component.connection);
    const Statement logonRows = statement;
    const LogonRows found = LogonRowsOf(table, columnPrefix, statement);
    statement = found == LogonRows::Alone ? Statement{"DELETE FROM " + table, {}} : logonRows;
    if (found != LogonRows::None) component.connection->Execute(statement.sql, statement.parameters);
    step.Commit();
    return true;
}

Statement CompanyCondition(const std::string& column) { return {column + " = ?", {ThisComponent().vlngCompanyID}}; }

std::optional<OrlanShared::WorkClaim> ClaimRun(std::int32_t run, std::string_view operation,
                                               const std::string& errorPoint) {
    OrlanShared::Component& component = ThisComponent();
    return OrlanShared::ClaimOrReport(component, OrlanShared::InvoiceRunClaim(component.vlngCompanyID, run),
                                      operation, errorPoint, "BillingEngine");
}

}  // namespace BillingEngine::support
