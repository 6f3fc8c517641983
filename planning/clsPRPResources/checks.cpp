// What the review of a resource run asks of one resource: whether the
// ticked projects' plans hold it already, whether they hold its base
// calendar, whether it has availability and whether it may be planned.
#include <vector>

#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using prpselection::NumberSql;
using prpselection::TextSql;

namespace {

constexpr int kListedAtMost = 9;
constexpr const char* kListLineBreak = "\r\n";

void AppendListItem(std::string& list, const std::string& item) {
    if (!list.empty()) list += kListLineBreak;
    list += item;
}

struct EmployeeBaseCalendar {
    std::string name;
    std::int32_t id = 0;
};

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

std::vector<std::string> clsPRPResources::TickedReviewProjects(const std::optional<std::string>& employee) {
    const Component& component = ThisComponent();
    mstrSQL = "SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = " +
              TextSql(component.vstrSystemUserID) + " AND wkppSystemPID = " + NumberSql(component.vlngPID) +
              " AND wkppSelect <> 0";
    if (employee) mstrSQL += " AND wkppEmployeeNumber = " + TextSql(*employee);
    mstrSQL += " ORDER BY wkppProjectCode";
    std::vector<std::string> projects;
    support::ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(mstrSQL);
    for (; !rows->IsEOF(); rows->MoveNext()) projects.push_back(NzString((*rows)["wkppProjectCode"].Value()));
    return projects;
}

bool clsPRPResources::pCheckProjectsSelectedForThisResource(std::int32_t, const std::string& strRunType,
                                                            const std::string& vstrEmployeeName,
                                                            std::string& rstrProjectList) {
    rstrProjectList.clear();
    bool held = false;
    try {
        if (strRunType != RunTypes().pAddResource()) return false;
        for (const std::string& project : TickedReviewProjects(std::nullopt)) {
            mstrSQL =
                "SELECT PROJECT.\"Project Code\" FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
                "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
                "INNER JOIN MSP_RESOURCES_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
                "WHERE MSP_RESOURCES_Lite.RES_NAME = " +
                TextSql(vstrEmployeeName) + " AND PROJECT.\"Project Code\" = " + TextSql(project);
            support::ScopedRecordset resource(ThisComponent());
            resource.OpenReadOnly(mstrSQL);
            if (resource.Empty()) continue;
            held = true;
            AppendListItem(rstrProjectList, project);
        }
        return held;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-017"),
                                            messages::kErrorCheckingProjectsForResource, mstrSQL);
        // A question that could not be answered holds the resource back.
        return true;
    }
}

bool clsPRPResources::pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(
    std::int32_t, const std::string& strRunType, const std::string& vstrEmployeeNumber, const std::string&,
    std::string& rstrProjectList, std::string& rstrCalendarList) {
    rstrProjectList.clear();
    rstrCalendarList.clear();
    try {
        const EmployeeBaseCalendar calendar = FindEmployeeBaseCalendar(vstrEmployeeNumber);
        if (calendar.id == 0) return true;
        std::optional<std::string> employee;
        if (strRunType == RunTypes().pChangeResourceDetail()) employee = vstrEmployeeNumber;
        else if (strRunType != RunTypes().pAddResource()) return true;
        int projectsLacking = 0;
        int calendarsListed = 0;
        for (const std::string& project : TickedReviewProjects(employee)) {
            mstrSQL =
                "SELECT WorkCalendarMSPCalendarCrossReference.WorkCalendarID FROM ProjectMSPPlanCrossReference "
                "INNER JOIN MSP_CALENDARS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID "
                "INNER JOIN WorkCalendarMSPCalendarCrossReference "
                "ON MSP_CALENDARS_Lite.CAL_UID = WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID "
                "AND MSP_CALENDARS_Lite.PROJ_ID = WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID "
                "WHERE WorkCalendarMSPCalendarCrossReference.WorkCalendarID = " +
                NumberSql(calendar.id) + " AND ProjectMSPPlanCrossReference.ProjectCode = " + TextSql(project) +
                " AND MSP_CALENDARS_Lite.CAL_IS_BASE_CAL <> 0";
            support::ScopedRecordset held(ThisComponent());
            held.OpenReadOnly(mstrSQL);
            if (!held.Empty()) continue;
            if (++projectsLacking <= kListedAtMost) AppendListItem(rstrProjectList, project);
            if (calendarsListed < kListedAtMost && rstrCalendarList.find(calendar.name) == std::string::npos) {
                AppendListItem(rstrCalendarList, calendar.name);
                ++calendarsListed;
            }
        }
        if (projectsLacking > kListedAtMost) AppendListItem(rstrProjectList, messages::kAndMore);
        return projectsLacking == 0;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-117"),
                                            messages::kErrorCheckingProjectsBaseCalendar, mstrSQL);
        return false;
    }
}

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
        mstrSQL = "SELECT IsAvailableForResourcePlanning FROM EMPLOYEE WHERE \"Employee Number\" = " +
                  TextSql(vstrEmployeeNumber);
        support::ScopedRecordset employee(ThisComponent());
        employee.OpenReadOnly(mstrSQL);
        if (employee.Empty()) return true;
        return orlan::CBool((*employee)["IsAvailableForResourcePlanning"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-018"),
                                            messages::kErrorCheckingAvailableForPlanning, mstrSQL);
        return false;
    }
}

}  // namespace ProjectScheduler
