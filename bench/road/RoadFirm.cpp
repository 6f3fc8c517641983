#include "RoadFirm.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdio>

#include "orlan/sample/SampleHistory.h"
#include "orlan/value/Value.h"

namespace orlan::bench {
namespace {

using Values = std::vector<Variant>;

void Insert(data::Connection& connection, const std::string& table, const std::string& columns, const Values& values) {
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i) marks += i == 0 ? "?" : ", ?";
    connection.Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", values);
}

const std::int32_t kCompany = static_cast<std::int32_t>(RoadFirm::kCompanyID);

void AddCompany(data::Connection& connection) {
    Insert(connection, "CurrencyCodes", "cucoCurrencyCode, cucoCurrencyName, cucoCurrencyDigitsAfterDecimal",
           {RoadFirm::kCurrencyCode, "Australian Dollar", std::int16_t{2}});
    Insert(connection, "Company",
           "CompanyID, CompanyName, CurrencyCode, TaxSystem, DefaultGSTTaxCode, WholesaleCompany, PriceIncludesGST",
           {kCompany, "Road Consulting", RoadFirm::kCurrencyCode, std::int16_t{2}, "FRE", false, false});
    Insert(connection, "TaxCodes", "CompanyID, tcdeTaxCode, tcdeDescription, tcdeTaxRate",
           {kCompany, "FRE", "No tax", 0.0});
}

void AddCalendar(data::Connection& connection, const RoadFirm& firm) {
    for (int week = 0; week < firm.weeks; ++week) {
        const Date weekEnd = firm.WeekEndDate(week);
        Insert(connection, "WEEKS", "\"Week End Date\", Year, Period",
               {weekEnd, std::to_string(Year(weekEnd)), fmt::format("{:02}", Month(weekEnd))});
        for (int day = 6; day >= 0; --day)
            Insert(connection, "WEEKENDDAYS", "Days, \"Week End Date\"", {Date(weekEnd.Serial() - day), weekEnd});
        Insert(connection, "WeekEndCompanyControl", "CompanyID, WeekEndDate, TimesheetOpen", {kCompany, weekEnd, true});
        for (const std::string& employee : firm.employees)
            Insert(connection, "WeekEndTimeControl", "wetcEmployeeNumber, wetcWeekEndDate, wetcCompanyID, wetcOpenFlag",
                   {employee, weekEnd, kCompany, true});
    }
}

void AddPeopleAndWork(data::Connection& connection, const RoadFirm& firm) {
    Insert(connection, "CUSTOMER", "CompanyID, \"Customer Code\", \"Customer Name\"",
           {kCompany, RoadFirm::kCustomerCode, "Road Customer"});
    Insert(connection, "TimeEntryIncrements", "tincTimeEntryIncrementsID, tincTimeEntryIncrement", {1, "0.25"});
    Insert(connection, "PROJECT",
           "CompanyID, \"Project Code\", \"Project Title\", \"Customer Code\", TimeApprovalChargeProcessID, "
           "ActualTimeEntryAllowed, TimeEntryIncrementsID",
           {kCompany, RoadFirm::kProjectCode, "The road", RoadFirm::kCustomerCode,
            static_cast<std::int32_t>(RoadFirm::kChargeProcessID), true, 1});
    for (const std::string& service : firm.services)
        Insert(connection, "SERVICES", "ServiceID, Description", {service, "Service " + service});
    for (std::size_t i = 0; i < firm.employees.size(); ++i) {
        Insert(connection, "EMPLOYEE", "\"Employee Number\", \"First Name\", Surname, CompanyID, Supervisor",
               {firm.employees[i], "Employee", std::to_string(i + 1), kCompany,
                i == 0 ? Variant::Null() : Variant(firm.employees[0])});
        Insert(connection, "EmployeeCosting",
               "empcEmployeeNumber, empcEffectiveDate, empcLoadedHourlyCostRate, empcCurrencyCode",
               {firm.employees[i], Date(firm.firstWeekEndDate.Serial() - 7), 60.0, RoadFirm::kCurrencyCode});
    }
}

void AddOrder(data::Connection& connection) {
    Insert(connection, "QuoteHeader",
           "QuoteNumber, CompanyID, QuoteDescription, CustomerCode, QuoteOrderTypeID, ProjectCode, CurrencyCode, "
           "DefaultTaxCode, DefaultTaxRate, TMServiceBasedOnLineItems",
           {RoadFirm::kOrderNumber, kCompany, "Time and materials", RoadFirm::kCustomerCode, 2, RoadFirm::kProjectCode,
            RoadFirm::kCurrencyCode, "FRE", 0.0, true});
    Insert(connection, "QuoteItemTM",
           "QuoteNumber, ItemNumber, AllServices, AllServiceItems, AllEmployees, Rate, RateIncludingTax, TXCRate, "
           "TXCRateIncludingTax, TaxCode, \"Tax%\", ProjectCode, CurrencyCode",
           {RoadFirm::kOrderNumber, 1, true, true, true, RoadFirm::kHourlyRate, RoadFirm::kHourlyRate,
            RoadFirm::kHourlyRate, RoadFirm::kHourlyRate, "FRE", 0.0, RoadFirm::kProjectCode, RoadFirm::kCurrencyCode});
}

void AddApproval(data::Connection& connection, const RoadFirm& firm) {
    const std::int32_t process = static_cast<std::int32_t>(RoadFirm::kChargeProcessID);
    Insert(connection, "TimesheetAppPro", "tiapProcessType, tiapProcessID, tiapProcessName",
           {"CHG", process, "Road charge approval"});
    const std::tuple<int, int, const char*> stages[] = {{105, 5, "Draft"},
                                                        {111, 11, "Supervisor"},
                                                        {112, 12, "Project manager"},
                                                        {150, 50, "Awaiting invoice generation"},
                                                        {155, 55, "In an invoice run"},
                                                        {160, 60, "Awaiting invoice review"},
                                                        {170, 70, "Awaiting accrual reversal"},
                                                        {199, 99, "Completed"}};
    Insert(connection, "ProjectTimesheetAppPro", "ptapProjectCode, ptapProcessType, ptapProcessID",
           {RoadFirm::kProjectCode, "CHG", process});
    for (const auto& [stage, sequence, description] : stages) {
        Insert(connection, "TimesheetAppProStages",
               "tiasProcessType, tiasProcessID, tiasProcessStageID, tiasProcessStageSequence, "
               "tiasProcessStageDescription",
               {"CHG", process, stage, sequence, description});
        const char* approverType = stage == 111 ? "SUPER" : stage == 112 ? "EMPLOYEE" : nullptr;
        Insert(connection, "ProjectTimesheetAppProStages",
               "ptasProjectCode, ptasProcessType, ptasProcessID, ptasProcessStageID, ptasApproverType, "
               "ptasApproverEmployeeNumber",
               {RoadFirm::kProjectCode, "CHG", process, stage, approverType ? Variant(approverType) : Variant::Null(),
                stage == 112 ? Variant(firm.employees.at(1)) : Variant::Null()});
    }
    Insert(connection, "TimesheetAppProFilter",
           "tacpCompanyID, tacpSystemUserID, tacpProcessType, tacpUniqueID, tacpFilterName, PricesIncludeTax, "
           "EmployeeCompanyAnalysis, FromEmployeeCompanyID, FromProfitCentre, FromLineOfBusinessCode, "
           "EmployeeAnalysis, FromEmployeeCode, FromProjectCategory, FromProjectType, UseBillingDate, BillingType, "
           "tacpApproverType",
           {0, RoadFirm::kApproverUserID, "CHG", static_cast<std::int32_t>(RoadFirm::kApprovalFilterID),
            "Everything waiting", false, false, 0, "!!", "!!!!!!!!", false, "!!!!!!!!", "!!!", "!!!", false, "All",
            "ALL"});
}

}  // namespace

RoadFirm BuildRoadFirm(data::Connection& connection, Date firstWeekEndDate, int weeks, int employees) {
    RoadFirm firm;
    for (int i = 1; i <= RoadFirm::kServices; ++i) firm.services.push_back(fmt::format("S{:02}", i));
    for (int i = 1; i <= employees; ++i) firm.employees.push_back(employees > 99 ? fmt::format("E{:04}", i) : fmt::format("E{:02}", i));
    firm.firstWeekEndDate = firstWeekEndDate;
    firm.weeks = weeks;
    connection.BeginTrans();
    try {
        AddCompany(connection);
        AddPeopleAndWork(connection, firm);
        AddOrder(connection);
        AddApproval(connection, firm);
        AddCalendar(connection, firm);
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    return firm;
}

void AddRoadHistory(data::Connection& connection, const RoadFirm& firm, long lines, int employeesWithTime) {
    sample::FinishedHistory history;
    history.companyID = RoadFirm::kCompanyID;
    history.currencyCode = RoadFirm::kCurrencyCode;
    history.projectCode = RoadFirm::kProjectCode;
    history.quoteNumber = RoadFirm::kOrderNumber;
    history.services = firm.services;
    history.hourlyRate = RoadFirm::kHourlyRate;
    history.chargeProcessID = RoadFirm::kChargeProcessID;
    history.completedStageID = 199;
    history.lastWeekEndDate = Date(firm.firstWeekEndDate.Serial() - 7);
    history.weeks = 52;
    history.lines = lines;
    history.employeesWithTime = employeesWithTime;
    const auto started = std::chrono::steady_clock::now();
    const long written = sample::AddFinishedHistory(connection, history);
    std::printf("  history of %ld lines written in %.1f s\n", written,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace orlan::bench
