// The resource selector's frame: initialising, which saved filter belongs to
// a run type, the two employee services and clearing the logon's review rows.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// The saved filter forms of the resource selections.
constexpr const char* kResourceFilterForm = "PRJFS014";
constexpr const char* kProjectFilterForm = "PRJFS015";
constexpr const char* kTimesheetFilterForm = "PRJFS016";
constexpr const char* kPlanningResourceFilterForm = "PRJFS017";
constexpr const char* kPlanningProjectFilterForm = "PRJFS021";
constexpr const char* kAnalysisResourceFilterForm = "PRJFS022";
constexpr const char* kAnalysisProjectFilterForm = "PRJFS023";

}  // namespace

clsPRPResources::clsPRPResources() = default;

clsPRPResources::~clsPRPResources() {
    mobjProgressBar.reset();
    mobjPlanRunControls.reset();
    mobjMSPPlanUpdate.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsPRPResources::pInitializeResourcesSelected(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    CallerContext shared = context;
    shared.vadoDBConnection = ThisComponent().connection;
    mobjPlanRunControls = std::make_unique<clsPlanRunControls>();
    mobjPlanRunControls->pInitializeProjectPlanRunControls(shared);
    mobjMSPPlanUpdate = std::make_unique<clsMSPPlanUpdate>();
    mobjMSPPlanUpdate->pInitializeMSPPlanUpdateProjects(shared);
}

const clsPlanRunControls& clsPRPResources::RunTypes() const {
    // The run controls name the run types; before initialising there are none.
    if (!mobjPlanRunControls) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kResourcesNotInitialised);
    return *mobjPlanRunControls;
}

std::string clsPRPResources::pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const {
    const clsPlanRunControls& types = RunTypes();
    if (vstrRunType == types.pProjectPlanning()) return kPlanningResourceFilterForm;
    if (vstrRunType == types.pProjectAnalysis()) return kAnalysisResourceFilterForm;
    if (vstrRunType == types.pUpdateActualWork() || vstrRunType == types.pUpdateRemainingWork())
        return kTimesheetFilterForm;
    return kResourceFilterForm;
}

std::string clsPRPResources::pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const {
    const clsPlanRunControls& types = RunTypes();
    if (vstrRunType == types.pChangeResourceDetail() || vstrRunType == types.pDeleteResource())
        return kProjectFilterForm;
    if (vstrRunType == types.pProjectPlanning()) return kPlanningProjectFilterForm;
    if (vstrRunType == types.pProjectAnalysis()) return kAnalysisProjectFilterForm;
    if (vstrRunType == types.pUpdateActualWork() || vstrRunType == types.pUpdateRemainingWork())
        return kTimesheetFilterForm;
    return kResourceFilterForm;
}

std::string clsPRPResources::pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const {
    const clsPlanRunControls& types = RunTypes();
    if (vstrRunType == types.pAddResource()) return "Add";
    if (vstrRunType == types.pChangeResourceDetail()) return "Change";
    if (vstrRunType == types.pDeleteResource()) return "Delete";
    if (vstrRunType == types.pProjectPlanning() || vstrRunType == types.pProjectAnalysis()) return "Select";
    if (vstrRunType == types.pUpdateActualWork() || vstrRunType == types.pUpdateRemainingWork()) return "Update";
    return "Change";
}

bool clsPRPResources::pGetEmployeeBaseWorkingCalendar(const std::string& vstrEmployeeNumber,
                                                      std::string& rstrWorkingCalendarName,
                                                      std::int16_t& rintWorkingCalendarID) {
    try {
        if (!mobjMSPPlanUpdate) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kResourcesNotInitialised);
        return mobjMSPPlanUpdate->pGetResourceBaseWorkingCalendar(vstrEmployeeNumber, rstrWorkingCalendarName,
                                                                   rintWorkingCalendarID);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-021"),
                                            messages::kErrorFindingResourceCalendar);
        return false;
    }
}

bool clsPRPResources::pUpdateEMPLOYEELastUpdatedForPlanning(const std::string& vstrEmployeeNumber) {
    try {
        return modProjectResourcePlanning::UpdateEmployeeLastUsed(ThisComponent(), vstrEmployeeNumber);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-022"),
                                            messages::kErrorUpdatingEmployeeLastUpdated);
        return false;
    }
}

bool clsPRPResources::pClearWorkfiles() {
    try {
        mstatement = {
            "DELETE FROM wkProjectPlanResourcesSelected WHERE wkprSystemUserID = ? AND wkprSystemPID = ?",
            {ThisComponent().vstrSystemUserID, ThisComponent().vlngPID}};
        return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstatement.sql, mstatement.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-023"),
                                            messages::kErrorClearingWorkfiles, orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
