// The resources of the analysis plan: running baseline totals of the
// resource whose rows are being written, added into its baseline fields when
// its run of rows ends, and each row's baselines added to its time-phased
// baselines. The resource is the one at the number the assignment gave (its
// ID) in both.
#include "AnalysisPlanSeries.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// The resource series of a baseline figure (figures in their fixed order):
// baseline work 15 and cost 17, baseline k work 332 + 10k, its cost one more.
int ResourceSeriesOfFigure(int figure) {
    constexpr int half = 11;
    const bool work = figure < half;
    const int baseline = work ? figure : figure - half;
    if (baseline == 0) return work ? 15 : 17;
    return 332 + 10 * baseline + (work ? 0 : 1);
}

project::Resource AnalysisResourceAt(project::Application& app, std::int32_t resourceID) {
    project::Resource resource = app.ActivePlan().Resources().Item(resourceID);
    if (resource.IsNothing()) orlan::Raise(91, "There is no resource " + std::to_string(resourceID) + " in the plan.");
    return resource;
}

}  // namespace

void clsMSPPlanUpdate::ClearResourceBaselineWork() { mdblResourceTotals.fill(0); }

void clsMSPPlanUpdate::TotalResourceBaselineWork(orlan::data::Recordset& row) {
    try {
        for (int figure = 0; figure < kBaselineFigureCount; ++figure)
            mdblResourceTotals[figure] += RowBaselineFigure(row, figure);
    } catch (...) {
        ReportFailure("-F80", messages::kTotalResourceBaselineError);
    }
}

void clsMSPPlanUpdate::UpdateResource(std::int32_t resourceID) {
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(false); });
        AddToBaselineFields(
            [&](const std::string& field, const orlan::Variant* write) {
                project::Resource resource = AnalysisResourceAt(app, resourceID);
                if (write) resource.SetField(field, *write);
                return write ? orlan::Variant() : resource.GetField(field);
            },
            mdblResourceTotals, plan::gbooMSProjectVersion12Or14);
    } catch (...) {
        ReportFailure("-F77", messages::kUpdateResourceError);
    }
}

void clsMSPPlanUpdate::UpdateResourceTimephasedWork(std::int32_t resourceID, orlan::data::Recordset& row,
                                                    const std::string& timescale) {
    std::string startText, phase;
    const auto failureDetail = [&] {
        return "RES_UID: " + std::to_string(resourceID) + " StartDate: " + startText + " Phase: " + phase;
    };
    try {
        const int unit = AnalysisTimescaleUnit(timescale);
        project::Application& app = ApplicationOf(mobjMSProject);
        startText = PlanDateText(orlan::CDate(row["wkfuDate"].Value()));
        const orlan::Variant period(startText);
        const auto seriesOf = [&](int figure) -> SeriesOf {
            const int series = ResourceSeriesOfFigure(figure);
            return [&app, resourceID, period, series, unit] {
                return AnalysisResourceAt(app, resourceID).TimeScaleData(period, period, series, unit, 1);
            };
        };
        const auto phaseOf = [](int figure) {
            constexpr int half = 11;
            const bool work = figure < half;
            const int baseline = work ? figure : figure - half;
            return std::string(work ? "BaselineWork" : "BaselineCost") + (baseline ? std::to_string(baseline) : "");
        };
        const auto due = [](int figure, double value) {
            const bool plain = figure == 0 || figure == kBaselineFigureCount / 2;
            return value > 0 && (plain || plan::gbooMSProjectVersion12Or14);
        };
        for (int figure = 0; figure < kBaselineFigureCount / 2; ++figure) {
            const double value = RowBaselineFigure(row, figure);
            if (!due(figure, value)) continue;
            phase = phaseOf(figure);
            const SeriesOf values = seriesOf(figure);
            WriteFirstPeriod(values, ReadFirstPeriod(values) + value);
        }
        for (int figure = kBaselineFigureCount / 2; figure < kBaselineFigureCount; ++figure) {
            const double value = RowBaselineFigure(row, figure);
            if (!due(figure, value)) continue;
            phase = phaseOf(figure);
            const SeriesOf values = seriesOf(figure);
            // A cost series that fails is logged without being shown and the
            // next one follows; a value that could not be read is not written.
            try {
                WriteFirstPeriod(values, ReadFirstPeriod(values) + value);
            } catch (...) {
                modErrorHandler::ReportCurrentError(ThisComponent(),
                                                    support::Point(messages::kPlanUpdateCode, "-F78"),
                                                    messages::kResourceTimephasedWorkError, failureDetail(),
                                                    modErrorHandler::ReportOptions{false});
            }
        }
    } catch (...) {
        ReportFailure("-F78", messages::kResourceTimephasedWorkError, failureDetail());
    }
}

}  // namespace ProjectScheduler
