// The timesheet selector's frame: initialising, the filter identifiers, the
// progress steps and clearing the logon's work file.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "TimesheetSelection.h"
#include "orlan/data/ShownStatement.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace prptimesheets {

orlan::data::Statement LogonRows(const std::string& table, const std::string& prefix) {
    const Component& component = ThisComponent();
    return table + "." + prefix + "SystemUserID = " + orlan::data::Bound(component.vstrSystemUserID) + " AND " + table +
           "." + prefix + "SystemPID = " + orlan::data::Bound(component.vlngPID);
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
        mstatement = "DELETE FROM wkTimesheetApprovalDetail WHERE " +
                     prptimesheets::LogonRows("wkTimesheetApprovalDetail", "wktd");
        return modDataAccessHandler::ExecuteSQLViaSP(component, mstatement.sql, mstatement.parameters);
    } catch (...) {
        ReportFailure("-021", messages::kErrorClearingWorkfiles);
        return false;
    }
}

void clsPRPTimesheets::InitialiseProgress(std::int32_t steps) { prpselection::InitialiseProgress(mobjProgressBar, steps); }

void clsPRPTimesheets::ShowProgressKey(const std::string& text) { prpselection::ShowProgressKey(mobjProgressBar, text); }

void clsPRPTimesheets::IncrementProgress() { prpselection::IncrementProgress(mobjProgressBar); }

void clsPRPTimesheets::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kTimesheetsSelectedCode, step), text,
                                        orlan::data::ShownStatement(mstatement));
}

}  // namespace ProjectScheduler
