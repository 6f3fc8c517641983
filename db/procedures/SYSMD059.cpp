// The current-period procedures of the period end.
//
// spORLAN_SYSMD059_SetupCurrentYearPeriod answers a company's current
// period: its first FinancialPeriodProcessing row of the default calendar
// type, in year and period order, that is not closed; the number of periods
// of that year in the calendar; and the period before it (the last period of
// the year before for the first of a year). A caller that names a year and
// period is about to work on them: unless they are the current period the
// answer is period "00", so that no step works on a closed or future period.
// Empty texts ask for the current period alone. The answer is recorded for
// the logon (user id and PID) in wkCurrentFinancialPeriod, which the
// procedures that take no company read; an answer of "00" leaves no record.
//
// spORLAN_SYSMD059_GetStartEndDatesForYearPeriod answers the first and last
// day of a period of the default calendar type, or Null for a period the
// calendar lacks.
#include <charconv>
#include <optional>

#include "BoundQuery.h"
#include "FinancialCalendar.h"
#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using data::adDate;
using data::adInteger;
using data::adParamInput;
using data::adParamOutput;
using data::adVarChar;

constexpr const char* kUndetermined = "00";

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The number of the year's last period of the calendar type; 0 without one.
int PeriodsInYear(data::Connection& connection, const std::string& calendarType, const std::string& year) {
    int last = 0;
    for (const Row& row : QueryRows(connection,
                                    "SELECT FinancialPeriod FROM FinancialCalendar WHERE CalendarType = ? "
                                    "AND FinancialYear = ?",
                                    {calendarType, year}))
        if (!row[0].IsNull())
            if (const auto period = WholeNumber(CStr(row[0]))) last = std::max(last, *period);
    return last;
}

struct CurrentPeriod {
    std::string year;
    std::string period;
    std::string periodsInYear;
    std::string previousYear;
    std::string previousPeriod;
};

std::optional<CurrentPeriod> FindCurrentPeriod(data::Connection& connection, long companyID,
                                               const std::string& calendarType) {
    const auto open = FirstRow(connection,
                               "SELECT FinancialYear, FinancialPeriod FROM FinancialPeriodProcessing "
                               "WHERE CompanyID = ? AND CalendarType = ? AND PeriodClosedDate IS NULL "
                               "ORDER BY FinancialYear, FinancialPeriod",
                               {static_cast<std::int32_t>(companyID), calendarType});
    if (!open) return std::nullopt;
    CurrentPeriod current{CStr((*open)[0]), CStr((*open)[1]), "", "", ""};
    const std::optional<int> year = WholeNumber(current.year);
    const std::optional<int> period = WholeNumber(current.period);
    const int periods = PeriodsInYear(connection, calendarType, current.year);
    if (!year || !period || *period < 1 || periods < 1 || periods > 99) return std::nullopt;
    current.periodsInYear = TwoDigits(periods);
    if (*period > 1) {
        current.previousYear = current.year;
        current.previousPeriod = TwoDigits(*period - 1);
    } else {
        current.previousYear = std::to_string(*year - 1);
        const int previousPeriods = PeriodsInYear(connection, calendarType, current.previousYear);
        current.previousPeriod = previousPeriods >= 1 && previousPeriods <= 99 ? TwoDigits(previousPeriods) : kUndetermined;
    }
    return current;
}

void RecordForLogon(data::Connection& connection, const Variant& userID, const Variant& pid, long companyID,
                    const std::string& calendarType, const std::optional<CurrentPeriod>& current) {
    const long level = connection.BeginTrans();
    try {
        connection.Execute("DELETE FROM wkCurrentFinancialPeriod WHERE wkcpSystemUserID = ? AND wkcpSystemPID = ?",
                           {userID, pid});
        if (current)
            connection.Execute(
                "INSERT INTO wkCurrentFinancialPeriod (wkcpSystemUserID, wkcpSystemPID, wkcpCompanyID, "
                "wkcpCalendarType, wkcpFinancialYear, wkcpFinancialPeriod, wkcpPeriodsInYear, wkcpPreviousYear, "
                "wkcpPreviousPeriod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {userID, pid, static_cast<std::int32_t>(companyID), calendarType, current->year, current->period,
                 current->periodsInYear, current->previousYear, current->previousPeriod});
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
}

void SetupCurrentYearPeriod(data::ProcedureContext& call) {
    data::Connection& connection = call.Database();
    const long companyID = CLng(call.Argument("@lngCompanyID"));
    const std::string calendarType = DefaultCalendarType(connection);
    std::optional<CurrentPeriod> current = FindCurrentPeriod(connection, companyID, calendarType);

    const std::string namedYear = TextArgument(call, "@strFinancialYear");
    const std::string namedPeriod = TextArgument(call, "@strFinancialPeriod");
    const bool named = !namedYear.empty() || !namedPeriod.empty();
    if (current && named && (namedYear != current->year || namedPeriod != current->period)) current.reset();

    RecordForLogon(connection, call.Argument("@SystemUserId"), call.Argument("@SystemPID"), companyID, calendarType,
                   current);
    const CurrentPeriod answer = current.value_or(CurrentPeriod{"", kUndetermined, kUndetermined, "", kUndetermined});
    call.Argument("@strCurrentYear") = answer.year;
    call.Argument("@strCurrentPeriod") = answer.period;
    call.Argument("@strPeriodsInYear") = answer.periodsInYear;
    call.Argument("@strPreviousYear") = answer.previousYear;
    call.Argument("@strPreviousPeriod") = answer.previousPeriod;
}

void GetStartEndDatesForYearPeriod(data::ProcedureContext& call) {
    call.Argument("@rdteCurrentPeriodStartDate") = Variant::Null();
    call.Argument("@rdteCurrentPeriodEndDate") = Variant::Null();
    data::Connection& connection = call.Database();
    const auto row = FirstRow(connection,
                              "SELECT StartDate, EndDate FROM FinancialCalendar WHERE CalendarType = ? "
                              "AND FinancialYear = ? AND FinancialPeriod = ?",
                              {DefaultCalendarType(connection), TextArgument(call, "@strCurrentYear"),
                               TextArgument(call, "@strCurrentPeriod")});
    // A period with half its dates is as unknown as one without a row.
    if (!row || (*row)[0].IsNull() || (*row)[1].IsNull()) return;
    call.Argument("@rdteCurrentPeriodStartDate") = CDate((*row)[0]);
    call.Argument("@rdteCurrentPeriodEndDate") = CDate((*row)[1]);
}

}  // namespace

void RegisterSYSMD059() {
    data::RegisterProcedure({"spORLAN_SYSMD059_SetupCurrentYearPeriod",
                             {{"@SystemUserId", adVarChar, adParamInput, 30},
                              {"@SystemPID", adInteger, adParamInput, 0},
                              {"@lngCompanyID", adInteger, adParamInput, 0},
                              {"@strFinancialYear", adVarChar, adParamInput, 4},
                              {"@strFinancialPeriod", adVarChar, adParamInput, 2},
                              {"@strCurrentYear", adVarChar, adParamOutput, 4},
                              {"@strCurrentPeriod", adVarChar, adParamOutput, 2},
                              {"@strPeriodsInYear", adVarChar, adParamOutput, 2},
                              {"@strPreviousYear", adVarChar, adParamOutput, 4},
                              {"@strPreviousPeriod", adVarChar, adParamOutput, 2}},
                             SetupCurrentYearPeriod});
    data::RegisterProcedure({"spORLAN_SYSMD059_GetStartEndDatesForYearPeriod",
                             {{"@SystemUserId", adVarChar, adParamInput, 30},
                              {"@SystemPID", adInteger, adParamInput, 0},
                              {"@strCurrentYear", adVarChar, adParamInput, 4},
                              {"@strCurrentPeriod", adVarChar, adParamInput, 2},
                              {"@rdteCurrentPeriodStartDate", adDate, adParamOutput, 0},
                              {"@rdteCurrentPeriodEndDate", adDate, adParamOutput, 0}},
                             GetStartEndDatesForYearPeriod});
}

}  // namespace orlan::procedures
