// The sample firm's timesheet entry: the steps in which time is entered, the
// work types a line can book to, every project open to actual time in
// quarter hours, and the company's weeks (the last two open for time).
#include "FinanceSections.h"
#include "SalesSections.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Value.h"
#include "SampleCompany.h"

namespace orlan::sample {
namespace {

constexpr int kQuarterHours = 1;

void AddIncrementsAndWorkTypes(data::Connection& connection) {
    const std::tuple<int, const char*, const char*> increments[] = {
        {kQuarterHours, "0.25", "Quarter hours"}, {2, "0.5", "Half hours"}, {3, "1", "Whole hours"}};
    for (const auto& [id, increment, description] : increments)
        InsertRow(connection, "TimeEntryIncrements",
                  {"tincTimeEntryIncrementsID", "tincTimeEntryIncrement", "tincDescription"},
                  {id, increment, description});
    const std::pair<const char*, const char*> workTypes[] = {{"1", "Change request"}, {"3", "Service request"}};
    for (const auto& [type, description] : workTypes)
        InsertRow(connection, "WORKTYPES", {"\"Work Type\"", "\"Work Type Description\""}, {type, description});
}

void AddCompanyWeeks(const SampleBuilder& builder) {
    const Date thisWeek = SundayOnOrAfter(Today());
    const Date first = SundayOnOrAfter(SampleHistoryStart(builder.size));
    for (Date week = first; week <= thisWeek; week = Date(week.Serial() + 7))
        InsertRow(
            builder.connection, "WeekEndCompanyControl", {"CompanyID", "WeekEndDate", "TimesheetOpen"},
            {static_cast<std::int32_t>(kSampleCompanyID), week, week.Serial() > thisWeek.Serial() - 7.0 * kOpenTimesheetWeeks});
}

}  // namespace

std::vector<SampleWeekLine> SampleWeekLines(data::Connection& connection) {
    std::vector<SampleWeekLine> lines;
    data::Recordset quote;
    quote.Open(
        "SELECT QuoteHeader.QuoteNumber, QuoteHeader.ProjectCode FROM QuoteHeader INNER JOIN QuoteItemTM "
        "ON QuoteItemTM.QuoteNumber = QuoteHeader.QuoteNumber WHERE QuoteHeader.TMServiceBasedOnLineItems <> 0 "
        "AND QuoteItemTM.ServiceID = 'CONSULT' ORDER BY QuoteHeader.QuoteNumber",
        connection.shared_from_this());
    std::string quoteProject;
    if (!quote.IsEOF()) {
        quoteProject = CStr(quote["ProjectCode"]);
        lines.push_back({quoteProject, "CONSULT", CStr(quote["QuoteNumber"]), 6});
    }
    data::Recordset other;
    other.Open("SELECT \"Project Code\" FROM PROJECT WHERE \"Project Code\" <> ? ORDER BY \"Project Code\"",
               {Variant(quoteProject)}, connection.shared_from_this());
    if (!other.IsEOF()) lines.push_back({CStr(other["Project Code"]), "DESIGN", "", 2});
    return lines;
}

void AddTimesheetEntry(const SampleBuilder& builder) {
    AddIncrementsAndWorkTypes(builder.connection);
    builder.connection.Execute("UPDATE PROJECT SET ActualTimeEntryAllowed = 1, TimeEntryIncrementsID = ?",
                               {kQuarterHours});
    AddCompanyWeeks(builder);
    builder.Report("timesheet entry", 1, 1);
}

}  // namespace orlan::sample
