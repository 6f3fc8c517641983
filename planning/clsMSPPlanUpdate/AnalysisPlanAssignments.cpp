// The assignments of the analysis plan: a row's baselines added to the
// assignment's baseline fields and, for the row's day or week, to its
// time-phased actual, baseline and planned work; and, once every row is in,
// each task's and assignment's start moved to its first day with work.
#include "AnalysisPlanSeries.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Errors.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// Each row's figures reach an assignment in two ways: added to its baseline fields, and added to
// the period series that cover the row's date. Both read the held value, add and write back, so a
// row passed twice counts twice. The series are reached through closures that look the assignment
// up again at each call. Start dates come from the stored analysis rows instead and are set in a
// separate walk over the whole plan. The updating methods catch their own failures and hand them
// to ReportFailure.
constexpr int kAssignmentActualWorkSeries = 10;
constexpr int kAssignmentPlannedWorkSeries = 8;
constexpr int kAssignmentBaselineWorkSeries = 16;
constexpr int kAssignmentBaselineCostSeries = 32;

// The assignment series of a baseline figure (figures in their fixed order):
// baseline k work 289 + 9(k - 1), its cost one more.
int AssignmentSeriesOfFigure(int figure) {
    // Figures 0 to 10 are work and 11 to 21 the matching costs, so taking 11 from a cost figure
    // gives its baseline number.
    constexpr int half = 11;
    const bool work = figure < half;
    const int baseline = work ? figure : figure - half;
    if (baseline == 0) return work ? kAssignmentBaselineWorkSeries : kAssignmentBaselineCostSeries;
    // Figure 3 gives 289 + 9 * 2 = 307, and figure 14, the cost of the same baseline, gives 308.
    // Baseline 0 is answered above because its series, 16 and 32, do not fit this formula.
    return 289 + 9 * (baseline - 1) + (work ? 0 : 1);
}

// Hours of a row's column as minutes; a Null cannot be written and raises.
double AnalysisRowMinutes(orlan::data::Recordset& row, const char* column) {
    const orlan::Variant value = row[column].Value();
    if (value.IsNull()) orlan::Raise(94, std::string("Invalid use of Null: ") + column);
    // The row holds hours while the series take minutes: 2.5 hours are returned as 150.
    return orlan::CDbl(value) * 60;
}

}  // namespace

// The task is found by its position in the plan here, whereas UpdateAssignmentTimephasedWork finds
// it by unique ID; the two numbers must not be exchanged.
void clsMSPPlanUpdate::UpdateAssignmentWork(std::int32_t taskID, std::int32_t assignmentUID,
                                            orlan::data::Recordset& row) {
    try {
        const BaselineFigures figures = RowBaselineFigures(row);
        project::Application& app = ApplicationOf(mobjMSProject);
        AddToBaselineFields(
            [&](const std::string& field, const orlan::Variant* write) {
                // One callback serves both directions: a null write pointer asks for the field's
                // value, any other stores the value it points to.
                project::Assignment assignment = app.ActivePlan().Tasks().Item(taskID).Assignments().UniqueID(assignmentUID);
                if (write) assignment.SetField(field, *write);
                return write ? orlan::Variant() : assignment.GetField(field);
            },
            figures, plan::gbooMSProjectVersion12Or14);
    } catch (...) {
        ReportFailure("-F12", messages::kAssignmentWorkError);
    }
}

// Works in two stages with separate error handling. Actual work and baselines come first, and a
// failure there ends the method, so planned work is not attempted. Planned work stands alone
// because a refusal of it can be an expected outcome that is audited rather than reported.
void clsMSPPlanUpdate::UpdateAssignmentTimephasedWork(std::int32_t runNumber, const std::string& runType,
                                                      std::int32_t taskUID, std::int32_t assignmentUID,
                                                      orlan::data::Recordset& row, const std::string& timescale) {
    double plannedWork = 0;
    orlan::Date day;
    project::Application* app = nullptr;
    orlan::Variant windowStart, windowEnd;
    const int unit = AnalysisTimescaleUnit(timescale);
    const auto seriesOf = [&](int series) -> SeriesOf {
        // The series number is copied because the parameter is gone once the outer lambda returns.
        // The application and the window are held by reference and filled in later, so a closure
        // may be called only after the assignments to them below.
        return [&, series] {
            return app->ActivePlan()
                .Tasks()
                .UniqueID(taskUID)
                .Assignments()
                .UniqueID(assignmentUID)
                .TimeScaleData(windowStart, windowEnd, series, unit, 1);
        };
    };
    try {
        const double actualWork = AnalysisRowMinutes(row, "SumOfwkfuActualWorkHours");
        const BaselineFigures baselines = RowBaselineFigures(row);
        // Planned work is read before anything is written, so a Null in either hours column leaves
        // the plan untouched by this row.
        plannedWork = AnalysisRowMinutes(row, "SumOfwkfuPlanWorkHours");
        day = orlan::CDate(row["wkfuDate"].Value());
        // A weekly row is dated by the last day of its week, so the window opens six days earlier:
        // serial 45306 gives 45300 to 45306, seven days inclusive. With other timescales both ends
        // are the row's own day.
        windowStart = orlan::Variant(PlanDateText(unit == project::pjTimescaleWeeks ? orlan::Date(day.Serial() - 6) : day));
        windowEnd = orlan::Variant(PlanDateText(day));
        app = &ApplicationOf(mobjMSProject);

        if (actualWork > 0) {
            const SeriesOf values = seriesOf(kAssignmentActualWorkSeries);
            WriteFirstPeriod(values, ReadFirstPeriod(values) + actualWork);
        }
        for (int figure = 0; figure < kBaselineFigureCount; ++figure) {
            const bool plain = figure == 0 || figure == kBaselineFigureCount / 2;
            // Figures 0 and 11, the unnumbered baseline's work and cost, are written whatever the
            // version flag says; the numbered baselines need it set. Zero and negative figures are
            // skipped.
            if (baselines[figure] <= 0 || (!plain && !plan::gbooMSProjectVersion12Or14)) continue;
            const SeriesOf values = seriesOf(AssignmentSeriesOfFigure(figure));
            WriteFirstPeriod(values, ReadFirstPeriod(values) + baselines[figure], figure != 0);
        }
    } catch (...) {
        ReportFailure("-F15", messages::kAssignmentTimephasedWorkError);
        return;
    }
    if (plannedWork <= 0) return;
    bool writing = false;
    try {
        const SeriesOf values = seriesOf(kAssignmentPlannedWorkSeries);
        const double held = ReadFirstPeriod(values);
        // Set only after the read has succeeded, so that an invalid-argument error from reading
        // the series is not mistaken for a refusal of the planned work.
        writing = true;
        WriteFirstPeriod(values, held + plannedWork);
    } catch (const orlan::RuntimeError& error) {
        // Planned work refused on a day the plan holds as non-working for the
        // resource is recorded for the run; any other failure is an error.
        if (writing && error.Number() == project::err::InvalidArgument) {
            LogPlanUpdateAudit(runNumber, runType, modStringHandler::NzString(row["wkfuProjectCode"].Value()), taskUID,
                               modStringHandler::NzString(row["wkfuEmployeeNumber"].Value()), day,
                               orlan::Variant(plannedWork), messages::kNonWorkingTimeAudit);
            return;
        }
        ReportFailure("-F15", messages::kAssignmentTimephasedWorkError);
    } catch (...) {
        ReportFailure("-F15", messages::kAssignmentTimephasedWorkError);
    }
}

// Tasks and assignments are addressed by position, counted from 1, and looked up again inside each
// Retrying call. An error that escapes ends the walk; starts already set stay as they are.
void clsMSPPlanUpdate::UpdateAssignmentStartDate(std::int32_t analysisID, const std::string& timescale) {
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        std::int32_t count = 0;
        Retrying([&] { count = app.ActivePlan().Tasks().Count(); });
        for (std::int32_t position = 1; position <= count; ++position) {
            std::string taskName;
            Retrying([&] { taskName = app.ActivePlan().Tasks().Item(position).Name(); });
            const std::string projectCode = plan::TranslatePlanNameToProjectCode(ThisComponent(), taskName);
            // Declared afresh for each task, so a date found for one cannot carry over to the
            // next. The start is left alone when the look-up fails or yields a zero date.
            orlan::Date start;
            if (DetermineTaskStartDate(analysisID, projectCode, taskName, timescale, start) && !start.IsZero())
                Retrying([&] { app.ActivePlan().Tasks().Item(position).SetStart(orlan::Variant(PlanDateText(start))); });
            std::int32_t assignments = 0;
            Retrying([&] { assignments = app.ActivePlan().Tasks().Item(position).Assignments().Count(); });
            for (std::int32_t item = 1; item <= assignments; ++item) {
                std::string resourceName;
                Retrying([&] {
                    resourceName = app.ActivePlan().Tasks().Item(position).Assignments().Item(item).ResourceName();
                });
                orlan::Date assignmentStart;
                if (DetermineAssignmentStartDate(analysisID, projectCode, taskName, resourceName, timescale,
                                                 assignmentStart) &&
                    !assignmentStart.IsZero())
                    Retrying([&] {
                        // This comes after the task's own start has been set, so the assignment's
                        // first day is the later of the two writes.
                        app.ActivePlan().Tasks().Item(position).Assignments().Item(item).SetStart(
                            orlan::Variant(PlanDateText(assignmentStart)));
                    });
            }
        }
    } catch (...) {
        ReportFailure("-F23", messages::kAssignmentStartDateError);
    }
}

// Matches rows by project code, task name and employee name rather than by unique ID, so the names
// in the plan must equal those stored in the analysis. The four values must stay in the order of
// the placeholders, and ascending order puts the earliest date first.
bool clsMSPPlanUpdate::DetermineAssignmentStartDate(std::int32_t analysisID, const std::string& projectCode,
                                                    const std::string& taskName, const std::string& resourceName,
                                                    const std::string& timescale, orlan::Date& start) {
    const orlan::data::Statement conditions{
        "wkfuForecastHeaderID = ? AND wkfuProjectCode = ? AND wkfuProjectTaskName = ? AND wkfuEmployeeName = ?",
        {analysisID, projectCode, taskName, resourceName}};

    return FirstWorkDate("-F32", messages::kAssignmentStartDateLookupError, conditions, "ASC", timescale, start);
}

}  // namespace ProjectScheduler
