// Before a calendar change or delete run selects through its calendar
// filter: the pairings of the plans' calendars with the work calendars of
// their names, brought up to date for the calendars the filter covers; and
// the planning stamp of a work calendar.
#include <vector>

#include "CalendarSelection.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPCalendars.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

// Works in two passes: it lists the plan calendars that share a name with a covered work calendar,
// then goes through the list to drop pairs of pooled plans and to have missing pairs made. Change
// and delete runs need this before selecting through the filter, because that selection reaches
// calendars through their pairings.
bool clsPRPCalendars::ReconcileSelectedCalendarCrossReferences(const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    try {
        mstatement = prpselection::SavedFilterStatement(pProjectPlanUpdateRunFilterObjectID(runType),
                                                        pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        support::ScopedRecordset filter(component);
        filter.OpenReadOnly(mstatement);
        // Without a saved filter no calendar is covered, so there is nothing to do and that counts
        // as success.
        if (filter.Empty()) return true;
        const orlan::Variant& detect = (*filter)["AutoDetectUpdates"].Value();
        // The filter's fields narrow the work only when detection is plainly off. With detection
        // on, or a Null flag, all calendars of the company that are not system-controlled are
        // covered, which takes in whatever the fields could have named.
        const orlan::data::Statement conditions =
            !detect.IsNull() && !orlan::CBool(detect)
                ? prpcalendars::CalendarFilterFieldConditions(*filter)
                : "WorkCalendarNames.wcnmIsSystemControlledCalendar = 0 AND WorkCalendarNames.wcnmCompanyID = " +
                      orlan::data::Bound(component.vlngCompanyID);
        // Each plan calendar named like a work calendar, with its project and whether its plan shares a pool.
        mstatement =
            "SELECT ProjectMSPPlanCrossReference.ProjectCode, MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, "
            "WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName FROM MSP_CALENDARS_Lite "
            "INNER JOIN MSP_PROJECTS_Lite ON MSP_CALENDARS_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
            "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = "
            "ProjectMSPPlanCrossReference.MSP_PROJ_ID INNER JOIN WorkCalendarNames ON "
            "MSP_CALENDARS_Lite.CAL_NAME = WorkCalendarNames.wcnmCalendarName WHERE " +
            conditions + " ORDER BY ProjectMSPPlanCrossReference.ProjectCode, WorkCalendarNames.wcnmCalendarID";
        // One line of the work list, held as plain values so that it outlives the recordset it was
        // read from.
        struct NamedPlanCalendar {
            std::string project;
            bool sharesPool;
            std::int32_t calendarID;
            std::string calendarName;
        };
        std::vector<NamedPlanCalendar> rows;
        {
            // The inner block ends the life of this recordset before the second pass, which
            // changes the pairings and puts other queries into mstatement.
            support::ScopedRecordset list(component);
            list.OpenReadOnly(mstatement);
            for (; !list->IsEOF(); list->MoveNext()) {
                orlan::data::Recordset& row = *list;
                // Null and empty both mean that the plan is attached to no pool.
                rows.push_back({NzString(row["ProjectCode"].Value()),
                                !modStringHandler::IsNullOrEmpty(row["PROJ_POOL_ATTACHED_TO"].Value()),
                                orlan::CLng(row["wcnmCalendarID"].Value()), NzString(row["wcnmCalendarName"].Value())});
            }
        }
        for (const NamedPlanCalendar& row : rows) {
            // A plan that shares a pool keeps no calendar pairs of its own.
            if (row.sharesPool)
                modProjectResourcePlanning::DeleteCalendarCrossReference(component, row.project, row.calendarID);
            // The LEFT JOIN with IS NULL finds calendars of this name in the project's plan that
            // have no pairing at all. The last condition leaves out pooled plans, so a pair just
            // deleted above is not made again. For a plan without a pool, a calendar that is
            // already paired gives no row and is left alone.
            mstatement = {
                "SELECT DISTINCT ProjectMSPPlanCrossReference.ProjectCode FROM ProjectMSPPlanCrossReference "
                "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                "INNER JOIN MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID "
                "LEFT JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.PROJ_ID = "
                "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID AND MSP_CALENDARS_Lite.CAL_UID = "
                "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID WHERE ProjectMSPPlanCrossReference.ProjectCode = ?"
                " AND MSP_CALENDARS_Lite.CAL_NAME = ? AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID IS NULL"
                " AND COALESCE(TRIM(MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO), '') = ''",
                {row.project, row.calendarName}};
            support::ScopedRecordset unpaired(component);
            unpaired.OpenReadOnly(mstatement);
            // The row only has to exist. The project and calendar to pair come from the work list,
            // not from this query.
            if (!unpaired.Empty())
                modProjectResourcePlanning::ReconcileCalendarCrossReference(component, false, false, row.project,
                                                                            row.calendarID);
        }
        // Reached also when the list was empty or every calendar was paired already.
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-017"),
                                            messages::kErrorReconcilingCalendarCrossReference,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Passes on the answer of the shared routine. The handler shows no statement, as none is built
// here, and mstatement could still hold one from an earlier call.
bool clsPRPCalendars::pUpdateWorkCalendarLastUpdatedForPlanning(std::int16_t vintWorkCalendarID) {
    try {
        return modProjectResourcePlanning::UpdateWorkCalendarLastUsed(ThisComponent(), vintWorkCalendarID);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-018"),
                                            messages::kErrorUpdatingCalendarForPlanning);
        return false;
    }
}

}  // namespace ProjectScheduler
