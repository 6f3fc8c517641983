// The plan run records: adding, reading and changing a run, and whether
// every run is idle.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzLong;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

// The window an analysis run covers when nobody narrows it.
const orlan::Date kAnalysisWindowFrom = orlan::DateSerial(1984, 1, 1);
// Only the resource availability range of a new run ends here. The fixed duration range starts on
// the same first day but ends on the day the run is added.
const orlan::Date kAnalysisWindowTo = orlan::DateSerial(2049, 12, 31);

// A Null column becomes the zero date, which is how a clsPlanRunControl expresses that a time has
// not been set.
orlan::Date DateOrZero(const Variant& value) { return value.IsNull() ? orlan::Date() : orlan::CDate(value); }

// The reverse of DateOrZero, used for the start and completion times: a zero date goes to the
// table as Null, so a caller can clear a time that was stored earlier.
Variant DateOrNull(orlan::Date date) { return date.IsZero() ? Variant::Null() : Variant(date); }

}  // namespace

// The data access released here belongs to the component, which is one per thread and so shared
// with other ProjectScheduler objects on the same thread.
clsPlanRunControls::~clsPlanRunControls() { modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent()); }

// pAddNew stamps a run with the user ID held by the component that is set up here, so this call
// has to come first.
void clsPlanRunControls::pInitializeProjectPlanRunControls(const CallerContext& context) {
    ThisComponent().Initialize(context);
}

// The switch has no default, so a compiler can warn when a RunType is added without a title. A
// number cast to RunType that matches no case yields no title, and pAddNew then leaves pprcType
// unassigned.
std::optional<std::string> clsPlanRunControls::RunTypeTitle(RunType type) const {
    switch (type) {
        case RunType::AddProjectPlan: return pAddProjectPlan();
        case RunType::DeleteProjectPlan: return pDeleteProjectPlan();
        case RunType::AddCalendar: return pAddCalendar();
        case RunType::ChangeCalendarDetail: return pChangeCalendarDetail();
        case RunType::DeleteCalendar: return pDeleteCalendar();
        case RunType::AddResource: return pAddResource();
        case RunType::ChangeResourceDetail: return pChangeResourceDetail();
        case RunType::DeleteResource: return pDeleteResource();
        case RunType::UpdateActualWork: return pUpdateActualWork();
        case RunType::UpdateRemainingWork: return pUpdateRemainingWork();
        case RunType::ProjectPlanning: return pProjectPlanning();
        case RunType::ProjectAnalysis: return pProjectAnalysis();
    }
    return std::nullopt;
}

// Gives the text code that pUpdate stores in pprcStatus, for example "30" for Review. A value
// outside the enumeration gives nullopt, which pUpdate takes as leaving the stored status alone.
std::optional<std::string> clsPlanRunControls::RunStatusCode(RunStatus status) {
    switch (status) {
        case RunStatus::Created: return "10";
        case RunStatus::UpdatingProjects: return "20";
        case RunStatus::Review: return "30";
        case RunStatus::Cancelled: return "90";
        case RunStatus::Completed: return "99";
    }
    return std::nullopt;
}

// The column list goes into the SQL text as it stands, so it has to be a fixed text from the code;
// the run number travels as a bound value.
orlan::data::Statement clsPlanRunControls::RunSelect(const std::string& columns, std::int32_t run) const {
    return "SELECT " + columns +
           " FROM ProjectPlanRunControl WHERE ProjectPlanRunControl.pprcRunID = " + orlan::data::Bound(run);
}

// Stores the row first and fills in the caller's object only after Update has gone through, so a
// failed insert leaves that object as it was passed in. Only the title and the standard run flag
// are read from it; the other values come from the run type, the clock, the component's user and
// fixed defaults.
bool clsPlanRunControls::pAddNew(clsPlanRunControl& ProjectPlanRunControl, RunType plngRunType) {
    Component& component = ThisComponent();
    support::ScopedRecordset run(component);
    try {
        // One reading of the clock serves the created time, the last updated time and the returned
        // object, so all three agree exactly.
        const orlan::Date now = orlan::Now();
        // The condition is never true, so the recordset opens with the table's columns but no
        // rows. AddNew needs no more than that, and no existing run is loaded.
        mstatement = {"SELECT ProjectPlanRunControl.* FROM ProjectPlanRunControl WHERE 1 = 0", {}};
        run.OpenDynamic(mstatement);
        const std::optional<std::string> title = RunTypeTitle(plngRunType);
        // An analysis run is recognised by its title text, so a type whose title equalled that of
        // project analysis would get the same defaults. Without a title the run counts as no
        // analysis.
        const bool analysis = title && *title == pProjectAnalysis();
        orlan::data::Recordset& row = *run;
        row.AddNew();
        row["pprcStatus"] = pCreatedStatus();
        row["pprcTitle"] = modStringHandler::StringToVariant(ProjectPlanRunControl.RunTitle);
        if (title) row["pprcType"] = *title;
        row["pprcCreatedBySystemUserID"] = component.vstrSystemUserID;
        row["pprcCreatedDateTime"] = now;
        row["pprcLastUpdatedBySystemUserID"] = component.vstrSystemUserID;
        row["pprcLastUpdatedDateTime"] = now;
        row["pprcDateTimeStarted"] = Variant::Null();
        row["pprcDateTimeCompleted"] = Variant::Null();
        for (const char* count : {"pprcNoOfProjectRecords", "pprcNoOfTimesheetRecords", "pprcNoOfEmployeeRecords",
                                  "pprcNoOfCalendarRecords", "pprcUpdateDuration"})
            row[count] = 0.0;
        row["pprcPercentComplete"] = std::int32_t{0};
        row["pprcUpdateDurationText"] = Variant::Null();
        // An analysis run starts with individual plans opened for viewing and availability
        // analysis switched on; for other types these flags start as false.
        row["pprcOpenAsIndividualProjectPlans"] = analysis;
        row["pprcOpenAsConsolidatedProjectPlans"] = false;
        row["pprcOpenProjectPlansForEdit"] = false;
        row["pprcOpenProjectPlansForView"] = analysis;
        row["pprcAnalyzeAvailabilityRequired"] = analysis;
        for (const char* flag :
             {"pprcAnalyzeForecastWorkRequired", "pprcAnalyzePlanWorkRequired", "pprcAnalyzeActualWorkRequired",
              "pprcAnalyzeBaselineWorkRequired", "pprcAnalyzeIncludeALLResources", "pprcAnalyzeBaselineCostRequired"})
            row[flag] = false;
        row["pprcAnalyzeFixedDurationProjectsFromDate"] = kAnalysisWindowFrom;
        row["pprcAnalyzeFixedDurationProjectsToDate"] = now.DatePart();
        row["pprcAnalyzeUpdateTimescale"] = messages::kNewRunAnalysisTimescale;
        row["pprcAnalyzeResourceAvailabilityFromDate"] = kAnalysisWindowFrom;
        row["pprcAnalyzeResourceAvailabilityToDate"] = kAnalysisWindowTo;
        row["pprcIsStandardRun"] = ProjectPlanRunControl.StandardRun;
        row.Update();
        // The run number is never assigned by this method, so it is read back from the row, which
        // has to wait until Update has stored it.
        ProjectPlanRunControl.RunID = NzLong(row["pprcRunID"].Value());
        ProjectPlanRunControl.RunType = std::to_string(static_cast<std::int32_t>(plngRunType));
        ProjectPlanRunControl.CreatedDateTime = now;
        ProjectPlanRunControl.CreatedBySystemUserID = component.vstrSystemUserID;
        return true;
    } catch (...) {
        ReportFailure("-001", messages::kErrorAddingRun);
        return false;
    }
}

// An empty result means only that no row has this number. There is no catch here, so a database or
// conversion error reaches the caller as an exception, whereas pUpdate and pAddNew report it and
// return false.
std::optional<clsPlanRunControl> clsPlanRunControls::pItem(std::int32_t lngProjectPlanRunNumber) {
    support::ScopedRecordset run(ThisComponent());
    mstatement = RunSelect("ProjectPlanRunControl.*", lngProjectPlanRunNumber);
    run.OpenReadOnly(mstatement);
    if (run.Empty()) return std::nullopt;
    return LoadPlanRunControl(*run);
}

// The recordset must already stand on a row, which pItem ensures by testing Empty first. The row
// is read without moving the recordset.
clsPlanRunControl clsPlanRunControls::LoadPlanRunControl(orlan::data::Recordset& row) {
    // Hands out a reference to the column's value instead of a copy. Each use converts it within
    // the same statement, so no reference is kept after the recordset moves or closes.
    auto value = [&](const char* column) -> const Variant& { return row[column].Value(); };
    clsPlanRunControl run;
    run.RunID = NzLong(value("pprcRunID"));
    run.RunStatus = NzString(value("pprcStatus"));
    run.RunTitle = NzString(value("pprcTitle"));
    run.RunType = NzString(value("pprcType"));
    run.CreatedBySystemUserID = NzString(value("pprcCreatedBySystemUserID"));
    run.CreatedDateTime = DateOrZero(value("pprcCreatedDateTime"));
    run.LastUpdatedBySystemUserID = NzString(value("pprcLastUpdatedBySystemUserID"));
    run.LastUpdatedDateTime = DateOrZero(value("pprcLastUpdatedDateTime"));
    run.DateTimeStarted = DateOrZero(value("pprcDateTimeStarted"));
    run.DateTimeCompleted = DateOrZero(value("pprcDateTimeCompleted"));
    // The counts and the duration come back as whole numbers.
    run.NoOfProjectRecords = NzLong(value("pprcNoOfProjectRecords"));
    run.NoOfTimesheetRecords = NzLong(value("pprcNoOfTimesheetRecords"));
    run.NoOfEmployeeRecords = NzLong(value("pprcNoOfEmployeeRecords"));
    run.NoOfCalendarRecords = NzLong(value("pprcNoOfCalendarRecords"));
    run.PercentComplete = NzLong(value("pprcPercentComplete"));
    run.UpdateDuration = NzLong(value("pprcUpdateDuration"));
    run.UpdateDurationText = NzString(value("pprcUpdateDurationText"));
    run.StandardRun = orlan::CBool(value("pprcIsStandardRun"));
    return run;
}

// An absent optional leaves its column as it is, so a caller can change one value without knowing
// the others. The last updated user and time are not stamped automatically; they change only when
// passed in.
bool clsPlanRunControls::pUpdate(
    std::int32_t lngProjectPlanRunNumber, RunStatus lngProjectPlanRunStatus, const std::optional<std::string>& strTitle,
    const std::optional<std::string>& strType, const std::optional<std::string>& strLastUpdatedBySystemUserID,
    std::optional<orlan::Date> datLastUpdatedDateTime, std::optional<orlan::Date> datDateTimeStarted,
    std::optional<orlan::Date> datDateTimeCompleted, std::optional<double> dblNoOfProjectRecords,
    std::optional<double> dblNoOfTimesheetRecords, std::optional<double> dblNoOfEmployeeRecords,
    std::optional<double> dblNoOfCalendarRecords, std::optional<std::int32_t> lngPercentComplete,
    std::optional<double> dblUpdateDuration, std::optional<bool> bolStandardRun) {
    support::ScopedRecordset run(ThisComponent());
    try {
        const std::optional<std::string> status = RunStatusCode(lngProjectPlanRunStatus);
        mstatement = RunSelect("ProjectPlanRunControl.*", lngProjectPlanRunNumber);
        run.OpenDynamic(mstatement);
        // A run number without a row counts as success, so true does not prove that anything was
        // changed.
        if (run.Empty()) return true;
        orlan::data::Recordset& row = *run;
        if (status) row["pprcStatus"] = *status;
        if (strTitle) row["pprcTitle"] = *strTitle;
        if (strType) row["pprcType"] = *strType;
        if (strLastUpdatedBySystemUserID) row["pprcLastUpdatedBySystemUserID"] = *strLastUpdatedBySystemUserID;
        if (datLastUpdatedDateTime) row["pprcLastUpdatedDateTime"] = *datLastUpdatedDateTime;
        // There are three cases for both times: no argument keeps the stored time, a zero date
        // clears it to Null, and another date replaces it.
        if (datDateTimeStarted) row["pprcDateTimeStarted"] = DateOrNull(*datDateTimeStarted);
        if (datDateTimeCompleted) row["pprcDateTimeCompleted"] = DateOrNull(*datDateTimeCompleted);
        if (dblNoOfProjectRecords) row["pprcNoOfProjectRecords"] = *dblNoOfProjectRecords;
        if (dblNoOfTimesheetRecords) row["pprcNoOfTimesheetRecords"] = *dblNoOfTimesheetRecords;
        if (dblNoOfEmployeeRecords) row["pprcNoOfEmployeeRecords"] = *dblNoOfEmployeeRecords;
        if (dblNoOfCalendarRecords) row["pprcNoOfCalendarRecords"] = *dblNoOfCalendarRecords;
        if (lngPercentComplete) row["pprcPercentComplete"] = *lngPercentComplete;
        // The seconds and their text are written together so that the two columns stay in step.
        // Passing 0 stores 0 with a Null text, the same pair a new run starts with; passing 90
        // stores 90 and the text FormatDuration makes of it.
        if (dblUpdateDuration) {
            const double seconds = *dblUpdateDuration;
            row["pprcUpdateDuration"] = seconds;
            row["pprcUpdateDurationText"] =
                seconds == 0 ? Variant::Null() : Variant(modStringHandler::FormatDuration(seconds));
        }
        if (bolStandardRun) row["pprcIsStandardRun"] = *bolStandardRun;
        row.Update();
        return true;
    } catch (...) {
        ReportFailure("-002", messages::kErrorUpdatingRun);
        return false;
    }
}

// The first busy run settles the answer and ends the walk. A table without runs gives true.
bool clsPlanRunControls::pAllProjectPlanRunsFinished() {
    support::ScopedRecordset runs(ThisComponent());
    try {
        mstatement = {
            "SELECT ProjectPlanRunControl.pprcStatus, ProjectPlanRunControl.RecordLockedFlag "
            "FROM ProjectPlanRunControl",
            {}};
        runs.OpenReadOnly(mstatement);
        for (; !runs->IsEOF(); runs->MoveNext()) {
            const Variant status = (*runs)["pprcStatus"].Value();
            // A Null status does not make a run busy, but the run still has to pass the lock test
            // below.
            if (!status.IsNull()) {
                const std::string code = orlan::CStr(status);
                if (code != pCreatedStatus() && code != pCancelledStatus() && code != pCompletedStatus()) return false;
            }
            // The lock counts whatever the status says: a completed run with this flag set still
            // makes the answer false. A Null flag counts as not locked.
            const Variant locked = (*runs)["RecordLockedFlag"].Value();
            if (!locked.IsNull() && orlan::CBool(locked)) return false;
        }
        return true;
    } catch (...) {
        // A check that could not read every run never reports them all idle.
        ReportFailure("-003", messages::kErrorCheckingRunsFinished);
        return false;
    }
}

// Called from within the catch blocks, because the exception is not passed along and the handler
// works on the current one. The statement reported is the one in mstatement, which is why the
// methods store their SQL there before opening a recordset.
void clsPlanRunControls::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kRunControlsCode, step), text,
                                        orlan::data::ShownStatement(mstatement));
}

}  // namespace ProjectScheduler
