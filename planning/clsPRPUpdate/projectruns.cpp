// Plan add and delete runs: each selected project's plan created from its
// template, or deleted with its mirrored rows and pairings.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using prpselection::NumberSql;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {
// The first number of the errors an application defines for itself.
constexpr long kPlanStepFailedNumber = 513;
}  // namespace

void clsPRPUpdate::ReportItemFailure(const char* step, const char* text, const std::string& description) {
    ErrObject err;
    err.Number = kPlanStepFailedNumber;
    err.Description = description;
    const std::string point = support::Point(messages::kPlanRunUpdateCode, step);
    modErrorHandler::ReportError(ThisComponent(), point, modErrorHandler::ErrorMessage(point, text, err), err, mstrSQL);
}

bool clsPRPUpdate::UpdatePlansForProjects() {
    Component& component = ThisComponent();
    support::ScopedRecordset items(component);
    try {
        // Only the items the user kept ticked: a deselected plan is never created or deleted.
        mstrSQL = "SELECT ProjectPlanRunItems.ppriRunID, ProjectPlanRunItems.ppriProjectCode, PROJECT.\"Project Title\", "
                  "ProjectPlanRunItems.ppriPlanScheduleFrom, ProjectPlanRunItems.ppriPlanStartDate, "
                  "ProjectPlanRunItems.ppriPlanFinishDate, ProjectPlanRunItems.ppriPlanCurrentDate, "
                  "ProjectPlanRunItems.ppriPlanStatusDate, ProjectPlanRunItems.ppriPlanCalendarID, "
                  "ProjectPlanRunItems.ppriPlanCalendarName, ProjectPlanRunItems.ppriPlanShareResources, "
                  "ProjectPlanRunItems.ppriPlanResourcePoolName, ProjectPlanRunItems.ppriPlanResourcePoolTakesPrecedence, "
                  "ProjectPlanRunItems.ppriPlanPriority, ProjectPlanRunItems.ppriPlanProjectTemplateFilename, "
                  "ProjectPlanRunItems.ppriPlanIsToBeResourcePool FROM ProjectPlanRunItems INNER JOIN PROJECT "
                  "ON ProjectPlanRunItems.ppriProjectCode = PROJECT.\"Project Code\" "
                  "WHERE ProjectPlanRunItems.ppriRunID = " + NumberSql(mRun.run) +
                  " AND ProjectPlanRunItems.ppriSelectedFlag <> 0";
        items.OpenReadOnly(mstrSQL);
        if (items.Empty()) return false;
        if (mobjProgressBar) InitialiseRunProgressBar();
        const bool adding = mRun.type == RunTypes().pAddProjectPlan();
        const bool deleting = mRun.type == RunTypes().pDeleteProjectPlan();
        bool failed = false;
        for (; !items->IsEOF(); items->MoveNext()) {
            orlan::ui::DoEvents();
            auto value = [&](const char* column) -> const orlan::Variant& { return (*items)[column].Value(); };
            const std::string code = NzString(value("ppriProjectCode"));
            const std::string title = NzString(value("Project Title"));
            if (adding) {
                IncrementProgress();
                const bool created = mobjMSPPlanUpdate->pCREATE_MPP_ORLAN_Project_Plan(
                    code, title, "", "", "", "", "", "", "", orlan::CDate(value("ppriPlanStartDate")),
                    orlan::CDate(value("ppriPlanFinishDate")), orlan::CLng(value("ppriPlanScheduleFrom")),
                    orlan::CDate(value("ppriPlanCurrentDate")), orlan::CInt(value("ppriPlanCalendarID")),
                    orlan::CStr(value("ppriPlanCalendarName")), orlan::CDate(value("ppriPlanStatusDate")),
                    orlan::CInt(value("ppriPlanPriority")), orlan::CBool(value("ppriPlanShareResources")),
                    orlan::CStr(value("ppriPlanResourcePoolName")),
                    orlan::CBool(value("ppriPlanResourcePoolTakesPrecedence")), false, true, false,
                    value("ppriPlanProjectTemplateFilename"));
                IncrementProgress();
                if (!created) {
                    ReportItemFailure("-021", messages::kErrorUpdatingPlansForProjects,
                                      messages::kPlanNotCreated + RunItemPlanName(code, title));
                    failed = true;
                } else {
                    if (modStringHandler::VariantToBoolean(value("ppriPlanIsToBeResourcePool"))) {
                        plan::LockPlan(component, code);
                        plan::SetPlanResourcePoolFlag(component, code, true);
                        plan::UnlockPlan(component, code);
                    }
                    plan::ReconcileProjectCrossReference(component, code);
                    plan::ReconcileCalendarCrossReference(component, true, true, code,
                                                          orlan::CLng(value("ppriPlanCalendarID")));
                }
                IncrementProgress();
            } else if (deleting) {
                IncrementProgress();
                const bool deleted =
                    plan::DeletePlanData(component, code, title, Parameters().pMSProjectPlanStorageRootPath());
                IncrementProgress();
                if (!deleted) {
                    ReportItemFailure("-021", messages::kErrorUpdatingPlansForProjects,
                                      messages::kPlanNotDeleted + RunItemPlanName(code, title));
                    failed = true;
                } else {
                    plan::DeleteCalendarCrossReference(component, code);
                    plan::DeleteResourceCrossReference(component, code);
                    plan::DeleteProjectCrossReference(component, code);
                }
                IncrementProgress();
            }
            ++mRun.projects;
        }
        if (failed) return false;
        mRun.completed = orlan::Now();
        return UpdateRunStatusToComplete();
    } catch (...) {
        ReportFailure("-021", messages::kErrorUpdatingPlansForProjects);
        return false;
    }
}

}  // namespace ProjectScheduler
