// Plan locks and name changes: whether the plans a change touches are open
// elsewhere, and a project title, employee or calendar name carried into
// the plans and their mirrored rows.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modFSOHandler.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

bool clsPRPUpdate::pCheck_MSP_PROJECT_LockedBy_Project(const std::string& vstrProjectCode, std::string& rstrMSPMachineID,
                                                       std::int32_t& rlngMSPReadOnlyCount,
                                                       std::int32_t& rlngMSPReadWriteCount) {
    try {
        plan::CheckPlanOpenState(ThisComponent(), vstrProjectCode, rstrMSPMachineID, rlngMSPReadOnlyCount,
                                 rlngMSPReadWriteCount);
        return true;
    } catch (...) {
        ReportFailure("-034", messages::kErrorCheckingProjectLocking, false);
        return false;
    }
}

bool clsPRPUpdate::pUpdateProject_To_MSP_PROJECT_ProjectTitle(const std::string& vstrProjectCode,
                                                              const std::string& vstrOLDProjectTitle,
                                                              const std::string& vstrNEWProjectTitle) {
    Component& component = ThisComponent();
    try {
        InitialiseProgress(5);
        IncrementProgress();
        plan::ReconcileProjectCrossReference(component, vstrProjectCode);
        // A plan another logon, or a planner in the planning application, holds
        // keeps its name: nothing is changed, and the refusal names the holder.
        const plan::PlanLock lock = plan::TakePlanLock(component, vstrProjectCode);
        if (lock == plan::PlanLock::Held || lock == plan::PlanLock::Failed) return false;
        IncrementProgress();
        std::string pool;
        bool isPool = false;
        const bool pooled = plan::CheckPlanAttachedToPool(component, vstrProjectCode, pool, isPool);
        if (pooled) {
            orlan::ui::MsgBox(messages::kPoolUpdateRequired, orlan::ui::vbOKOnly + orlan::ui::vbExclamation,
                              messages::kMessageTitle);
            mobjMSPPlanUpdate->pDELINK_MPP_From_ResourcePool(vstrProjectCode, vstrOLDProjectTitle);
            mobjMSPPlanUpdate->pBREAKLINK_ResourcePool_from_MPP(vstrProjectCode, vstrOLDProjectTitle, pool);
        }
        IncrementProgress();
        // The file and its mirrored row take the new name together: a file
        // that cannot be moved leaves the row, and the run items, as they were.
        const std::string root = Parameters().pMSProjectPlanStorageRootPath();
        // Detaching went through the planning application, whose closing of the
        // plan clears every mark on it: the plan is taken again for the rename.
        const bool held = lock == plan::PlanLock::NoPlan ||
                          plan::TakePlanLock(component, vstrProjectCode) == plan::PlanLock::Taken;
        const std::string oldFile = plan::PlanFilePath(root, vstrProjectCode, vstrOLDProjectTitle);
        const std::string newFile = plan::PlanFilePath(root, vstrProjectCode, vstrNEWProjectTitle);
        bool moved = held && modFSOHandler::RenameFile(oldFile, newFile);
        // A row that did not take the new name (reported) gets its file back under the old one.
        if (moved && lock == plan::PlanLock::Taken &&
            !plan::RenamePlan(component, vstrProjectCode, vstrNEWProjectTitle)) {
            modFSOHandler::RenameFile(newFile, oldFile);
            moved = false;
        }
        plan::UnlockPlan(component, vstrProjectCode);
        IncrementProgress();
        const std::string& title = moved ? vstrNEWProjectTitle : vstrOLDProjectTitle;
        if (pooled && !modStringHandler::IsNullOrEmpty(orlan::Variant(pool))) {
            mobjMSPPlanUpdate->pOpenPool_MPP_ORLAN_Project(pool, true, true);
            mobjMSPPlanUpdate->pLINK_MPP_To_ResourcePool(vstrProjectCode, title, pool);
        }
        IncrementProgress();
        plan::ReconcileProjectCrossReference(component, vstrProjectCode);
        plan::ReconcileCalendarCrossReference(component, false, false, vstrProjectCode);
        plan::ReconcileResourceCrossReference(component, false, false, vstrProjectCode);
        if (moved) UpdateRunItemsProjectTitle(vstrProjectCode, vstrOLDProjectTitle, vstrNEWProjectTitle);
        return moved;
    } catch (...) {
        ReportFailure("-035", messages::kErrorDeletingProjectPlans, false);
        plan::UnlockPlan(component, vstrProjectCode);
        return false;
    }
}

bool clsPRPUpdate::UpdateRunItemsProjectTitle(const std::string& projectCode, const std::string& oldTitle,
                                              const std::string& newTitle) {
    try {
        // Items of unfinished runs only (status below "90").
        mstatement = {
            "UPDATE ProjectPlanRunItems SET ppriProjectTitle = ? WHERE ppriProjectCode = ? AND ppriProjectTitle = ?"
            " AND EXISTS (SELECT 1 FROM ProjectPlanRunControl WHERE ProjectPlanRunControl.pprcRunID = "
            "ProjectPlanRunItems.ppriRunID AND ProjectPlanRunControl.pprcStatus < '90')",
            {newTitle, projectCode, oldTitle}};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure("-036", messages::kErrorUpdatingPlanRunItemTitles);
        return false;
    }
}

bool clsPRPUpdate::pValidateEmployeeExistsOnProjectPlans(const std::string& vstrEmployeeNumber) {
    try {
        return plan::CheckResourceCrossReferenceExists(ThisComponent(), vstrEmployeeNumber);
    } catch (...) {
        ReportFailure("-058", messages::kErrorValidatingEmployeeOnPlans, false);
        return false;
    }
}

bool clsPRPUpdate::pCheck_MSP_PROJECT_LockedBy_Resource(const std::string& vstrEmployeeName,
                                                        std::string& rstrProjectsLockedList) {
    try {
        plan::CheckResourcePlansLocked(ThisComponent(), vstrEmployeeName, rstrProjectsLockedList);
        return true;
    } catch (...) {
        ReportFailure("-037", messages::kErrorCheckingCalendarLocking, false);
        return false;
    }
}

bool clsPRPUpdate::pUpdateEmployee_To_WorkingCalendar_Name(std::int16_t vintWorkCalendarID, const std::string&,
                                                           const std::string& vstrNEWCalendarName) {
    try {
        plan::UpdateWorkCalendarName(ThisComponent(), vintWorkCalendarID, vstrNEWCalendarName);
        return true;
    } catch (...) {
        ReportFailure("-038", messages::kErrorUpdatingEmployeeCalendarName, false);
        return false;
    }
}

bool clsPRPUpdate::pDELETE_EmployeeMasterCalendar(std::int16_t vintWorkCalendarID) {
    try {
        plan::DeleteWorkCalendar(ThisComponent(), vintWorkCalendarID);
        return true;
    } catch (...) {
        ReportFailure("-090", messages::kErrorDeletingEmployeeCalendar, false);
        return false;
    }
}

bool clsPRPUpdate::pUpdateEmployee_To_MSP_RESOURCE_ResourceName(const std::string& vstrEmployeeNumber,
                                                                const std::string&,
                                                                const std::string& vstrNEWEmployeeName) {
    try {
        // A plan held by another refuses the rename (reported by name); an employee no plan holds is no failure.
        const plan::PlanRename renamed =
            plan::RenameResourceInEveryPlan(ThisComponent(), vstrEmployeeNumber, vstrNEWEmployeeName);
        return renamed == plan::PlanRename::Renamed || renamed == plan::PlanRename::NoneFound;
    } catch (...) {
        ReportFailure("-039", messages::kErrorUpdatingEmployeeResourceName, false);
        return false;
    }
}

bool clsPRPUpdate::pValidateCalendarExistsOnProjectPlans(std::int16_t vintWorkCalendarID) {
    try {
        return plan::CheckCalendarCrossReferenceExists(ThisComponent(), vintWorkCalendarID);
    } catch (...) {
        ReportFailure("-040", messages::kErrorValidatingCalendarOnPlans, false);
        return false;
    }
}

bool clsPRPUpdate::pCheck_MSP_PROJECT_LockedBy_Calendar(const std::string& vstrCalendarName,
                                                        std::string& rstrProjectsLockedList) {
    try {
        plan::CheckCalendarPlansLocked(ThisComponent(), vstrCalendarName, rstrProjectsLockedList);
        return true;
    } catch (...) {
        ReportFailure("-041", messages::kErrorCheckingCalendarLocking, false);
        return false;
    }
}

bool clsPRPUpdate::pUpdateCalendar_To_MSP_CALENDAR_CalendarName(std::int16_t vintWorkCalendarID, const std::string&,
                                                                const std::string& vstrNEWCalendarName) {
    try {
        const plan::PlanRename renamed =
            plan::RenameCalendarInEveryPlan(ThisComponent(), vintWorkCalendarID, vstrNEWCalendarName);
        return renamed == plan::PlanRename::Renamed || renamed == plan::PlanRename::NoneFound;
    } catch (...) {
        ReportFailure("-042", messages::kErrorUpdatingCalendarName, false);
        return false;
    }
}

}  // namespace ProjectScheduler
