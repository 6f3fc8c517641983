// The project selector's frame: initialising, which saved filter belongs to
// a run type, the plan values of a direct add or delete run and their
// read-back, the template check and clearing the logon's review rows.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// The saved filter forms the project selections read.
struct ProjectFilterForms {
    // Together with the option and the filter id, this picks the saved filter:
    // SavedFilterStatement is given all three.
    const char* own;
    // Differs from the own form for calendar and resource change and delete runs and for planning
    // and analysis; the other rows repeat the own form.
    const char* related;
    // Needed beside the own form because several run types share one: change and delete runs of
    // calendars both use PRJFS015 and are told apart by Change and Delete.
    const char* option;
};
// The answer for a run type that the table below does not list. It equals the rows of the plan add
// and delete runs, so an unlisted type gets an id and no error.
constexpr ProjectFilterForms kOtherRunProjectFilters{"PRJFS015", "PRJFS015", ""};

}  // namespace

clsPRPProjects::clsPRPProjects() = default;

// The helpers were initialised with this component's connection, so they go first and the data
// access is released last. Resetting a helper that was never created does nothing.
clsPRPProjects::~clsPRPProjects() {
    mobjProgressBar.reset();
    mobjPlanRunControls.reset();
    mobjMSPPlanUpdate.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsPRPProjects::pInitializeProjectsSelected(const CallerContext& context) {
    // Must come first: the connection read from the component two steps on is set up for this
    // object here.
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // A copy, so the caller's context keeps its own connection while both helpers are given the
    // one this component holds.
    CallerContext shared = context;
    shared.vadoDBConnection = ThisComponent().connection;
    // Calling the method again replaces both helpers, which ends any reference obtained from
    // RunTypes before.
    mobjPlanRunControls = std::make_unique<clsPlanRunControls>();
    mobjPlanRunControls->pInitializeProjectPlanRunControls(shared);
    mobjMSPPlanUpdate = std::make_unique<clsMSPPlanUpdate>();
    mobjMSPPlanUpdate->pInitializeMSPPlanUpdateProjects(shared);
}

void clsPRPProjects::pSetupADD_DELETE_PLAN_Parameters(const std::string& strProjectCode,
                                                      const ProjectPlanValues& values) {
    // Only keeps the values. pFindProjectAssignedToRun reads a run's values from the table into
    // its caller's variables and leaves these members alone.
    mstrProjectCode = strProjectCode;
    mPlanValues = values;
}

const clsPlanRunControls& clsPRPProjects::RunTypes() const {
    // Stops use before pInitializeProjectsSelected. The three filter id methods below have no
    // handler of their own, so there this error reaches the caller.
    if (!mobjPlanRunControls) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kProjectsNotInitialised);
    return *mobjPlanRunControls;
}

namespace {

ProjectFilterForms ProjectFilterFormsOf(const clsPlanRunControls& types, const std::string& runType) {
    // Filled on each call because the run type names come from the controls object and are not
    // constants. The first row with the name wins; pDeleteResource, for example, gives PRJFS015 as
    // own form, PRJFS014 as related form and Delete as option.
    const struct {
        std::string type;
        ProjectFilterForms forms;
    } table[] = {{types.pAddProjectPlan(), {"PRJFS015", "PRJFS015", ""}},
                 {types.pDeleteProjectPlan(), {"PRJFS015", "PRJFS015", ""}},
                 {types.pAddCalendar(), {"PRJFS015", "PRJFS015", "Add"}},
                 {types.pChangeCalendarDetail(), {"PRJFS015", "PRJFS013", "Change"}},
                 {types.pDeleteCalendar(), {"PRJFS015", "PRJFS013", "Delete"}},
                 {types.pAddResource(), {"PRJFS015", "PRJFS015", "Add"}},
                 {types.pChangeResourceDetail(), {"PRJFS015", "PRJFS014", "Change"}},
                 {types.pDeleteResource(), {"PRJFS015", "PRJFS014", "Delete"}},
                 {types.pUpdateActualWork(), {"PRJFS016", "PRJFS016", "Update"}},
                 {types.pUpdateRemainingWork(), {"PRJFS016", "PRJFS016", "Update"}},
                 {types.pProjectPlanning(), {"PRJFS021", "PRJFS017", "Select"}},
                 {types.pProjectAnalysis(), {"PRJFS023", "PRJFS022", "Select"}}};
    for (const auto& row : table)
        if (row.type == runType) return row.forms;
    return kOtherRunProjectFilters;
}

}  // namespace

std::string clsPRPProjects::pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const {
    return ProjectFilterFormsOf(RunTypes(), vstrRunType).own;
}

std::string clsPRPProjects::pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const {
    return ProjectFilterFormsOf(RunTypes(), vstrRunType).related;
}

std::string clsPRPProjects::pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const {
    return ProjectFilterFormsOf(RunTypes(), vstrRunType).option;
}

bool clsPRPProjects::pFindProjectAssignedToRun(std::int32_t lngRunNumber, const std::string& strRunType,
                                               std::string& rstrProjectCode, ProjectPlanValues& rvalues) {
    // Both results are emptied before anything can fail, so a false return never leaves values of
    // an earlier run with the caller.
    rstrProjectCode.clear();
    rvalues = ProjectPlanValues{};
    try {
        // Kept in the member rather than a local so that the handler can still show the statement
        // after a failure. The order by item id makes the choice definite when a run has several
        // items, since only the first row is read.
        mstatement = {
            "SELECT * FROM ProjectPlanRunItems WHERE ppriRunID = ? AND ppriType = ? ORDER BY ppriItemID",
            {lngRunNumber, strRunType}};
        support::ScopedRecordset items(ThisComponent());
        items.OpenReadOnly(mstatement);
        // A run without items is a normal answer and is not reported, but the caller gets the same
        // false as after an error.
        if (items.Empty()) return false;
        orlan::data::Recordset& item = *items;
        // A Null value is a run item written half: read nothing of it.
        auto value = [&](const char* column) -> const Variant& {
            const Variant& held = item[column].Value();
            if (held.IsNull()) orlan::Raise(orlan::err::InvalidUseOfNull, std::string("Invalid use of Null: ") + column);
            return held;
        };
        // Values gather in a local and reach the caller only after every column has converted. A
        // Null in ppriPlanPriority, for instance, raises after eight values were already read, and
        // the caller still sees none of them.
        ProjectPlanValues read;
        const std::string project = orlan::CStr(value("ppriProjectCode"));
        read.scheduleFrom = orlan::CInt(value("ppriPlanScheduleFrom"));
        read.startDate = orlan::CDate(value("ppriPlanStartDate"));
        read.finishDate = orlan::CDate(value("ppriPlanFinishDate"));
        read.currentDate = orlan::CDate(value("ppriPlanCurrentDate"));
        read.statusDate = orlan::CDate(value("ppriPlanStatusDate"));
        read.calendarID = orlan::CInt(value("ppriPlanCalendarID"));
        read.calendarName = orlan::CStr(value("ppriPlanCalendarName"));
        read.shareResources = orlan::CBool(value("ppriPlanShareResources"));
        read.resourcePoolName = orlan::CStr(value("ppriPlanResourcePoolName"));
        read.resourcePoolTakesPrecedence = orlan::CBool(value("ppriPlanResourcePoolTakesPrecedence"));
        read.priority = orlan::CInt(value("ppriPlanPriority"));
        // The one column read without the Null check, so an item that names no template can still
        // be read.
        read.templateFilename = modStringHandler::NzString(item["ppriPlanProjectTemplateFilename"].Value());
        read.isToBeResourcePool = orlan::CBool(value("ppriPlanIsToBeResourcePool"));
        rstrProjectCode = project;
        rvalues = read;
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-001"),
                                            messages::kErrorReadingPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPProjects::pRETURNFilterOptionsUsed(std::int32_t lngFilterID, const std::string& strRunType,
                                              bool& rbolAUTOProjectFilterUsed) {
    try {
        // May raise when the object is not initialised; being inside the try, that is reported and
        // answered with false.
        const orlan::data::Statement fetch =
            prpselection::SavedFilterStatement(pProjectPlanUpdateRunFilterObjectID(strRunType),
                                               pProjectPlanUpdateRunFilterOptionID(strRunType), lngFilterID);
        // Keeps everything from the first FROM of the filter's select and puts a single column
        // before it: SELECT a, b FROM T WHERE c = ? becomes SELECT
        // ProjectPlanUpdateFilter.AutoDetectUpdates FROM T WHERE c = ?. The parameters are taken
        // over whole, so the column list cut away must not hold a placeholder, and
        // ProjectPlanUpdateFilter must be among the tables kept.
        mstatement = {"SELECT ProjectPlanUpdateFilter.AutoDetectUpdates" + fetch.sql.substr(fetch.sql.find(" FROM ")),
                      fetch.parameters};
        support::ScopedRecordset filter(ThisComponent());
        filter.OpenReadOnly(mstatement);
        // The flag is left as the caller had it when no filter is found, so it may be used only
        // after a true return.
        if (filter.Empty()) return false;
        rbolAUTOProjectFilterUsed = prpselection::FilterFlag(*filter, "AutoDetectUpdates");
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-007"),
                                            messages::kErrorReturningFilterOptions,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPProjects::pCheckForValid_Project_Template(const std::string& vstrTemplatePathAndFilename) {
    try {
        // Raised inside the try on purpose of the handler: a missing initialisation is reported
        // and answered with false, as an unusable template would be.
        if (!mobjMSPPlanUpdate) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kProjectsNotInitialised);
        return mobjMSPPlanUpdate->pIS_MPT_Template_Project_for_ORLAN(vstrTemplatePathAndFilename, true);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-050"),
                                            messages::kErrorCheckingProjectTemplate);
        return false;
    }
}

bool clsPRPProjects::pClearWorkfiles() {
    try {
        // User and process id together limit the delete to this session's rows, so a second
        // session of the same user under another process keeps its selection.
        mstatement = {
            "DELETE FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = ? AND wkppSystemPID = ?",
            {ThisComponent().vstrSystemUserID, ThisComponent().vlngPID}};
        return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstatement.sql, mstatement.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-040"),
                                            messages::kErrorClearingWorkfiles, orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
