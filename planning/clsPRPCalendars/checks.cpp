// What the review of a calendar run asks of one work calendar: whether it
// has generated days, and which ticked projects' plans already hold it,
// hold an unpaired calendar of its name, or base resource calendars on it.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPCalendars.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/NameList.h"
#include "prpselection/PlanCalendarChecks.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// The ticked projects of the logon's project review (of one calendar when given).
std::vector<std::string> TickedReviewProjectsOfCalendar(orlan::data::Statement& sql,
                                                        std::optional<std::int32_t> calendar) {
    // The text is built in the caller's `sql`. The checks below pass mstatement, so when this
    // query fails their handlers report the statement that was being run. User ID and PID together
    // mark one logon, and both are needed to leave out the review rows of other logons.
    const Component& component = ThisComponent();
    sql = {
        "SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = ?"
        " AND wkppSystemPID = ? AND wkppSelect = 1",
        {component.vstrSystemUserID, component.vlngPID}};
    // Has to be appended before the ORDER BY. Without a calendar the ticked projects of the whole
    // review come back, whichever calendar they were listed for.
    if (calendar) sql += " AND wkppCalendarID = " + orlan::data::Bound(*calendar);

    sql += " ORDER BY wkppProjectCode";
    // The codes are copied out in full before returning, so a caller can put its next query into
    // the same mstatement while it walks the list.
    std::vector<std::string> projects;
    support::ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(sql);
    for (; !rows->IsEOF(); rows->MoveNext()) projects.push_back(NzString((*rows)["wkppProjectCode"].Value()));
    return projects;
}

}  // namespace

// Only the first day decides; the last day is fetched because the call hands back both. A zero
// date gives false, and so does the 1900 marker with a time on it: 1 January 1900 08:00 is cut to
// its day before the comparison. A failure is reported and also answers false, so false alone does
// not prove that the calendar has no days.
bool clsPRPCalendars::pCheckCalendarHasDaysGenerated(std::int16_t vintCalendarID) {
    try {
        orlan::Date first;
        orlan::Date last;
        modProjectResourcePlanning::DetermineWorkCalendarStartAndEndDates(ThisComponent(), vintCalendarID, first, last);
        // Compared as days: a first day of 1 January 1900 stands for none.
        return !first.IsZero() && first.DatePart() != orlan::DateSerial(1900, 1, 1);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-114"),
                                            messages::kErrorCheckingCalendarDays);
        return false;
    }
}

// Asks the plan of each ticked project whether it already pairs this calendar ID, and collects the
// projects that do. The answer survives a failure half way: if the first of three projects is a
// hit and the query for the second throws, the error is reported and true is returned.
bool clsPRPCalendars::pCheckProjectsSelectedForThisCalendar(std::int16_t vintCalendarID, std::string& rstrProjectList) {
    prpselection::NameList projects(rstrProjectList);
    bool held = false;
    try {
        // No calendar is passed, so projects ticked under other calendars are asked too. The call
        // runs once, before the first turn, which is why the loop body may overwrite mstatement.
        for (const std::string& project : TickedReviewProjectsOfCalendar(mstatement, std::nullopt)) {
            mstatement = prpselection::PlanPairsCalendarStatement(project, vintCalendarID);
            support::ScopedRecordset found(ThisComponent());
            found.OpenReadOnly(mstatement);
            if (found.Empty()) continue;
            held = true;
            projects.Add(project);
        }
        return held;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-014"),
                                            messages::kErrorCheckingProjectsForCalendar,
                                            orlan::data::ShownStatement(mstatement));
        return held;
    }
}

// Works like the check by ID above, but looks for the calendar's name in plans where it has no
// pairing yet. A failure keeps the hits found so far here as well.
bool clsPRPCalendars::pCheckProjectsAlreadyExistForThisCalendar(const std::string& vstrCalendarName,
                                                               std::string& rstrProjectList) {
    prpselection::NameList projects(rstrProjectList);
    bool held = false;
    try {
        for (const std::string& project : TickedReviewProjectsOfCalendar(mstatement, std::nullopt)) {
            mstatement = prpselection::PlanHoldsUnpairedCalendarStatement(project, vstrCalendarName);
            support::ScopedRecordset found(ThisComponent());
            found.OpenReadOnly(mstatement);
            if (found.Empty()) continue;
            held = true;
            projects.Add(project);
        }
        return held;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-015"),
                                            messages::kErrorCheckingProjectsExistForCalendar,
                                            orlan::data::ShownStatement(mstatement));
        return held;
    }
}

// Looks for resources whose own calendar is derived from this work calendar. Unlike the two checks
// above, it asks only the projects that were reviewed for this very calendar.
bool clsPRPCalendars::pCheckProjectsFor_BASE_CALENDARS_ForThisCalendar(std::int16_t vintCalendarID,
                                                                      std::string& mrstProjectList,
                                                                      std::string& rstrResourceList) {
    prpselection::NameList projects(mrstProjectList);
    prpselection::NameList resources(rstrResourceList);
    bool based = false;
    try {
        for (const std::string& project : TickedReviewProjectsOfCalendar(mstatement, vintCalendarID)) {
            // The joins go from the project to its plan, to the plan's resources, to each
            // resource's own calendar, through CAL_BASE_UID to the base calendar, and from there
            // to the pairing that names the work calendar. PROJ_ID is repeated in the joins
            // because the UIDs are matched within one plan.
            mstatement = {
                "SELECT MSP_RESOURCES_Lite.RES_NAME FROM ProjectMSPPlanCrossReference INNER JOIN "
                "MSP_RESOURCES_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
                "INNER JOIN MSP_CALENDARS_Lite ResourceCalendar ON MSP_RESOURCES_Lite.PROJ_ID = "
                "ResourceCalendar.PROJ_ID AND MSP_RESOURCES_Lite.RES_UID = ResourceCalendar.RES_UID "
                "INNER JOIN MSP_CALENDARS_Lite BaseCalendar ON ResourceCalendar.PROJ_ID = BaseCalendar.PROJ_ID "
                "AND ResourceCalendar.CAL_BASE_UID = BaseCalendar.CAL_UID INNER JOIN "
                "WorkCalendarMSPCalendarCrossReference ON BaseCalendar.PROJ_ID = "
                "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID AND BaseCalendar.CAL_UID = "
                "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID WHERE ProjectMSPPlanCrossReference.ProjectCode = ?"
                " AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID = ? ORDER BY MSP_RESOURCES_Lite.RES_UID",
                {project, vintCalendarID}};
            support::ScopedRecordset found(ThisComponent());
            found.OpenReadOnly(mstatement);
            if (found.Empty()) continue;
            based = true;
            projects.AddHit(project);
            // Only the first row is read, so a project adds one resource however many are based on
            // the calendar. With matching resources of RES_UID 3 and 7, the ORDER BY makes it the
            // name of 3.
            resources.AddHit(NzString((*found)["RES_NAME"].Value()));
        }
        // Both lists are closed once, after the last project, also when nothing was hit.
        projects.Close();
        resources.Close();
        return based;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-115"),
                                            messages::kErrorCheckingProjectsBaseCalendars,
                                            orlan::data::ShownStatement(mstatement));
        return based;
    }
}

}  // namespace ProjectScheduler
