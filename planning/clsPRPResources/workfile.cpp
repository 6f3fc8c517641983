// The logon's review rows of a run's resources, from the run's items of the
// run type's family: employees, employee-project pairs or employee weeks.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// The week a row of a family that has none is stored with, and the week of
// a work item that has none: the zero date.
constexpr orlan::Date kNoWeek = orlan::kZeroDate;

}  // namespace

bool clsPRPResources::pBuildResourcesSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                                      const std::string&) {
    const Component& component = ThisComponent();
    try {
        const clsPlanRunControls& types = RunTypes();
        const orlan::data::Statement logon =
            orlan::data::Bound(component.vstrSystemUserID) + ", " + orlan::data::Bound(component.vlngPID) + ", ";
        const orlan::data::Statement run = "ProjectPlanRunItems.ppriRunID = " + orlan::data::Bound(lngRunNumber);
        const orlan::data::Statement week = orlan::data::BoundDay(kNoWeek);
        if (strRunType == types.pAddResource() || strRunType == types.pChangeResourceDetail() ||
            strRunType == types.pDeleteResource()) {
            mstatement =
                "INSERT INTO wkProjectPlanResourcesSelected (wkprSystemUserID, wkprSystemPID, wkprEmployeeNumber, "
                "wkprProjectCode, wkprWeekEndDate, wkprEmployeeName, wkprLastUpdatedDateTime, "
                "wkprLastUpdatedBySystemUserID, wkprLastSynchronisedDateTime, wkprLastSynchronisedBySystemUserID, "
                "wkprSelect, wkprRefreshRelatedRecordsFlag, wkprEmployeeDataChangedList) SELECT " +
                logon + "ProjectPlanRunItems.ppriEmployeeNumber, ' ', " + week +
                ", ProjectPlanRunItems.ppriEmployeeName, ProjectPlanRunItems.ppriLastUpdatedDateTime, "
                "ProjectPlanRunItems.ppriLastUpdatedBySystemUserID, ProjectPlanRunItems.ppriLastSynchronisedDateTime, "
                "ProjectPlanRunItems.ppriLastSynchronisedBySystemUserID, ProjectPlanRunItems.ppriSelectedFlag, "
                "ProjectPlanRunItems.ppriRefreshRelatedRecordsFlag, ProjectPlanRunItems.ppriEmployeeDataChangedList "
                "FROM ProjectPlanRunItems WHERE " +
                run +
                // Items without an employee (calendar items) have no review row.
                " AND ProjectPlanRunItems.ppriProjectCode IS NULL AND ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL";
        } else if (strRunType == types.pProjectPlanning() || strRunType == types.pProjectAnalysis()) {
            mstatement =
                "INSERT INTO wkProjectPlanResourcesSelected (wkprSystemUserID, wkprSystemPID, wkprEmployeeNumber, "
                "wkprProjectCode, wkprWeekEndDate, wkprEmployeeName, wkprEmployeeProfitCentre, "
                "wkprEmployeePositionCode, wkprEmployeeEmploymentBasisCode, wkprEmployeeSupervisor, wkprSelect, "
                "wkprRefreshRelatedRecordsFlag) SELECT " +
                logon + "ProjectPlanRunItems.ppriEmployeeNumber, ProjectPlanRunItems.ppriProjectCode, " + week +
                ", ProjectPlanRunItems.ppriEmployeeName, ProjectPlanRunItems.ppriEmployeeProfitCentre, "
                "ProjectPlanRunItems.ppriEmployeePositionCode, ProjectPlanRunItems.ppriEmployeeEmploymentBasisCode, "
                "ProjectPlanRunItems.ppriEmployeeSupervisor, ProjectPlanRunItems.ppriSelectedFlag, "
                "ProjectPlanRunItems.ppriRefreshRelatedRecordsFlag FROM ProjectPlanRunItems WHERE " +
                run +
                " AND ProjectPlanRunItems.ppriProjectCode IS NOT NULL AND ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL";
        } else if (strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork()) {
            mstatement =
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
                week + " AND ProjectPlanRunItems.ppriProjectCode IS NULL";
        } else {
            return true;
        }
        // A second fill without a clear is refused by the table's key, not stored twice.
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-009"),
                                            messages::kErrorBuildingSelectedWorkfile,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
