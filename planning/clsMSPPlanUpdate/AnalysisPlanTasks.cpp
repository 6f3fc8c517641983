// The tasks of the analysis plan: creating one with the fixed settings of
// an analysis task, the first and last days with work in the analysis rows,
// the running baseline totals of the task being built and their addition
// into it, and the task's time-phased baselines.
#include "AnalysisPlanSeries.h"
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// The task series of each baseline figure, in the figures' order: work 1,
// then 485 to 591 (stepping by 11, by 18 from baseline 5 to 6); each cost
// series is its work series less 1, baseline cost 6.
constexpr int kTaskBaselineWorkSeries[] = {1, 485, 496, 507, 518, 529, 547, 558, 569, 580, 591};
constexpr int kTaskBaselineCostSeries = 6;

// Figures run 0 to 21: the first eleven are work, the rest cost. Figure 3 gives 507 straight from
// the table; figure 14 is baseline 3 of the costs and gives 507 - 1 = 506. Figure 11 needs its own
// constant, because the rule of one less would turn series 1 into 0. The figure is used as an
// index unchecked, so it must lie in that range.
int TaskSeriesOfFigure(int figure) {
    constexpr int half = 11;
    if (figure < half) return kTaskBaselineWorkSeries[figure];
    const int baseline = figure - half;
    return baseline == 0 ? kTaskBaselineCostSeries : kTaskBaselineWorkSeries[baseline] - 1;
}

}  // namespace

// Gives the task at this ID its name and fixed settings, one field at a time, so a failure part
// way leaves the fields already set as they are. The row supplies the keys for the start date
// query and is not moved.
void clsMSPPlanUpdate::CreateTask(std::int32_t taskID, const std::string& taskName, orlan::data::Recordset& row,
                                  const std::string& timescale) {
    try {
        orlan::Date start;
        // The result is not tested here: when the query fails or finds no day with work, start
        // keeps its zero value and the constraint below is left out.
        DetermineTaskStartDate(static_cast<std::int32_t>(orlan::CLng(row["wkfuForecastHeaderID"].Value())),
                               modStringHandler::NzString(row["wkfuProjectCode"].Value()),
                               modStringHandler::NzString(row["wkfuProjectTaskName"].Value()), timescale, start);
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(false); });
        const auto set = [&](const char* field, const orlan::Variant& value) {
            Retrying([&] { app.SetTaskField(field, value, taskID); });
        };
        set("Name", orlan::Variant(taskName));
        set("Estimated", orlan::Variant("Yes"));
        set("% Complete", orlan::Variant("0"));
        set("Priority", orlan::Variant(4L));
        // With a zero date the task gets no constraint, rather than being pinned to a meaningless
        // day.
        if (!start.IsZero()) {
            set("Constraint Type", orlan::Variant("Must Start On"));
            set("Constraint Date", orlan::Variant(DayText(start)));
        }
        set("Type", orlan::Variant("Fixed Duration"));
        set("Effort Driven", orlan::Variant("No"));
        // Both conditions must hold: the version 14 flag is on and the plan is saved in the
        // version 14 format. Otherwise the field is not touched.
        if (plan::gbooMSProjectVersion14 && plan::gstrMSProjectSaveFormat == messages::kVersion14SaveFormat)
            set("Task Mode", orlan::Variant("No"));
    } catch (...) {
        ReportFailure("-F06", messages::kCreateTaskError);
    }
}

// Narrows the search to one task of one project in one analysis. True means that the query ran,
// not that a day was found, so callers must test the date with IsZero.
bool clsMSPPlanUpdate::DetermineTaskStartDate(std::int32_t analysisID, const std::string& projectCode,
                                              const std::string& taskName, const std::string& timescale,
                                              orlan::Date& start) {
    // The values stand in the order of the question marks; changing one list means changing the
    // other.
    const orlan::data::Statement conditions{
        "wkfuForecastHeaderID = ? AND wkfuProjectCode = ? AND wkfuProjectTaskName = ?",
        {analysisID, projectCode, taskName}};
    return FirstWorkDate("-F96", messages::kTaskStartDateError, conditions, "ASC", timescale, start);
}

// Searches all tasks of the project. "DESC" gives the last period with work, any other text the
// first. For "Weekly" both results are the first day of their week, so the last date is where the
// last week begins, not where it ends.
bool clsMSPPlanUpdate::DetermineProjectTaskStartDate(std::int32_t analysisID, const std::string& projectCode,
                                                     const std::string& timescale, const std::string& direction,
                                                     orlan::Date& date) {
    const orlan::data::Statement conditions{"wkfuForecastHeaderID = ? AND wkfuProjectCode = ?",
                                            {analysisID, projectCode}};
    // Only the two orders are ever put into the statement.
    return FirstWorkDate("-F96s", messages::kProjectTaskStartDateError, conditions,
                         direction == "DESC" ? "DESC" : "ASC", timescale, date);
}

// Sorts the distinct dates of the rows that have work and takes the first one, so the direction
// alone decides between earliest and latest. On failure it reports under the caller's step and
// text and leaves the caller's date unchanged.
bool clsMSPPlanUpdate::FirstWorkDate(const char* step, const char* text, const orlan::data::Statement& conditions,
                                     const std::string& direction, const std::string& timescale, orlan::Date& date) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        const char* column = timescale == "Daily" ? "wkfuDate" : "wkfuWeekEndDate";
        // Either column comes back under the name wkfuDate, and ORDER BY 1 sorts by whichever was
        // chosen. A row counts when its actual or its planned hours are above 0; Null hours
        // satisfy neither test.
        mstatement.sql = std::string("SELECT DISTINCT ") + column +
                         " AS wkfuDate FROM wkProjectPlanAnalysisDetail WHERE (" + conditions.sql +
                         " AND wkfuActualWorkHours > 0) OR (" + conditions.sql +
                         " AND wkfuPlanWorkHours > 0) ORDER BY 1 " + direction;
        // The conditions stand twice, each with its own values.
        mstatement.parameters = conditions.parameters;
        // For a single task this makes six values: header, project, task, then the same three
        // again for the second half of the OR.
        mstatement.parameters.insert(mstatement.parameters.end(), conditions.parameters.begin(),
                                     conditions.parameters.end());
        rows.OpenReadOnly(mstatement);

        // Stays at its default when there is no row, which callers recognise as a zero date.
        orlan::Date found;
        if (!rows->IsEOF()) {
            found = orlan::CDate(rows->Fields(0L).Value());
            // The column holds the last day of the week. Going back 6 days gives the first of the
            // seven: serial 45000 becomes 44994.
            if (timescale == "Weekly") found = orlan::Date(found.Serial() - 6);
        }
        // Assigned after every read has succeeded, so an exception cannot leave a half-worked date
        // with the caller.
        date = found;
        return true;
    } catch (...) {
        ReportFailure(step, text, mstatement);
        return false;
    }
}

// Collects the row into the totals that UpdateTask later adds to the task's fields. Work arrives
// in minutes: rows of 2 and 3 hours make 120 + 180 = 300. A Null figure raises in
// RowBaselineFigure and ends the loop.
void clsMSPPlanUpdate::UpdateTotalTask(orlan::data::Recordset& row) {
    try {
        for (int figure = 0; figure < kBaselineFigureCount; ++figure)
            mdblTaskTotals[figure] += RowBaselineFigure(row, figure);
    } catch (...) {
        ReportFailure("-F67", messages::kTotalTaskError);
    }
}

// Must follow UpdateTask at a change of task; otherwise the next task would also receive the
// baselines of the one before.
void clsMSPPlanUpdate::ClearTotalTask() { mdblTaskTotals.fill(0); }

void clsMSPPlanUpdate::ClearTotalTaskSummary() { mdblTaskSummaryTotals.fill(0); }

// Adds the totals to what the fields already hold instead of replacing it, so a task that turns up
// again later in the rows keeps its earlier figures. Calling it twice without ClearTotalTask in
// between would count the same rows twice.
void clsMSPPlanUpdate::UpdateTask(std::int32_t taskID) {
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(false); });
        // One callable serves both directions: a null pointer asks for the field's value, any
        // other pointer is the value to store. The task is fetched again by its ID at each access,
        // so no task object is kept between calls.
        AddToBaselineFields(
            [&](const std::string& field, const orlan::Variant* write) {
                project::Task task = TaskWithID(app, taskID);
                if (write) task.SetField(field, *write);
                return write ? orlan::Variant() : task.GetField(field);
            },
            mdblTaskTotals, plan::gbooMSProjectVersion12Or14);
    } catch (...) {
        ReportFailure("-F07", messages::kUpdateTaskError);
    }
}

// Adds one row's baselines to a single period of a task. The walk calls it twice per row, for the
// task itself and for its project task, so it must work by unique ID and leave the row where it
// is.
void clsMSPPlanUpdate::UpdateTaskTimephasedWork(std::int32_t taskUID, orlan::data::Recordset& row,
                                                const std::string& timescale) {
    try {
        const int unit = AnalysisTimescaleUnit(timescale);
        project::Application& app = ApplicationOf(mobjMSProject);
        // Serves as both start and end of the requested range, so the series covers the one day or
        // week that contains this date.
        const orlan::Variant period(PlanDateText(orlan::CDate(row["wkfuDate"].Value())));
        const auto addFigures = [&](int first, int last) {
            for (int figure = first; figure <= last; ++figure) {
                // Figures 0 and 11, the unnumbered baseline's work and cost, are written in any
                // version; the numbered ones need the version flag.
                if (figure != 0 && figure != kBaselineFigureCount / 2 && !plan::gbooMSProjectVersion12Or14) continue;
                const double value = RowBaselineFigure(row, figure);
                if (value <= 0) continue;
                const int series = TaskSeriesOfFigure(figure);
                // Passed as a callable, not as a fetched series, so that the read and the write
                // each request the series afresh.
                const SeriesOf values = [&] {
                    return app.ActivePlan().Tasks().UniqueID(taskUID).TimeScaleData(period, period, series, unit, 1);
                };
                // Several resources can have rows for the same task and period, hence the adding:
                // a period holding 240 minutes and a row of 2 hours give 360.
                WriteFirstPeriod(values, ReadFirstPeriod(values) + value);
            }
        };
        // Every work figure is read before any is written, then the costs.
        for (int figure = 0; figure < kBaselineFigureCount / 2; ++figure) RowBaselineFigure(row, figure);
        addFigures(0, kBaselineFigureCount / 2 - 1);
        // The values are thrown away; the pass is there so that a Null cost raises before any cost
        // is written. The work figures have been written by then and stay.
        for (int figure = kBaselineFigureCount / 2; figure < kBaselineFigureCount; ++figure) RowBaselineFigure(row, figure);
        addFigures(kBaselineFigureCount / 2, kBaselineFigureCount - 1);
    } catch (...) {
        ReportFailure("-F55", messages::kTaskTimephasedWorkError);
    }
}

}  // namespace ProjectScheduler
