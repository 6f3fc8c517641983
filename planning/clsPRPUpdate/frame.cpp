// The plan run update's frame: the objects it owns, its progress steps, the
// analysis plan of a run, and removing a run's items.
#include <cstdio>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {
// The first number of the errors an application defines for itself.
constexpr long kPlanStepFailedNumber = 513;
}  // namespace

// Leaves the owned objects empty. They are made in pInitializeUpdateProjects, and RunTypes() and
// Parameters() raise an error until then.
clsPRPUpdate::clsPRPUpdate() = default;

// The owned objects are let go by hand because members are otherwise destroyed after this body,
// which would be after the data access they share has been released.
clsPRPUpdate::~clsPRPUpdate() {
    mobjProgressBar.reset();
    mobjPlanRunControls.reset();
    mobjProjOrlanParams.reset();
    mobjProjectAnalysis.reset();
    mobjTimesheetsSelected.reset();
    mobjMSPPlanUpdate.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// The first bar given stays for the object's life; a later call changes nothing. A null pointer
// leaves the place open for a later call.
void clsPRPUpdate::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) {
    if (!mobjProgressBar) mobjProgressBar = std::move(objProgressBar);
}

void clsPRPUpdate::pInitializeUpdateProjects(const CallerContext& context) {
    // Goes first, because the connection handed to the owned objects below is read from the
    // component afterwards.
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // Every owned object works on the component's one connection.
    CallerContext shared = context;
    shared.vadoDBConnection = ThisComponent().connection;
    // The objects are made one after another and the parameters last. An exception on the way
    // leaves the later pointers empty, so Parameters() goes on raising the not-initialised error.
    mobjPlanRunControls = std::make_unique<clsPlanRunControls>();
    mobjPlanRunControls->pInitializeProjectPlanRunControls(shared);
    mobjProjectAnalysis = std::make_unique<clsPRPAnalysis>();
    mobjProjectAnalysis->pInitializeProjectAnalysis(shared);
    mobjTimesheetsSelected = std::make_unique<clsPRPTimesheets>();
    mobjTimesheetsSelected->pInitializeTimesheetsSelected(shared);
    mobjMSPPlanUpdate = std::make_unique<clsMSPPlanUpdate>();
    mobjMSPPlanUpdate->pInitializeMSPPlanUpdateProjects(shared);
    mobjProjOrlanParams = std::make_unique<clsProjOrlanParams>();
    mobjProjOrlanParams->pInitializeProjectOrlanParameters(shared);
    // A missing parameters row shows when a value of it is asked for.
    mobjProjOrlanParams->pReadProjectOrlanParameters();
}

// The reference points into the owned object, so it must not be kept past another initialisation
// or this object's end.
const clsPlanRunControls& clsPRPUpdate::RunTypes() const {
    if (!mobjPlanRunControls) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kPlanRunUpdateNotInitialised);
    return *mobjPlanRunControls;
}

const clsProjOrlanParams& clsPRPUpdate::Parameters() const {
    if (!mobjProjOrlanParams) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kPlanRunUpdateNotInitialised);
    return *mobjProjOrlanParams;
}

// Claims the run for itself, so it can be called alone or from pCancelProjectPlanRun, which
// already holds a claim. The run's control row is not touched.
bool clsPRPUpdate::pRemoveProjectsFromProjectPlanRun(std::int32_t lngRunNumber) {
    std::optional<WorkClaim> claim = ClaimRun(lngRunNumber, "-044", messages::kClaimRemovingItems);
    if (!claim) return false;
    try {
        // Stored in the member before it is executed, so that ReportFailure can show the statement
        // that failed.
        mstatement = {"DELETE FROM ProjectPlanRunItems WHERE ppriRunID = ?", {lngRunNumber}};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return claim->Released();
    } catch (...) {
        ReportFailure("-002", messages::kErrorRemovingProjectsFromRun);
        return false;
    }
}

// Works as pRemoveProjectsFromProjectPlanRun does, but on the timesheet rows of the run; the run's
// items are left to that method.
bool clsPRPUpdate::pRemoveProjectsFromProjectPlanTimesheetItems(std::int32_t lngRunNumber) {
    std::optional<WorkClaim> claim = ClaimRun(lngRunNumber, "-045", messages::kClaimRemovingTimesheetItems);
    if (!claim) return false;
    try {
        mstatement = {"DELETE FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = ?", {lngRunNumber}};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return claim->Released();
    } catch (...) {
        ReportFailure("-003", messages::kErrorRemovingTimesheetItemsFromRun);
        return false;
    }
}

// Cancelling finds the analysis plan by this code and title, so changing either form would cut off
// plans stored under the old one.
void clsPRPUpdate::SetAnalysisProjectCodeAndTitle(std::int32_t run) {
    char code[24];
    // Seven digits is the least width, not a limit: run 42 gives A0000042 and run 12345678 gives
    // A12345678. The longest 32-bit number takes 11 characters, so the buffer has room to spare.
    std::snprintf(code, sizeof code, "A%07d", static_cast<int>(run));
    mstrAnalysisProjectCode = code;
    // The number is not padded here, so run 42 has the code A0000042 but a title ending in 42.
    mstrAnalysisProjectTitle = messages::kAnalysisProjectTitlePrefix + std::to_string(run);
}

void clsPRPUpdate::InitialiseProgress(std::int32_t steps) { prpselection::InitialiseProgress(mobjProgressBar, steps); }

void clsPRPUpdate::DisplayProgress(const std::string& text) { prpselection::ShowProgressKey(mobjProgressBar, text); }

void clsPRPUpdate::IncrementProgress() { prpselection::IncrementProgress(mobjProgressBar); }

// Only tells the user; the caller has to return its own false afterwards.
void clsPRPUpdate::Refuse(const std::string& text) const {
    orlan::ui::MsgBox(text, orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kMessageTitle);
}

// Yes is the default button, so pressing Enter agrees. Word questions so that this is the answer
// wanted by default.
bool clsPRPUpdate::Ask(const std::string& text) const {
    return orlan::ui::MsgBox(text, orlan::ui::vbYesNo + orlan::ui::vbExclamation + orlan::ui::vbDefaultButton1,
                             messages::kMessageTitle) == orlan::ui::vbYes;
}

// Meant for a catch block: it is given no error and leaves ReportCurrentError to find the one
// being handled. Pass false for withStatement where mstatement may have nothing to do with the
// failure.
void clsPRPUpdate::ReportFailure(const char* step, const char* text, bool withStatement) {
    const std::optional<std::string> detail =
        withStatement ? std::optional<std::string>(orlan::data::ShownStatement(mstatement)) : std::nullopt;
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kPlanRunUpdateCode, step), text,
                                        detail);
}

// For failures found by a test, with no exception to report. The error object is filled by hand,
// and the same point goes into both the message and the report.
void clsPRPUpdate::ReportCondition(const char* step, const char* text, const std::string& description,
                                   const std::optional<std::string>& detail) {
    ErrObject err;
    err.Number = kPlanStepFailedNumber;
    err.Description = description;
    const std::string point = support::Point(messages::kPlanRunUpdateCode, step);
    modErrorHandler::ReportError(ThisComponent(), point, modErrorHandler::ErrorMessage(point, text, err), err, detail);
}

// Adds whatever mstatement holds at the time, which is the last statement stored there and need
// not be the cause.
void clsPRPUpdate::ReportItemFailure(const char* step, const char* text, const std::string& description) {
    ReportCondition(step, text, description, orlan::data::ShownStatement(mstatement));
}

// The quotation marks keep an empty run type visible in the message.
void clsPRPUpdate::ReportUnknownRunType(const char* step, const char* text, const std::string& runType) {
    ReportCondition(step, text, messages::kRunTypeUnknown + ("\"" + runType + "\"") + messages::kRunTypeUnknownLeft,
                    std::nullopt);
}

// Keeps a comma-separated list without duplicates, in the order of arrival. Codes must hold no
// comma themselves, or one code could match two neighbours.
void clsPRPUpdate::CodeList::Add(const std::string& code) {
    if (text_.empty()) {
        text_ = code;
        return;
    }
    // Whole entries only: "P1" is not in "P10".
    const std::string bounded = "," + text_ + ",";
    // With "P10,P2" in the list, "P1" is searched as ",P1," in ",P10,P2,", is not found and is
    // appended; a second "P2" is found and dropped.
    if (bounded.find("," + code + ",") == std::string::npos) text_ += "," + code;
}

}  // namespace ProjectScheduler
