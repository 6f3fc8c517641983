/*
 * Builds and runs the statements that the plan module's other procedures share, on the caller's
 * component. Most routines first turn a project code into a plan id through
 * ProjectMSPPlanCrossReference, then read, add or delete rows by that id. Each leaves its latest
 * statement in the caller's sql before running it, and lets failures rise, so the caller can
 * report them with that text. InOneTransaction is the exception: it catches, rolls back, reports
 * and answers False.
 */
#include "PlanningSupport.h"

#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared::modProjectResourcePlanning::detail {

std::string Point(const char* step) { return support::Point(messages::kProjectPlanningCode, step); }

// The statement is stored before it is opened, so a failed look-up can be reported too. The
// caller's sql is overwritten even when no plan is found.
std::optional<std::int32_t> ProjectPlanID(Component& component, const std::string& projectCode, Statement& sql) {
    support::ScopedRecordset plan(component);
    sql = {"SELECT ProjectMSPPlanCrossReference.MSP_PROJ_ID FROM ProjectMSPPlanCrossReference "
           "WHERE ProjectMSPPlanCrossReference.ProjectCode = ?",
           {projectCode}};
    plan.OpenReadOnly(sql);
    if (plan.Empty()) return std::nullopt;
    return orlan::CLng((*plan)["MSP_PROJ_ID"].Value());
}

// Only fills the two columns of the current row; the caller must still call Update, and the row
// must have been opened with both columns.
void Stamp(const Component& component, orlan::data::Recordset& row, const char* timeColumn, const char* userColumn) {
    row[timeColumn] = orlan::Now();
    row[userColumn] = component.vstrSystemUserID;
}

void OpenForAdding(Component& component, const char* table, support::ScopedRecordset& recordset, Statement& sql) {
    // The condition is never true, so the recordset has every column of the table and no rows.
    // AddNew can then fill any column without existing rows being fetched.
    sql = {std::string("SELECT * FROM ") + table + " WHERE 1 = 0", {}};
    modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, sql.sql, recordset.Ptr());
}

void AddOrUpdatePair(Component& component, const PlanPairs& pairs, const orlan::Variant& master, std::int32_t uid,
                     std::int32_t planID, bool stampUpdated, bool stampSynchronised, Statement& sql) {
    const std::string table = pairs.table;
    support::ScopedRecordset row(component);
    sql = {"SELECT * FROM " + table + " WHERE " + table + "." + pairs.masterColumn + " = ? AND " + table +
               ".MSP_PROJ_ID = ?",
           {master, planID}};
    row.OpenDynamic(sql);
    if (row.Empty()) {
        // The same recordset object is opened again for adding, so the empty look-up is closed
        // first.
        row.Close();
        OpenForAdding(component, pairs.table, row, sql);
        row->AddNew();
        (*row)[pairs.masterColumn] = master;
        (*row)[pairs.uidColumn] = uid;
        (*row)["MSP_PROJ_ID"] = planID;
        // Created stamps are set on a new pair only; an existing pair keeps its own and just takes
        // the uid.
        Stamp(component, *row, "CreatedDateTime", "CreatedBySystemUserID");
    } else {
        (*row)[pairs.uidColumn] = uid;
    }
    if (stampUpdated) Stamp(component, *row, "LastUpdatedDateTime", "LastUpdatedBySystemUserID");
    if (stampSynchronised) Stamp(component, *row, "LastSynchronisedDateTime", "LastSynchronisedBySystemUserID");
    row->Update();
}

// Looks at the master column alone, so a pair in any plan counts, not just one in a particular
// project's plan.
bool PairExists(Component& component, const PlanPairs& pairs, const orlan::Variant& master, Statement& sql) {
    const std::string column = std::string(pairs.table) + "." + pairs.masterColumn;
    support::ScopedRecordset row(component);
    sql = {"SELECT " + column + " FROM " + pairs.table + " WHERE " + column + " = ?", {master}};
    row.OpenReadOnly(sql);
    return !row.Empty();
}

void DeletePairsOfPlan(Component& component, const PlanPairs& pairs, const std::string& projectCode,
                       const std::optional<orlan::Variant>& master, Statement& sql) {
    const std::optional<std::int32_t> plan = ProjectPlanID(component, projectCode, sql);
    // Without a plan there is nothing to limit the delete by, so nothing is deleted.
    if (!plan) return;
    const std::string table = pairs.table;
    sql = {"DELETE FROM " + table + " WHERE " + table + ".MSP_PROJ_ID = ?", {*plan}};
    // With plan 7 and master 42 the delete is bound to both values; without a master, every pair
    // of plan 7 goes.
    if (master) support::AppendBound(sql, " AND " + table + "." + pairs.masterColumn + " = ", *master);
    modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
}

void DeletePlanRows(Component& component, const char* table, const char* nameColumn, const std::string& projectCode,
                    const std::optional<Statement>& names, Statement& sql) {
    const std::optional<std::int32_t> plan = ProjectPlanID(component, projectCode, sql);
    if (!plan) return;
    // Named rows go from the project's own plan, never from plan 1, whose rows belong to another project.
    sql = {std::string("DELETE FROM ") + table + " WHERE " + table + ".PROJ_ID = ?", {*plan}};
    if (names) {
        sql.sql += std::string(" AND ") + table + "." + nameColumn + " IN (" + names->sql + ")";
        // The parameters must follow the order of the question marks: the plan id first, then
        // those of the names query. With plan 7 and a query bound to "A", the list is 7, "A".
        sql.parameters.insert(sql.parameters.end(), names->parameters.begin(), names->parameters.end());
    }
    modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
}

long Run(Component& component, const Statement& sql) { return component.connection->Execute(sql.sql, sql.parameters); }

bool InOneTransaction(Component& component, const char* step, const char* text, Statement& sql,
                      const std::function<void()>& changes) {
    orlan::data::Connection& connection = *component.connection;
    // The level before the start tells the catch block whether this call's own transaction is
    // still open.
    const long level = connection.TransactionLevel();
    try {
        connection.BeginTrans();
        changes();
        connection.CommitTrans();
        return true;
    } catch (...) {
        // The error is copied before the rollback is tried, because the rollback may raise a
        // failure of its own.
        const ErrObject err = ErrFromCurrentException();
        try {
            // Started at level 1, a failed change leaves level 2 and is rolled back. If BeginTrans
            // itself failed, the level is still 1 and the surrounding transaction is left alone.
            if (connection.TransactionLevel() > level) connection.RollbackTrans();
        } catch (...) {
            // The failure reported below is the one the caller must hear of; this one is told.
            orlan::ui::WriteCaughtFailure("OrlanShared: a plan change could not be rolled back");
        }
        const std::string point = Point(step);
        // Reported after the rollback, so whatever reporting does is not part of the transaction
        // that was undone.
        modErrorHandler::ReportError(component, point, modErrorHandler::ErrorMessage(point, text, err), err,
                                     ShownStatement(sql));
        return false;
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning::detail
