#include <map>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kForecastHoursClearing = 3021;

void WriteForecastHoursRow(const PivotDefinition& pivot, orlan::data::Recordset& forecast, orlan::data::Recordset& row,
                           double unitFactor, const CapacityPlanner::EmployeeCalendarPeriods& calendars) {
    Component& component = ThisComponent();
    row.AddNew();
    row["wkeaSystemUserID"] = orlan::Variant(component.vstrSystemUserID);
    row["wkeaSystemPID"] = orlan::Variant(static_cast<std::int32_t>(component.vlngPID));
    for (const PivotColumn& column : pivot.columns) {
        const std::string& work = column.workColumn;
        // A forecast row keeps a project code even without a project: a Null
        // one would make it an available-hours row.
        if (work == "wkeaProjectCode" || work == "wkeaEmployeeNumber" || work == "wkeaServiceId") {
            row[work] = orlan::Variant(KeyOrBlank(forecast[column.sourceColumn].Value()));
        } else if (work == "wkeaCalendarID") {
            row[work] = orlan::Variant(calendars.CalendarIDOn(orlan::CDate(forecast["Service Date"].Value())));
        } else if (work == "wkeaCalendarName") {
            row[work] = orlan::Variant::Null();
        } else if (work == "wkeaHoursAvailable") {
            row[work] = orlan::Variant(0.0);
        } else if (work == "wkeaHoursForecast") {
            const orlan::Variant hours = forecast["Hours"].Value();
            row[work] = hours.IsNull() ? hours : orlan::Variant(orlan::CDbl(hours) * unitFactor);
        } else {
            row[work] = forecast[column.sourceColumn].Value();
        }
    }
    row.Update();
}

}  // namespace

clsHRMFR008::clsHRMFR008() : EmployeeAvailablePivot(*FindPivot("HRMFR008"), true) {}

bool clsHRMFR008::Generate() {
    Component& component = ThisComponent();
    support::ScopedRecordset selection(component);
    support::ScopedRecordset work(component);
    try {
        Statement().clear();
        const EmployeeHoursCriteria criteria = ReadCriteria();
        DisplayProgress(messages::kPreparingPivot);
        if (!ClearOwnRows()) orlan::Raise(kForecastHoursClearing, messages::kClearingFailed);

        const std::string& view = Definition().view;
        Statement() = "SELECT DISTINCT " + view + ".* FROM " + view + AvailabilityJoins(view) + " WHERE " +
                      AvailabilityConditions(view, criteria) + ";";
        selection.OpenReadOnly(Statement());
        if (selection.Empty()) return false;
        StartRowsProgress(*selection, messages::kGeneratingForecastHours);
        OpenWorkRowsForAdding(work.Ptr());

        const long failuresBefore = Availability().FailuresReported();
        {
            // The rows wait on the disk once, not once each.
            const support::CommittedStep step(*component.connection);
            // Each employee's periods are read once, by the number as the view gives it, blank or not.
            std::map<std::string, CapacityPlanner::EmployeeCalendarPeriods> calendars;
            for (; !selection->IsEOF();) {
                orlan::ui::DoEvents();
                const std::string employee = modStringHandler::NzString((*selection)["Employee Number"].Value());
                auto known = calendars.find(employee);
                if (known == calendars.end())
                    known = calendars.emplace(employee, Availability().EmployeeCalendarPeriodsOf(employee)).first;
                WriteForecastHoursRow(Definition(), *selection, *work, criteria.unitFactor, known->second);
                selection->MoveNext();
                if (ProgressBar()) ProgressBar()->pIncrementProgressBar();
            }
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
