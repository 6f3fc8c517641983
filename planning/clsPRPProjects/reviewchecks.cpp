// What the review of a calendar or resource run asks of one project: which
// ticked calendars or resources its plan holds already, whether a calendar
// is the base of the plan's resource calendars, and whether the ticked
// resources' availability calendars reach the plan.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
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

struct ReviewAvailabilityCalendar {
    std::string name;
    std::int32_t id = 0;
};

// The employee's availability calendar (id 0: none). A look-up that failed
// after reading the calendar (it reports that itself) gives what it read;
// one that read nothing raises, so that no calendar is taken to be missing.
ReviewAvailabilityCalendar ReviewAvailabilityCalendarOf(const std::string& employee) {
    ReviewAvailabilityCalendar calendar;
    orlan::Date hired;
    orlan::Date terminated;
    std::int32_t periods = 0;
    if (!modProjectResourcePlanning::FindResourceBaseCalendar(ThisComponent(), employee, calendar.name, calendar.id,
                                                              hired, terminated, periods) &&
        calendar.id == 0)
        orlan::Raise(orlan::err::InvalidProcedureCall, messages::kErrorReadingAvailabilityCalendar);
    return calendar;
}


// The rows of a statement as the texts of its columns.
std::vector<std::vector<std::string>> ReviewCheckRows(const orlan::data::Statement& sql,
                                                      std::initializer_list<const char*> columns) {
    std::vector<std::vector<std::string>> rows;
    support::ScopedRecordset read(ThisComponent());
    read.OpenReadOnly(sql);
    for (; !read->IsEOF(); read->MoveNext()) {
        std::vector<std::string> row;
        for (const char* column : columns) row.push_back(NzString((*read)[column].Value()));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool ReviewCheckFindsRow(const orlan::data::Statement& sql) {
    support::ScopedRecordset read(ThisComponent());
    read.OpenReadOnly(sql);
    return !read.Empty();
}

orlan::data::Statement TickedCalendarsStatement() {
    return "SELECT wkpcCalendarID, wkpcCalendarName FROM wkProjectPlanCalendarsSelected WHERE " +
           prpprojects::ReviewLogonCondition("wkpc") + " AND wkpcSelect = 1";
}

orlan::data::Statement TickedResourcesStatement() {
    return "SELECT wkprEmployeeNumber, wkprEmployeeName FROM wkProjectPlanResourcesSelected WHERE " +
           prpprojects::ReviewLogonCondition("wkpr") + " AND wkprSelect = 1";
}

}  // namespace

bool clsPRPProjects::pCheckCalendarsSelectedForThisProject(const std::string& vstrProjectCode,
                                                          std::string& rstrCalendarList) {
    prpselection::NameList calendars(rstrCalendarList);
    bool paired = false;
    try {
        mstatement = TickedCalendarsStatement();
        for (const auto& calendar : ReviewCheckRows(mstatement, {"wkpcCalendarID", "wkpcCalendarName"})) {
            mstatement = prpselection::PlanPairsCalendarStatement(vstrProjectCode, std::stol(calendar[0]));
            if (!ReviewCheckFindsRow(mstatement)) continue;
            paired = true;
            calendars.Add(calendar[1]);
        }
        return paired;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-023"),
                                            messages::kErrorCheckingCalendarsForProject,
                                            orlan::data::ShownStatement(mstatement));
        return true;
    }
}

bool clsPRPProjects::pCheckCalendarsAlreadyExistForThisProject(const std::string& vstrProjectCode,
                                                              std::string& rstrCalendarList) {
    prpselection::NameList calendars(rstrCalendarList);
    bool held = false;
    try {
        mstatement = TickedCalendarsStatement();
        for (const auto& calendar : ReviewCheckRows(mstatement, {"wkpcCalendarID", "wkpcCalendarName"})) {
            mstatement = prpselection::PlanHoldsUnpairedCalendarStatement(vstrProjectCode, calendar[1]);
            if (!ReviewCheckFindsRow(mstatement)) continue;
            held = true;
            calendars.Add(calendar[1]);
        }
        return held;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-024"),
                                            messages::kErrorCheckingCalendarsForProject,
                                            orlan::data::ShownStatement(mstatement));
        return true;
    }
}

bool clsPRPProjects::pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(std::int32_t, const std::string&,
                                                                     const std::string& vstrProjectCode,
                                                                     std::int16_t vintCalendarID,
                                                                     std::string& mrstCalendarList,
                                                                     std::string& rstrResourceList) {
    prpselection::NameList calendars(mrstCalendarList);
    prpselection::NameList resources(rstrResourceList);
    bool isBase = false;
    try {
        // The project's review rows of the calendar, where the logon ticked the calendar.
        mstatement =
            "SELECT wkProjectPlanCalendarsSelected.wkpcCalendarName FROM wkProjectPlanProjectsSelected "
            "INNER JOIN wkProjectPlanCalendarsSelected ON wkProjectPlanProjectsSelected.wkppCalendarID = "
            "wkProjectPlanCalendarsSelected.wkpcCalendarID AND wkProjectPlanProjectsSelected.wkppSystemUserID = "
            "wkProjectPlanCalendarsSelected.wkpcSystemUserID AND wkProjectPlanProjectsSelected.wkppSystemPID = "
            "wkProjectPlanCalendarsSelected.wkpcSystemPID WHERE " +
            prpprojects::ReviewLogonCondition("wkProjectPlanProjectsSelected.wkpp") +
            orlan::data::Statement{
                " AND wkProjectPlanProjectsSelected.wkppProjectCode = ?"
                " AND wkProjectPlanProjectsSelected.wkppCalendarID = ?"
                " AND wkProjectPlanCalendarsSelected.wkpcSelect = 1",
                {vstrProjectCode, vintCalendarID}};
        const auto reviewRows = ReviewCheckRows(mstatement, {"wkpcCalendarName"});
        for (const auto& review : reviewRows) {
            mstatement = {
                "SELECT MSP_RESOURCES_Lite.PROJ_ID, MSP_RESOURCES_Lite.RES_UID, MSP_RESOURCES_Lite.RES_NAME, "
                "ResourceCalendar.CAL_BASE_UID, BaseCalendar.CAL_NAME, WorkCalendarMSPCalendarCrossReference.WorkCalendarID, "
                "ProjectMSPPlanCrossReference.ProjectCode FROM MSP_RESOURCES_Lite "
                "INNER JOIN MSP_CALENDARS_Lite ResourceCalendar ON MSP_RESOURCES_Lite.PROJ_ID = ResourceCalendar.PROJ_ID "
                "AND MSP_RESOURCES_Lite.RES_UID = ResourceCalendar.RES_UID "
                "INNER JOIN MSP_CALENDARS_Lite BaseCalendar ON ResourceCalendar.PROJ_ID = BaseCalendar.PROJ_ID "
                "AND ResourceCalendar.CAL_BASE_UID = BaseCalendar.CAL_UID "
                "INNER JOIN WorkCalendarMSPCalendarCrossReference ON BaseCalendar.PROJ_ID = "
                "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID AND BaseCalendar.CAL_UID = "
                "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID "
                "INNER JOIN ProjectMSPPlanCrossReference ON MSP_RESOURCES_Lite.PROJ_ID = "
                "ProjectMSPPlanCrossReference.MSP_PROJ_ID WHERE ProjectMSPPlanCrossReference.ProjectCode = ?"
                " AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID = ? ORDER BY MSP_RESOURCES_Lite.RES_UID",
                {vstrProjectCode, vintCalendarID}};
            support::ScopedRecordset based(ThisComponent());
            based.OpenReadOnly(mstatement);
            if (based.Empty()) continue;
            isBase = true;
            calendars.AddHit(review[0]);
            resources.AddHit(NzString((*based)["RES_NAME"].Value()));
        }
        calendars.Close();
        resources.Close();
        return isBase;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-124"),
                                            messages::kErrorCheckingCalendarIsBaseCalendar,
                                            orlan::data::ShownStatement(mstatement));
        return true;
    }
}

bool clsPRPProjects::pCheckResourcesSelectedForThisProject(std::int32_t, const std::string& strRunType,
                                                          const std::string& vstrProjectCode,
                                                          std::string& rstrResourceList) {
    prpselection::NameList resources(rstrResourceList);
    bool held = false;
    try {
        if (strRunType != RunTypes().pAddResource()) return false;
        mstatement = TickedResourcesStatement();
        for (const auto& resource : ReviewCheckRows(mstatement, {"wkprEmployeeNumber", "wkprEmployeeName"})) {
            mstatement = {
                "SELECT PROJECT.\"Project Code\" FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
                "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
                "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                "INNER JOIN MSP_RESOURCES_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
                "WHERE MSP_RESOURCES_Lite.RES_NAME = ? AND PROJECT.\"Project Code\" = ?",
                {resource[1], vstrProjectCode}};
            if (!ReviewCheckFindsRow(mstatement)) continue;
            held = true;
            resources.Add(resource[1]);
        }
        return held;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-025"),
                                            messages::kErrorCheckingResourcesForProject,
                                            orlan::data::ShownStatement(mstatement));
        return true;
    }
}

bool clsPRPProjects::PlanHasBaseCalendar(const std::string& project, std::int32_t workCalendarID) {
    mstatement = {
        "SELECT DISTINCT WorkCalendarMSPCalendarCrossReference.WorkCalendarID, MSP_CALENDARS_Lite.CAL_NAME "
        "FROM ProjectMSPPlanCrossReference INNER JOIN MSP_CALENDARS_Lite ON "
        "ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID "
        "INNER JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.CAL_UID = "
        "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID AND MSP_CALENDARS_Lite.PROJ_ID = "
        "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID WHERE WorkCalendarMSPCalendarCrossReference.WorkCalendarID = ?"
        " AND ProjectMSPPlanCrossReference.ProjectCode = ? AND MSP_CALENDARS_Lite.CAL_IS_BASE_CAL <> 0",
        {workCalendarID, project}};
    return ReviewCheckFindsRow(mstatement);
}

bool clsPRPProjects::CheckBaseCalendarForProject(const std::string& project, prpselection::NameList& resources,
                                                 prpselection::NameList& calendars) {
    bool reached = true;
    try {
        mstatement = TickedResourcesStatement();
        for (const auto& resource : ReviewCheckRows(mstatement, {"wkprEmployeeNumber", "wkprEmployeeName"})) {
            const ReviewAvailabilityCalendar calendar = ReviewAvailabilityCalendarOf(resource[0]);
            // A resource without availability is another check's question.
            if (calendar.id == 0 || PlanHasBaseCalendar(project, calendar.id)) continue;
            reached = false;
            resources.AddHit(resource[1]);
            calendars.AddDistinct(calendar.name);
        }
        return reached;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-136"),
                                            messages::kErrorCheckingBaseCalendarForProject,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPProjects::CheckBaseCalendarForProjectResource(const std::string& project, const std::string& employee,
                                                         prpselection::NameList& resources, prpselection::NameList& calendars) {
    bool reached = true;
    try {
        const ReviewAvailabilityCalendar calendar = ReviewAvailabilityCalendarOf(employee);
        if (calendar.id == 0) return true;
        // The project's review rows of the employee, where the logon ticked the employee.
        mstatement =
            "SELECT vwORLANEMPLOYEE.\"Employee Name\" FROM wkProjectPlanProjectsSelected "
            "INNER JOIN vwORLANEMPLOYEE ON wkProjectPlanProjectsSelected.wkppEmployeeNumber = "
            "vwORLANEMPLOYEE.\"Employee Number\" INNER JOIN wkProjectPlanResourcesSelected ON "
            "wkProjectPlanProjectsSelected.wkppEmployeeNumber = wkProjectPlanResourcesSelected.wkprEmployeeNumber "
            "AND wkProjectPlanProjectsSelected.wkppSystemUserID = wkProjectPlanResourcesSelected.wkprSystemUserID "
            "AND wkProjectPlanProjectsSelected.wkppSystemPID = wkProjectPlanResourcesSelected.wkprSystemPID WHERE " +
            prpprojects::ReviewLogonCondition("wkProjectPlanProjectsSelected.wkpp") +
            orlan::data::Statement{
                " AND wkProjectPlanProjectsSelected.wkppEmployeeNumber = ?"
                " AND wkProjectPlanProjectsSelected.wkppProjectCode = ?"
                " AND wkProjectPlanResourcesSelected.wkprSelect = 1",
                {employee, project}};

        for (const auto& review : ReviewCheckRows(mstatement, {"Employee Name"})) {
            if (PlanHasBaseCalendar(project, calendar.id)) continue;
            reached = false;
            resources.AddHit(review[0]);
            calendars.AddDistinct(calendar.name);
        }
        return reached;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-145"),
                                            messages::kErrorCheckingBaseCalendarForProjectResource,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPProjects::pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(
    std::int32_t, const std::string& strRunType, const std::string& vstrProjectCode,
    const std::string& vstrEmployeeNumber, std::string& rstrResourceList, std::string& rstrCalendarList) {
    prpselection::NameList resources(rstrResourceList);
    prpselection::NameList calendars(rstrCalendarList);
    try {
        const clsPlanRunControls& types = RunTypes();
        bool reached = true;
        if (strRunType == types.pAddResource())
            reached = CheckBaseCalendarForProject(vstrProjectCode, resources, calendars);
        else if (strRunType == types.pChangeResourceDetail())
            reached = CheckBaseCalendarForProjectResource(vstrProjectCode, vstrEmployeeNumber, resources, calendars);
        else
            return true;
        resources.Close();
        calendars.Close();
        return reached;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-125"),
                                            messages::kErrorCheckingResourcesBaseCalendar,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPProjects::pCheckResourcesSelected_Have_EmployeeAvailability(std::int32_t, const std::string& strRunType,
                                                                      const std::string&,
                                                                      std::string& rstrResourceList) {
    prpselection::NameList resources(rstrResourceList);
    try {
        const clsPlanRunControls& types = RunTypes();
        if (strRunType != types.pAddResource() && strRunType != types.pChangeResourceDetail()) return true;
        bool available = true;
        mstatement = TickedResourcesStatement();
        for (const auto& resource : ReviewCheckRows(mstatement, {"wkprEmployeeNumber", "wkprEmployeeName"})) {
            if (ReviewAvailabilityCalendarOf(resource[0]).id != 0) continue;
            available = false;
            resources.AddHit(resource[1]);
        }
        resources.Close();
        return available;
    } catch (...) {
        // Reported with the step the availability check has always logged under.
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-135"),
                                            messages::kErrorCheckingResourcesAvailability,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
