// What the sample firm's budget pivots read: utilisation budgets of every
// profit centre for each period of the calendar, two in this month's period
// (the later one counting), and revenue, billings and forecast revenue
// budgets of every project for each period, some amount kinds zero or
// missing; the projects' charge basis and billable flag; and a row of each
// line of business, employment basis and profit centre an employee names.
#include <cctype>

#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

struct SampleBudgetPeriod {
    std::string year;
    std::string period;
    Date start;
    Date end;
};

std::vector<SampleBudgetPeriod> DefaultCalendarPeriods(data::Connection& connection) {
    data::Recordset rows;
    rows.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate, "
              "FinancialCalendar.EndDate FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
              "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
              "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 ORDER BY FinancialCalendar.StartDate",
              connection.shared_from_this());
    std::vector<SampleBudgetPeriod> periods;
    for (; !rows.IsEOF(); rows.MoveNext())
        periods.push_back({CStr(rows["FinancialYear"]), CStr(rows["FinancialPeriod"]), CDate(rows["StartDate"]),
                           CDate(rows["EndDate"])});
    return periods;
}

std::vector<std::string> CodesOf(data::Connection& connection, const std::string& sql) {
    data::Recordset rows;
    rows.Open(sql, connection.shared_from_this());
    std::vector<std::string> codes;
    for (; !rows.IsEOF(); rows.MoveNext()) codes.push_back(CStr(rows.Fields(0L).Value()));
    return codes;
}

// "CONSULTING" -> "Consulting".
std::string TitleOfCode(const std::string& code) {
    std::string title = LCase(code);
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

// The employees' codes without a row in their table, added with a title.
void AddEmployeeCodeRows(const SampleBuilder& builder) {
    struct CodeTable {
        const char* table;
        const char* code;
        const char* description;
        const char* employeeColumn;
    };
    const CodeTable tables[] = {{"LineOfBusiness", "LineOfBusinessCode", "LineOfBusinessDescription", "LineOfBusinessCode"},
                                {"EmploymentBasis", "EmploymentBasisCode", "EmploymentBasisDescription", "EmploymentBasisCode"},
                                {"\"PROFIT CENTRE\"", "\"Profit Centre\"", "\"Profit Centre Description\"", "ProfitCentre"}};
    for (const CodeTable& t : tables) {
        const std::vector<std::string> missing = CodesOf(
            builder.connection, std::string("SELECT DISTINCT EMPLOYEE.") + t.employeeColumn + " FROM EMPLOYEE WHERE EMPLOYEE." +
                                    t.employeeColumn + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + t.table + " WHERE " +
                                    t.table + "." + t.code + " = EMPLOYEE." + t.employeeColumn + ")");
        for (const std::string& code : missing)
            InsertRow(builder.connection, t.table, {t.code, t.description}, {Variant(code), Variant(TitleOfCode(code))});
    }
}

void AddProfitCentreUtilisationBudgets(const SampleBuilder& builder, const std::vector<SampleBudgetPeriod>& periods) {
    const std::vector<std::string> centres =
        CodesOf(builder.connection, "SELECT \"Profit Centre\" FROM \"PROFIT CENTRE\" ORDER BY \"Profit Centre\"");
    const Date today = Today();
    for (std::size_t c = 0; c < centres.size(); ++c)
        for (std::size_t p = 0; p < periods.size(); ++p) {
            const double percent = 60 + 5.0 * static_cast<double>(c % 4) + static_cast<double>(p % 3);
            std::vector<std::pair<Date, double>> budgets = {{periods[p].start, percent}};
            if (periods[p].start <= today && today <= periods[p].end)
                budgets.push_back({Date(periods[p].start.Serial() + 14), percent + 10});
            for (const auto& [from, figure] : budgets)
                InsertRow(builder.connection, "Budgets",
                          {"sybuBudgetFor", "sybuBudgetDataType", "sybuBudgetPeriodType", "sybuReferenceCode",
                           "sybuDate", "sybuUtilisationPercentage"},
                          {"Employee Profit Centre", "Utilisation", "Effective Date", centres[c], from, figure});
        }
}

// The amounts of a project's budget of a kind in a period: service always,
// product in every third period, software Null in every fourth, misc zero
// but for billings.
std::vector<Variant> ProjectBudgetAmounts(std::size_t project, std::size_t period, int kind) {
    const double service = 1000 + 100.0 * static_cast<double>(project % 5) + 50.0 * kind;
    const Variant product = Variant(Currency::FromDouble(period % 3 == 0 ? 250.5 : 0));
    const Variant software = period % 4 == 1 ? Variant::Null() : Variant(Currency::FromDouble(125.125));
    const Variant misc = Variant(Currency::FromDouble(kind == 1 ? 12.3456 : 0));
    return {Variant(Currency::FromDouble(service)), product, software, misc};
}

void AddProjectBudgets(const SampleBuilder& builder, const std::vector<SampleBudgetPeriod>& periods) {
    data::Connection& connection = builder.connection;
    connection.Execute("UPDATE PROJECT SET ProjectType = 'TM', Billable = 1");
    connection.Execute("UPDATE PROJECT SET ProjectType = 'FP', Billable = 0 WHERE \"Project Code\" = "
                       "(SELECT MIN(\"Project Code\") FROM PROJECT)");
    const std::vector<std::string> projects =
        CodesOf(connection, "SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\"");
    const char* const dataTypes[] = {"Revenue", "Billings", "Forecast Revenue"};
    for (std::size_t j = 0; j < projects.size(); ++j) {
        for (std::size_t p = 0; p < periods.size(); ++p)
            for (int kind = 0; kind < 3; ++kind) {
                std::vector<Variant> values = {"Project", dataTypes[kind], "Financial", projects[j], periods[p].start,
                                               periods[p].year, periods[p].period};
                for (const Variant& amount : ProjectBudgetAmounts(j, p, kind)) values.push_back(amount);
                InsertRow(connection, "Budgets",
                          {"sybuBudgetFor", "sybuBudgetDataType", "sybuBudgetPeriodType", "sybuReferenceCode",
                           "sybuDate", "sybuYear", "sybuPeriod", "sybuServiceAmount", "sybuPurchasedProductAmount",
                           "sybuSoftwareProductAmount", "sybuMiscAmount"},
                          values);
            }
        builder.Report("project budgets", static_cast<long>(j + 1), static_cast<long>(projects.size()));
    }
}

}  // namespace

void AddBudgetPivotFigures(const SampleBuilder& builder) {
    AddEmployeeCodeRows(builder);
    const std::vector<SampleBudgetPeriod> periods = DefaultCalendarPeriods(builder.connection);
    AddProfitCentreUtilisationBudgets(builder, periods);
    AddProjectBudgets(builder, periods);
}

}  // namespace orlan::sample
