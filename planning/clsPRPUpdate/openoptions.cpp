// The views, filters and group-bys a planning run's plans offer, and the
// user's choice of one in the planning application.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

bool clsPRPUpdate::pBuildOpenOptionLists(std::int32_t vlngRunNumber, const std::string&, std::string& rstrOpenViewList,
                                         std::string& rstrOpenGroupByList, std::string& rstrOpenFilterByList) {
    support::ScopedRecordset items(ThisComponent());
    try {
        mstatement = {
            "SELECT ProjectPlanRunItems.ppriRunID, ProjectPlanRunItems.ppriProjectCode, PROJECT.\"Project Title\" "
            "FROM ProjectPlanRunItems INNER JOIN PROJECT "
            "ON ProjectPlanRunItems.ppriProjectCode = PROJECT.\"Project Code\" "
            "WHERE ProjectPlanRunItems.ppriRunID = ?"
            " AND ProjectPlanRunItems.ppriEmployeeNumber IS NULL AND ProjectPlanRunItems.ppriSelectedFlag <> 0",
            {vlngRunNumber}};
        items.OpenReadOnly(mstatement);
        if (items.Empty()) return false;
        for (; !items->IsEOF(); items->MoveNext())
            mobjMSPPlanUpdate->pBUILD_OpenOptionsFrom_MPP_ProjectPlan(
                NzString((*items)["ppriProjectCode"].Value()), NzString((*items)["Project Title"].Value()),
                rstrOpenViewList, rstrOpenGroupByList, rstrOpenFilterByList);
        return true;
    } catch (...) {
        ReportFailure("-017", messages::kErrorBuildingOpenOptions);
        return false;
    }
}

bool clsPRPUpdate::pSELECT_ViewOption_Via_MSP_Project(std::int32_t, const std::string&, std::string& rstrOpenViewOption,
                                                      std::string& rstrOpenTableOption,
                                                      std::string& rstrOpenGroupByOption,
                                                      std::string& rstrOpenFilterByOption) {
    try {
        mobjMSPPlanUpdate->pSELECT_ViewOption_From_GLOBAL_MPT(rstrOpenViewOption, rstrOpenTableOption,
                                                              rstrOpenGroupByOption, rstrOpenFilterByOption);
        return true;
    } catch (...) {
        ReportFailure("-018", messages::kErrorSelectingViewOption, false);
        return false;
    }
}

bool clsPRPUpdate::pSELECT_FilterByOption_Via_MSP_Project(std::int32_t, const std::string&,
                                                          std::string& rstrOpenFilterByOption) {
    try {
        mobjMSPPlanUpdate->pSELECT_FilterByOption_From_GLOBAL_MPT(rstrOpenFilterByOption);
        return true;
    } catch (...) {
        ReportFailure("-019", messages::kErrorSelectingFilterByOption, false);
        return false;
    }
}

bool clsPRPUpdate::pSELECT_GroupByOption_Via_MSP_Project(std::int32_t, const std::string&,
                                                         std::string& rstrOpenGroupByOption) {
    try {
        mobjMSPPlanUpdate->pSELECT_GroupByOption_From_GLOBAL_MPT(rstrOpenGroupByOption);
        return true;
    } catch (...) {
        ReportFailure("-020", messages::kErrorSelectingGroupByOption, false);
        return false;
    }
}

}  // namespace ProjectScheduler
