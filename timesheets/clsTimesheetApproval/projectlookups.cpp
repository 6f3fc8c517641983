// Look-ups about a project: its charge process, an employee's own process on
// it, the first stage of its process, its earned revenue method.
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "Trapped.h"

namespace HoursCapture {

using namespace approval;
using OrlanShared::modStringHandler::NzLong;

namespace {
long NumberOf(const std::optional<orlan::Variant>& value) { return value ? NzLong(*value) : 0; }
}  // namespace

long clsTimesheetApproval::pGetFirstTimesheetStage(const std::string& strProjectCode, const std::string& strProcessType,
                                                   long lngProcessID) {
    return Trapped("-011", messages::kErrorFirstStage, 0L, [&] {
        return NumberOf(FirstLookUpValue(
            {"SELECT TimesheetAppProStages.tiasProcessStageID FROM TimesheetAppProStages "
             "INNER JOIN ProjectTimesheetAppProStages "
             "ON TimesheetAppProStages.tiasProcessStageID = ProjectTimesheetAppProStages.ptasProcessStageID "
             "AND TimesheetAppProStages.tiasProcessID = ProjectTimesheetAppProStages.ptasProcessID "
             "AND TimesheetAppProStages.tiasProcessType = ProjectTimesheetAppProStages.ptasProcessType "
             "WHERE TimesheetAppProStages.tiasProcessType = ? AND TimesheetAppProStages.tiasProcessID = ?"
             " AND ProjectTimesheetAppProStages.ptasProjectCode = ?"
             " ORDER BY TimesheetAppProStages.tiasProcessStageSequence",
             {strProcessType, lngProcessID, strProjectCode}}));
    });
}

long clsTimesheetApproval::pGetProjectEarnedRevenueMethod(const std::string& strProjectCode) {
    return Trapped("-014", messages::kErrorEarnedRevenueMethod, 0L, [&] {
        return NumberOf(FirstLookUpValue(
            {"SELECT PROJECT.EarnedRevenueMethodID FROM PROJECT WHERE PROJECT.\"Project Code\" = ?", {strProjectCode}}));
    });
}

long clsTimesheetApproval::pGetProjectProcessID(const std::string& strProcessType, const std::string& strProjectCode) {
    // Only the charge process is known to a project.
    if (strProcessType != kChargeProcess) return 0;
    return Trapped("-026", messages::kErrorProjectProcessID, 0L, [&] {
        return NumberOf(FirstLookUpValue(
            {"SELECT PROJECT.TimeApprovalChargeProcessID FROM PROJECT WHERE PROJECT.\"Project Code\" = ?",
             {strProjectCode}}));
    });
}

long clsTimesheetApproval::pGetProjectProcessIDEmployeeOverride(const std::string& strProcessType,
                                                                const std::string& strProjectCode,
                                                                const std::string& strEmployeeNumber) {
    if (strProcessType != kChargeProcess) return 0;
    return Trapped("-027", messages::kErrorProcessIDOverride, 0L, [&] {
        return NumberOf(FirstLookUpValue(
            {"SELECT ProjectEmployeeChargingCosting.peccTimeApprovalChargeProcessID FROM ProjectEmployeeChargingCosting "
             "WHERE ProjectEmployeeChargingCosting.peccProjectCode = ?"
             " AND ProjectEmployeeChargingCosting.peccEmployeeNumber = ?",
             {strProjectCode, strEmployeeNumber}}));
    });
}

}  // namespace HoursCapture
