#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/messages.h"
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

// "column = literal", or "column IS NULL" for a Null value: a Null key
// matches a stored Null.
std::string ForecastKeyTerm(const std::string& column, const orlan::Variant& value, const std::string& literal) {
    return value.IsNull() ? column + " IS NULL" : column + " = " + literal;
}

std::string ForecastTextTerm(const std::string& column, const orlan::Variant& value) {
    return ForecastKeyTerm(column, value,
                           value.IsNull() ? "" : support::TextLiteral(ThisComponent(), orlan::CStr(value)));
}

std::string ForecastDateTerm(const std::string& column, const orlan::Variant& value) {
    return ForecastKeyTerm(column, value,
                           value.IsNull() ? "" : modStringHandler::FormatSQLValue(ThisComponent(), value, modStringHandler::kDateAndTime));
}

}  // namespace

clsHRMFR006::clsHRMFR006() : PivotClass(*FindPivot("HRMFR006")) {}

std::string clsHRMFR006::BuildInsert(orlan::data::Recordset& criteria) {
    Component& component = ThisComponent();
    const std::string& view = Definition().view;
    mCriteria = ReadEmployeeHoursCriteria(criteria, CallingObjectID());
    const bool postedOnly = modStringHandler::NzString(criteria["PostedOrAllHours"].Value()) == "Posted";
    std::string insert =
        EmployeeHoursInsertHead(Definition(), "ActualWork",
                                view + ".SumOfACTUALHours * " + UnitFactorSql(mCriteria.unitFactor), "ForecastWork") +
        AvailabilityJoins(view) + PlanTaskJoin(view) + " WHERE " + AvailabilityConditions(view, mCriteria) + " AND " +
        view + ".tiasProcessType = " + support::TextLiteral(component, "CHG");
    if (postedOnly) insert += " AND " + view + ".tiasProcessIsPosted = " + support::BooleanLiteral(component, true);
    return insert + ";";
}

bool clsHRMFR006::pGenerateHRMFR006_Actual() {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    try {
        mbooActualRead = false;
        Statement().clear();
        criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
        if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kActualForecastNoRow, messages::kNoCriteriaRow);
        const std::string insert = BuildInsert(*criteria);
        criteria.Close();
        mbooActualRead = true;

        DisplayProgress(messages::kPreparingPivot);
        if (ProgressBar()) {
            DisplayProgress(messages::kGeneratingPivot);
            ProgressBar()->pInitialiseProgressBar(nullptr, 2);
            ProgressBar()->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();
        Statement() = insert;
        modDataAccessHandler::ExecuteSQL(component, Statement());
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
        Statement() = "SELECT DISTINCT " + view + ".*, MSP_TASKS_Lite.TASK_NAME FROM " + view + AvailabilityJoins(view) +
                      PlanTaskJoin(view) + " WHERE " + AvailabilityConditions(view, mCriteria) + ";";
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
        // Each merge looks its key up among the rows the actual step has just
        // written: a planner that still takes the table for empty would read
        // all of them for every forecast row.
        Statement() = "ANALYZE wkGenericPivotMapping";
        modDataAccessHandler::ExecuteSQL(component, Statement());
        support::ScopedRecordset added(component);
        // The merged rows wait on the disk once, not once each.
        const support::CommittedStep step(*component.connection);
        for (; !forecast->IsEOF(); forecast->MoveNext()) {
            orlan::ui::DoEvents();
            MergeForecastRow(*forecast, added.Ptr());
            if (ProgressBar()) ProgressBar()->pIncrementProgressBar();
            orlan::ui::DoEvents();
        }
        return true;
    } catch (...) {
        mbooForecastFailed = true;
        ReportFailure("-002", messages::kGenerateTextStart, messages::kForecastTextEnd);
        return false;
    }
}

std::string clsHRMFR006::ForecastKeyCondition(orlan::data::Recordset& forecast) {
    Component& component = ThisComponent();
    const orlan::Variant workId = forecast["Work Id"].Value();
    const orlan::Variant task = forecast["Task ID"].Value();
    std::string condition = "wkgpSystemUserID = " + support::TextLiteral(component, component.vstrSystemUserID) +
                            " AND wkgpSystemPID = " + std::to_string(component.vlngPID) +
                            " AND wkgpObjectID = " + support::TextLiteral(component, Definition().pivotId) + " AND " +
                            ForecastTextTerm("wkgpTextField8", forecast["Project Code"].Value()) + " AND " +
                            ForecastTextTerm("wkgpTextField10", forecast["Employee"].Value()) + " AND " +
                            ForecastTextTerm("wkgpTextField11", forecast["Service"].Value()) + " AND " +
                            ForecastDateTerm("wkgpDateField1", forecast["Week End Date"].Value()) + " AND " +
                            ForecastDateTerm("wkgpDateField2", forecast["Service Date"].Value()) + " AND wkgpCheckBoxField1 = " +
                            support::BooleanLiteral(component, modStringHandler::VariantToBoolean(forecast["Billable"].Value()));
    if (workId.IsNull())
        condition += " AND wkgpTextField12 IS NULL AND wkgpTextField13 IS NULL";
    else
        condition += " AND " + ForecastTextTerm("wkgpTextField12", forecast["Work Type"].Value()) + " AND " +
                     ForecastTextTerm("wkgpTextField13", workId);
    condition += task.IsNull() ? " AND wkgpNumericField1 IS NULL"
                               : " AND wkgpNumericField1 = " + std::to_string(orlan::CLng(task));
    return condition;
}

void clsHRMFR006::MergeForecastRow(orlan::data::Recordset& forecast, orlan::data::RecordsetPtr& added) {
    Component& component = ThisComponent();
    const orlan::Variant hours = forecast["SumOfFORECASTHours"].Value();
    const orlan::Variant units = hours.IsNull() ? orlan::Variant::Null() : orlan::Variant(orlan::CDbl(hours) * mCriteria.unitFactor);

    support::ScopedRecordset work(component);
    Statement() = "SELECT wkGenericPivotMapping.* FROM wkGenericPivotMapping WHERE " + ForecastKeyCondition(forecast) + ";";
    work.OpenDynamic(Statement());
    if (!work.Empty()) {
        // No hours add nothing: they never wipe the hours already added.
        if (!units.IsNull()) {
            orlan::data::Field& forecastWork = (*work)["wkgpDoubleField2"];
            forecastWork = orlan::Variant(modStringHandler::NzDouble(forecastWork.Value()) + orlan::CDbl(units));
            work->Update();
        }
        return;
    }
    work.Close();
    // One empty updatable view of the work table takes every added row.
    if (!added || added->State() != orlan::data::adStateOpen) {
        Statement() = "SELECT wkGenericPivotMapping.* FROM wkGenericPivotMapping WHERE 1 = 0;";
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, Statement(), added);
    }
    orlan::data::Recordset& row = *added;
    row.AddNew();
    row["wkgpSystemUserID"] = orlan::Variant(component.vstrSystemUserID);
    row["wkgpSystemPID"] = orlan::Variant(static_cast<std::int32_t>(component.vlngPID));
    row["wkgpObjectID"] = orlan::Variant(Definition().pivotId);
    for (const PivotColumn& column : Definition().columns) {
        if (column.sourceColumn == "ActualWork")
            row[column.workColumn] = orlan::Variant(0.0);
        else if (column.sourceColumn == "ForecastWork")
            row[column.workColumn] = units;
        else
            row[column.workColumn] = forecast[column.sourceColumn].Value();
    }
    row.Update();
}

bool clsHRMFR006::Generate() {
    if (!ClearRows()) return false;
    if (!pGenerateHRMFR006_Actual()) return false;
    pGenerateHRMFR006_Forecast();
    return !mbooForecastFailed;
}

}  // namespace CrossTabBuilder
