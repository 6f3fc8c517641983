// The frame every plan operation shares: finding or starting the planning
// application, the busy-call retry and the error reports.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/project/Errors.h"
#include "orlan/project/Plan.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {
// The message the application's main window is sent before an attach (WM_USER + 18).
constexpr unsigned kMainWindowMessage = 0x412;
constexpr int kRetryAllowance = 5;
}  // namespace

clsMSPPlanUpdate::clsMSPPlanUpdate() = default;

clsMSPPlanUpdate::~clsMSPPlanUpdate() {
    mclsPlanRunControls.reset();
    mclsProjOrlanParams.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsMSPPlanUpdate::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}

void clsMSPPlanUpdate::pInitializeMSPPlanUpdateProjects(const CallerContext& context) {
    ThisComponent().Initialize(context);
    InitializePlanRunControls(context);
    plan::CheckMSProjectVersion(ThisComponent());
    InitializePlanningParameters(context);
    mclsProjOrlanParams->pReadProjectOrlanParameters();
}

void clsMSPPlanUpdate::InitializePlanRunControls(const CallerContext& context) {
    mclsPlanRunControls = std::make_unique<clsPlanRunControls>();
    mclsPlanRunControls->pInitializeProjectPlanRunControls(context);
}

void clsMSPPlanUpdate::InitializePlanningParameters(const CallerContext& context) {
    mclsProjOrlanParams = std::make_unique<clsProjOrlanParams>();
    mclsProjOrlanParams->pInitializeProjectOrlanParameters(context);
}

bool clsMSPPlanUpdate::pIS_MSProject_Already_Running() {
    try {
        mbooMSProjectAlreadyRunning = false;
        if (FindMSProjectWindow()) mbooMSProjectAlreadyRunning = true;
        return mbooMSProjectAlreadyRunning;
    } catch (...) {
        ReportFailure("-P94", messages::kCheckRunningError);
        return false;
    }
}

bool clsMSPPlanUpdate::FindMSProjectWindow() {
    try {
        project::Application& app = project::Application::Instance();
        if (!app.MainWindowExists()) return false;
        app.SendMainWindowMessage(kMainWindowMessage);
        return true;
    } catch (...) {
        ReportFailure("-P92", messages::kFindWindowError);
        return false;
    }
}

bool clsMSPPlanUpdate::FindMSProjectViaGetObject() {
    try {
        std::optional<project::ProjectObject> running = project::ProjectObject::Running();
        if (!running) return false;
        mobjMSProject = std::move(running);
        return true;
    } catch (...) {
        ReportFailure("-P93", messages::kFindViaGetObjectError);
        return false;
    }
}

void clsMSPPlanUpdate::GetMSProjectApplication() {
    pIS_MSProject_Already_Running();
    if (!FindMSProjectViaGetObject()) mobjMSProject.emplace();
    if (plan::gbooMSProjectVersion12Or14) ApplicationOf(mobjMSProject).SetAutomationOption(1);
    mintRetryCount = 0;
}

void clsMSPPlanUpdate::StartMSProject() {
    mobjResourcePoolProject.emplace();
    ApplicationOf(mobjResourcePoolProject).SetAutomationOption(1);
    mintRetryCount = 0;
}

bool clsMSPPlanUpdate::RetryRejectedCall(long errorNumber) {
    if (errorNumber == project::err::CallRejected && mintRetryCount < kRetryAllowance) {
        project::Application::Instance().PressEnter();
        ++mintRetryCount;
        return true;
    }
    mintRetryCount = 0;
    return false;
}

void clsMSPPlanUpdate::ReportFailure(const char* step, const char* text, const std::optional<std::string>& detail) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kPlanUpdateCode, step), text, detail);
}

void clsMSPPlanUpdate::ReportFailure(const char* step, const char* text, const orlan::data::Statement& statement) {
    ReportFailure(step, text, orlan::data::ShownStatement(statement));
}

project::Application& clsMSPPlanUpdate::ApplicationOf(const std::optional<project::ProjectObject>& object) {
    if (!object) orlan::Raise(project::err::ObjectNotSet, "Object variable or With block variable not set");
    return object->GetApplication();
}

std::string clsMSPPlanUpdate::PlanRootPath() const {
    if (!mclsProjOrlanParams) orlan::Raise(project::err::ObjectNotSet, "The plan update has not been initialised.");
    return mclsProjOrlanParams->pMSProjectPlanStorageRootPath();
}

std::string clsMSPPlanUpdate::PlanPath(const std::string& code, const std::string& title) const {
    return plan::PlanFilePath(PlanRootPath(), code, title);
}

std::string clsMSPPlanUpdate::PoolPath(const std::string& poolName) const {
    const std::string root = PlanRootPath();
    std::string path = poolName;
    if (path.find(root) == std::string::npos) path = root + "\\" + path;
    if (path.find(".mpp") == std::string::npos) path += ".mpp";
    return path;
}

void clsMSPPlanUpdate::StoreDataSource() const {
    modDataAccessHandler::SaveODBCDataSource(modDataAccessHandler::DataSourceSettingOf(ThisComponent()));
}

void clsMSPPlanUpdate::TakeActivePlanAsOwn() {
    mstrOwnPlan = ApplicationOf(mobjMSProject).ActivePlan().FullName();
}

void clsMSPPlanUpdate::RequireOwnPlanActive() const {
    if (mstrOwnPlan.empty() || !mobjMSProject) orlan::Raise(project::err::NotAvailable, messages::kNotOwnPlan, project::kErrorSource);
    project::Application& app = ApplicationOf(mobjMSProject);
    if (app.OpenPlanCount() == 0 || app.ActivePlan().FullName() != mstrOwnPlan)
        orlan::Raise(project::err::NotAvailable, messages::kNotOwnPlan, project::kErrorSource);
}

}  // namespace ProjectScheduler
