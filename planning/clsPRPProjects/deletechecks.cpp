// Whether a project lets its plan's resources go, whether an employee's
// recorded work holds one back, and whether the logon's review pairs a
// calendar, an employee or a project with anything.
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
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// The project's flag; false when there is no such project. A Null flag raises.
bool ProjectResourceDeleteFlag(const orlan::data::Statement& sql, const char* column) {
    support::ScopedRecordset project(ThisComponent());
    project.OpenReadOnly(sql);
    // Must come before the field is read, since an empty recordset has no current row to read
    // from.
    if (project.Empty()) return false;
    const orlan::Variant& flag = (*project)[column].Value();
    // The raised error ends up in the catch of whichever check called this, and both then keep the
    // resource: pCheckProjectAllowsResourceDelete answers false and
    // pCheckProjectDisAllowsResourceDelete answers true.
    if (flag.IsNull())
        orlan::Raise(orlan::err::InvalidUseOfNull, "Invalid use of Null: " + orlan::data::ShownStatement(sql));
    return orlan::CBool(flag);
}

}  // namespace

// True means the project permits the deletion. A missing project, a flag that is off and a failed
// read all answer false, so a caller cannot tell them apart from the result.
bool clsPRPProjects::pCheckProjectAllowsResourceDelete(const std::string& vstrProjectCode) {
    try {
        // Stored in the member before it is run, so that the catch block can show the statement
        // that failed. The other checks here do the same.
        mstatement = {"SELECT AllowDeleteOfResources FROM PROJECT WHERE \"Project Code\" = ?", {vstrProjectCode}};
        return ProjectResourceDeleteFlag(mstatement, "AllowDeleteOfResources");
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-026"),
                                            messages::kErrorCheckingProjectAllowsResourceDelete,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The sense is the reverse of pCheckProjectAllowsResourceDelete: true means the resource must
// stay. It takes both the project's flag and recorded work to give true, apart from failures.
bool clsPRPProjects::pCheckProjectDisAllowsResourceDelete(const std::string& vstrProjectCode,
                                                          const std::string& vstrEmployeeNumber) {
    try {
        mstatement = {"SELECT DisallowDeleteOfResourcesIfTimeRecorded FROM PROJECT WHERE \"Project Code\" = ?",
                      {vstrProjectCode}};
        // With the flag off, or no such project, the work is not searched at all. The check that
        // follows reuses `mstatement` for its own queries, but it also catches and reports its own
        // errors.
        if (!ProjectResourceDeleteFlag(mstatement, "DisallowDeleteOfResourcesIfTimeRecorded")) return false;
        return CheckAllProjectsForTimeRecorded(vstrProjectCode, vstrEmployeeNumber);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-027"),
                                            messages::kErrorCheckingProjectAllowsResourceDelete,
                                            orlan::data::ShownStatement(mstatement));
        // Work that could not be looked for may be there: keep the resource.
        return true;
    }
}

// Works in two stages: first it lists the project codes to examine, then it asks
// CheckForAnyProjectAssignmentWork about them one by one. A resource pool is examined through the
// plans attached to it, another project through itself.
bool clsPRPProjects::CheckAllProjectsForTimeRecorded(const std::string& project, const std::string& employee) {
    try {
        std::int32_t poolPlan = 0;
        std::string poolName;
        // Filled inside the branches so that the recordset that supplies the codes has gone out of
        // scope before the work queries start.
        std::vector<std::string> projects;
        if (modProjectResourcePlanning::CheckPlanIsResourcePool(ThisComponent(), project, poolPlan, poolName)) {
            // The pool's work lies in the plans that share it: those whose
            // attached pool names it (compared here, the same on every database).
            mstatement = {
                "SELECT PROJECT.\"Project Code\", MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO FROM PROJECT "
                "INNER JOIN ProjectMSPPlanCrossReference ON PROJECT.\"Project Code\" = "
                "ProjectMSPPlanCrossReference.ProjectCode INNER JOIN MSP_PROJECTS_Lite ON "
                "ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                "WHERE MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO IS NOT NULL ORDER BY PROJECT.\"Project Code\"",
                {}};
            support::ScopedRecordset sharers(ThisComponent());
            sharers.OpenReadOnly(mstatement);
            // A match means the pool's name occurs somewhere in the attached text, so a longer
            // value such as a full path still matches. The comparison is case-sensitive. A project
            // listed twice is merely examined twice, which does not change the answer.
            for (; !sharers->IsEOF(); sharers->MoveNext())
                if (NzString((*sharers)["PROJ_POOL_ATTACHED_TO"].Value()).find(poolName) != std::string::npos)
                    projects.push_back(NzString((*sharers)["Project Code"].Value()));
        } else {
            // Confirms that the project exists. If it does not, the list stays empty and the
            // answer is false.
            mstatement = {"SELECT \"Project Code\" FROM PROJECT WHERE \"Project Code\" = ?", {project}};
            support::ScopedRecordset own(ThisComponent());
            own.OpenReadOnly(mstatement);
            if (!own.Empty()) projects.push_back(NzString((*own)["Project Code"].Value()));
        }
        // Stops at the first project with work. A query that fails inside the called check also
        // comes back as true, so it ends the search and keeps the resource.
        for (const std::string& examined : projects)
            if (CheckForAnyProjectAssignmentWork(examined, employee)) return true;
        return false;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-028"),
                                            messages::kErrorCheckingAllProjectsForTime,
                                            orlan::data::ShownStatement(mstatement));
        // The same rule as in pCheckProjectDisAllowsResourceDelete: a search that failed counts as
        // work found.
        return true;
    }
}

// Adds up the employee's assignments in one project's plans and answers whether any of the three
// totals differs from zero.
bool clsPRPProjects::CheckForAnyProjectAssignmentWork(const std::string& project, const std::string& employee) {
    try {
        // The employee is tied to the plan's resource by name. RES_UID is joined together with
        // PROJ_ID, so that an assignment in another plan with the same RES_UID is not counted. The
        // GROUP BY matters to the result: without it the sums would return one row of NULLs even
        // when nothing matched, and the Empty test below would not catch that case.
        mstatement = {
            "SELECT SUM(MSP_ASSIGNMENTS_Lite.ASSN_WORK) AS SumOfASSN_WORK, "
            "SUM(MSP_ASSIGNMENTS_Lite.ASSN_ACT_WORK) AS SumOfASSN_ACT_WORK, "
            "SUM(MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK) AS SumOfASSN_REM_WORK FROM vwORLANEMPLOYEE "
            "INNER JOIN MSP_RESOURCES_Lite ON vwORLANEMPLOYEE.\"Employee Name\" = MSP_RESOURCES_Lite.RES_NAME "
            "INNER JOIN MSP_ASSIGNMENTS_Lite ON MSP_RESOURCES_Lite.RES_UID = MSP_ASSIGNMENTS_Lite.RES_UID "
            "AND MSP_RESOURCES_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID "
            "INNER JOIN MSP_PROJECTS_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
            "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = "
            "ProjectMSPPlanCrossReference.MSP_PROJ_ID WHERE ProjectMSPPlanCrossReference.ProjectCode = ?"
            " AND vwORLANEMPLOYEE.\"Employee Number\" = ?"
            " GROUP BY ProjectMSPPlanCrossReference.ProjectCode, vwORLANEMPLOYEE.\"Employee Number\"",
            {project, employee}};
        support::ScopedRecordset sums(ThisComponent());
        sums.OpenReadOnly(mstatement);
        if (sums.Empty()) return false;
        // Planned work counts as well as work done: totals of 40, 0 and 40 give true although
        // nothing has been worked yet. A SUM over nothing but NULLs is itself NULL, hence the
        // reading through NzDouble.
        for (const char* column : {"SumOfASSN_WORK", "SumOfASSN_ACT_WORK", "SumOfASSN_REM_WORK"})
            if (modStringHandler::NzDouble((*sums)[column].Value()) != 0.0) return true;
        return false;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-099"),
                                            messages::kErrorCheckingProjectAssignmentWork,
                                            orlan::data::ShownStatement(mstatement));
        return true;
    }
}

// Shared by the three review checks below. It answers whether the statement returns a row and does
// not read the row's contents. `step` and `text` serve only to identify the calling check in an
// error report.
bool clsPRPProjects::ReviewHoldsRow(const orlan::data::Statement& sql, const char* step, const char* text) {
    try {
        // Copied to the member so that the error report shows this statement and not the one left
        // by an earlier check.
        mstatement = sql;
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mstatement);
        return !rows.Empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, step),
                                            text, orlan::data::ShownStatement(mstatement));
        // Nothing is taken to be free of projects or resources unless the review says so.
        return true;
    }
}

// The run number and run type are accepted but not used; the rows are narrowed by the logon
// condition and the calendar alone.
bool clsPRPProjects::pCheckIfAnyProjectsAssignedForCalendar(std::int32_t, const std::string&,
                                                           std::int16_t vintCalendarID) {
    return ReviewHoldsRow("SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected WHERE " +
                              prpprojects::ReviewLogonCondition("wkpp") +
                              " AND wkppCalendarID = " + orlan::data::Bound(vintCalendarID),
                          "-031", messages::kErrorCheckingProjectsExist);
}

bool clsPRPProjects::pCheckIfAnyProjectsAssignedForResource(std::int32_t, const std::string& strRunType,
                                                           const std::string& vstrEmployeeNumber,
                                                           orlan::Date vdteWeekEndDate) {
    // Declared outside the try because it is built inside it and run after it.
    orlan::data::Statement sql;
    // Covers the building of the statement, while ReviewHoldsRow handles errors in running it.
    // Both report under "-032" and answer true, so the caller sees one behaviour.
    try {
        const clsPlanRunControls& types = RunTypes();

        sql = "SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected WHERE " +
              prpprojects::ReviewLogonCondition("wkpp") +
              " AND wkppEmployeeNumber = " + orlan::data::Bound(vstrEmployeeNumber);
        // For the two work-updating run types the pairing must also fall on the given week end.
        // The same date is passed as both ends, which makes the range that single day. Other run
        // types ignore `vdteWeekEndDate`.
        if (strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork())
            sql += " AND " + prpselection::DayRangeCondition("wkppWeekEndDate", vdteWeekEndDate, vdteWeekEndDate);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-032"),
                                            messages::kErrorCheckingProjectsAssigned);
        return true;
    }
    return ReviewHoldsRow(sql, "-032", messages::kErrorCheckingProjectsAssigned);
}

// The counterpart of the two checks above: it starts from a project and looks in the resources
// workfile, whose columns begin with wkpr instead of wkpp.
bool clsPRPProjects::pCheckIfAnyResourcesAssignedForProject(std::int32_t, const std::string&,
                                                           const std::string& vstrProjectCode) {
    return ReviewHoldsRow("SELECT wkprEmployeeNumber FROM wkProjectPlanResourcesSelected WHERE " +
                              prpprojects::ReviewLogonCondition("wkpr") +
                              " AND wkprProjectCode = " + orlan::data::Bound(vstrProjectCode),
                          "-033", messages::kErrorCheckingResourcesAssigned);
}

}  // namespace ProjectScheduler
