#include "EmployeeUtilisationFixture.h"

#include <cmath>

#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {

using orlan::Variant;

namespace {

class ScriptedUtilisationFigures final : public EmployeeUtilisationFigures {
public:
    explicit ScriptedUtilisationFigures(std::shared_ptr<CapacityScript> script) : script_(std::move(script)) {}

    double BudgetPercentByPeriod(const std::string& employee, const std::string& year,
                                 const std::string& period) override {
        Ask("BudgetByPeriod " + employee + " " + year + period);
        return Idle(employee) ? 0 : 80;
    }
    double BudgetPercentByDate(const std::string& employee, orlan::Date first, orlan::Date last) override {
        Ask("BudgetByDate " + employee + " " + Span(first, last));
        return Idle(employee) ? 0 : 80;
    }
    void ActualCapacityByPeriod(const std::string& employee, const std::string& year, const std::string& period,
                                double& capacity, double& actual, const orlan::Variant& filter) override {
        Ask("ActualCapacityByPeriod " + employee + " " + year + period + FilterText(filter));
        capacity = Idle(employee) ? 0 : 100;
        actual = Idle(employee) ? 0 : 80;
    }
    void ActualCapacityByDate(const std::string& employee, orlan::Date first, orlan::Date last, double& capacity,
                              double& actual, const orlan::Variant& filter) override {
        Ask("ActualCapacityByDate " + employee + " " + Span(first, last) + FilterText(filter));
        capacity = Idle(employee) ? 0 : 100;
        actual = Idle(employee) ? 0 : 80;
    }
    void ForecastCapacityByPeriod(const std::string& employee, const std::string& year, const std::string& period,
                                  double& capacity, double& forecast, const orlan::Variant& filter) override {
        Ask("ForecastCapacityByPeriod " + employee + " " + year + period + FilterText(filter));
        capacity = Idle(employee) ? 0 : 100;
        forecast = Idle(employee) ? 0 : 90;
    }
    void ForecastCapacityByDate(const std::string& employee, orlan::Date first, orlan::Date last, double& capacity,
                                double& forecast, const orlan::Variant& filter) override {
        Ask("ForecastCapacityByDate " + employee + " " + Span(first, last) + FilterText(filter));
        capacity = Idle(employee) ? 0 : 100;
        forecast = Idle(employee) ? 0 : 90;
    }
    void PeriodUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                           double& hours, const orlan::Variant& filter) override {
        Ask("PeriodUtilisation " + employee + " " + year + period + FilterText(filter));
        hours = Idle(employee) ? 0 : 20 + std::stoi(period);
    }
    void ForecastPeriodUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                                   double& hours, const orlan::Variant& filter) override {
        Ask("ForecastPeriodUtilisation " + employee + " " + year + period + FilterText(filter));
        hours = Idle(employee) ? 0 : 10 + std::stoi(period);
    }
    void WeekUtilisation(const std::string& employee, orlan::Date first, orlan::Date last, double& hours,
                         const orlan::Variant& filter) override {
        Ask("WeekUtilisation " + employee + " " + Span(first, last) + FilterText(filter));
        hours = Idle(employee) ? 0 : 20 + orlan::Day(last);
    }
    void ForecastWeekUtilisation(const std::string& employee, orlan::Date first, orlan::Date last, double& hours,
                                 const orlan::Variant& filter) override {
        Ask("ForecastWeekUtilisation " + employee + " " + Span(first, last) + FilterText(filter));
        hours = Idle(employee) ? 0 : 10 + orlan::Day(last);
    }
    void YTDUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                        double& hours) override {
        Ask("YTDUtilisation " + employee + " " + year + period);
        hours = Idle(employee) ? 0 : 500;
    }
    void YTDForecastUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                                double& hours) override {
        Ask("YTDForecastUtilisation " + employee + " " + year + period);
        hours = Idle(employee) ? 0 : 300;
    }
    void YTDCapacity(const std::string& employee, const std::string& year, const std::string& period,
                     double& hours) override {
        Ask("YTDCapacity " + employee + " " + year + period);
        hours = Idle(employee) ? 0 : 1000;
    }
    void YTDForecastCapacity(const std::string& employee, const std::string& year, const std::string& period,
                             double& hours) override {
        Ask("YTDForecastCapacity " + employee + " " + year + period);
        hours = Idle(employee) ? 0 : 1000;
    }
    double UtilisationPercent(double utilisation, double capacity) override {
        return capacity == 0 ? 0 : std::nearbyint(utilisation / capacity * 1e6) / 1e6;
    }

private:
    bool Idle(const std::string& employee) const { return script_->idle.count(employee) > 0; }
    void Ask(const std::string& question) {
        script_->asked.push_back(question);
        if (script_->onQuestion) script_->onQuestion(question);
    }
    static std::string Span(orlan::Date first, orlan::Date last) {
        return orlan::Format(Variant(first), "yyyy-mm-dd") + ".." + orlan::Format(Variant(last), "yyyy-mm-dd");
    }
    static std::string FilterText(const orlan::Variant& filter) {
        return filter.IsMissing() ? std::string() : " where " + orlan::CStr(filter);
    }

    std::shared_ptr<CapacityScript> script_;
};

}  // namespace

std::unique_ptr<EmployeeUtilisationFigures> ScriptedFigures(const std::shared_ptr<CapacityScript>& script) {
    return std::make_unique<ScriptedUtilisationFigures>(script);
}

EmployeeUtilisationTest::EmployeeUtilisationTest() {
    context.vstrCallingObjectID = kEmployeeUtilisationObject;
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 3; ++month)
        db.Connection()->Execute("UPDATE FinancialCalendar SET ShortCalendarText = '" + std::string(kMonths[month - 1]) +
                                 " 24' WHERE FinancialYear = '2024' AND FinancialPeriod = '" +
                                 orlan::FormatNumberPattern(month, "00") + "'");
    auto period = [&](int year, int number, orlan::Date start, orlan::Date end, const std::string& text) {
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"},
                                     {"FinancialYear", std::to_string(year)},
                                     {"FinancialPeriod", orlan::FormatNumberPattern(number, "00")},
                                     {"StartDate", start},
                                     {"EndDate", end},
                                     {"ShortCalendarText", text}});
    };
    for (int p = 1; p <= 13; ++p) {
        const orlan::Date start(Day(2023, 1, 2).Serial() + 28 * (p - 1));
        period(2023, p, start, orlan::Date(start.Serial() + 27), "P" + orlan::FormatNumberPattern(p, "00") + " 23");
    }
    auto monthEnd = [](int year, int month) {
        return orlan::Date((month == 12 ? Day(year + 1, 1, 1) : Day(year, month + 1, 1)).Serial() - 1);
    };
    for (int month = 4; month <= 12; ++month)
        period(2024, month, Day(2024, month, 1), monthEnd(2024, month), std::string(kMonths[month - 1]) + " 24");
    for (int month = 1; month <= 2; ++month)
        period(2025, month, Day(2025, month, 1), monthEnd(2025, month), std::string(kMonths[month - 1]) + " 25");
}

void EmployeeUtilisationTest::SavePeriods(const std::string& from, const std::string& fromPeriod,
                                          const std::string& to, const std::string& toPeriod,
                                          const WorkRow& changes) const {
    WorkRow row{{"FromFinancialYear", from}, {"FromPeriod", fromPeriod}, {"ToFinancialYear", to}, {"ToPeriod", toPeriod}};
    row.insert(row.end(), changes.begin(), changes.end());
    SaveCriteria(kEmployeeUtilisationObject, row);
}

void EmployeeUtilisationTest::SaveWeeks(orlan::Date from, orlan::Date to, const WorkRow& changes) const {
    WorkRow row{{"ManagementWeekEndFrom", from}, {"ManagementWeekEndTo", to}};
    row.insert(row.end(), changes.begin(), changes.end());
    SaveCriteria(kEmployeeUtilisationObject, row);
}

std::unique_ptr<clsHRMFC024> EmployeeUtilisationTest::ScriptedReport(const std::string& measures, bool byPeriod) {
    auto report = std::make_unique<clsHRMFC024>(
        [script = script](const OrlanShared::CallerContext&) { return ScriptedFigures(script); });
    report->poptBudget(measures.find('B') != std::string::npos);
    report->poptForecast(measures.find('F') != std::string::npos);
    report->poptActual(measures.find('A') != std::string::npos);
    report->pIncludeVariance(measures.find('V') != std::string::npos);
    report->pReportingByFinancialPeriod(byPeriod);
    report->pSubTotalOption(1);
    report->pSortOption(1);
    return report;
}

bool EmployeeUtilisationTest::Generate(clsHRMFC024& report) const {
    report.pInitializeHRMFC024(context);
    return report.pGenerateUtilisationWorkfile();
}

std::vector<orlan::testkit::ReadRow> EmployeeUtilisationTest::Rows(const std::string& columns) const {
    return orlan::testkit::ReadRows(db.Connection(), "SELECT " + columns +
                                                         " FROM wkEmployeeUtilisation WHERE wkeuSystemUserID = '" +
                                                         context.vstrSystemUserID +
                                                         "' ORDER BY wkeuKeyFieldCode, wkeuID");
}

std::vector<std::string> EmployeeUtilisationTest::EmployeesWritten() const {
    std::vector<std::string> employees;
    for (const auto& row : Rows("wkeuKeyFieldCode")) employees.push_back(orlan::CStr(row.at("wkeuKeyFieldCode")));
    return employees;
}

std::vector<std::string> EmployeeUtilisationTest::CriteriaFields(const orlan::testkit::ReadRow& row) {
    const std::string text = orlan::CStr(row.at("wkeuReportCriteria"));
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return fields;
}

}  // namespace AnalyticsBuilder::testing
