// The sample firm's employees with their supervisors, offices, grades and
// loaded cost rates, the company's analysis codes, and the standard charge
// and cost rates of its services.
#include <algorithm>

#include "FinanceSections.h"
#include "SalesSections.h"
#include "SampleRows.h"
#include "StaffSections.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"
#include "SampleCompany.h"

namespace orlan::sample {
namespace {

// The offices' profit centres, in the order the users' work calendars take them.
constexpr const char* kProfitCentres[] = {"SYD", "BNE", "AKL", "PER"};

struct StandardRate {
    const char* service;
    const char* employee;  // nullptr: everyone's
    double rate;
};
// By the services' own units: hours, days of training, quarter hours of support.
const StandardRate kChargeRates[] = {
    {"CONSULT", nullptr, 180}, {"DESIGN", nullptr, 165}, {"TRAIN", nullptr, 1400}, {"SUPPORT", nullptr, 45},
    {"CONSULT", "E0001", 220},  // the practice lead's own rate
};
// Training days are bought in; the rest costs what the employee costs.
const StandardRate kCostRates[] = {{"TRAIN", nullptr, 650}};

void AddRates(data::Connection& connection, const char* table, const std::string& p, const StandardRate* rates,
              std::size_t count, Date effective) {
    for (std::size_t i = 0; i < count; ++i)
        InsertRow(connection, table,
                  {p + "ServiceID", p + "EmployeeNumber", p + "EffectiveDate", p + "CurrencyCode", p + "Rate",
                   p + "TaxCode"},
                  {rates[i].service, rates[i].employee ? Variant(rates[i].employee) : Variant::Null(), effective,
                   kSampleCurrencyCode, rates[i].rate, "GST"});
}

}  // namespace

std::string SampleSupervisorOf(int index) {
    if (index == 0) return {};
    if (index <= 2) return SampleEmployeeNumber(0);
    return SampleEmployeeNumber(1 + index % 2);
}

std::string SampleProjectManagerOf(int index, int employees) {
    return SampleEmployeeNumber(index % std::clamp(employees, 1, 3));
}

void AddStaff(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    connection.Execute("UPDATE Company SET ConsolidatedAnalysisCode1 = ?, ConsolidatedAnalysisCode2 = ? "
                       "WHERE CompanyID = ?",
                       {"AU", "SERVICES", kCompany});
    const Date effective = SampleCalendarSpan(builder.size).FirstDay();
    for (int i = 0; i < builder.size.employees; ++i) {
        const auto [first, surname] = SampleEmployeeName(i);
        const std::string supervisor = SampleSupervisorOf(i);
        const char* office = kProfitCentres[static_cast<std::size_t>(i) % std::size(kProfitCentres)];
        InsertRow(connection, "EMPLOYEE",
                  {"\"Employee Number\"", "\"First Name\"", "Surname", "CompanyID", "Supervisor", "ProfitCentre",
                   "LineOfBusinessCode", "ConsolidatedAnalysisCode1", "ConsolidatedAnalysisCode2"},
                  {SampleEmployeeNumber(i), first, surname, kCompany,
                   supervisor.empty() ? Variant::Null() : Variant(supervisor), office,
                   i % 3 == 2 ? "TRAINING" : "CONSULTING", office, i < 3 ? "SENIOR" : "CONSULTANT"});
        InsertRow(connection, "EmployeeCosting",
                  {"empcEmployeeNumber", "empcEffectiveDate", "empcLoadedHourlyCostRate", "empcCurrencyCode"},
                  {SampleEmployeeNumber(i), effective, 55.0 + 5 * (i % 6), kSampleCurrencyCode});
        builder.Report("staff", i + 1, builder.size.employees);
    }
    AddRates(connection, "ServiceChargeRates", "svcr", kChargeRates, std::size(kChargeRates), effective);
    AddRates(connection, "ServiceCostRates", "svco", kCostRates, std::size(kCostRates), effective);
}

}  // namespace orlan::sample
