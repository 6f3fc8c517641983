// The sample firm's period end: the texts of its calendar's periods, a
// period-control row for every period (those before its history closed,
// those since waiting for their steps), week control rows for every week of
// the calendar, and an invoice run locked while it generates.
#include "FinanceSections.h"
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleInvoiceRuns.h"
#include "orlan/value/Value.h"
#include "SampleCompany.h"

namespace orlan::sample {
namespace {


struct CalendarPeriod {
    Variant year;
    Variant period;
    Date start;
    Date end;
};

std::vector<CalendarPeriod> CalendarPeriods(data::Connection& connection) {
    std::vector<CalendarPeriod> periods;
    data::Recordset rows;
    rows.Open("SELECT FinancialYear, FinancialPeriod, StartDate, EndDate FROM FinancialCalendar WHERE CalendarType = ? "
              "ORDER BY FinancialYear, FinancialPeriod",
              {Variant(kSampleCalendarType)}, connection.shared_from_this());
    for (; !rows.IsEOF(); rows.MoveNext())
        periods.push_back({rows["FinancialYear"].Value(), rows["FinancialPeriod"].Value(),
                           CDate(rows["StartDate"].Value()), CDate(rows["EndDate"].Value())});
    return periods;
}

void AddPeriodTexts(data::Connection& connection, const std::vector<CalendarPeriod>& periods) {
    for (const CalendarPeriod& period : periods)
        connection.Execute("UPDATE FinancialCalendar SET CalendarText = ?, ShortCalendarText = ? "
                           "WHERE CalendarType = ? AND FinancialYear = ? AND FinancialPeriod = ?",
                           {FormatDate(period.start, "mmmm yyyy"), FormatDate(period.start, "mmm yy"),
                            kSampleCalendarType, period.year, period.period});
}

// Periods that ended before the history closed, every step posted; the
// others open, those that have ended waiting for their postings with their
// entry closed, the rest open for everything.
void AddPeriodControl(data::Connection& connection, const std::vector<CalendarPeriod>& periods, Date historyStart) {
    const Date today = Today();
    for (const CalendarPeriod& period : periods) {
        const bool closed = period.end < historyStart;
        const bool ended = period.end < today;
        const Variant stamp = closed ? Variant(Date(period.end.Serial() + 1)) : Variant::Null();
        const Variant time = closed ? Variant(TimeSerial(17, 30, 0)) : Variant::Null();
        const Variant user = closed ? Variant(kSampleInvoicingUserID) : Variant::Null();
        InsertRow(connection, "FinancialPeriodProcessing",
                  {{"CompanyID", kCompany},
                   {"CalendarType", kSampleCalendarType},
                   {"FinancialYear", period.year},
                   {"FinancialPeriod", period.period},
                   {"TimesheetOpen", !ended},
                   {"TimesheetPostedDate", stamp},
                   {"TimesheetPostedTime", time},
                   {"TimesheetSystemUserID", user},
                   {"InvoicingOpen", !ended},
                   {"InvoicingPostedDate", stamp},
                   {"InvoicingPostedTime", time},
                   {"InvoicingSystemUserID", user},
                   {"CreditorInvoicingOpen", !ended},
                   {"CreditorInvoicingPostedDate", stamp},
                   {"CreditorInvoicingPostedTime", time},
                   {"CreditorInvoicingSystemUserID", user},
                   {"AdjustmentsOpen", !closed},
                   {"PeriodClosedDate", stamp},
                   {"PeriodClosedTime", time},
                   {"PeriodClosedSystemUserID", user}});
    }
}

// The weeks of the calendar that the timesheet entry left out (before the
// history, after this week), closed as a week without a row is; and the
// approvals of every week, open while the week is open for entry.
void AddPeriodWeekControl(data::Connection& connection) {
    data::Recordset weeks;
    weeks.Open("SELECT \"Week End Date\" FROM WEEKS WHERE \"Week End Date\" NOT IN "
               "(SELECT WeekEndDate FROM WeekEndCompanyControl WHERE CompanyID = " + std::to_string(kCompany) + ")",
               connection.shared_from_this());
    std::vector<Date> missing;
    for (; !weeks.IsEOF(); weeks.MoveNext()) missing.push_back(CDate(weeks["Week End Date"].Value()));
    for (const Date week : missing)
        InsertRow(connection, "WeekEndCompanyControl", {"CompanyID", "WeekEndDate", "TimesheetOpen"},
                  {kCompany, week, false});
    connection.Execute("UPDATE WeekEndCompanyControl SET ApprovalsOpen = TimesheetOpen WHERE ApprovalsOpen IS NULL");
}

void AddGeneratingRun(data::Connection& connection, Date generateDate) {
    data::Recordset last;
    last.Open("SELECT MAX(inrcInvoiceRunID) AS LastRun FROM InvoiceRunControl WHERE CompanyID = " +
                  std::to_string(kCompany),
              connection.shared_from_this());
    const std::int32_t run = (last["LastRun"].Value().IsNull() ? 0 : CLng(last["LastRun"].Value())) + 1;
    InsertRow(connection, "InvoiceRunControl",
              {"CompanyID", "inrcInvoiceRunID", "inrcStatus", "inrcType", "inrcTitle", "inrcGenerateInvoiceDate",
               "RecordLockedFlag"},
              {kCompany, run, "20", "TM Service Invoice", "Generating", generateDate, true});
}

}  // namespace

void AddPeriodEnd(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    const Date historyStart = SampleHistoryStart(builder.size);
    const std::vector<CalendarPeriod> periods = CalendarPeriods(connection);
    AddPeriodTexts(connection, periods);
    AddPeriodControl(connection, periods, historyStart);
    AddPeriodWeekControl(connection);
    AddGeneratingRun(connection, historyStart);
    builder.Report("period end", 1, 1);
}

}  // namespace orlan::sample
