// The logon's review rows of a run's resources, from the run's items of the
// run type's family: employees, employee-project pairs or employee weeks.
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using prpselection::DaySql;
using prpselection::NumberSql;
using prpselection::TextSql;

namespace {

// The week a row of a family that has none is stored with, and the week of
// a work item that has none: the zero date.
const orlan::Date kNoReviewWeek = orlan::Date();

}  // namespace

bool clsPRPResources::pBuildResourcesSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                                      const std::string&) {
    const Component& component = ThisComponent();
    try {
        const clsPlanRunControls& types = RunTypes();
        const std::string logon = TextSql(component.vstrSystemUserID) + ", " + NumberSql(component.vlngPID) + ", ";
        const std::string run = "ProjectPlanRunItems.ppriRunID = " + NumberSql(lngRunNumber);
        if (strRunType == types.pAddResource() || strRunType == types.pChangeResourceDetail() ||
            strRunType == types.pDeleteResource()) {
            mstrSQL =
                "INSERT INTO wkProjectPlanResourcesSelected (wkprSystemUserID, wkprSystemPID, wkprEmployeeNumber, "
                "wkprProjectCode, wkprWeekEndDate, wkprEmployeeName, wkprLastUpdatedDateTime, "
                "wkprLastUpdatedBySystemUserID, wkprLastSynchronisedDateTime, wkprLastSynchronisedBySystemUserID, "
                "wkprSelect, wkprRefreshRelatedRecordsFlag, wkprEmployeeDataChangedList) SELECT " +
                logon + "ProjectPlanRunItems.ppriEmployeeNumber, ' ', " + DaySql(kNoReviewWeek) +
                ", ProjectPlanRunItems.ppriEmployeeName, ProjectPlanRunItems.ppriLastUpdatedDateTime, "
                "ProjectPlanRunItems.ppriLastUpdatedBySystemUserID, ProjectPlanRunItems.ppriLastSynchronisedDateTime, "
                "ProjectPlanRunItems.ppriLastSynchronisedBySystemUserID, ProjectPlanRunItems.ppriSelectedFlag, "
                "ProjectPlanRunItems.ppriRefreshRelatedRecordsFlag, ProjectPlanRunItems.ppriEmployeeDataChangedList "
                "FROM ProjectPlanRunItems WHERE " +
                run +
                // Items without an employee (calendar items) have no review row.
                " AND ProjectPlanRunItems.ppriProjectCode IS NULL AND ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL";
        } else if (strRunType == types.pProjectPlanning() || strRunType == types.pProjectAnalysis()) {
            mstrSQL =
                "INSERT INTO wkProjectPlanResourcesSelected (wkprSystemUserID, wkprSystemPID, wkprEmployeeNumber, "
                "wkprProjectCode, wkprWeekEndDate, wkprEmployeeName, wkprEmployeeProfitCentre, "
                "wkprEmployeePositionCode, wkprEmployeeEmploymentBasisCode, wkprEmployeeSupervisor, wkprSelect, "
                "wkprRefreshRelatedRecordsFlag) SELECT " +
                logon + "ProjectPlanRunItems.ppriEmployeeNumber, ProjectPlanRunItems.ppriProjectCode, " +
                DaySql(kNoReviewWeek) +
                ", ProjectPlanRunItems.ppriEmployeeName, ProjectPlanRunItems.ppriEmployeeProfitCentre, "
                "ProjectPlanRunItems.ppriEmployeePositionCode, ProjectPlanRunItems.ppriEmployeeEmploymentBasisCode, "
                "ProjectPlanRunItems.ppriEmployeeSupervisor, ProjectPlanRunItems.ppriSelectedFlag, "
                "ProjectPlanRunItems.ppriRefreshRelatedRecordsFlag FROM ProjectPlanRunItems WHERE " +
                run + " AND ProjectPlanRunItems.ppriProjectCode IS NOT NULL AND ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL";
        } else if (strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork()) {
            mstrSQL =
                "INSERT INTO wkProjectPlanResourcesSelected (wkprSystemUserID, wkprSystemPID, wkprEmployeeNumber, "
                "wkprProjectCode, wkprWeekEndDate, wkprEmployeeName, wkprLastUpdatedDateTime, "
                "wkprLastUpdatedBySystemUserID, wkprLastSynchronisedDateTime, wkprLastSynchronisedBySystemUserID, "
                "wkprSelectFlagForWorkRunType, wkprRefreshRelatedRecordsFlag, wkprEmployeeDataChangedList, "
                "wkprActualWorkHours, wkprRemainingWorkHours, wkprActualWork, wkprRemainingWork) SELECT " +
                logon +
                "ProjectPlanRunItems.ppriEmployeeNumber, ' ', ProjectPlanRunItems.ppriTimesheetWeekEndDate, "
                "ProjectPlanRunItems.ppriEmployeeName, ProjectPlanRunItems.ppriLastUpdatedDateTime, "
                "ProjectPlanRunItems.ppriLastUpdatedBySystemUserID, ProjectPlanRunItems.ppriLastSynchronisedDateTime, "
                "ProjectPlanRunItems.ppriLastSynchronisedBySystemUserID, "
                "ProjectPlanRunItems.ppriSelectedFlagForWorkRunType, ProjectPlanRunItems.ppriRefreshRelatedRecordsFlag, "
                "ProjectPlanRunItems.ppriEmployeeDataChangedList, ProjectPlanRunItems.ppriTimesheeetTotalActualHours, "
                "ProjectPlanRunItems.ppriTimesheeetTotalRemainingHours, ProjectPlanRunItems.ppriTimesheeetTotalActualHours, "
                "ProjectPlanRunItems.ppriTimesheeetTotalRemainingHours FROM ProjectPlanRunItems WHERE " +
                run +
                " AND ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL AND ProjectPlanRunItems.ppriTimesheetWeekEndDate "
                "IS NOT NULL AND ProjectPlanRunItems.ppriTimesheetWeekEndDate <> " +
                DaySql(kNoReviewWeek) + " AND ProjectPlanRunItems.ppriProjectCode IS NULL";
        } else {
            return true;
        }
        // A second fill without a clear is refused by the table's key, not stored twice.
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-009"),
                                            messages::kErrorBuildingSelectedWorkfile, mstrSQL);
        return false;
    }
}

}  // namespace ProjectScheduler
