// The project analysis loaders: the date ranges of a project, the forecast
// and actual hours of the analysis views, and the plan build.
#include "AnalysisWorkRows.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPAnalysis.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using analysisrows::AnalysisRowBatch;
using analysisrows::AnalysisRowDescription;
using analysisrows::AnalysisRowKey;

namespace {

constexpr const char* kForecastAnalysisView = "vwORLAN_PRP_ANA_ProjectAnalysis_Forecast";
constexpr const char* kActualAnalysisView = "vwORLAN_PRP_ANA_ProjectAnalysis_Actual";
// The series number decides, in StoreProjectAnalysisWorkfile, how the task is named and which
// amount the hours go to; otherwise both views take the same path.
constexpr std::int32_t kActualSeries = 1;
constexpr std::int32_t kForecastSeries = 2;

// A cut-off of the zero date or of the control range's last day is none.
bool AnalysisCutOffSet(orlan::Date cutOff) {
    constexpr double kLastControlDay = 54788;  // 2049-12-31
    return !cutOff.IsZero() && cutOff.Serial() != kLastControlDay;
}

// A range from the base start, or from the day after the cut-off when the
// target is exactly "Work" and the cut-off is set.
ProjectAnalysisRange RangeAfterCutOff(const ProjectAnalysisRange& base, const std::string& target,
                                      orlan::Date cutOff) {
    ProjectAnalysisRange range = base;
    // The range starts one day later because actual hours run up to and including the cut-off day.
    // With a cut-off serial of 45000 the actuals end at 45000 and this range starts at 45001, so
    // no day is counted twice as work.
    if (target == "Work" && AnalysisCutOffSet(cutOff)) range.from = orlan::Date(cutOff.Serial() + 1);
    return range;
}

}  // namespace

// Derives all four date ranges of a load from one base. Period 1 takes the fixed-duration dates
// and period 2 the ongoing ones; for any other period all ranges stay unset, which the view
// loaders take as nothing to load.
ProjectAnalysisRanges AnalysisLoaderRanges(const ProjectAnalysisLoad& load) {
    ProjectAnalysisRange base;
    if (load.vintProjectPeriod == 1)
        base = {true, load.vdteAnalyzeFixedDurationFromDate, load.vdteAnalyzeFixedDurationToDate};
    else if (load.vintProjectPeriod == 2)
        base = {true, load.vdteAnalyzeOngoingProjectsFromDate, load.vdteAnalyzeOngoingProjectsToDate};
    ProjectAnalysisRanges ranges;
    if (!base.set) return ranges;
    const orlan::Date cutOff = load.vdteAnalyzeActualCutOffDate;
    // Example: base 1 to 31 March, cut-off 15 March, forecast and plan mapped to "Work", baseline
    // mapped elsewhere. Forecast and plan run from 16 to 31 March, actual from 1 to 15 March, and
    // baseline keeps the whole month.
    ranges.forecast = RangeAfterCutOff(base, load.vstrAnalyzeMAPForecastResourceUsageTo, cutOff);
    ranges.actual = base;
    // A set cut-off ends the actual hours whatever the other series are mapped to; only their
    // starts depend on the mapping.
    if (AnalysisCutOffSet(cutOff)) ranges.actual.to = cutOff;
    ranges.plan = RangeAfterCutOff(base, load.vstrAnalyzeMAPPlanWorkTo, cutOff);
    ranges.baseline = RangeAfterCutOff(base, load.vstrAnalyzeMAPBaselineWorkTo, cutOff);
    return ranges;
}

bool clsPRPAnalysis::pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(const ProjectAnalysisLoad& load) {
    return LoadViewRows(kForecastAnalysisView, "SumOfForecastHours", kForecastSeries,
                        AnalysisLoaderRanges(load).forecast, load, "-F01", "-F02");
}

bool clsPRPAnalysis::pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(const ProjectAnalysisLoad& load) {
    return LoadViewRows(kActualAnalysisView, "SumOfACTUALHours", kActualSeries, AnalysisLoaderRanges(load).actual,
                        load, "-A01", "-A02");
}

// Sets up the statement, lets LoadViewRowLoop gather the rows into a batch, then writes the batch
// in one go. The loop reads its query from mstatement, so nothing may change that member between
// the assignment and the loop.
bool clsPRPAnalysis::LoadViewRows(const char* view, const char* hoursColumn, std::int32_t seriesKind,
                                  const ProjectAnalysisRange& range, const ProjectAnalysisLoad& load,
                                  const char* loaderStep, const char* loopStep) {
    Component& component = ThisComponent();
    try {
        // Stored in a member because StoreProjectAnalysisWorkfile needs it for each forecast row
        // and is not passed the load itself.
        mstrForecastMapping = load.vstrAnalyzeMAPForecastResourceUsageTo;
        // A load without a range is a success with no rows, not a failure.
        if (!range.set) return true;
        const std::string table = view;
        // The view name comes from the constants above and is built into the text; the values are
        // bound, so their order must follow the question marks: project code, first day, last day,
        // period. The dates are cut to whole days and both ends are included.
        mstatement = {"SELECT " + table + ".* FROM " + table + " WHERE " + table + ".\"Project Code\" = ? AND " +
                          table + ".\"Todays Date\" >= ? AND " + table + ".\"Todays Date\" <= ? AND " + table +
                          ".ProjectPeriod = ?",
                      {load.vstrProjectCode, orlan::Variant(range.from.DatePart()), orlan::Variant(range.to.DatePart()),
                       load.vintProjectPeriod}};
        AnalysisRowBatch batch(load.vlngAnalysisUniqueID, messages::kAnalysisUpdateMode);
        const bool walked = LoadViewRowLoop(hoursColumn, seriesKind, batch, loopStep);
        // The rows gathered before a failing row are kept, as they would be row by row.
        try {
            // Has its own handler so that a failed write is reported as the storing step -L01 and
            // not under the step of the loader.
            batch.Write(component, mstatement);
        } catch (...) {
            ReportAnalysisFailure("-L01", messages::kStoreAnalysisWorkfileError, true);
            return false;
        }
        // False can therefore mean that the walk broke off although the rows before the break were
        // stored.
        return walked;
    } catch (...) {
        ReportAnalysisFailure(loaderStep, messages::kLoadingAnalysisWorkfilesError, true);
        return false;
    }
}

// Two kinds of failure are kept apart. A date or an hours value that cannot be converted ends the
// walk with false, while a row that fails in StoreProjectAnalysisWorkfile is skipped and does not
// affect the result.
bool clsPRPAnalysis::LoadViewRowLoop(const char* hoursColumn, std::int32_t seriesKind, AnalysisRowBatch& batch,
                                     const char* loopStep) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        rows.OpenReadOnly(mstatement);
        for (; rows.Ptr() && !rows->IsEOF(); rows->MoveNext()) {
            orlan::data::Recordset& row = *rows;
            const orlan::Date day = orlan::CDate(row["Todays Date"].Value());
            const double hours = orlan::CDbl(row[hoursColumn].Value());
            // A row that cannot be stored is reported there; the walk goes on.
            StoreProjectAnalysisWorkfile(seriesKind, row, batch, day, hours);
        }
        return true;
    } catch (...) {
        ReportAnalysisFailure(loopStep, messages::kLoadAnalysisWorkfileError, true);
        return false;
    }
}

// Source rows that agree in project code, task name, employee, day and task UID share one key, and
// the batch gets their hours under that key. Two rows of 3 and 4.5 hours for one such key are thus
// two Add calls on the same entry.
bool clsPRPAnalysis::StoreProjectAnalysisWorkfile(std::int32_t seriesKind, orlan::data::Recordset& source,
                                                  AnalysisRowBatch& batch, orlan::Date vdteWorkDate,
                                                  double vdblHours) {
    try {
        const std::string code = modStringHandler::NzString(source["Project Code"].Value());
        const std::string title = modStringHandler::NzString(source["Project Title"].Value());
        const AnalysisRowKey key{code,
                                 seriesKind == kActualSeries ? analysisrows::ActualTaskName(code, title)
                                                             : analysisrows::WorkTaskName(code, title),
                                 modStringHandler::NzString(source["Employee Number"].Value()), vdteWorkDate,
                                 modStringHandler::NzLong(source["MSP_TASK_UID"].Value())};
        // Actual hours have a fixed amount to go to. For forecast hours it depends on the mapping
        // chosen for the load, which LoadViewRows has put into the member.
        const std::optional<int> amount = seriesKind == kActualSeries
                                              ? std::optional<int>(analysisrows::kActualWork)
                                              : analysisrows::WorkAmountOfTarget(mstrForecastMapping);
        // The descriptive columns are read only for the first row of a key. Later rows pass no
        // description, so those columns are taken from whichever row came first.
        if (batch.Has(key)) {
            batch.Add(key, nullptr, amount, vdblHours);
            return true;
        }
        AnalysisRowDescription description;
        description.weekEndDate = source["Week End Date"].Value();
        description.employeeName = source["Employee Name"].Value();
        analysisrows::ReadProjectColumns(source, description);
        batch.Add(key, &description, amount, vdblHours);
        return true;
    } catch (...) {
        ReportAnalysisFailure("-L01", messages::kStoreAnalysisWorkfileError, true);
        return false;
    }
}

// Hands the plan's work over to the plan analysis object in place of reading a view. Unlike the
// view loaders it does not stop when no range is set; the build is called all the same.
bool clsPRPAnalysis::pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(const ProjectAnalysisLoad& load) {
    try {
        mstrForecastMapping = load.vstrAnalyzeMAPForecastResourceUsageTo;
        // The object exists only after pInitializeProjectAnalysis. The error raised here is caught
        // below and reported as -P01, so the caller sees false and no exception.
        if (!mobjMSPAnalysis) orlan::Raise(91, messages::kAnalysisNotInitialised);
        // Without a base range every range date is the zero date.
        const ProjectAnalysisRanges ranges = AnalysisLoaderRanges(load);
        PlanAnalysisBuild build;
        build.vlngRunNumber = load.vlngRunNumber;
        build.vstrRunType = load.vstrRunType;
        build.vstrProjectCode = load.vstrProjectCode;
        build.vstrProjectTitle = load.vstrProjectTitle;
        build.vintProjectPeriod = load.vintProjectPeriod;
        build.vlngAnalysisUniqueID = load.vlngAnalysisUniqueID;
        // Plan and baseline work each bring their own target and range, because the cut-off moves
        // the start only of a series mapped to "Work". The baseline cost has a target but no range
        // of its own.
        build.vstrAnalyzeMAPPlanWorkTo = load.vstrAnalyzeMAPPlanWorkTo;
        build.vdtePLANDateFrom = ranges.plan.from;
        build.vdtePLANDateTo = ranges.plan.to;
        build.vstrAnalyzeMAPBaselineWorkTo = load.vstrAnalyzeMAPBaselineWorkTo;
        build.vdteBASELINEDateFrom = ranges.baseline.from;
        build.vdteBASELINEDateTo = ranges.baseline.to;
        build.vstrAnalyzeMAPBaselineCostTo = load.vstrAnalyzeMAPBaselineCostTo;
        // True from this method means that the build returned without an exception.
        mobjMSPAnalysis->pBuild_PLANRUN_ANALYSIS_SummaryWorkfileDetail(build);
        return true;
    } catch (...) {
        // Reported without a statement: no query is set up in this method, so mstatement could
        // still hold that of an earlier load.
        ReportAnalysisFailure("-P01", messages::kLoadingAnalysisWorkfilesError, false);
        return false;
    }
}

}  // namespace ProjectScheduler
