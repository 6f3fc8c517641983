// What the resource pool plan shows of the sample employees: positions,
// employment bases, countries, e-mail addresses, the profit centres the
// offices stand for, the suppliers of their availability periods, and the
// hourly rates behind the cost rate tables, two dates of them for the first
// two employees.
#include <iterator>

#include "FinanceSections.h"
#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleAvailability.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Date.h"

namespace orlan::sample {
namespace {

struct PoolCode {
    const char* code;
    const char* name;
};

constexpr PoolCode kPoolPositions[] = {{"SENIOR", "Senior consultant"}, {"CONSULTANT", "Consultant"}};
constexpr PoolCode kPoolBases[] = {{"FT", "Full time"}, {"PT", "Part time"}};
constexpr PoolCode kPoolCountries[] = {{"AU", "Australia"}, {"NZ", "New Zealand"}};
constexpr PoolCode kPoolSuppliers[] = {{"SELF", "Employed directly"}, {"CONTRACT", "Contract staff agency"}};
constexpr PoolCode kPoolOffices[] = {{"SYD", "Sydney"}, {"BNE", "Brisbane"}, {"AKL", "Auckland"}, {"PER", "Perth"}};

bool ProfitCentreKnown(data::Connection& connection, const char* code) {
    data::Recordset rows;
    rows.Open("SELECT \"Profit Centre\" FROM \"PROFIT CENTRE\" WHERE \"Profit Centre\" = ?", {Variant(code)},
              connection.shared_from_this());
    return !rows.IsEOF();
}

}  // namespace

void AddResourcePoolDetails(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    for (const PoolCode& p : kPoolPositions)
        InsertRow(connection, "EmployeePosition", {"EmployeePositionCode", "EmployeePositionDescription"}, {p.code, p.name});
    for (const PoolCode& b : kPoolBases)
        InsertRow(connection, "EmploymentBasis", {"EmploymentBasisCode", "EmploymentBasisDescription"}, {b.code, b.name});
    for (const PoolCode& c : kPoolCountries)
        InsertRow(connection, "Countries", {"CountryCode", "CountryName"}, {c.code, c.name});
    for (const PoolCode& s : kPoolSuppliers)
        InsertRow(connection, "Supplier", {"CompanyID", "SupplierCode", "SupplierName"}, {kCompany, s.code, s.name});
    for (const PoolCode& office : kPoolOffices)
        if (!ProfitCentreKnown(connection, office.code))
            InsertRow(connection, "\"PROFIT CENTRE\"", {"\"Profit Centre\"", "\"Profit Centre Description\""},
                      {office.code, office.name});

    for (int i = 0; i < builder.size.employees; ++i) {
        const std::string number = SampleEmployeeNumber(i);
        const bool left = SampleEmploymentOf(i) == SampleEmploymentKind::Terminated;
        const bool partTime = SampleEmploymentOf(i) == SampleEmploymentKind::ChangedToPartTime;
        connection.Execute(
            "UPDATE EMPLOYEE SET Email = ?, EmployeePositionCode = ?, EmploymentBasisCode = ?, CountryCode = ?, "
            "Active = ?, IsRoleBasedEmployee = 0 WHERE \"Employee Number\" = ?",
            {Variant("staff" + number + "@example.com"), Variant(i < 3 ? "SENIOR" : "CONSULTANT"),
             Variant(partTime ? "PT" : "FT"), Variant(i % 4 == 2 ? "NZ" : "AU"), Variant(!left), Variant(number)});
        builder.Report("resource pool", i + 1, builder.size.employees);
    }
    connection.Execute(
        "UPDATE EmployeeAvailability SET SupplierCode = COALESCE(SupplierCode, 'SELF'), CompanyID = "
        "(SELECT EMPLOYEE.CompanyID FROM EMPLOYEE WHERE EMPLOYEE.\"Employee Number\" = EmployeeAvailability.EmployeeNumber)");
    connection.Execute("UPDATE EmployeeCosting SET empcHourlyRate = empcLoadedHourlyCostRate, "
                       "empcGrossHourlyRate = empcLoadedHourlyCostRate * 1.25, "
                       "empcTotalHourlyRate = empcLoadedHourlyCostRate * 1.25");
    // A raise of the hourly rates from the start of this month for the first
    // two employees; their loaded cost rate stays as it was.
    const Date raise = DateSerial(Year(Today()), Month(Today()), 1);
    if (raise <= SampleCalendarSpan(builder.size).FirstDay()) return;
    for (int i = 0; i < 2 && i < builder.size.employees; ++i) {
        const std::string number = SampleEmployeeNumber(i);
        data::Recordset loaded;
        loaded.Open("SELECT empcLoadedHourlyCostRate FROM EmployeeCosting WHERE empcEmployeeNumber = ?", {Variant(number)},
                    connection.shared_from_this());
        if (loaded.IsEOF()) continue;
        const double rate = 70.0 + 10 * i;
        InsertRow(connection, "EmployeeCosting",
                  {"empcEmployeeNumber", "empcEffectiveDate", "empcLoadedHourlyCostRate", "empcCurrencyCode",
                   "empcHourlyRate", "empcGrossHourlyRate", "empcTotalHourlyRate"},
                  {number, raise, loaded["empcLoadedHourlyCostRate"].Value(), kSampleCurrencyCode, rate, rate * 1.25,
                   rate * 1.25});
    }
}

}  // namespace orlan::sample
