// The logon's review rows of a run's projects, copied from the run items.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;

// Fills the review work file for this logon and process with a single INSERT from
// ProjectPlanRunItems. The run type decides which key columns, flags and dates are copied and
// which items qualify; pUpdatedSelectedProjects later uses the same keys to carry the ticks back.
// Rows are only added here, so those of an earlier build must be cleared beforehand. An unlisted
// run type writes nothing and gives true.
bool clsPRPProjects::pBuildProjectsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                                    const std::string& /*strView*/) {
    Component& component = ThisComponent();
    mstatement = {};
    try {
        const clsPlanRunControls& types = RunTypes();
        const bool calendarRun = strRunType == types.pChangeCalendarDetail() || strRunType == types.pDeleteCalendar();
        const bool resourceRun = strRunType == types.pChangeResourceDetail() || strRunType == types.pDeleteResource();
        const bool addRun = strRunType == types.pAddCalendar() || strRunType == types.pAddResource();
        const bool planningRun = strRunType == types.pProjectPlanning() || strRunType == types.pProjectAnalysis();
        const bool workRun = strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork();
        if (!calendarRun && !resourceRun && !addRun && !planningRun && !workRun) return true;
        // 1 January 1900 stands for no week. It fills the week column of runs that are not kept by
        // week, and work items that carry it are left out below.
        const orlan::data::Statement noDay = orlan::data::BoundDay(orlan::DateSerial(1900, 1, 1));
        // Columns and values are matched by position alone, so each name added here or below needs
        // its value added at the same place in the other list.
        std::string columns =
            "wkppSystemUserID, wkppSystemPID, wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate, "
            "wkppProjectTitle, wkppProjectStatus, wkppPlanStatus, wkppPlanShareResources, wkppPlanResourcePoolName, "
            "wkppPlanLockedByName, wkppPlanLockedDateTime, wkppIsPlanAResourcePool";
        // Keys that a run type does not use get a filler instead of null. A calendar run gives its
        // calendar ID, ' ' and the 1900 day; a work run gives 0, the employee and the week end
        // date; an add or planning run gives 0, ' ' and the 1900 day.
        orlan::data::Statement values =
            orlan::data::Statement{"?, ?, ppriProjectCode, ", {component.vstrSystemUserID, component.vlngPID}} +
            (calendarRun ? "ppriCalendarID" : "0") + ", " + (resourceRun || workRun ? "ppriEmployeeNumber" : "' '") +
            ", " + (workRun ? orlan::data::Statement{"ppriTimesheetWeekEndDate", {}} : noDay) +

            ", ppriProjectTitle, ppriProjectStatus, ppriPlanStatus, ppriPlanShareResources, ppriPlanResourcePoolName, "
            // Only a plan open for editing shows who holds it and since when.
            "CASE WHEN ppriPlanStatus = 2 THEN ppriPlanLockedByName ELSE '' END, "
            "CASE WHEN ppriPlanStatus = 2 THEN ppriPlanLockedDateTime END, ppriPlanIsToBeResourcePool";
        // Planning and analysis rows go without the four update and synchronisation columns, which
        // are therefore not set by this insert.
        if (!planningRun) {
            columns += ", wkppPlanLastUpdatedDateTime, wkppPlanLastUpdatedBySystemUserID, "
                       "wkppPlanLastSynchronisedDateTime, wkppPlanLastSynchronisedBySystemUserID";
            values += ", ppriLastUpdatedDateTime, ppriLastUpdatedBySystemUserID, ppriLastSynchronisedDateTime, "
                      "ppriLastSynchronisedBySystemUserID";
        }
        // The flag goes to the column that pUpdatedSelectedProjects reads for the same run type,
        // so the review opens with the ticks the items already have.
        if (workRun) {
            columns += ", wkppSelectFlagForWorkRunType";
            values += ", ppriSelectedFlagForWorkRunType";
        } else {
            columns += ", wkppSelect";
            values += ", ppriSelectedFlag";
        }
        if (planningRun) {
            columns += ", wkppRefreshRelatedRecordsFlag";
            values += ", ppriRefreshRelatedRecordsFlag";
        }
        orlan::data::Statement where =
            "ppriRunID = " + orlan::data::Bound(lngRunNumber) + " AND ppriProjectCode IS NOT NULL";
        // Leaves the items that stand for a project itself. Those of single employees would
        // otherwise show the same project again, and the tick could not be carried back, as the
        // update looks for a null employee.
        if (planningRun) where += " AND ppriEmployeeNumber IS NULL";
        // Employee and week are the key by which a work tick finds its item again, so an item
        // lacking either has no place in the review.
        if (workRun)
            where += " AND ppriEmployeeNumber IS NOT NULL AND ppriTimesheetWeekEndDate IS NOT NULL AND "
                     "ppriTimesheetWeekEndDate <> " + noDay;
        // The parameters follow the order of the text: logon and process first, then whatever the
        // values add, then the run number and the rest of the condition.
        mstatement = "INSERT INTO wkProjectPlanProjectsSelected (" + columns + ") SELECT " + values +
                     " FROM ProjectPlanRunItems WHERE " + where;
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-012"),
                                            messages::kErrorBuildingProjectsWorkfile,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
