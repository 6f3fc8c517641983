// What the sample firm's project analysis reads beyond its time and plans:
// the projects' budgets, one fixed-duration project, and next week's
// forecast of the first employee on every project nobody has forecast yet.
#include "FinanceSections.h"
#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr double kAnalysisForecastHoursADay = 2;
constexpr double kAnalysisBudgetMinutes = 60 * 60;  // 60 hours a project

std::vector<std::string> ProjectsWithoutForecast(data::Connection& connection) {
    data::Recordset projects;
    projects.Open("SELECT \"Project Code\" FROM PROJECT WHERE NOT EXISTS (SELECT 1 FROM ForecastTimesheetDetail "
                  "WHERE ForecastTimesheetDetail.\"Project Code\" = PROJECT.\"Project Code\") ORDER BY \"Project Code\"",
                  connection.shared_from_this());
    std::vector<std::string> codes;
    for (; !projects.IsEOF(); projects.MoveNext()) codes.push_back(CStr(projects["Project Code"]));
    return codes;
}

}  // namespace

void AddProjectAnalysis(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    connection.Execute("UPDATE PROJECT SET BudgetWorkMinutes = ?", {kAnalysisBudgetMinutes});
    connection.Execute("UPDATE PROJECT SET ProjectPeriod = 1 WHERE \"Project Code\" = (SELECT MAX(\"Project Code\") "
                       "FROM PROJECT)");
    const std::vector<std::string> projects = ProjectsWithoutForecast(connection);
    const Date nextWeek(SundayOnOrAfter(Today()).Serial() + 7);
    const std::string employee = SampleEmployeeNumber(0);
    data::Recordset header;
    header.Open("SELECT COUNT(*) FROM ForecastTimesheetHeader WHERE \"Week End Date\" = ? AND \"Employee Number\" = ?",
                {Variant(nextWeek.DatePart()), Variant(employee)}, connection.shared_from_this());
    if (!projects.empty() && CLng(header.Fields(0L).Value()) == 0)
        InsertRow(connection, "ForecastTimesheetHeader",
                  {"\"Week End Date\"", "\"Employee Number\"", "WeeklyNotes", "LastUpdatedBySystemUserID"},
                  {nextWeek, employee, "", "admin"});
    header.Close();
    int item = 100;  // past the lines of an ordinary week
    // The forecast grid loads a line by its companies, so the lines carry them.
    for (const std::string& project : projects) {
        ++item;
        for (int weekday = 6; weekday >= 2; --weekday)  // Monday to Friday
            InsertRow(connection, "ForecastTimesheetDetail",
                      {"\"Week End Date\"", "\"Employee Number\"", "\"Item Number\"", "\"Todays Date\"",
                       "\"Project Code\"", "EmployeeCompanyID", "ProjectCompanyID", "Hours"},
                      {nextWeek, employee, item, Date(nextWeek.Serial() - weekday), project, kCompany, kCompany,
                       kAnalysisForecastHoursADay});
    }
    builder.Report("project analysis", 1, 1);
}

}  // namespace orlan::sample
