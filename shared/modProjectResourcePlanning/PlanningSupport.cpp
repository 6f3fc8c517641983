#include "PlanningSupport.h"

#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared::modProjectResourcePlanning::detail {

std::string Point(const char* step) { return support::Point(messages::kProjectPlanningCode, step); }

std::string Text(const Component& component, std::string_view text) { return support::TextLiteral(component, text); }

std::string Number(const Component& component, long number) { return support::NumberLiteral(component, number); }

std::optional<std::int32_t> ProjectPlanID(Component& component, const std::string& projectCode, std::string& sql) {
    support::ScopedRecordset plan(component);
    sql = "SELECT ProjectMSPPlanCrossReference.MSP_PROJ_ID FROM ProjectMSPPlanCrossReference "
          "WHERE ProjectMSPPlanCrossReference.ProjectCode = " + Text(component, projectCode);
    plan.OpenReadOnly(sql);
    if (plan.Empty()) return std::nullopt;
    return orlan::CLng((*plan)["MSP_PROJ_ID"].Value());
}

void Stamp(const Component& component, orlan::data::Recordset& row, const char* timeColumn, const char* userColumn) {
    row[timeColumn] = orlan::Now();
    row[userColumn] = component.vstrSystemUserID;
}

void OpenForAdding(Component& component, const char* table, support::ScopedRecordset& recordset, std::string& sql) {
    sql = std::string("SELECT * FROM ") + table + " WHERE 1 = 0";
    modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, sql, recordset.Ptr());
}

void AddOrUpdatePair(Component& component, const PlanPairs& pairs, const orlan::Variant& master,
                     const std::string& masterLiteral, std::int32_t uid, std::int32_t planID, bool stampUpdated,
                     bool stampSynchronised, std::string& sql) {
    const std::string table = pairs.table;
    support::ScopedRecordset row(component);
    sql = "SELECT * FROM " + table + " WHERE " + table + "." + pairs.masterColumn + " = " + masterLiteral + " AND " +
          table + ".MSP_PROJ_ID = " + Number(component, planID);
    row.OpenDynamic(sql);
    if (row.Empty()) {
        row.Close();
        OpenForAdding(component, pairs.table, row, sql);
        row->AddNew();
        (*row)[pairs.masterColumn] = master;
        (*row)[pairs.uidColumn] = uid;
        (*row)["MSP_PROJ_ID"] = planID;
        Stamp(component, *row, "CreatedDateTime", "CreatedBySystemUserID");
    } else {
        (*row)[pairs.uidColumn] = uid;
    }
    if (stampUpdated) Stamp(component, *row, "LastUpdatedDateTime", "LastUpdatedBySystemUserID");
    if (stampSynchronised) Stamp(component, *row, "LastSynchronisedDateTime", "LastSynchronisedBySystemUserID");
    row->Update();
}

bool PairExists(Component& component, const PlanPairs& pairs, const std::string& masterLiteral, std::string& sql) {
    const std::string column = std::string(pairs.table) + "." + pairs.masterColumn;
    support::ScopedRecordset row(component);
    sql = "SELECT " + column + " FROM " + pairs.table + " WHERE " + column + " = " + masterLiteral;
    row.OpenReadOnly(sql);
    return !row.Empty();
}

void DeletePairsOfPlan(Component& component, const PlanPairs& pairs, const std::string& projectCode,
                       const std::optional<std::string>& masterLiteral, std::string& sql) {
    const std::optional<std::int32_t> plan = ProjectPlanID(component, projectCode, sql);
    if (!plan) return;
    const std::string table = pairs.table;
    sql = "DELETE FROM " + table + " WHERE " + table + ".MSP_PROJ_ID = " + Number(component, *plan);
    if (masterLiteral) sql += " AND " + table + "." + pairs.masterColumn + " = " + *masterLiteral;
    modDataAccessHandler::ExecuteSQL(component, sql);
}

void DeletePlanRows(Component& component, const char* table, const char* nameColumn, const std::string& projectCode,
                    const std::optional<std::string>& names, std::string& sql) {
    const std::optional<std::int32_t> plan = ProjectPlanID(component, projectCode, sql);
    if (!plan) return;
    // Named rows go from the project's own plan, never from plan 1, whose rows belong to another project.
    sql = std::string("DELETE FROM ") + table + " WHERE " + table + ".PROJ_ID = " + Number(component, *plan);
    if (names) sql += std::string(" AND ") + table + "." + nameColumn + " IN (" + *names + ")";
    modDataAccessHandler::ExecuteSQL(component, sql);
}

long Run(Component& component, const std::string& sql) { return component.connection->Execute(sql); }

bool InOneTransaction(Component& component, const char* step, const char* text, std::string& sql,
                      const std::function<void()>& changes) {
    orlan::data::Connection& connection = *component.connection;
    const long level = connection.TransactionLevel();
    try {
        connection.BeginTrans();
        changes();
        connection.CommitTrans();
        return true;
    } catch (...) {
        const ErrObject err = ErrFromCurrentException();
        try {
            if (connection.TransactionLevel() > level) connection.RollbackTrans();
        } catch (...) {
            // The failure reported below is the one the caller must hear of; this one is told.
            orlan::ui::WriteCaughtFailure("OrlanShared: a plan change could not be rolled back");
        }
        const std::string point = Point(step);
        modErrorHandler::ReportError(component, point, modErrorHandler::ErrorMessage(point, text, err), err, sql);
        return false;
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning::detail
