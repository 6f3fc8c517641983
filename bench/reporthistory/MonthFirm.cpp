#include "MonthFirm.h"

#include <stdexcept>

#include "CommonKit/CommonKit.h"
#include "HoursCapture/HoursCapture.h"
#include "RoadFirm.h"
#include "RoadTime.h"
#include "orlan/value/Value.h"

namespace orlan::bench::reporthistory {
namespace {

constexpr int kEmployees = 1000;
constexpr int kEmployeesWithTime = 100;
constexpr int kWeeks = 4;
constexpr const char* kCalendarType = "MONTHS";
constexpr double kForecastHours = 6;

// Periods of calendar months, as the road firm's weeks are numbered, for the
// year of the history and the month's.
void AddFinancialCalendar(data::Connection& connection) {
    connection.Execute("INSERT INTO FinancialCalendarTypes (CalendarType, CalendarTypeDescription, DefaultTypeFlag) "
                       "VALUES (?, 'Calendar months', 1)",
                       {kCalendarType});
    for (int year : {2023, 2024})
        for (int month = 1; month <= 12; ++month)
            connection.Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, "
                               "EndDate) VALUES (?, ?, ?, ?, ?)",
                               {kCalendarType, std::to_string(year), (month < 10 ? "0" : "") + std::to_string(month),
                                DateSerial(year, month, 1), DateSerial(year, month + 1, 0)});
}

// Every employee available from before the history to after the month; a
// forecast line on each weekday of the month for those who enter time.
void AddAvailabilityAndForecasts(data::Connection& connection, const RoadFirm& firm) {
    connection.Execute("INSERT INTO EmployeeAvailability (EmployeeNumber, HireDate, TerminationDate, CompanyID) "
                       "SELECT \"Employee Number\", ?, ?, CompanyID FROM EMPLOYEE",
                       {DateSerial(2020, 1, 1), DateSerial(2030, 12, 31)});
    const Variant lastEntering(firm.employees.at(kEmployeesWithTime - 1));
    for (int week = 0; week < firm.weeks; ++week) {
        const Date weekEnd = firm.WeekEndDate(week);
        connection.Execute("INSERT INTO ForecastTimesheetHeader (\"Week End Date\", \"Employee Number\") "
                           "SELECT ?, \"Employee Number\" FROM EMPLOYEE WHERE \"Employee Number\" <= ?",
                           {weekEnd, lastEntering});
        connection.Execute(
            "INSERT INTO ForecastTimesheetDetail (\"Week End Date\", \"Employee Number\", \"Item Number\", "
            "\"Todays Date\", EmployeeCompanyID, \"Project Code\", ProjectCompanyID, ServiceID, Hours, Billable, "
            "ServiceChargeBasis, CustomerQuoteNumber) SELECT ?, EMPLOYEE.\"Employee Number\", 1, WEEKENDDAYS.Days, "
            "EMPLOYEE.CompanyID, ?, EMPLOYEE.CompanyID, ?, ?, 1, 'TM', ? FROM EMPLOYEE CROSS JOIN WEEKENDDAYS "
            "WHERE EMPLOYEE.\"Employee Number\" <= ? AND WEEKENDDAYS.\"Week End Date\" = ? AND WEEKENDDAYS.Days <= ?",
            {weekEnd, RoadFirm::kProjectCode, firm.services.front(), kForecastHours, kOrderNumber, lastEntering,
             weekEnd, Date(weekEnd.Serial() - 2)});
    }
}

// The month's time through the road's calls: entered week by week, submitted, approved.
void EnterMonth(const Target& target, const data::ConnectionPtr& connection, const RoadFirm& firm, int lines) {
    const road::RoadTime time = road::RandomTime(lines, firm, kEmployeesWithTime);
    const road::EntryResult entry = road::EnterTime(
        ContextFor(target, connection, "entry", road::kEntryObjectID, RoadFirm::kCompanyID, RoadFirm::kCurrencyCode),
        *connection, firm, time);
    const long approval = road::ApproveTime(ContextFor(target, connection, RoadFirm::kApproverUserID,
                                                       road::kApprovalObjectID, RoadFirm::kCompanyID,
                                                       RoadFirm::kCurrencyCode),
                                            *connection);
    if (entry.failures + approval > 0) throw std::runtime_error("the month's time was not entered and approved whole");
}

}  // namespace

data::ConnectionPtr BuildMonthFirm(const Target& target, const MonthFirmSize& size) {
    ReleaseConnections({&HoursCapture::ThisComponent(), &CommonKit::ThisComponent()});
    data::ConnectionPtr connection = FreshDatabase(target);
    const RoadFirm firm = BuildRoadFirm(*connection, DateSerial(2024, 1, 7), kWeeks, kEmployees);
    AddFinancialCalendar(*connection);
    if (size.historyLines > 0) AddRoadHistory(*connection, firm, size.historyLines, kEmployeesWithTime);
    // What a firm's planner knows of its past when its month begins.
    SettleDatabase(*connection);
    EnterMonth(target, connection, firm, size.monthLines);
    AddAvailabilityAndForecasts(*connection, firm);
    // The month's rows known to the planner too, as the road's are before it invoices.
    if (connection->Dialect() == data::SqlDialect::PostgreSql) connection->Execute("ANALYZE");
    ReleaseConnections({&HoursCapture::ThisComponent(), &CommonKit::ThisComponent()});
    return connection;
}

}  // namespace orlan::bench::reporthistory
