// The first step of every save: the plan's PROJ_ID, its staging header row
// (whose identity is the save's staging key) and the save stamp.
#include "HandlerState.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ScheduleSync/ScheduleSync.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"

namespace ScheduleSync::modMSPDataUpdateHandler {

using orlan::Variant;
namespace data = orlan::data;

namespace {

// Bounds the draws in Get_Next_PROJ_ID, so an insert refused for a lasting reason ends in a report
// and not in an endless loop.
constexpr int kIdAttempts = 20;

// "NA" is sorted out first and becomes Null, so NzDate is not handed that text as a date.
Variant NzDateUnlessNA(const Variant& value) {
    return IsNA(value) ? Variant::Null() : Variant(OrlanShared::modStringHandler::NzDate(value));
}
// Reads a missing number as 0. MAX over an empty table is Null, so the first PROJ_ID drawn from
// empty tables is 1.
std::int32_t Number(const Variant& value) {
    return value.IsNull() || value.IsEmpty() ? 0 : orlan::CLng(value);
}

// Writes the header row; answers the staging key, 0 when none was written.
std::int32_t AddPROJECTS(const orlan::project::Plan& pj, std::int32_t projId, bool& isResourcePool) {
    isResourcePool = false;
    // Stays 0 unless the key is read back after the insert, so any failure on the way answers 0.
    std::int32_t stagingKey = 0;
    data::RecordsetPtr header;
    try {
        // The condition is never true: the recordset brings the table's columns but no rows, and
        // serves only to append one.
        const std::string sql = "SELECT wkMSP_PROJECTS_Lite.* FROM wkMSP_PROJECTS_Lite WHERE 1 = 0";
        State().statementText = sql;
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), sql, header);
        const std::string name = pj.Name();
        header->AddNew();
        (*header)["PROJ_NAME"] = name;
        (*header)["PROJ_ID"] = projId;
        const std::string databaseId = pj.DatabaseProjectUniqueID();
        (*header)["PROJ_DatabaseProjectUniqueID"] =
            OrlanShared::modStringHandler::IsNullOrEmpty(databaseId) ? Variant::Null() : Variant(orlan::CLng(databaseId));
        // A plan never saved before reports "NA" for its last save.
        (*header)["PROJ_INFO_CURRENT_DATE"] = NzDateUnlessNA(pj.CurrentDate());
        (*header)["PROJ_INFO_FINISH_DATE"] = NzDateUnlessNA(pj.FinishDate());
        (*header)["PROJ_LAST_SAVED"] = NzDateUnlessNA(pj.LastSaved());
        (*header)["PROJ_INFO_CAL_NAME"] = pj.ProjectCalendar().Name();
        // A pool attachment that contains the plan's own name is stored as Null. For a plan
        // "P100.mpp", the pool "C:\plans\P100.mpp" gives Null, while "C:\plans\Pool.mpp" is stored
        // as it is.
        const std::string pool = pj.PoolAttachment();
        (*header)["PROJ_POOL_ATTACHED_TO"] = pool.find(name) != std::string::npos ? Variant::Null() : Variant(pool);
        (*header)["PROJ_IS_RES_POOL"] = false;
        isResourcePool = orlan::CBool((*header)["PROJ_IS_RES_POOL"].Value());
        (*header)["PROJ_INFO_SCHED_FROM"] = pj.ScheduleFromStart();
        (*header)["PROJ_INFO_START_DATE"] = NzDateUnlessNA(pj.StartDate());
        (*header)["PROJ_INFO_STATUS_DATE"] = NzDateUnlessNA(pj.StatusDate());
        (*header)["PROJ_READ_ONLY"] = pj.ReadOnly();
        (*header)["PROJ_READ_WRITE"] = !pj.ReadOnly();
        (*header)["PROJ_READ_COUNT"] = std::int16_t{0};
        (*header)["PROJ_LOCKED"] = std::int16_t{0};
        (*header)["PROJ_MACHINE_ID"] = Variant::Null();
        (*header)["wkproj_SystemUserID"] = ThisComponent().vstrSystemUserID;
        (*header)["wkproj_SystemPID"] = static_cast<std::int32_t>(ThisComponent().vlngPID);
        (*header)["wkproj_LastUpdatedDateTime"] = NowToTheSecond();
        (*header)["wkproj_ProjectCode"] = ProjectCodeFromPlanName(name);
        (*header)["wkproj_IsAnalysisProject"] = IsAnalysisPlanName(name);
        (*header)["wkproj_IsConsolidatedProject"] = IsConsolidatedPlanName(name);
        (*header)["wkproj_StagingComplete"] = false;
        // The row has to be written before its key is read, because the database assigns the
        // identity on insert.
        header->Update();
        // The key of this row itself: a stamp could name another logon's header of the same second.
        stagingKey = Number((*header)["wkproj_UniqueID"].Value());
    } catch (...) {
        ReportFailure("-002", "AddPROJECTS.");
    }
    // Stands after the catch so that the recordset is closed whether or not the row was written.
    OrlanShared::modDataAccessHandler::CloseRecordset(ThisComponent(), header);
    return stagingKey;
}

}  // namespace

// Answers the number already recorded for the name, else one above the highest in both tables: 41
// mirrored and 43 recorded give 44. The recorded ids must count too, since a number can be taken
// before its plan is mirrored. A failure answers 0, which the caller reads as nothing settled.
std::int32_t Get_Next_PROJ_ID(const std::string& projName) {
    try {
        // A number is taken by recording it against the name: a second logon
        // taking the same number at the same moment is refused and draws again.
        for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
            // Asked again on each attempt: if another logon has recorded this same name in the
            // meantime, its number is used and no second one is drawn.
            const Variant taken = FirstValue("SELECT PROJ_ID FROM MSP_PROJECT_IDS WHERE PROJ_NAME = ?", {projName});
            if (!taken.IsNull()) return orlan::CLng(taken);
            const std::int32_t highest = std::max(
                Number(FirstValue("SELECT MAX(PROJ_ID) FROM MSP_PROJECTS_Lite", {})),
                Number(FirstValue("SELECT MAX(PROJ_ID) FROM MSP_PROJECT_IDS", {})));
            // Checked before the addition below, which would otherwise overflow a 32-bit integer.
            if (highest == INT32_MAX) throw orlan::RuntimeError(6, "ScheduleSync", "Overflow");
            try {
                Run("INSERT INTO MSP_PROJECT_IDS (PROJ_ID, PROJ_NAME) VALUES (?, ?)", {highest + 1, projName});
                return highest + 1;
            } catch (const orlan::RuntimeError&) {
                // Earlier refusals are dropped without being counted as failures. Only the last
                // one is passed on, to the outer catch, which reports it and leads to 0.
                if (attempt + 1 == kIdAttempts) throw;
            }
        }
    } catch (...) {
        ReportFailure("-003", "Get_Next_PROJ_ID.");
    }
    return 0;
}

void pProcessPROJECTS(const orlan::project::Plan& pj, std::int32_t& rlngPROJ_ID, bool& rbooIsResourcePool,
                      std::int32_t& rlngStagingKey) {
    // The results are cleared first, so a failure cannot leave the caller with the ids of an
    // earlier save. Afterwards a PROJ_ID of 0 means nothing was settled; a PROJ_ID with a staging
    // key of 0 means the header row failed.
    rlngPROJ_ID = 0;
    rbooIsResourcePool = false;
    rlngStagingKey = 0;
    // Every save passes through here first, which makes this the place where the row count starts
    // again.
    State().timephasedRows = 0;
    try {
        const std::string projName = SetupProjName(pj.Name());
        const Variant mirrored = FirstValue("SELECT PROJ_ID FROM MSP_PROJECTS_Lite WHERE PROJ_NAME = ?", {projName});
        // The mirrored id takes precedence; the table of recorded ids is asked only for a plan not
        // yet mirrored, so a known plan keeps its number.
        rlngPROJ_ID = mirrored.IsNull() ? Get_Next_PROJ_ID(projName) : orlan::CLng(mirrored);
        if (rlngPROJ_ID != 0) rlngStagingKey = AddPROJECTS(pj, rlngPROJ_ID, rbooIsResourcePool);
    } catch (...) {
        ReportFailure("-001", "pProcessPROJECTS.");
    }
}

// Selects by PROJ_ID and not by staging key, so all headers of this plan still in the staging
// table get the new stamp.
void pUpdatePROJECT_LastUpdated(std::int32_t vlngPROJ_ID) {
    try {
        Run("UPDATE wkMSP_PROJECTS_Lite SET wkproj_LastUpdatedDateTime = ? WHERE PROJ_ID = ?",
            {NowToTheSecond(), vlngPROJ_ID});
    } catch (...) {
        ReportFailure("-004", "pUpdatePROJECT_LastUpdated.");
    }
}

// AddPROJECTS writes the header with this flag false, and only this call sets it. It belongs after
// the details: set earlier, it would announce a save whose rows are still being written.
void MarkStagingComplete(std::int32_t stagingKey) {
    try {
        Run("UPDATE wkMSP_PROJECTS_Lite SET wkproj_StagingComplete = 1 WHERE wkproj_UniqueID = ?", {stagingKey});
    } catch (...) {
        ReportFailure("-007", "MarkStagingComplete.");
    }
}

void pAddBackgroundTransactionQueueRecord(const std::string& queueType, const std::string& documentNumber,
                                          std::int32_t queueStatus, std::int32_t subTypeID) {
    try {
        const OrlanShared::Component& component = ThisComponent();
        // The seven values fill ten columns; QueueID, DocumentVersion and Priority are fixed in
        // the text. The process id is passed as text.
        Run("INSERT INTO BackgroundTransactionQueue ( QueueStatus, QueueType, QueueID, DocumentNumber, "
            "DocumentVersion, SystemUserID, LogonUserPID, Priority, DateLogged, TransactionSubTypeID ) "
            "VALUES (?, ?, 'PRJ', ?, 0, ?, ?, 5, ?, ?)",
            {queueStatus, queueType, documentNumber, component.vstrSystemUserID, std::to_string(component.vlngPID),
             NowToTheSecond(), subTypeID});
    } catch (...) {
        ReportFailure("-B01", "pAddBackgroundTransactionQueueRecord.");
    }
}

bool StartLiteTablesUpdate() {
    try {
        // Stored by hand because the call below goes straight to the connection and not through
        // Run; otherwise a failure would be logged with an older statement.
        State().statementText = "EXEC spORLAN_PRJFM074_StartMSPLiteProjectTablesUpdate";
        // The connection is shared by the whole component, so the raised timeout must not outlast
        // this call. The old value is put back on both ways out.
        const long saved = ThisComponent().connection->CommandTimeout();
        ThisComponent().connection->SetCommandTimeout(600);
        try {
            ThisComponent().connection->Execute(State().statementText);
        } catch (...) {
            // Restored before the rethrow, because the outer catch only reports and answers false.
            ThisComponent().connection->SetCommandTimeout(saved);
            throw;
        }
        ThisComponent().connection->SetCommandTimeout(saved);
        return true;
    } catch (...) {
        ReportFailure("-SP01", "Error Executing 'spORLAN_PRJFM074_StartMSPLiteProjectTablesUpdate' Stored Procedure.");
        return false;
    }
}

}  // namespace ScheduleSync::modMSPDataUpdateHandler
