#include <map>

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "PivotRowOrder.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kForecastHoursClearing = 3021;

// The work columns the definition's columns fill, in its order.
std::vector<std::string> WorkColumnsOf(const PivotDefinition& pivot) {
    std::vector<std::string> columns;
    for (const PivotColumn& column : pivot.columns) columns.push_back(column.workColumn);
    return columns;
}

void AddForecastHoursRow(const PivotDefinition& pivot, orlan::data::Recordset& forecast, support::RowInserts& rows,
                         double unitFactor, const CapacityPlanner::EmployeeCalendarPeriods& calendars) {
    Component& component = ThisComponent();
    std::vector<orlan::Variant> row = {orlan::Variant(component.vstrSystemUserID),
                                       orlan::Variant(static_cast<std::int32_t>(component.vlngPID))};
    for (const PivotColumn& column : pivot.columns) {
        const std::string& work = column.workColumn;
        // A forecast row keeps a project code even without a project: a Null
        // one would make it an available-hours row.
        if (work == "wkeaProjectCode" || work == "wkeaEmployeeNumber" || work == "wkeaServiceId") {
            row.emplace_back(KeyOrBlank(forecast[column.sourceColumn].Value()));
        } else if (work == "wkeaCalendarID") {
            row.emplace_back(calendars.CalendarIDOn(orlan::CDate(forecast["Service Date"].Value())));
        } else if (work == "wkeaCalendarName") {
            row.push_back(orlan::Variant::Null());
        } else if (work == "wkeaHoursAvailable") {
            row.emplace_back(0.0);
        } else if (work == "wkeaHoursForecast") {
            const orlan::Variant hours = forecast["Hours"].Value();
            row.push_back(hours.IsNull() ? hours : orlan::Variant(orlan::CDbl(hours) * unitFactor));
        } else {
            row.push_back(forecast[column.sourceColumn].Value());
        }
    }
    rows.Add(std::move(row));
}

}  // namespace

clsHRMFR008::clsHRMFR008() : EmployeeAvailablePivot(*FindPivot("HRMFR008"), true) {}

bool clsHRMFR008::Generate() {
    Component& component = ThisComponent();
    support::ScopedRecordset selection(component);
    try {
        Statement() = {};
        const EmployeeHoursCriteria criteria = ReadCriteria();
        DisplayProgress(messages::kPreparingPivot);
        if (!ClearOwnRows()) orlan::Raise(kForecastHoursClearing, messages::kClearingFailed);

        const std::string& view = Definition().view;
        Statement() = {"SELECT DISTINCT " + view + ".* FROM " + view + AvailabilityJoins(view) + " WHERE ", {}};
        AppendStatement(Statement(), AvailabilityConditions(view, criteria));
        Statement().sql += OrderByViewColumns(Definition(), view, {"CalendarID", "CalendarName", "HoursAvailable"}) + ";";
        selection.OpenReadOnly(Statement());
        if (selection.Empty()) return NothingToShow();
        // Each selected row is a row of the pivot: too many are refused before one is written.
        RequireRoomFor(selection->RecordCount());
        StartRowsProgress(*selection, messages::kGeneratingForecastHours);
        support::RowInserts work = WorkRows(WorkColumnsOf(Definition()));

        const long failuresBefore = Availability().FailuresReported();
        {
            // The rows wait on the disk once, not once each.
            support::CommittedStep step(*component.connection);
            // Each employee's periods are read once, by the number as the view gives it, blank or not.
            std::map<std::string, CapacityPlanner::EmployeeCalendarPeriods> calendars;
            for (; !selection->IsEOF();) {
                orlan::ui::DoEvents();
                const std::string employee = modStringHandler::NzString((*selection)["Employee Number"].Value());
                auto known = calendars.find(employee);
                if (known == calendars.end())
                    known = calendars.emplace(employee, Availability().EmployeeCalendarPeriodsOf(employee)).first;
                AddForecastHoursRow(Definition(), *selection, work, criteria.unitFactor, known->second);
                selection->MoveNext();
                if (ProgressBar()) ProgressBar()->pIncrementProgressBar();
            }
            work.Write();
            step.Commit();
        }
        orlan::ui::DoEvents();
        // A calendar look-up that failed (it reported itself) wrote calendar 0.
        return Availability().FailuresReported() == failuresBefore;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
}

}  // namespace CrossTabBuilder
