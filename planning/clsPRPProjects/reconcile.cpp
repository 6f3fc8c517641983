// Before a calendar or resource change or delete run, or a planning or
// analysis run, selects its projects through a new saved filter: the
// pairings of the plans' calendars and resources with the work calendars
// and employees of their names, brought up to date for what the filter covers.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// Each project with a plan, its status and customer (for the filter's conditions).
constexpr const char* kReconcilePlanJoins =
    " FROM PROJECT INNER JOIN \"PROJECT STATUS\" ON PROJECT.Status = \"PROJECT STATUS\".Status AND "
    "PROJECT.CompanyID = \"PROJECT STATUS\".CompanyID"
    " LEFT JOIN CUSTOMER ON PROJECT.\"Customer Code\" = CUSTOMER.\"Customer Code\" AND "
    "PROJECT.CompanyID = CUSTOMER.CompanyID"
    " INNER JOIN ProjectMSPPlanCrossReference ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode"
    " INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID";

// Ends in a comma because each of the two methods below adds its own calendar or employee columns.
// The pool column is what decides later whether a pairing is removed.
constexpr const char* kReconcileProjectColumns =
    "SELECT PROJECT.\"Project Code\", PROJECT.\"Project Title\", PROJECT.Status, MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, ";

// A plan that shares a pool: blank counts as none.
constexpr const char* kPlanSharesNoPool = "COALESCE(TRIM(MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO), '') = ''";

// The plans (by project) holding an unpaired calendar or resource of the
// name that share no pool, across every project.
orlan::data::Statement UnpairedPlanProjects(bool calendars, const std::string& name) {
    // One statement serves both kinds, and only table and column names change with the flag. These
    // are fixed texts; the name comes from data and is bound.
    const std::string rows = calendars ? "MSP_CALENDARS_Lite" : "MSP_RESOURCES_Lite";
    const std::string pairing = calendars ? "WorkCalendarMSPCalendarCrossReference" : "EmployeeMSPResourceCrossReference";
    // The pairing is left joined on plan and item id, and the rows kept are those where its
    // calendar id or employee number is Null, which are the items that found no pairing. An inner
    // join would lose just these. DISTINCT gives a project once even when its plan holds the name
    // twice.
    return "SELECT DISTINCT ProjectMSPPlanCrossReference.ProjectCode FROM " + rows +
           " INNER JOIN MSP_PROJECTS_Lite ON " + rows +
           ".PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID"
           " INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID"
           " LEFT JOIN " +
           pairing + " ON " + rows + ".PROJ_ID = " + pairing + ".MSP_PROJ_ID AND " + rows +
           (calendars ? ".CAL_UID = " + pairing + ".MSP_CAL_UID" : ".RES_UID = " + pairing + ".MSP_RES_UID") +
           " WHERE " + rows + (calendars ? ".CAL_NAME = " : ".RES_NAME = ") + orlan::data::Bound(name) + " AND " +
           pairing + (calendars ? ".WorkCalendarID" : ".EmployeeNumber") + " IS NULL AND " + kPlanSharesNoPool +
           " ORDER BY ProjectMSPPlanCrossReference.ProjectCode";
}

// Returns the codes as a finished list, so the recordset is closed before the caller starts
// changing the pairing table that the query reads.
std::vector<std::string> ReconcileProjectCodes(const orlan::data::Statement& sql) {
    std::vector<std::string> codes;
    support::ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(sql);
    for (; !rows->IsEOF(); rows->MoveNext()) codes.push_back(NzString((*rows)["ProjectCode"].Value()));
    return codes;
}

// The filter's project conditions apply only when it asks for no automatic
// detection (a Null flag asks for neither).
bool FilterAsksNoDetection(orlan::data::Recordset& filter) {
    // Three cases: a stored false gives true, while a stored true and a Null both give false. Null
    // has to be tested before the conversion.
    const orlan::Variant& flag = filter["AutoDetectUpdates"].Value();
    return !flag.IsNull() && !orlan::CBool(flag);
}

}  // namespace

// Works in two passes: first it lists the calendars of the covered plans whose names equal a work
// calendar's, then it removes or adds pairings for each. Failures are reported and not passed on,
// so the caller goes on to its selection, and there is no undo here for pairings already changed.
void clsPRPProjects::ReconcileFilterCalendarCrossReferences(const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    try {
        // Kept apart from the member because the project criteria need the filter's own statement,
        // while mstatement is overwritten with each later query.
        const orlan::data::Statement fetch = prpselection::SavedFilterStatement(
            pProjectPlanUpdateRunFilterObjectID(runType), pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        mstatement = fetch;
        support::ScopedRecordset filter(component);
        filter.OpenReadOnly(mstatement);
        // Without a saved filter there is nothing to cover, and no pairing is touched.
        if (filter.Empty()) return;
        prpselection::ConditionList where;
        // When the filter asks for detection, or its flag is Null, no project condition is added
        // and every project that has a plan is covered.
        if (FilterAsksNoDetection(*filter))
            where.Add(prpprojects::BuildProjectCriteria({RunTypes(), mstrCallingObjectID, *filter, fetch}));
        where.Add("WorkCalendarNames.wcnmIsSystemControlledCalendar = 0");
        // The condition on system controlled calendars is added in any case, so the list is never
        // empty and WHERE can be fixed text. The join goes by name and ignores existing pairings,
        // so paired and unpaired calendars are both listed.
        mstatement =
            std::string(kReconcileProjectColumns) +
            "WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName, WorkCalendarNames.wcnmTimeZoneID" +
            kReconcilePlanJoins +
            " INNER JOIN MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID"
            " INNER JOIN WorkCalendarNames ON MSP_CALENDARS_Lite.CAL_NAME = WorkCalendarNames.wcnmCalendarName"
            " WHERE " +
            where.Joined();
        struct CalendarOfPlan {
            std::string project;
            bool sharesPool;
            std::int32_t calendarID;
            std::string calendarName;
        };
        std::vector<CalendarOfPlan> rows;
        {
            // The inner block closes this recordset before the second pass. The rows are copied
            // because that pass changes pairings and runs further queries.
            support::ScopedRecordset list(component);
            list.OpenReadOnly(mstatement);
            for (; !list->IsEOF(); list->MoveNext()) {
                orlan::data::Recordset& row = *list;
                rows.push_back({NzString(row["Project Code"].Value()),
                                !modStringHandler::IsNullOrEmpty(row["PROJ_POOL_ATTACHED_TO"].Value()),
                                orlan::CLng(row["wcnmCalendarID"].Value()), NzString(row["wcnmCalendarName"].Value())});
            }
        }
        for (const CalendarOfPlan& row : rows) {
            // A plan that takes its resources from a pool gives up its own pairing.
            // UnpairedPlanProjects leaves out such plans, so the step below does not pair it
            // again.
            if (row.sharesPool)
                modProjectResourcePlanning::DeleteCalendarCrossReference(component, row.project, row.calendarID);
            // The search goes by calendar name over all projects, not just this row's. If the
            // filter covers project P1 with a calendar Night, and P2 outside the filter holds an
            // unpaired Night in a plan without a pool, P2 is reconciled too. It runs anew for each
            // row, so it sees what earlier rows changed.
            mstatement = UnpairedPlanProjects(true, row.calendarName);
            for (const std::string& project : ReconcileProjectCodes(mstatement))
                modProjectResourcePlanning::ReconcileCalendarCrossReference(component, false, false, project,
                                                                            row.calendarID);
        }
    } catch (...) {
        // Shows the statement last stored. If one of the pairing calls fails, that is the query
        // run before it, not the SQL of the call itself.
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-034"),
                                            messages::kErrorReconcilingCalendarCrossReference,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// The counterpart for resources, with the same two passes and the same handling of failures; a
// change to the order of steps in one method usually belongs in the other.
void clsPRPProjects::ReconcileFilterResourceCrossReferences(const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    try {
        const orlan::data::Statement fetch = prpselection::SavedFilterStatement(
            pProjectPlanUpdateRunFilterObjectID(runType), pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        mstatement = fetch;
        support::ScopedRecordset filter(component);
        filter.OpenReadOnly(mstatement);
        if (filter.Empty()) return;
        // Unlike the calendar method there is no fixed condition, so this may stay empty. WHERE is
        // then left out altogether, as a WHERE with nothing after it would not be valid SQL.
        orlan::data::Statement conditions;
        if (FilterAsksNoDetection(*filter))
            conditions = prpprojects::BuildProjectCriteria({RunTypes(), mstrCallingObjectID, *filter, fetch});
        // Resources are matched to employees by the name the view gives, and EMPLOYEE is then
        // joined by number. Names need not be unique: two view rows with the same name each give a
        // row for the resource, each with its own employee number.
        mstatement = std::string(kReconcileProjectColumns) +
                     "EMPLOYEE.\"Employee Number\", vwORLANEMPLOYEE.\"Employee Name\"" + kReconcilePlanJoins +
                     " INNER JOIN MSP_RESOURCES_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID"
                     " INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\""
                     " INNER JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = vwORLANEMPLOYEE.\"Employee Number\"" +
                     (conditions.sql.empty() ? orlan::data::Statement{} : " WHERE " + conditions);
        struct ResourceOfPlan {
            std::string project;
            bool sharesPool;
            std::string employeeNumber;
            std::string employeeName;
        };
        std::vector<ResourceOfPlan> rows;
        {
            // Closed at the end of this block, before the loop below starts to change pairings.
            support::ScopedRecordset list(component);
            list.OpenReadOnly(mstatement);
            for (; !list->IsEOF(); list->MoveNext()) {
                orlan::data::Recordset& row = *list;
                rows.push_back({NzString(row["Project Code"].Value()),
                                !modStringHandler::IsNullOrEmpty(row["PROJ_POOL_ATTACHED_TO"].Value()),
                                NzString(row["Employee Number"].Value()), NzString(row["Employee Name"].Value())});
            }
        }
        for (const ResourceOfPlan& row : rows) {
            // Comes before the search, so that the search already sees the pairing gone; the plan
            // itself stays out of the result because it shares a pool.
            if (row.sharesPool)
                modProjectResourcePlanning::DeleteResourceCrossReference(component, row.project, row.employeeNumber);
            // Searches by employee name over all projects, as for calendars, and pairs what it
            // finds with this row's employee number.
            mstatement = UnpairedPlanProjects(false, row.employeeName);
            for (const std::string& project : ReconcileProjectCodes(mstatement))
                modProjectResourcePlanning::ReconcileResourceCrossReference(component, false, false, project,
                                                                            row.employeeNumber);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-035"),
                                            messages::kErrorReconcilingResourcesCrossReference,
                                            orlan::data::ShownStatement(mstatement));
    }
}

bool clsPRPProjects::pGetEmployeeBaseWorkingCalendar(const std::string& vstrEmployeeNumber,
                                                     std::string& rstrWorkingCalendarName,
                                                     std::int16_t& rintWorkingCalendarID) {
    try {
        // Raised inside the try, so a missing initialisation is reported under this method's own
        // code and does not reach the caller as an exception.
        if (!mobjMSPPlanUpdate) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kProjectsNotInitialised);
        mobjMSPPlanUpdate->pGetResourceBaseWorkingCalendar(vstrEmployeeNumber, rstrWorkingCalendarName,
                                                           rintWorkingCalendarID);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-036"),
                                            messages::kErrorFindingResourcesWorkingCalendar);
    }
    return false;
}

}  // namespace ProjectScheduler
