// The run items a project selection writes: one per project, per project
// and calendar, per project and employee, or per project, employee and week.
#include <string>
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/data/RowsInKeyOrder.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpprojects {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// The kinds of project item, by what besides the project keys them.
enum class ProjectItemKind { Project, Calendar, Employee, EmployeeWeek };

ProjectItemKind ProjectItemKindOf(const clsPlanRunControls& types, const std::string& runType) {
    if (runType == types.pChangeCalendarDetail() || runType == types.pDeleteCalendar())
        return ProjectItemKind::Calendar;
    if (runType == types.pChangeResourceDetail() || runType == types.pDeleteResource())
        return ProjectItemKind::Employee;
    if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        return ProjectItemKind::EmployeeWeek;
    return ProjectItemKind::Project;
}

// The run's items of the kind, without the run-item table's own WHERE.
orlan::data::Statement ProjectItemsOfKind(ProjectItemKind kind, std::int32_t run) {
    orlan::data::Statement where = "ppriRunID = " + orlan::data::Bound(run) + " AND ppriProjectCode IS NOT NULL";
    switch (kind) {
    case ProjectItemKind::Project: return where + " AND ppriCalendarID IS NULL AND ppriEmployeeNumber IS NULL";
    case ProjectItemKind::Calendar: return where + " AND ppriCalendarID IS NOT NULL";
    case ProjectItemKind::Employee:
        return where + " AND ppriEmployeeNumber IS NOT NULL AND ppriTimesheetWeekEndDate IS NULL";
    case ProjectItemKind::EmployeeWeek:
        return where + " AND ppriEmployeeNumber IS NOT NULL AND ppriTimesheetWeekEndDate IS NOT NULL";
    }
    return where;
}

orlan::data::Statement ItemOfSelectionRow(ProjectItemKind kind, std::int32_t run, orlan::data::Recordset& row) {
    using modStringHandler::NzString;
    orlan::data::Statement where = ProjectItemsOfKind(kind, run) + " AND ppriProjectCode = " +
                                   orlan::data::Bound(NzString(row["Project Code"].Value()));
    switch (kind) {
    case ProjectItemKind::Project: break;
    case ProjectItemKind::Calendar:
        where += " AND ppriCalendarID = " + orlan::data::Bound(orlan::CLng(row["wcnmCalendarID"].Value()));
        break;
    case ProjectItemKind::Employee:
        where += " AND ppriEmployeeNumber = " + orlan::data::Bound(NzString(row["Employee Number"].Value()));
        break;
    case ProjectItemKind::EmployeeWeek: {
        const orlan::Date week = orlan::CDate(row["Week End Date"].Value());
        where += " AND ppriEmployeeNumber = " + orlan::data::Bound(NzString(row["Employee Number"].Value())) + " AND " +
                 prpselection::DayRangeCondition("ppriTimesheetWeekEndDate", week, week);
        break;
    }
    }
    return "SELECT * FROM ProjectPlanRunItems WHERE " + where;
}

// The fields that key an item of the kind. The selection's rows taken in
// their order (RowsInKeyOrder) give the items their ids in it, the same
// whatever order the rows came in.
std::vector<std::string> ItemKeyFields(ProjectItemKind kind) {
    switch (kind) {
    case ProjectItemKind::Calendar: return {"Project Code", "wcnmCalendarID"};
    case ProjectItemKind::Employee: return {"Project Code", "Employee Number"};
    case ProjectItemKind::EmployeeWeek: return {"Project Code", "Employee Number", "Week End Date"};
    case ProjectItemKind::Project: break;
    }
    return {"Project Code"};
}

// The plan details of the selection row; nothing, reported, when they could not be read.
std::optional<ProjectPlanDetails> SelectionRowPlanDetails(const clsPlanRunControls& types, const std::string& runType,
                                                          ProjectItemKind kind, orlan::data::Recordset& row) {
    using modStringHandler::NzString;
    PlanRowKey key{NzString(row["Project Code"].Value()), 0, ""};
    if (kind == ProjectItemKind::Calendar) key.calendarID = orlan::CLng(row["wcnmCalendarID"].Value());
    if (kind == ProjectItemKind::Employee) key.employeeNumber = NzString(row["Employee Number"].Value());
    try {
        return ReadMSPProjectPlanDetails(types, runType, key);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-011"),
                                            messages::kErrorReadingProjectPlanDetails,
                                            orlan::data::ShownStatement(PlanDetailsStatement(types, runType, key)));
        return std::nullopt;
    }
}

// The selection row's own columns, by run type.
void WriteSelectionRowColumns(orlan::data::Recordset& item, orlan::data::Recordset& row, ProjectItemKind kind,
                              bool workOrResource) {
    auto copy = [&](const char* to, const char* from) { item[to] = row[from].Value(); };
    const Variant null = Variant::Null();
    copy("ppriProjectCode", "Project Code");
    copy("ppriProjectTitle", "Project Title");
    copy("ppriProjectStatus", "Status");
    if (kind == ProjectItemKind::Calendar || kind == ProjectItemKind::Employee) {
        copy("ppriLastUpdatedBySystemUserID", "LastUpdatedBySystemUserID");
        copy("ppriLastUpdatedDateTime", "LastUpdatedDateTime");
        copy("ppriLastSynchronisedBySystemUserID", "LastSynchronisedBySystemUserID");
        copy("ppriLastSynchronisedDateTime", "LastSynchronisedDateTime");
    } else {
        for (const char* column : {"ppriLastUpdatedBySystemUserID", "ppriLastUpdatedDateTime",
                                   "ppriLastSynchronisedBySystemUserID", "ppriLastSynchronisedDateTime"})
            item[column] = null;
    }
    if (kind == ProjectItemKind::Calendar) {
        copy("ppriCalendarID", "wcnmCalendarID");
        copy("ppriCalendarName", "wcnmCalendarName");
        copy("ppriCalendarTimeZoneID", "wcnmTimeZoneID");
    }
    if (kind == ProjectItemKind::Employee || kind == ProjectItemKind::EmployeeWeek) {
        copy("ppriEmployeeNumber", "Employee Number");
        copy("ppriEmployeeName", "Employee Name");
    } else if (workOrResource) {
        item["ppriEmployeeNumber"] = null;
        item["ppriEmployeeName"] = null;
    }
    if (kind == ProjectItemKind::Employee || kind == ProjectItemKind::EmployeeWeek || workOrResource)
        for (const char* column : {"ppriEmployeeEmailAddress", "ppriEmployeeProfitCentre", "ppriEmployeePositionCode",
                                   "ppriEmployeeEmploymentBasisCode"})
            item[column] = null;
    if (kind == ProjectItemKind::EmployeeWeek) copy("ppriTimesheetWeekEndDate", "Week End Date");
}

}  // namespace

void WriteRefreshedPlanDetails(orlan::data::Recordset& item, const ProjectPlanDetails& details) {
    const ProjectPlanValues& v = details.values;
    item["ppriPlanScheduleFrom"] = v.scheduleFrom;
    item["ppriPlanStartDate"] = v.startDate;
    item["ppriPlanFinishDate"] = v.finishDate;
    item["ppriPlanCurrentDate"] = v.currentDate;
    item["ppriPlanStatusDate"] = v.statusDate;
    item["ppriPlanCalendarID"] = v.calendarID;
    item["ppriPlanCalendarName"] = v.calendarName;
    item["ppriPlanShareResources"] = v.shareResources;
    item["ppriPlanResourcePoolName"] = v.resourcePoolName;
    item["ppriPlanResourcePoolTakesPrecedence"] = v.resourcePoolTakesPrecedence;
    item["ppriPlanStatus"] = details.planStatus;
    item["ppriPlanLockedByName"] = details.lockedBy;
    item["ppriPlanLockedDateTime"] = details.lockedDateTime;
    item["ppriPlanPriority"] = v.priority;
    item["ppriLastOpenedBySystemUserID"] = details.lastOpenedBy;
    item["ppriLastOpenedDateTime"] = details.lastOpenedDateTime;
}

void WriteProjectPlanDetails(orlan::data::Recordset& item, const ProjectPlanDetails& details) {
    WriteRefreshedPlanDetails(item, details);
    item["ppriPlanProjectTemplateFilename"] = details.values.templateFilename;
    item["ppriPlanIsToBeResourcePool"] = details.values.isToBeResourcePool;
}

bool AddProjectPlanRunItems(const clsPlanRunControls& types, std::int32_t run, const std::string& runType,
                            orlan::data::Recordset* selection, const ProjectPlanValues& direct) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    const ProjectItemKind kind = ProjectItemKindOf(types, runType);
    const bool directPlan = runType == types.pAddProjectPlan() || runType == types.pDeleteProjectPlan();
    const bool workOrResource = runType == types.pAddResource() || runType == types.pProjectPlanning() ||
                                runType == types.pProjectAnalysis();
    const orlan::Date createdAt = orlan::Now();
    orlan::data::Statement sql;
    support::ScopedRecordset item(component);
    // The items of one build go in whole or not at all; a failed plan read undoes only itself.
    const long level = connection.BeginTrans(orlan::data::StatementFailures::UndoneAlone);
    try {
        sql = "UPDATE ProjectPlanRunItems SET ppriRefreshRelatedRecordsFlag = 0 WHERE " + ProjectItemsOfKind(kind, run);
        modDataAccessHandler::ExecuteSQL(component, sql);
        if (!selection) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kProjectsNotInitialised);
        for (const long position : orlan::data::RowsInKeyOrder(*selection, ItemKeyFields(kind))) {
            selection->MoveFirst();
            selection->Move(position - 1);
            orlan::data::Recordset& row = *selection;
            sql = ItemOfSelectionRow(kind, run, row);
            item.Close();
            modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, sql.sql, sql.parameters, item.Ptr());
            const bool found = !item.Empty();
            if (!found) {
                item->AddNew();
                (*item)["ppriRunID"] = run;
                (*item)["ppriType"] = runType;
                (*item)["ppriCreatedBySystemUserID"] = component.vstrSystemUserID;
                (*item)["ppriCreatedDateTime"] = createdAt;
            }
            // A plan that could not be read leaves the item's plan values as they were.
            ProjectPlanDetails details;
            details.values = direct;
            const std::optional<ProjectPlanDetails> read =
                directPlan ? std::optional<ProjectPlanDetails>(details) : SelectionRowPlanDetails(types, runType, kind, row);
            WriteSelectionRowColumns(*item, row, kind, workOrResource);
            if (read) WriteProjectPlanDetails(*item, *read);
            if (!found) {
                // The user's earlier choice survives a rebuild: only a new item takes the first choice.
                if (kind == ProjectItemKind::EmployeeWeek) (*item)["ppriSelectedFlagForWorkRunType"] = 0;
                else (*item)["ppriSelectedFlag"] = directPlan;
            }
            (*item)["ppriRefreshRelatedRecordsFlag"] = true;
            item->Update();
        }
        connection.CommitTrans();
        return true;
    } catch (...) {
        if (connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-008"),
                                            messages::kErrorAddingProjectPlanRunItems,
                                            orlan::data::ShownStatement(sql));
        return false;
    }
}

}  // namespace ProjectScheduler::prpprojects
