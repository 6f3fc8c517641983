// The timesheet selector's frame: initialising, the filter identifiers, the
// progress steps and clearing the logon's work file.
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "TimesheetSelection.h"
#include "orlan/ui/ProgressPump.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace prptimesheets {

std::string LogonRows(const std::string& table, const std::string& prefix) {
    const Component& component = ThisComponent();
    return table + "." + prefix + "SystemUserID = " + TextSql(component.vstrSystemUserID) + " AND " + table + "." +
           prefix + "SystemPID = " + NumberSql(component.vlngPID);
}

}  // namespace prptimesheets

clsPRPTimesheets::clsPRPTimesheets() = default;

clsPRPTimesheets::~clsPRPTimesheets() {
    mobjProgressBar.reset();
    mobjPlanRunControls.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsPRPTimesheets::pInitializeTimesheetsSelected(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    mobjPlanRunControls = std::make_unique<clsPlanRunControls>();
    CallerContext shared = context;
    shared.vadoDBConnection = ThisComponent().connection;
    mobjPlanRunControls->pInitializeProjectPlanRunControls(shared);
    mdblServiceUOMMinutes = 60;
}

std::string clsPRPTimesheets::pProjectPlanUpdateRunFilterObjectID(const std::string&) const {
    return messages::kTimesheetFilterObjectID;
}

std::string clsPRPTimesheets::pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const {
    return IsWorkRunType(vstrRunType) ? messages::kTimesheetFilterOption : "";
}

bool clsPRPTimesheets::IsWorkRunType(const std::string& runType) const {
    // The run controls name the run types; before initialising there are none.
    if (!mobjPlanRunControls) return false;
    return runType == mobjPlanRunControls->pUpdateActualWork() || runType == mobjPlanRunControls->pUpdateRemainingWork();
}

bool clsPRPTimesheets::pClearWorkfiles() {
    Component& component = ThisComponent();
    try {
        mstrSQL = "DELETE FROM wkTimesheetApprovalDetail WHERE " +
                  prptimesheets::LogonRows("wkTimesheetApprovalDetail", "wktd");
        return modDataAccessHandler::ExecuteSQLViaSP(component, mstrSQL);
    } catch (...) {
        ReportFailure("-021", messages::kErrorClearingWorkfiles);
        return false;
    }
}

void clsPRPTimesheets::InitialiseProgress(std::int32_t steps) {
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, steps);
}

void clsPRPTimesheets::ShowProgressKey(const std::string& text) {
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(text, text);
    orlan::ui::DoEvents();
}

void clsPRPTimesheets::IncrementProgress() {
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
}

void clsPRPTimesheets::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kTimesheetsSelectedCode, step), text,
                                        mstrSQL);
}

}  // namespace ProjectScheduler
