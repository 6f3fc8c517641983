// The claim on a plan run, the run's state read again under it, and what
// the run's items record of being carried out.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;

// Supplies the run methods with a claim on a plan run, a check of the run's status, and the marks
// on its item rows. ClaimRun yields a claim that the caller holds while it works on the run.
// ReadRunState looks the status up in the control table, and RunStillCreated turns the answer into
// a message for the user and a yes or no. The marking methods write straight to the item rows
// through the component's connection.
std::string clsPRPUpdate::RunItemPlanName(const std::string& code, const std::string& title) {
    return modProjectResourcePlanning::PlanBaseName(code, title);
}

// An empty result means the claim was not obtained. Callers then return false without a message of
// their own, since reporting is left to ClaimOrReport.
std::optional<WorkClaim> clsPRPUpdate::ClaimRun(std::int32_t run, const char* step, const char* operation) {
    Component& component = ThisComponent();
    return ClaimOrReport(component, PlanRunClaim(run), operation, support::Point(messages::kPlanRunUpdateCode, step),
                         component.Name());
}

// Number and type must both match: an existing run asked for under another type counts as Missing,
// not as NotCreated.
clsPRPUpdate::RunState clsPRPUpdate::ReadRunState(std::int32_t run, const std::string& runType) {
    support::ScopedRecordset control(ThisComponent());
    mstatement = {
        "SELECT pprcStatus FROM ProjectPlanRunControl WHERE pprcRunID = ? AND pprcType = ?",
        {run, runType}};
    control.OpenDynamic(mstatement);
    if (control.Empty()) return RunState::Missing;
    return modStringHandler::NzString((*control)["pprcStatus"].Value()) == RunTypes().pCreatedStatus()
               ? RunState::Created
               : RunState::NotCreated;
}

bool clsPRPUpdate::RunStillCreated(std::int32_t run, const std::string& runType) {
    switch (ReadRunState(run, runType)) {
        case RunState::Missing:
            Refuse(messages::kRunControlMissing);
            return false;
        case RunState::NotCreated:
            Refuse(messages::kRunStatusNotCreated);
            return false;
        case RunState::Created:
            break;
    }
    return true;
}

// Needs a selection that returns a column named ItemCarriedOut. A value other than zero counts as
// done, so 1 and -1 mean the same.
bool clsPRPUpdate::ItemCarriedOut(orlan::data::Recordset& item) {
    return orlan::CLng(item["ItemCarriedOut"].Value()) != 0;
}

void clsPRPUpdate::MarkItemCarriedOut(std::int32_t itemID) {
    Component& component = ThisComponent();
    component.connection->Execute("UPDATE ProjectPlanRunItems SET ppriCarriedOutDateTime = ? WHERE ppriItemID = ?",
                                  {orlan::Variant(orlan::Now()), orlan::Variant(itemID)});
}

// Stamps the project's rows in the current run with one time and one statement, so mRun.run must
// be set first. The same project's items on other runs stay as they are.
void clsPRPUpdate::MarkProjectItemsCarriedOut(const std::string& projectCode) {
    Component& component = ThisComponent();
    component.connection->Execute(
        "UPDATE ProjectPlanRunItems SET ppriCarriedOutDateTime = ? WHERE ppriRunID = ? AND ppriProjectCode = ?",
        {orlan::Variant(orlan::Now()), orlan::Variant(mRun.run), orlan::Variant(projectCode)});
}

void clsPRPUpdate::MarkPlanWrittenByRun(std::int32_t itemID) {
    Component& component = ThisComponent();
    component.connection->Execute("UPDATE ProjectPlanRunItems SET ppriPlanWrittenByRun = 1 WHERE ppriItemID = ?",
                                  {orlan::Variant(itemID)});
}

}  // namespace ProjectScheduler
