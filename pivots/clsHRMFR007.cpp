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

constexpr long kAvailableHoursClearing = 3021;
constexpr const char* kAvailableHoursView = "vwORLANHRMFR007";

}  // namespace

clsHRMFR007::clsHRMFR007() : EmployeeAvailablePivot(*FindPivot("HRMFR007"), false) {}

bool clsHRMFR007::Generate() {
    Component& component = ThisComponent();
    support::ScopedRecordset employees(component);
    try {
        Statement() = {};
        const EmployeeHoursCriteria criteria = ReadCriteria();
        DisplayProgress(messages::kPreparingPivot);
        if (!ClearOwnRows()) orlan::Raise(kAvailableHoursClearing, messages::kClearingFailed);

        const std::string view = kAvailableHoursView;
        Statement() = {"SELECT DISTINCT " + view + ".*, Company.CompanyName, vwORLAN_EmployeeAvailability_All.CompanyID FROM " +
                           view + AvailabilityJoins(view) + " WHERE ",
                       {}};
        AppendStatement(Statement(), EmploymentConditions(criteria));
        // The days and the calendar are each employee's own.
        Statement().sql += OrderByViewColumns(Definition(), view,
                                              {"Management Year", "Management Period", "Week End Date", "Days",
                                               "CompanyID", "CompanyName", "CalendarID", "Hours Available"},
                                              {"vwORLAN_EmployeeAvailability_All.CompanyID", "Company.CompanyName"});
        employees.OpenReadOnly(Statement());
        if (employees.Empty()) return NothingToShow();
        StartRowsProgress(*employees, messages::kGeneratingAvailableHours);
        support::RowInserts work = WorkRows({"wkeaManagementYear", "wkeaManagementPeriod", "wkeaWeekEndDate",
                                             "wkeaDay", "wkeaEmployeeNumber", "wkeaEmployeeName", "wkeaSupervisorName",
                                             "wkeaEmploymentBasisDescription", "wkeaEmployeeProfitCentreDescription",
                                             "wkeaEmployeeLineOfBusinessDescription", "wkeaEmployeeCompanyID",
                                             "wkeaEmployeeCompanyName", "wkeaCalendarID", "wkeaCalendarName",
                                             "wkeaHoursAvailable", "wkeaHoursForecast"});

        const long failuresBefore = Availability().FailuresReported();
        {
            // The rows wait on the disk once, not once each.
            support::CommittedStep step(*component.connection);
            long rows = 0;
            for (; !employees->IsEOF(); employees->MoveNext()) {
                WriteEmployeeDays(*employees, criteria, work, rows);
                if (ProgressBar()) ProgressBar()->pIncrementProgressBar();
            }
            step.Commit();
        }
        orlan::ui::DoEvents();
        // A look-up that failed (it reported itself) would have dropped or
        // mislabelled a day.
        return Availability().FailuresReported() == failuresBefore;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
}

long clsHRMFR007::WriteEmployeeDays(orlan::data::Recordset& employee, const EmployeeHoursCriteria& criteria,
                                    support::RowInserts& work, long& rows) {
    Component& component = ThisComponent();
    const std::string number = modStringHandler::NzString(employee["Employee Number"].Value());
    const std::int32_t company = modStringHandler::NzLong(employee["CompanyID"].Value());
    support::ScopedRecordset days(component);
    Statement() = {"SELECT WEEKS.\"Week End Date\" AS WeekEndDate, WEEKENDDAYS.Days AS Days, WEEKS.Year AS ManagementYear, "
                  "WEEKS.Period AS ManagementPeriod FROM WeekEndTimeControl"
                  " INNER JOIN WEEKS ON WeekEndTimeControl.wetcWeekEndDate = WEEKS.\"Week End Date\""
                  " INNER JOIN WEEKENDDAYS ON WEEKENDDAYS.\"Week End Date\" = WEEKS.\"Week End Date\""
                  " INNER JOIN Company ON WeekEndTimeControl.wetcCompanyID = Company.CompanyID"
                  " WHERE WeekEndTimeControl.wetcEmployeeNumber = ? AND WeekEndTimeControl.wetcCompanyID = ?"
                  " AND WEEKENDDAYS.Days >= ? AND WEEKENDDAYS.Days <= ?",
                  {orlan::Variant(number), orlan::Variant(company), orlan::Variant(criteria.from.DatePart()),
                   orlan::Variant(criteria.to.DatePart())}};
    AddCondition(Statement(), criteria.companyCondition);
    Statement().sql += OrderByExpressions({"WEEKENDDAYS.Days"});
    days.OpenReadOnly(Statement());
    if (days.Empty()) return 0;
    orlan::ui::DoEvents();
    // The employee's hours of every day of the range in two reads, as the
    // day look-up gives them one by one.
    const std::map<double, double> hoursOfDays = Availability().EmployeeAvailableHoursOfDays(number, criteria.from, criteria.to);
    // And the base calendar of each day from the employee's periods, read once.
    const CapacityPlanner::EmployeeCalendarPeriods periods = Availability().EmployeeCalendarPeriodsOf(number);
    long read = 0;
    for (; !days->IsEOF(); days->MoveNext(), ++read) {
        const orlan::Date day = orlan::CDate(days->Fields("Days").Value());
        const auto found = hoursOfDays.find(day.Serial());
        const double hours = (found == hoursOfDays.end() ? 0.0 : found->second) * criteria.unitFactor;
        if (hours == 0) continue;
        ++rows;
        work.Add({orlan::Variant(component.vstrSystemUserID), orlan::Variant(static_cast<std::int32_t>(component.vlngPID)),
                  days->Fields("ManagementYear").Value(), days->Fields("ManagementPeriod").Value(),
                  days->Fields("WeekEndDate").Value(), orlan::Variant(day), employee["Employee Number"].Value(),
                  employee["Employee Name"].Value(), employee["Supervisor"].Value(), employee["Employment Basis"].Value(),
                  employee["Employee Profit Centre"].Value(), employee["Employee Line Of Business"].Value(),
                  employee["CompanyID"].Value(), employee["CompanyName"].Value(),
                  orlan::Variant(periods.CalendarIDOn(day)), orlan::Variant::Null(), orlan::Variant(hours),
                  orlan::Variant(0.0)});
    }
    // The employee's rows are stored before the next employee's are read,
    // and refused before they are when the pivot's would be too many.
    RequireRoomFor(rows, false);
    work.Write();
    return read;
}

}  // namespace CrossTabBuilder
