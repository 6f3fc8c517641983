#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {
constexpr long kAvailablePivotNoRow = 3021;
}  // namespace

EmployeeAvailablePivot::EmployeeAvailablePivot(const PivotDefinition& pivot, bool forecastRows)
    : PivotClass(pivot), mbooForecastRows(forecastRows) {}

EmployeeAvailablePivot::~EmployeeAvailablePivot() { mobjAvailability.reset(); }

void EmployeeAvailablePivot::Initialize(const CallerContext& context) {
    PivotClass::Initialize(context);
    Component& component = ThisComponent();
    // The availability look-ups read through this component's connection.
    CallerContext handedOn = context;
    handedOn.vstrDatabaseConnection = component.storedConnectionText;
    handedOn.vadoDBConnection = component.connection;
    auto availability = std::make_unique<CapacityPlanner::clsAvailability>();
    availability->pInitializeAvailability(handedOn);
    mobjAvailability = std::move(availability);
}

orlan::data::Statement EmployeeAvailablePivot::AvailableLogonCondition(bool ownRowsOnly) const {
    Component& component = ThisComponent();
    orlan::data::Statement condition{"wkeaSystemUserID = ? AND wkeaSystemPID = ?",
                                     {orlan::Variant(component.vstrSystemUserID), orlan::Variant(component.vlngPID)}};
    if (ownRowsOnly)
        condition.sql += mbooForecastRows ? " AND wkeaProjectCode IS NOT NULL" : " AND wkeaProjectCode IS NULL";
    return condition;
}

orlan::data::Statement EmployeeAvailablePivot::BuildInsert(orlan::data::Recordset&) {
    orlan::Raise(kAvailablePivotNoRow, "The pivot writes its rows one by one.");
}

EmployeeHoursCriteria EmployeeAvailablePivot::ReadCriteria() {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
    if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kAvailablePivotNoRow, messages::kNoCriteriaRow);
    return ReadEmployeeHoursCriteria(*criteria, CallingObjectID());
}

void EmployeeAvailablePivot::StartRowsProgress(orlan::data::Recordset& rows, const char* caption) {
    if (!ProgressBar()) return;
    DisplayProgress(caption);
    rows.MoveLast();
    ProgressBar()->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(rows.RecordCount() + 1));
    rows.MoveFirst();
    ProgressBar()->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

support::RowInserts EmployeeAvailablePivot::WorkRows(const std::vector<std::string>& columns) {
    std::vector<std::string> all = {"wkeaSystemUserID", "wkeaSystemPID"};
    all.insert(all.end(), columns.begin(), columns.end());
    support::RowInserts rows(*ThisComponent().connection, "wkEmployeeAvailablePivot", std::move(all));
    rows.KeepStatementIn(Statement());
    return rows;
}

bool EmployeeAvailablePivot::ClearOwnRows() {
    Statement() = {"DELETE FROM wkEmployeeAvailablePivot WHERE ", {}};
    AppendStatement(Statement(), AvailableLogonCondition(true));
    return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), Statement().sql, Statement().parameters);
}

bool EmployeeAvailablePivot::CheckRecordsGenerated() {
    Component& component = ThisComponent();
    support::ScopedRecordset count(component);
    try {
        Statement() = {"SELECT COUNT(wkeaDay) AS NumberOfRecords FROM wkEmployeeAvailablePivot WHERE ", {}};
        AppendStatement(Statement(), AvailableLogonCondition(false));
        count.OpenReadOnly(Statement());
        if (count.Empty()) return false;
        return orlan::CDbl(count->Fields("NumberOfRecords").Value()) != 0;
    } catch (...) {
        ReportFailure("-002", messages::kCheckTextStart, messages::kCheckTextEnd);
        return false;
    }
}

bool EmployeeAvailablePivot::DeleteWorkfile() {
    try {
        ClearOwnRows();
    } catch (...) {
        ReportFailure("-003", messages::kDeleteTextStart, messages::kDeleteTextEnd);
    }
    return false;
}

PivotRowsSource EmployeeAvailablePivot::RowsSource() const {
    return {"wkEmployeeAvailablePivot", "wkeaUniqueID", AvailableLogonCondition(true)};
}

}  // namespace CrossTabBuilder
