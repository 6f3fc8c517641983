// spORLAN_PRJFM074_StartMSPLiteProjectTablesUpdate: applies the queued plan
// saves to the mirrored plan tables. In one transaction it claims the waiting
// "ProjectPlanning" queue rows, oldest first (a row another caller claimed
// first is left to it), and for each save:
//   - takes the plan's PROJ_ID from the save's own staging header;
//   - refuses a save that was not staged whole, so the mirror keeps the
//     plan's previous copy;
//   - writes the plan's MSP_PROJECTS_Lite row, keeping its lock columns and
//     its resource-pool flag;
//   - for a detail save (not an analysis or consolidated plan) replaces the
//     plan's calendar, resource, task, assignment and time-phased rows;
//   - marks the queue row done and removes the save's staging rows, but keeps
//     the plan's newest header, which tells a repeated save from a new one.
#include <string>

#include "BoundQuery.h"
#include "FieldValues.h"
#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/procedures/PlanNames.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {

std::string PlanKeyName(const std::string& planName) {
    auto endsWith = [&](const char* tail) {
        return planName.size() >= 4 && planName.compare(planName.size() - 4, 4, tail) == 0;
    };
    if (endsWith(".mpt") || endsWith(".mpp")) return planName;
    return planName + ".mpp";
}

namespace {

constexpr long kWaiting = 5;
constexpr long kClaimed = 6;
constexpr long kDone = 10;
constexpr long kRefused = 90;


// A detail table: the mirrored table, its staging table, the staging key column, its columns.
struct DetailTable {
    const char* mirror;
    const char* staging;
    const char* key;
    const char* columns;
};
constexpr DetailTable kDetails[] = {
    {"MSP_CALENDARS_Lite", "wkMSP_CALENDARS_Lite", "wkcal_ProjectUniqueID",
     "CAL_UID, CAL_BASE_UID, RES_UID, CAL_IS_BASE_CAL, CAL_NAME"},
    {"MSP_RESOURCES_Lite", "wkMSP_RESOURCES_Lite", "wkres_ProjectUniqueID", "RES_UID, RES_ID, RES_CAL_UID, RES_NAME"},
    {"MSP_TASKS_Lite", "wkMSP_TASKS_Lite", "wktask_ProjectUniqueID",
     "TASK_UID, TASK_NAME, TASK_ID, TASK_IS_SUMMARY, TASK_IGNORES_RES_CAL, TASK_IS_EFFORT_DRIVEN, TASK_HAS_NOTES, "
     "TASK_DUR_IS_EST, TASK_DUR, TASK_CONSTRAINT_TYPE, TASK_START_DATE, TASK_FINISH_DATE, TASK_ACT_START, "
     "TASK_ACT_FINISH, TASK_CONSTRAINT_DATE, TASK_PRIORITY, TASK_PCT_COMP, TASK_PCT_WORK_COMP, TASK_TYPE, "
     "TASK_CAL_UID, TASK_DEADLINE, TASK_WORK, TASK_BASE_WORK, TASK_ACT_WORK, TASK_REM_WORK, TASK_RTF_NOTES"},
    {"MSP_ASSIGNMENTS_Lite", "wkMSP_ASSIGNMENTS_Lite", "wkassn_ProjectUniqueID",
     "ASSN_UID, ASSN_ACT_FINISH, ASSN_ACT_START, ASSN_RES_TYPE, TASK_UID, RES_UID, ASSN_START_DATE, "
     "ASSN_FINISH_DATE, ASSN_UNITS, ASSN_WORK, ASSN_ACT_WORK, ASSN_REM_WORK, ASSN_BASE_WORK, ASSN_RTF_NOTES"},
    {"MSP_TIMEPHASED_DATA_Lite", "wkMSP_TIMEPHASED_DATA_Lite", "wktd_ProjectUniqueID",
     "TD_UID, TD_FIELD_ID, TD_CATEGORY, TD_REF_UID, TD_DATE, TD_VALUE"},
};

// The header columns that a save brings to the plan's mirrored row.
constexpr const char* kHeaderColumns[] = {
    "PROJ_DatabaseProjectUniqueID", "PROJ_INFO_CURRENT_DATE", "PROJ_INFO_FINISH_DATE", "PROJ_LAST_SAVED",
    "PROJ_INFO_CAL_NAME",           "PROJ_POOL_ATTACHED_TO",  "PROJ_INFO_SCHED_FROM",  "PROJ_INFO_START_DATE",
    "PROJ_INFO_STATUS_DATE",        "wkproj_SystemUserID",    "wkproj_SystemPID",      "wkproj_LastUpdatedDateTime",
    "wkproj_ProjectCode"};

class PlanSaveApplier {
public:
    explicit PlanSaveApplier(data::Connection& db) : db_(db), now_(Now()) {}

    void ApplyWaitingSaves() {
        const std::vector<Row> waiting = QueryRows(
            db_,
            "SELECT QueueEntryID, TransactionSubTypeID FROM BackgroundTransactionQueue "
            "WHERE QueueType = 'ProjectPlanning' AND QueueStatus = ? ORDER BY QueueEntryID",
            {static_cast<std::int32_t>(kWaiting)});
        for (const Row& entry : waiting) {
            const Variant& queueEntry = entry[0];
            if (!Claim(queueEntry)) continue;
            const long stagingKey = IsSet(entry[1]) ? CLng(entry[1]) : 0;
            SetStatus(queueEntry, Apply(stagingKey) ? kDone : kRefused);
        }
    }

private:
    // A row another caller updated first no longer waits once that caller commits.
    bool Claim(const Variant& queueEntry) {
        return db_.Execute("UPDATE BackgroundTransactionQueue SET QueueStatus = ? WHERE QueueEntryID = ? "
                           "AND QueueStatus = ?",
                           {static_cast<std::int32_t>(kClaimed), queueEntry, static_cast<std::int32_t>(kWaiting)}) ==
               1;
    }

    void SetStatus(const Variant& queueEntry, long status) {
        db_.Execute("UPDATE BackgroundTransactionQueue SET QueueStatus = ?, DateProcessed = ? WHERE QueueEntryID = ?",
                    {static_cast<std::int32_t>(status), now_, queueEntry});
    }

    bool Apply(long stagingKey) {
        const std::optional<Row> header = FirstRow(
            db_,
            "SELECT PROJ_ID, PROJ_NAME, wkproj_StagingComplete, wkproj_IsAnalysisProject, "
            "wkproj_IsConsolidatedProject FROM wkMSP_PROJECTS_Lite WHERE wkproj_UniqueID = ?",
            {static_cast<std::int32_t>(stagingKey)});
        if (!header || !IsSet((*header)[0])) return false;
        const std::int32_t projId = CLng((*header)[0]);
        const bool applied = IsTrue((*header)[2]) && projId != 0;
        if (applied) {
            WriteMirroredHeader(projId, stagingKey, (*header)[1]);
            if (!IsTrue((*header)[3]) && !IsTrue((*header)[4])) ReplaceDetails(projId, stagingKey);
        }
        RemoveStagingRows(projId, stagingKey);
        return applied;
    }

    void WriteMirroredHeader(std::int32_t projId, long stagingKey, const Variant& planName) {
        const Variant key = static_cast<std::int32_t>(stagingKey);
        const Variant id = projId;
        const Variant keyName = PlanKeyName(IsSet(planName) ? CStr(planName) : std::string());
        const bool exists = FirstRow(db_, "SELECT PROJ_ID FROM MSP_PROJECTS_Lite WHERE PROJ_ID = ?", {projId}).has_value();
        if (!exists)
            db_.Execute("INSERT INTO MSP_PROJECTS_Lite (PROJ_ID, PROJ_IS_RES_POOL, PROJ_READ_ONLY, PROJ_READ_WRITE, "
                        "PROJ_READ_COUNT, PROJ_LOCKED) VALUES (?, 0, 0, 0, 0, 0)",
                        {projId});
        std::string assignments = "PROJ_NAME = ?, IsAnalysisProject = (SELECT w.wkproj_IsAnalysisProject FROM "
                                  "wkMSP_PROJECTS_Lite w WHERE w.wkproj_UniqueID = ?), IsConsolidatedProject = "
                                  "(SELECT w.wkproj_IsConsolidatedProject FROM wkMSP_PROJECTS_Lite w WHERE "
                                  "w.wkproj_UniqueID = ?)";
        std::vector<Variant> values{keyName, key, key};
        for (const char* column : kHeaderColumns) {
            assignments += std::string(", ") + column + " = (SELECT w." + column +
                           " FROM wkMSP_PROJECTS_Lite w WHERE w.wkproj_UniqueID = ?)";
            values.push_back(key);
        }
        values.push_back(id);
        db_.Execute("UPDATE MSP_PROJECTS_Lite SET " + assignments + " WHERE PROJ_ID = ?", values);
    }

    void ReplaceDetails(std::int32_t projId, long stagingKey) {
        for (const DetailTable& table : kDetails) {
            db_.Execute(std::string("DELETE FROM ") + table.mirror + " WHERE PROJ_ID = ?", {projId});
            db_.Execute(std::string("INSERT INTO ") + table.mirror + " (PROJ_ID, " + table.columns + ") SELECT ?, " +
                            table.columns + " FROM " + table.staging + " WHERE " + table.key + " = ?",
                        {projId, static_cast<std::int32_t>(stagingKey)});
        }
    }

    void RemoveStagingRows(std::int32_t projId, long stagingKey) {
        const Variant key = static_cast<std::int32_t>(stagingKey);
        for (const DetailTable& table : kDetails)
            db_.Execute(std::string("DELETE FROM ") + table.staging + " WHERE " + table.key + " = ?", {key});
        const Variant id = projId;
        db_.Execute("DELETE FROM wkMSP_PROJECTS_Lite WHERE wkproj_UniqueID = ? AND EXISTS (SELECT 1 FROM "
                    "wkMSP_PROJECTS_Lite n WHERE n.PROJ_ID = ? AND n.wkproj_UniqueID > ?)",
                    {key, id, key});
        // Earlier headers of the plan whose saves no longer wait.
        db_.Execute("DELETE FROM wkMSP_PROJECTS_Lite WHERE PROJ_ID = ? AND wkproj_UniqueID < ? AND NOT EXISTS "
                    "(SELECT 1 FROM BackgroundTransactionQueue q WHERE q.QueueType = 'ProjectPlanning' AND "
                    "q.QueueStatus = ? AND q.TransactionSubTypeID = wkMSP_PROJECTS_Lite.wkproj_UniqueID)",
                    {id, key, Variant(static_cast<std::int32_t>(kWaiting))});
    }

    data::Connection& db_;
    Date now_;
};

void StartMSPLiteProjectTablesUpdate(data::ProcedureContext& call) {
    data::Connection& db = call.Database();
    const long level = db.BeginTrans();
    try {
        PlanSaveApplier(db).ApplyWaitingSaves();
        db.CommitTrans();
    } catch (...) {
        db.RollbackTransFrom(level);
        throw;
    }
}

}  // namespace

void RegisterPRJFM074() {
    data::RegisterProcedure({"spORLAN_PRJFM074_StartMSPLiteProjectTablesUpdate", {}, StartMSPLiteProjectTablesUpdate});
}

}  // namespace orlan::procedures
