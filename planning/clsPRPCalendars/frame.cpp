// The calendar selector's frame: initialising, which saved filter belongs to
// a run type, its automatic-detection flag, and clearing the logon's review rows.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPCalendars.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;

clsPRPCalendars::clsPRPCalendars() = default;

// The open selection and the two helper objects go first, and the data access is released last,
// because closing the recordset still goes through modDataAccessHandler.
clsPRPCalendars::~clsPRPCalendars() {
    ReleaseSelection();
    mobjProgressBar.reset();
    mobjPlanRunControls.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// Has to run before anything that asks for a run type, because mobjPlanRunControls is created
// here.
void clsPRPCalendars::pInitializeCalendarsSelected(const CallerContext& context) {
    ThisComponent().Initialize(context);
    // The run controls get a copy of the context that carries this component's connection, so both
    // work on the same one; the caller's context stays unchanged.
    CallerContext shared = context;
    shared.vadoDBConnection = ThisComponent().connection;
    mobjPlanRunControls = std::make_unique<clsPlanRunControls>();
    mobjPlanRunControls->pInitializeProjectPlanRunControls(shared);
}

// The one checked way to the run controls. Before pInitializeCalendarsSelected it raises an error
// instead of following a null pointer.
const clsPlanRunControls& clsPRPCalendars::RunTypes() const {
    if (!mobjPlanRunControls) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kCalendarsNotInitialised);
    return *mobjPlanRunControls;
}

bool clsPRPCalendars::IsCalendarRunType(const std::string& runType) const {
    const clsPlanRunControls& types = RunTypes();
    return runType == types.pAddCalendar() || runType == types.pChangeCalendarDetail() ||
           runType == types.pDeleteCalendar();
}

// The same object for all run types, which is why the parameter has no name. The run types are
// told apart by the option ID.
std::string clsPRPCalendars::pProjectPlanUpdateRunFilterObjectID(const std::string&) const { return "PRJFS013"; }

// The filter object for a selection made through the projects under review. Change and delete runs
// have one of their own; any other run type falls back to the object of the direct filter.
std::string clsPRPCalendars::pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const {
    const clsPlanRunControls& types = RunTypes();
    return vstrRunType == types.pChangeCalendarDetail() || vstrRunType == types.pDeleteCalendar() ? "PRJFS015"
                                                                                                  : "PRJFS013";
}

// An unknown run type gives an empty option rather than an error.
std::string clsPRPCalendars::pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const {
    const clsPlanRunControls& types = RunTypes();
    if (vstrRunType == types.pAddCalendar()) return "Add";
    if (vstrRunType == types.pChangeCalendarDetail()) return "Change";
    if (vstrRunType == types.pDeleteCalendar()) return "Delete";
    return {};
}

// True means that the filter was found and the flag was set. On false, whether the filter is
// missing or an error was reported, rbolAUTOCalendarFilterUsed keeps the value the caller gave it.
bool clsPRPCalendars::pRETURNFilterOptionsUsed(std::int32_t lngFilterID, const std::string& strRunType,
                                               bool& rbolAUTOCalendarFilterUsed) {
    try {
        const orlan::data::Statement fetch =
            prpselection::SavedFilterStatement(pProjectPlanUpdateRunFilterObjectID(strRunType),
                                               pProjectPlanUpdateRunFilterOptionID(strRunType), lngFilterID);
        // Keeps the saved filter's query from its first " FROM " on and swaps the column list for
        // the single flag. The parameters are reused unchanged, so the column list that is cut off
        // must not hold a placeholder of its own.
        mstatement = {"SELECT ProjectPlanUpdateFilter.AutoDetectUpdates" + fetch.sql.substr(fetch.sql.find(" FROM ")),
                      fetch.parameters};
        support::ScopedRecordset filter(ThisComponent());
        filter.OpenReadOnly(mstatement);
        if (filter.Empty()) return false;
        const orlan::Variant& flag = (*filter)["AutoDetectUpdates"].Value();
        // A Null flag is raised as an error and caught just below, so it is reported and answers
        // false instead of passing for "off".
        if (flag.IsNull()) orlan::Raise(orlan::err::InvalidUseOfNull, "Invalid use of Null: AutoDetectUpdates");
        rbolAUTOCalendarFilterUsed = orlan::CBool(flag);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-004"),
                                            messages::kErrorReturningFilterOptions,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Deletes the calendar review rows of this logon only. It has to run before
// pBuildCalendarsSelectedWorkfile, which only inserts.
bool clsPRPCalendars::pClearWorkfiles() {
    try {
        mstatement = {
            "DELETE FROM wkProjectPlanCalendarsSelected WHERE wkpcSystemUserID = ? AND wkpcSystemPID = ?",
            {ThisComponent().vstrSystemUserID, ThisComponent().vlngPID}};
        return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstatement.sql, mstatement.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-019"),
                                            messages::kErrorClearingWorkfiles, orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// May be called at any time and more than once: without an open selection it does nothing. Each
// selection starts with it, and the error paths use it to drop a recordset that was left open.
void clsPRPCalendars::ReleaseSelection() {
    if (mrstCalendarsSelected) modDataAccessHandler::CloseRecordset(ThisComponent(), mrstCalendarsSelected);
    mrstCalendarsSelected.reset();
}

}  // namespace ProjectScheduler
