// What the review of a resource run asks of one resource: whether the
// ticked projects' plans hold it already, whether they hold its base
// calendar, whether it has availability and whether it may be planned.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// Answers questions about a single resource by querying the plans, calendars and employee record.
// The two project checks go through the ticked projects that TickedReviewProjects reads from the
// review work file and fill lists for the user; the other two look at the employee alone. Errors
// are reported and turned into an answer: true from the check whether plans already hold the
// resource, false from the other three. The queries written here pass through mstatement, so that
// the handlers can show the one that failed. This number caps the lists of the base calendar
// check.
constexpr int kListedAtMost = 9;
constexpr const char* kListLineBreak = "\r\n";

// The break goes before each item but the first, so the list ends without one: "A" and then "B"
// give "A\r\nB".
void AppendListItem(std::string& list, const std::string& item) {
    if (!list.empty()) list += kListLineBreak;
    list += item;
}

// An id of 0 means that the employee has no base calendar; the checks below test the id and not
// the name.
struct EmployeeBaseCalendar {
    std::string name;
    std::int32_t id = 0;
};

// The lookup also hands back the hire and termination dates and a number of periods, which are
// dropped here. Errors pass through to the calling check, which reports them under its own code.
EmployeeBaseCalendar FindEmployeeBaseCalendar(const std::string& employee) {
    EmployeeBaseCalendar calendar;
    orlan::Date hired;
    orlan::Date terminated;
    std::int32_t periods = 0;
    modProjectResourcePlanning::FindResourceBaseCalendar(ThisComponent(), employee, calendar.name, calendar.id, hired,
                                                         terminated, periods);
    return calendar;
}

}  // namespace

// Without an employee this gives the ticked projects of the whole review, otherwise those ticked
// on that employee's rows. The codes are read into a vector before the callers run a query for
// each. There is no DISTINCT, so a project ticked on two rows comes back twice. Errors are left to
// the caller's handler.
std::vector<std::string> clsPRPResources::TickedReviewProjects(const std::optional<std::string>& employee) {
    const Component& component = ThisComponent();
    mstatement = {
        "SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = ? AND wkppSystemPID = ?"
        " AND wkppSelect <> 0",
        {component.vstrSystemUserID, component.vlngPID}};
    if (employee) mstatement += " AND wkppEmployeeNumber = " + orlan::data::Bound(*employee);
    mstatement += " ORDER BY wkppProjectCode";
    std::vector<std::string> projects;
    support::ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(mstatement);
    for (; !rows->IsEOF(); rows->MoveNext()) projects.push_back(NzString((*rows)["wkppProjectCode"].Value()));
    return projects;
}

// True means that at least one ticked project's plan already holds the resource, and the list then
// names each such project. The plan's resource is matched by employee name, not by number. Run
// types other than adding a resource get false and an empty list.
bool clsPRPResources::pCheckProjectsSelectedForThisResource(std::int32_t, const std::string& strRunType,
                                                            const std::string& vstrEmployeeName,
                                                            std::string& rstrProjectList) {
    rstrProjectList.clear();
    bool held = false;
    try {
        if (strRunType != RunTypes().pAddResource()) return false;
        for (const std::string& project : TickedReviewProjects(std::nullopt)) {
            mstatement = {
                "SELECT PROJECT.\"Project Code\" FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
                "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
                "INNER JOIN MSP_RESOURCES_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
                "WHERE MSP_RESOURCES_Lite.RES_NAME = ? AND PROJECT.\"Project Code\" = ?",
                {vstrEmployeeName, project}};
            support::ScopedRecordset resource(ThisComponent());
            resource.OpenReadOnly(mstatement);
            if (resource.Empty()) continue;
            held = true;
            AppendListItem(rstrProjectList, project);
        }
        return held;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-017"),
                                            messages::kErrorCheckingProjectsForResource,
                                            orlan::data::ShownStatement(mstatement));
        // A question that could not be answered holds the resource back.
        return true;
    }
}

// True means that no ticked project's plan lacks the employee's base calendar. Otherwise the two
// lists name the projects and the calendar they lack. Both lists are emptied first, so they also
// come back empty from the early answers.
bool clsPRPResources::pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(
    std::int32_t, const std::string& strRunType, const std::string& vstrEmployeeNumber, const std::string&,
    std::string& rstrProjectList, std::string& rstrCalendarList) {
    rstrProjectList.clear();
    rstrCalendarList.clear();
    try {
        const EmployeeBaseCalendar calendar = FindEmployeeBaseCalendar(vstrEmployeeNumber);
        // Without a base calendar there is nothing a plan could lack, so this check passes. The
        // missing calendar itself shows in pCheckResource_Has_EmployeeAvailability.
        if (calendar.id == 0) return true;
        std::optional<std::string> employee;
        // A change run asks only about projects ticked on this employee's own rows. The review
        // rows of an add run carry ' ' as employee, so a restriction by number would find none of
        // them, and all ticked projects are asked about.
        if (strRunType == RunTypes().pChangeResourceDetail()) employee = vstrEmployeeNumber;
        else if (strRunType != RunTypes().pAddResource()) return true;
        int projectsLacking = 0;
        int calendarsListed = 0;
        for (const std::string& project : TickedReviewProjects(employee)) {
            // The cross reference is joined on calendar and plan together, so the same calendar
            // UID in another plan does not count. Only base calendars of the plan qualify.
            mstatement = {
                "SELECT WorkCalendarMSPCalendarCrossReference.WorkCalendarID FROM ProjectMSPPlanCrossReference "
                "INNER JOIN MSP_CALENDARS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID "
                "INNER JOIN WorkCalendarMSPCalendarCrossReference "
                "ON MSP_CALENDARS_Lite.CAL_UID = WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID "
                "AND MSP_CALENDARS_Lite.PROJ_ID = WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID "
                "WHERE WorkCalendarMSPCalendarCrossReference.WorkCalendarID = ?"
                " AND ProjectMSPPlanCrossReference.ProjectCode = ? AND MSP_CALENDARS_Lite.CAL_IS_BASE_CAL <> 0",
                {calendar.id, project}};
            support::ScopedRecordset held(ThisComponent());
            held.OpenReadOnly(mstatement);
            if (!held.Empty()) continue;
            // Counting goes on past the cap, which is how the end of the loop knows that projects
            // were left out. With 12 lacking, 9 are listed and the closing line is added; with
            // exactly 9, all are listed and it is not.
            if (++projectsLacking <= kListedAtMost) AppendListItem(rstrProjectList, project);
            // The calendar is the same on each pass, so it is listed for the first lacking project
            // and found in the list from then on. An empty name counts as found at once and adds
            // no blank line.
            if (calendarsListed < kListedAtMost && rstrCalendarList.find(calendar.name) == std::string::npos) {
                AppendListItem(rstrCalendarList, calendar.name);
                ++calendarsListed;
            }
        }
        if (projectsLacking > kListedAtMost) AppendListItem(rstrProjectList, messages::kAndMore);
        return projectsLacking == 0;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-117"),
                                            messages::kErrorCheckingProjectsBaseCalendar,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Having a base calendar is what counts as availability here. The handler shows no statement,
// because the lookup does not go through mstatement.
bool clsPRPResources::pCheckResource_Has_EmployeeAvailability(const std::string& vstrEmployeeNumber) {
    try {
        return FindEmployeeBaseCalendar(vstrEmployeeNumber).id != 0;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-137"),
                                            messages::kErrorCheckingEmployeeAvailability);
        return false;
    }
}

bool clsPRPResources::pCheckResourceAvailableForPlanning(const std::string& vstrEmployeeNumber) {
    try {
        mstatement = {"SELECT IsAvailableForResourcePlanning FROM EMPLOYEE WHERE \"Employee Number\" = ?",
                      {vstrEmployeeNumber}};
        support::ScopedRecordset employee(ThisComponent());
        employee.OpenReadOnly(mstatement);
        // An employee number without a record is not held back; only a record whose flag says no
        // does that.
        if (employee.Empty()) return true;
        return orlan::CBool((*employee)["IsAvailableForResourcePlanning"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-018"),
                                            messages::kErrorCheckingAvailableForPlanning,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
