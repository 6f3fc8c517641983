#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/messages.h"
#include "ForecastMergeRows.h"
#include "PivotRowOrder.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kActualForecastNoRow = 3021;
constexpr const char* kActualForecastView = "vwORLANHRMFR006_Forecast";

}  // namespace

clsHRMFR006::clsHRMFR006() : PivotClass(*FindPivot("HRMFR006")) {}

orlan::data::Statement clsHRMFR006::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    mCriteria = ReadEmployeeHoursCriteria(criteria, CallingObjectID());
    const bool postedOnly = modStringHandler::NzString(criteria["PostedOrAllHours"].Value()) == "Posted";
    orlan::data::Statement conditions{AvailabilityJoins(view) + PlanTaskJoin(view) + " WHERE ", {}};
    AppendStatement(conditions, AvailabilityConditions(view, mCriteria));
    support::AppendBound(conditions, " AND " + view + ".tiasProcessType = ", orlan::Variant(messages::kChargeProcessType));
    if (postedOnly) support::AppendBound(conditions, " AND " + view + ".tiasProcessIsPosted = ", orlan::Variant(true));
    EmployeeHoursStatements statements =
        EmployeeHoursInsert(Definition(), "ActualWork", view + ".SumOfACTUALHours * " + UnitFactorSql(mCriteria.unitFactor),
                            "ForecastWork", conditions);
    KeepRowCount(std::move(statements.rowCount), LinesOfDaysCount("DAYSHEETDETAIL", mCriteria.from, mCriteria.to));
    return std::move(statements.insert);
}

bool clsHRMFR006::pGenerateHRMFR006_Actual() {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    try {
        mbooActualRead = false;
        Statement() = {};
        criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
        if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kActualForecastNoRow, messages::kNoCriteriaRow);
        KeepRowCount({});
        orlan::data::Statement insert = BuildInsert(*criteria);
        criteria.Close();
        // Nothing is written for rows that would be too many.
        RequireRoomForInsert();
        mbooActualRead = true;

        DisplayProgress(messages::kPreparingPivot);
        if (ProgressBar()) {
            DisplayProgress(messages::kGeneratingPivot);
            ProgressBar()->pInitialiseProgressBar(nullptr, 2);
            ProgressBar()->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();
        Statement() = std::move(insert);
        modDataAccessHandler::ExecuteSQL(component, Statement().sql, Statement().parameters);
        if (ProgressBar()) ProgressBar()->pIncrementProgressBar();
        orlan::ui::DoEvents();
        return true;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
}

bool clsHRMFR006::pGenerateHRMFR006_Forecast() {
    Component& component = ThisComponent();
    mbooForecastFailed = false;
    // Closed when the call ends, so that the step can run again.
    support::ScopedRecordset forecast(component);
    try {
        if (!mbooActualRead) orlan::Raise(kActualForecastNoRow, messages::kNoActualStep);
        const std::string view = kActualForecastView;
        Statement() = {"SELECT DISTINCT " + view + ".*, MSP_TASKS_Lite.TASK_NAME FROM " + view + AvailabilityJoins(view) +
                           PlanTaskJoin(view) + " WHERE ",
                       {}};
        AppendStatement(Statement(), AvailabilityConditions(view, mCriteria));
        // The task's name goes with its id; the hours are the merge's.
        Statement().sql += OrderByViewColumns(Definition(), view, {"ActualWork", "ForecastWork", "TASK_NAME"},
                                              {view + ".SumOfFORECASTHours"}) +
                           ";";
        forecast.OpenReadOnly(Statement());
        if (forecast.Empty()) return false;

        DisplayProgress(messages::kPreparingPivot);
        if (ProgressBar()) {
            DisplayProgress(messages::kGeneratingPivot);
            forecast->MoveLast();
            ProgressBar()->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(forecast->RecordCount()));
            ProgressBar()->pIncrementProgressBar();
            orlan::ui::DoEvents();
        }
        forecast->MoveFirst();
        // The logon's rows are read once and each forecast row's key is
        // looked up among them in memory: one statement a row would wait on
        // the database for every row.
        ForecastMergeRows rows(Definition());
        rows.Load(LogonCondition());
        // The merged rows wait on the disk once, not once each.
        support::CommittedStep step(*component.connection);
        try {
            for (; !forecast->IsEOF(); forecast->MoveNext()) {
                orlan::ui::DoEvents();
                const orlan::Variant hours = (*forecast)["SumOfFORECASTHours"].Value();
                rows.Merge(*forecast, hours.IsNull() ? orlan::Variant::Null()
                                                     : orlan::Variant(orlan::CDbl(hours) * mCriteria.unitFactor));
                if (ProgressBar()) ProgressBar()->pIncrementProgressBar();
                orlan::ui::DoEvents();
            }
        } catch (...) {
            // The rows merged before the failure are kept, as they would be row by row.
            rows.Write();
            step.CommitKeptBeforeFailure([this] {
                ReportFailure("-005", messages::kGenerateTextStart, messages::kForecastTextEnd);
            });
            throw;
        }
        // The rows the merge adds are refused before they are written when they would be too many.
        RequireRoomFor(static_cast<long>(rows.Count()));
        rows.Write();
        step.Commit();
        return true;
    } catch (...) {
        mbooForecastFailed = true;
        ReportFailure("-004", messages::kGenerateTextStart, messages::kForecastTextEnd);
        return false;
    }
}

bool clsHRMFR006::Generate() {
    if (!ClearRows()) return false;
    if (!pGenerateHRMFR006_Actual()) return false;
    pGenerateHRMFR006_Forecast();
    return !mbooForecastFailed;
}

}  // namespace CrossTabBuilder
