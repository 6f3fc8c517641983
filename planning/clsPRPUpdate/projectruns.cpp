// Plan add and delete runs: each selected project's plan created from its
// template, or deleted with its mirrored rows and pairings. Each item records
// when it was carried out, so that a run that failed part-way is carried out
// again for the rest.
#include <filesystem>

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
#include "ProjectScheduler/modFSOHandler.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {
// Each item moves the progress bar three steps, whatever became of it.
constexpr int kStepsPerItem = 3;

bool FileThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}
}  // namespace

bool clsPRPUpdate::UpdatePlansForProjects() {
    Component& component = ThisComponent();
    support::ScopedRecordset items(component);
    try {
        // Only the items the user kept ticked: a deselected plan is never created or deleted.
        mstatement = {
            "SELECT ProjectPlanRunItems.ppriItemID, ProjectPlanRunItems.ppriRunID, ProjectPlanRunItems.ppriProjectCode, "
            "PROJECT.\"Project Title\", "
            "ProjectPlanRunItems.ppriPlanScheduleFrom, ProjectPlanRunItems.ppriPlanStartDate, "
            "ProjectPlanRunItems.ppriPlanFinishDate, ProjectPlanRunItems.ppriPlanCurrentDate, "
            "ProjectPlanRunItems.ppriPlanStatusDate, ProjectPlanRunItems.ppriPlanCalendarID, "
            "ProjectPlanRunItems.ppriPlanCalendarName, ProjectPlanRunItems.ppriPlanShareResources, "
            "ProjectPlanRunItems.ppriPlanResourcePoolName, ProjectPlanRunItems.ppriPlanResourcePoolTakesPrecedence, "
            "ProjectPlanRunItems.ppriPlanPriority, ProjectPlanRunItems.ppriPlanProjectTemplateFilename, "
            "ProjectPlanRunItems.ppriPlanIsToBeResourcePool, ProjectPlanRunItems.ppriPlanWrittenByRun, "
            "CASE WHEN ProjectPlanRunItems.ppriCarriedOutDateTime IS NULL THEN 0 ELSE 1 END AS ItemCarriedOut "
            "FROM ProjectPlanRunItems INNER JOIN PROJECT "
            "ON ProjectPlanRunItems.ppriProjectCode = PROJECT.\"Project Code\" "
            "WHERE ProjectPlanRunItems.ppriRunID = ?"
            " AND ProjectPlanRunItems.ppriSelectedFlag <> 0 ORDER BY ProjectPlanRunItems.ppriItemID",
            {mRun.run}};
        items.OpenReadOnly(mstatement);
        if (items.Empty()) return false;
        if (mobjProgressBar) InitialiseRunProgressBar();
        const bool adding = mRun.type == RunTypes().pAddProjectPlan();
        const bool deleting = mRun.type == RunTypes().pDeleteProjectPlan();
        bool failed = false;
        for (; !items->IsEOF(); items->MoveNext()) {
            orlan::ui::DoEvents();
            if (ItemCarriedOut(*items)) {
                // Done by an earlier pass of the run: counted, not done again.
                for (int step = 0; step < kStepsPerItem; ++step) IncrementProgress();
            } else if (adding) {
                failed = !AddPlanOfItem(*items) || failed;
            } else if (deleting) {
                failed = !DeletePlanOfItem(*items) || failed;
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

bool clsPRPUpdate::AddPlanOfItem(orlan::data::Recordset& item) {
    auto value = [&](const char* column) -> const orlan::Variant& { return item[column].Value(); };
    const std::int32_t itemID = orlan::CLng(value("ppriItemID"));
    const std::string code = NzString(value("ppriProjectCode"));
    const std::string title = NzString(value("Project Title"));
    const std::string named = code + "-" + title;
    // Every value is converted before anything is written: a value missing stops the run here.
    const orlan::Date start = orlan::CDate(value("ppriPlanStartDate"));
    const orlan::Date finish = orlan::CDate(value("ppriPlanFinishDate"));
    const std::int32_t scheduleFrom = orlan::CLng(value("ppriPlanScheduleFrom"));
    const orlan::Date current = orlan::CDate(value("ppriPlanCurrentDate"));
    const std::int16_t calendarID = orlan::CInt(value("ppriPlanCalendarID"));
    const std::string calendarName = orlan::CStr(value("ppriPlanCalendarName"));
    const orlan::Date status = orlan::CDate(value("ppriPlanStatusDate"));
    const std::int16_t priority = orlan::CInt(value("ppriPlanPriority"));
    const bool share = orlan::CBool(value("ppriPlanShareResources"));
    const std::string poolName = orlan::CStr(value("ppriPlanResourcePoolName"));
    const bool poolFirst = orlan::CBool(value("ppriPlanResourcePoolTakesPrecedence"));
    const bool isPool = modStringHandler::VariantToBoolean(value("ppriPlanIsToBeResourcePool"));
    const bool writtenByRun = modStringHandler::VariantToBoolean(value("ppriPlanWrittenByRun"));

    IncrementProgress();
    const std::string file = plan::PlanFilePath(Parameters().pMSProjectPlanStorageRootPath(), code, title);
    if (FileThere(file)) {
        // A plan that was there before the run is never written over; one the
        // run wrote itself for this item, in a pass that did not finish it, goes.
        if (!writtenByRun) {
            ReportItemFailure("-050", messages::kErrorUpdatingPlansForProjects, messages::kPlanAlreadyThere + named);
            IncrementProgress();
            IncrementProgress();
            return false;
        }
        // Its file stays until the new plan's replaces it whole: whoever opens it meanwhile finds the
        // old plan or the new one, never none.
        if (!RemovePlanWrittenByRun(code, title, PlanFileKept::UntilReplaced)) {
            IncrementProgress();
            IncrementProgress();
            return false;
        }
    }
    MarkPlanWrittenByRun(itemID);
    const bool created = mobjMSPPlanUpdate->pCREATE_MPP_ORLAN_Project_Plan(
        code, title, "", "", "", "", "", "", "", start, finish, scheduleFrom, current, calendarID, calendarName, status,
        priority, share, poolName, poolFirst, false, true, false, value("ppriPlanProjectTemplateFilename"));
    IncrementProgress();
    bool done = created;
    if (!created)
        ReportItemFailure("-051", messages::kErrorUpdatingPlansForProjects, messages::kPlanNotCreated + named);
    else
        done = SettleNewPlan(code, title, calendarID, isPool);
    // A plan the run could not finish is not left for its project to point at.
    if (!done) RemovePlanWrittenByRun(code, title);
    else MarkItemCarriedOut(itemID);
    IncrementProgress();
    return done;
}

bool clsPRPUpdate::SettleNewPlan(const std::string& code, const std::string& title, std::int32_t calendarID,
                                 bool isPool) {
    Component& component = ThisComponent();
    // The plan of exactly this name, never another the project's code begins.
    const plan::PlanPairing paired = plan::PairProjectWithPlan(component, code, plan::PlanName(code, title));
    if (paired == plan::PlanPairing::Failed) return false;
    if (isPool && paired == plan::PlanPairing::Paired) {
        // The flag is set only while the plan carries this logon's mark.
        if (plan::TakePlanLock(component, code) != plan::PlanLock::Taken) return false;
        const bool flagged = plan::SetPlanResourcePoolFlag(component, code, true);
        plan::UnlockPlan(component, code);
        if (!flagged) {
            ReportItemFailure("-052", messages::kErrorUpdatingPlansForProjects,
                              messages::kPlanNotMadePool + RunItemPlanName(code, title));
            return false;
        }
    }
    plan::ReconcileCalendarCrossReference(component, true, true, code, calendarID);
    return true;
}

bool clsPRPUpdate::RemovePlanWrittenByRun(const std::string& code, const std::string& title, PlanFileKept file) {
    Component& component = ThisComponent();
    const std::string name = plan::PlanName(code, title);
    // A plan someone opened meanwhile is theirs now: it is not taken from under them.
    if (plan::PlanHeldByAnother(component, name)) return false;
    const std::optional<std::int32_t> planID = plan::FindPlanID(component, name);
    if (planID) {
        if (plan::FindProjectPlanID(component, code) == planID) {
            plan::DeleteCalendarCrossReference(component, code);
            plan::DeleteResourceCrossReference(component, code);
            plan::DeleteProjectCrossReference(component, code);
        }
        plan::DeletePlanRows(component, name);
    }
    const std::string path = plan::PlanFilePath(Parameters().pMSProjectPlanStorageRootPath(), code, title);
    if (file == PlanFileKept::UntilReplaced) {
        if (!plan::FindPlanID(component, name)) return true;
    } else {
        if (FileThere(path)) modFSOHandler::DeleteFile(path);
        if (!FileThere(path) && !plan::FindPlanID(component, name)) return true;
    }
    ReportItemFailure("-053", messages::kErrorUpdatingPlansForProjects,
                      messages::kPlanLeftBehind + RunItemPlanName(code, title));
    return false;
}

bool clsPRPUpdate::DeletePlanOfItem(orlan::data::Recordset& item) {
    Component& component = ThisComponent();
    const std::int32_t itemID = orlan::CLng(item["ppriItemID"].Value());
    const std::string code = NzString(item["ppriProjectCode"].Value());
    const std::string title = NzString(item["Project Title"].Value());
    IncrementProgress();
    // A plan opened since the run was checked keeps its rows and file.
    const bool deleted = !plan::PlanHeldByAnother(component, plan::PlanName(code, title)) &&
                         plan::DeletePlanData(component, code, title, Parameters().pMSProjectPlanStorageRootPath());
    IncrementProgress();
    if (!deleted) {
        ReportItemFailure("-054", messages::kErrorUpdatingPlansForProjects,
                          messages::kPlanNotDeleted + code + "-" + title);
    } else {
        plan::DeleteCalendarCrossReference(component, code);
        plan::DeleteResourceCrossReference(component, code);
        plan::DeleteProjectCrossReference(component, code);
        MarkItemCarriedOut(itemID);
    }
    IncrementProgress();
    return deleted;
}

}  // namespace ProjectScheduler
