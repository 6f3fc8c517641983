// The marks an opening and a save put on the plan's mirrored row, and the two
// tests the save flow asks before it stages.
#include <cmath>

#include "HandlerState.h"
#include "orlan/project/Plan.h"

namespace ScheduleSync::modMSPDataUpdateHandler {

using orlan::Variant;

bool LockPlan(const std::string& projName, bool readOnly, bool readWrite) {
    try {
        const std::int32_t openings = (readOnly ? 1 : 0) + (readWrite ? 1 : 0);
        // One statement, so that two openings at the same moment both count.
        const std::string sql = std::string("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = ?, PROJ_READ_ONLY = "
                                            "COALESCE(PROJ_READ_ONLY, 0) + ?") +
                                (readWrite ? ", PROJ_READ_WRITE = 1" : "") + " WHERE PROJ_NAME = ?";
        return Run(sql, {MachineID(), openings, projName}) > 0;
    } catch (...) {
        ReportFailure("-L01", "Lock MPP Project Plan.");
        return false;
    }
}

bool LockPlanForUpdate(const std::string& projName, bool lockForUpdate) {
    try {
        const std::int16_t mark = lockForUpdate ? 1 : 0;
        return Run("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_COUNT = ?, PROJ_LOCKED = ? WHERE PROJ_NAME = ?",
                   {mark, mark, projName}) > 0;
    } catch (...) {
        ReportFailure("-L02", "Lock MPP Project Plan For Update.");
        return false;
    }
}

bool UnlockPlan(const std::string& projName, bool openedReadOnly) {
    try {
        // The row is free once no opening is left.
        constexpr const char* kLowered = "CASE WHEN COALESCE(PROJ_READ_ONLY, 0) > 1 THEN PROJ_READ_ONLY - 1 ELSE 0 END";
        std::string sql = std::string("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = CASE WHEN COALESCE(PROJ_READ_ONLY, "
                                      "0) > 1 THEN PROJ_MACHINE_ID ELSE NULL END, PROJ_READ_ONLY = ") +
                          kLowered;
        if (!openedReadOnly) sql += ", PROJ_READ_WRITE = 0, PROJ_READ_COUNT = 0, PROJ_LOCKED = 0";
        return Run(sql + " WHERE PROJ_NAME = ?", {projName}) > 0;
    } catch (...) {
        ReportFailure("-L04", "UnLock MPP Project Plan.");
        return false;
    }
}

bool pPROJECTAlreadyUpdated(const std::string& projName) {
    try {
        const Variant stamp = FirstValue(
            "SELECT wkproj_LastUpdatedDateTime FROM wkMSP_PROJECTS_Lite WHERE PROJ_NAME = ? "
            "ORDER BY wkproj_UniqueID DESC",
            {projName});
        if (stamp.IsNull() || stamp.IsEmpty()) return false;
        const double seconds =
            std::round((NowToTheSecond().Serial() - orlan::CDate(stamp).Serial()) * 86400.0);
        // A stamp ahead of this clock (another workstation's) would hold every save back until it is reached.
        return seconds >= 0 && seconds < 3;
    } catch (...) {
        ReportFailure("-005", "pPROJECTAlreadyUpdated.");
        return false;
    }
}

bool pIS_ProjectDetailUpdateRequired(const orlan::project::Plan& pj) {
    bool required = true;
    try {
        if (IsAnalysisPlanName(pj.Name())) required = false;
        if (IsConsolidatedPlanName(pj.Name())) required = false;
    } catch (...) {
        ReportFailure("-L05", "pIS_ProjectDetailUpdateRequired.");
    }
    return required;
}

}  // namespace ScheduleSync::modMSPDataUpdateHandler
