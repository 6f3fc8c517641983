#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CapacityPlanner/clsAvailability.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CapacityPlanner {

// Where actual and excluded hours are read from.
enum DataAccessMethod : std::int32_t {
    ByDAYSHEETDETAIL = 1,                 // the timesheet lines
    ByEmployeeDailyPerformanceHours = 2,  // the posted daily figures
};
// Where forecast and excluded forecast hours are read from.
enum ForecastDataAccessMethod : std::int32_t {
    ByFORECASTTIMESHEETDETAIL = 1,  // the forecast lines
};
// What a day brings to an employee's capacity.
enum EmployeeCapacityOption : std::int16_t {
    ByAvailableORActualHours = 1,  // its available hours, or its worked hours when it has none
    ByActualHours = 2,
    ByAvailableHours = 3,
    ByZeroCapacity = 4,
};

// One employee's day as the single-day getters answer it (see
// pGetHoursForEmployeesByDay).
struct EmployeeDayHours {
    // pGetAvailable(Forecast)HoursForEmployeeByDate.
    double available = 0, availableWorked = 0;
    // pGetCapacity(Forecast)HoursForEmployeeByDate.
    double capacity = 0, capacityAvailable = 0, capacityWorked = 0, excluded = 0;
};
// By the employee as given, then by the day's serial.
using EmployeeDays = std::map<std::string, std::map<double, EmployeeDayHours>>;

// An employee's hours over a financial period, a span of days (both days
// included) or the year to date: capacity, available, actual, forecast,
// excluded, utilisation (billable) and budget utilisation. Every figure is
// read when it is asked for. Method values outside their enumeration read
// nothing from that source.
//
// The employee company filter, the last argument of most getters, is an SQL
// condition over columns of Company as the utilisation reports build it
// ("(Company.CompanyID = 2)"); missing, Null, Empty or blank, it is absent.
// A present filter restricts the figures to the weeks whose WeekEndTimeControl
// row of the employee (or the lines whose company) meets it. It is checked
// first: only Company columns, literals, comparisons, Boolean operators, IN
// lists and parentheses pass; anything else is refused and reported, and the
// getter's figures stay 0.
//
// The hours getters answer True when every figure was read, False when a
// failure was reported on the way (the figures then hold what was read
// before it).
class clsUtilisation {
public:
    clsUtilisation() = default;
    // Drops the progress bar and the availability object and releases the
    // component's statement executor.
    ~clsUtilisation();
    clsUtilisation(const clsUtilisation&) = delete;
    clsUtilisation& operator=(const clsUtilisation&) = delete;

    // For its scope, the look-ups whose answers hold for a report's run are
    // asked once and kept: the default calendar type and a period's dates,
    // the days of a span, an employee's own capacity option, availability
    // periods and master calendar, and the posted billable and excluded hours
    // of an employee's year by period (read whole when a period of it is
    // first asked without a company filter). A run over many employees and
    // periods opens one after pInitializeUtilisation; a scope inside another
    // keeps to the outer one's.
    class LookUpsKeptForRun {
    public:
        explicit LookUpsKeptForRun(clsUtilisation& utilisation);
        ~LookUpsKeptForRun();
        LookUpsKeptForRun(const LookUpsKeptForRun&) = delete;
        LookUpsKeptForRun& operator=(const LookUpsKeptForRun&) = delete;

    private:
        struct Scopes;
        std::unique_ptr<Scopes> scopes_;
    };

    // Takes the caller's connection (or opens the component's), stores the
    // context, and creates the availability object every day's available
    // hours come from (replacing an earlier one).
    void pInitializeUtilisation(const OrlanShared::CallerContext& context);
    // Held and released; no member reports progress.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // 1: the timesheet-line sums count lines at a posted stage alone; any
    // other value: lines at every stage of a charge process.
    void pReportActualHours(std::int16_t value);

    // ---- Capacity: day by day by each day's capacity option, less the
    // excluded hours of the span, never below 0. The available and worked
    // sums are those of the days whose option read them.
    bool pGetCapacityHoursForEmployeeByPeriod(std::int32_t vintDataAccessMethod, const std::string& vstrEmployee,
                                              const std::string& vstrFinancialYear,
                                              const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
                                              double& rdblCapacityAvailableHours, double& rdblCapacityActualHours,
                                              double& rdblCapacityExcludeFromCapacityHours,
                                              const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetCapacityForecastHoursForEmployeeByPeriod(
        std::int32_t vintForecastDataAccessMethod, const std::string& vstrEmployee,
        const std::string& vstrFinancialYear, const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
        double& rdblCapacityAvailableHours, double& rdblCapacityForecastHours,
        double& rdblCapacityExcludeFromCapacityHours,
        const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    // Sums of every employee's figures, each capacity held at 0 or above.
    bool pGetCapacityHoursForAllEmployeesByPeriod(std::int32_t vintDataAccessMethod,
                                                  const std::string& vstrFinancialYear,
                                                  const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
                                                  double& rdblCapacityAvailableHours, double& rdblCapacityActualHours,
                                                  double& rdblCapacityExcludeFromCapacityHours,
                                                  const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetCapacityHoursForEmployeeByDate(std::int32_t vintDataAccessMethod, const std::string& vstrEmployee,
                                            orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                            double& rdblCapacityHours, double& rdblCapacityAvailableHours,
                                            double& rdblCapacityActualHours,
                                            double& rdblCapacityExcludeFromCapacityHours,
                                            const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetCapacityForecastHoursForEmployeeByDate(std::int32_t vintForecastDataAccessMethod,
                                                    const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                    orlan::Date vdatEndDate, double& rdblCapacityHours,
                                                    double& rdblCapacityAvailableHours,
                                                    double& rdblCapacityForecastHours,
                                                    double& rdblCapacityExcludeFromCapacityHours,
                                                    const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetCapacityHoursForAllEmployeesByDate(std::int32_t vintDataAccessMethod, orlan::Date vdatStartDate,
                                                orlan::Date vdatEndDate, double& rdblCapacityHours,
                                                double& rdblCapacityAvailableHours, double& rdblCapacityActualHours,
                                                double& rdblCapacityExcludeFromCapacityHours,
                                                const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());

    // ---- Many employees day by day: for each employee given and each day of
    // the span (its first to its last calendar day), the figures the
    // single-day getters (start and end that day, no company filter) answer,
    // read a set of employees at a time in a few statements. An employee the
    // set-based reads cannot settle as the getters would (a Null option or
    // base calendar, more than one master calendar, a number that is not
    // plain ASCII) is asked of the getters day by day. True when every figure
    // was read; False when a failure was reported (the figures then hold what
    // was read before it).
    bool pGetHoursForEmployeesByDay(std::int32_t vintDataAccessMethod, const std::vector<std::string>& vstrEmployees,
                                    orlan::Date vdatStartDate, orlan::Date vdatEndDate, EmployeeDays& rFigures);
    bool pGetForecastHoursForEmployeesByDay(std::int32_t vintForecastDataAccessMethod,
                                            const std::vector<std::string>& vstrEmployees, orlan::Date vdatStartDate,
                                            orlan::Date vdatEndDate, EmployeeDays& rFigures);

    // ---- Available hours, with the worked (or forecast) hours of the days
    // that have no available hours.
    bool pGetAvailableHoursForEmployeeByPeriod(std::int32_t vintDataAccessMethod, const std::string& vstrEmployee,
                                               const std::string& vstrFinancialYear,
                                               const std::string& vstrFinancialPeriod, double& rdblAvailableHours,
                                               double& rdblActualHours,
                                               const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetAvailableForecastHoursForEmployeeByPeriod(std::int32_t vintForecastDataAccessMethod,
                                                       const std::string& vstrEmployee,
                                                       const std::string& vstrFinancialYear,
                                                       const std::string& vstrFinancialPeriod,
                                                       double& rdblAvailableHours, double& rdblForecastHours,
                                                       const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetAvailableHoursForEmployeeByDate(std::int32_t vintDataAccessMethod, const std::string& vstrEmployee,
                                             orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                             double& rdblAvailableHours, double& rdblActualHours,
                                             const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetAvailableForecastHoursForEmployeeByDate(std::int32_t vintForecastDataAccessMethod,
                                                     const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                     orlan::Date vdatEndDate, double& rdblAvailableHours,
                                                     double& rdblForecastHours,
                                                     const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetAvailableHoursForAllEmployeesByDate(std::int32_t vintDataAccessMethod, orlan::Date vdatStartDate,
                                                 orlan::Date vdatEndDate, double& rdblAvailableHours,
                                                 double& rdblActualHours,
                                                 const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());

    // ---- Actual and forecast hours.
    // Posted hours (TimesheetTotalHours) of the span.
    bool pGetActualHoursForEmployeeByDate(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                          orlan::Date vdatEndDate, double& rdblActualHours,
                                          const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    // Every timesheet line of the period's dates, at any stage.
    bool pGetDSDActualHoursForEmployeeByPeriod(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                               const std::string& vstrFinancialPeriod, double& rdblActualHours,
                                               const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    // Every forecast line of the period's dates.
    bool pGetFTDForecastHoursForEmployeeByPeriod(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                                 const std::string& vstrFinancialPeriod, double& rdblForecastHours,
                                                 const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());

    // ---- Year to date: periods "01" up to the one given, of that year. A
    // period that is no 16-bit number is reported and gives 0.
    bool pGetYTDCapacityForEmployee(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                    const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
                                    const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetYTDForecastCapacityForEmployee(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                            const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
                                            const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetYTDCapacityForAllEmployees(const std::string& vstrFinancialYear, const std::string& vstrFinancialPeriod,
                                        double& rdblCapacityHours,
                                        const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());

    // The available hours less the excluded ones, or 0 when that is negative.
    double pCalculateCapacityHours(double vdblAvailableHours, double vdblExcludeFromCapacityHours) const;
    // The option of the availability period holding the day, else the
    // employee's own value; 0 when neither gives one.
    std::int16_t pGetEmployeeCapacityCalculationOptionID(const std::string& vstrEmployeeNumber,
                                                         orlan::Date datTodaysDate);

    // ---- Utilisation (billable) hours.
    // Posted billable hours of the period stamped on the posted rows.
    bool pGetPeriodUtilisationHoursForEmployeeByPeriod(const std::string& vstrEmployee,
                                                       const std::string& vstrFinancialYear,
                                                       const std::string& vstrFinancialPeriod,
                                                       double& rdblUtilisationHours,
                                                       const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetPeriodUtilisationHoursForEmployeeByDate(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                     orlan::Date vdatEndDate, double& rdblUtilisationHours,
                                                     const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    // Billable timesheet lines at any stage.
    bool pGetDSDUtilisationHoursForEmployee(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                            orlan::Date vdatEndDate, double& rdblUtilisationHours,
                                            const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    // Utilisation over capacity to six places (a half to the even digit); 0
    // for a capacity of 0. A ratio: 1 is full utilisation.
    double pCalculateUtilisationPercent(double vdblUtilisation, double vdblCapacity) const;
    bool pGetYTDUtilisationForEmployee(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                       const std::string& vstrFinancialPeriod, double& rdblUtilisationHours,
                                       const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());

    // ---- Budget utilisation: the percentage of the employee's latest
    // effective-dated budget row on or before the end of the span; 0 without one.
    double pGetBudgetUtilisationPercentForEmployeeByPeriod(const std::string& vstrEmployee,
                                                           const std::string& vstrFinancialYear,
                                                           const std::string& vstrFinancialPeriod);
    double pGetBudgetUtilisationPercentForEmployeeByDate(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                         orlan::Date vdatEndDate);
    double pGetPTDBudgetUtilisationPercentForEmployee(const std::string& vstrEmployee,
                                                      const std::string& vstrFinancialYearFrom,
                                                      const std::string& vstrFinancialYearTo,
                                                      const std::string& vstrFinancialPeriodFrom,
                                                      const std::string& vstrFinancialPeriodTo);
    double pGetYTDBudgetUtilisationPercentForEmployee(const std::string& vstrEmployee,
                                                      const std::string& vstrFinancialYear,
                                                      const std::string& vstrFinancialPeriod);

    // Billable forecast lines.
    bool pGetFTDUtilisationHoursForEmployee(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                            orlan::Date vdatEndDate, double& rdblUtilisationHours,
                                            const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetYTDForecastUtilisationForEmployee(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                               const std::string& vstrFinancialPeriod, double& rdblUtilisationHours,
                                               const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());
    bool pGetForecastPeriodUtilisationHoursForEmployeeByPeriod(const std::string& vstrEmployee,
                                                               const std::string& vstrFinancialYear,
                                                               const std::string& vstrFinancialPeriod,
                                                               double& rdblUtilisationHours,
                                                               const orlan::Variant& vvarEmployeeCompanyFilter = orlan::Variant::Missing());

private:
    // What a capacity or available-hours walk reads beside the available hours.
    enum class WorkedSource { None, Timesheets, Posted, Forecasts };
    static WorkedSource ActualSource(std::int32_t dataAccessMethod);
    static WorkedSource ForecastSource(std::int32_t forecastDataAccessMethod);

    // ---- Shared steps (frame.cpp, statements.cpp).
    // The filter's text when present; raises (refused) when it does not pass the check.
    std::optional<std::string> FilterOf(const orlan::Variant& filter) const;
    // The days of the span, restricted by the filter to the employee's weeks in matching companies.
    static orlan::data::Statement DayListStatement(const std::string& employee, orlan::Date start, orlan::Date end,
                                                   const std::optional<std::string>& filter);
    // The first and last day of the period; both the zero date when the calendar lacks it.
    void PeriodDates(const std::string& year, const std::string& period, orlan::Date& start, orlan::Date& end);
    std::int16_t GetEmployeeMasterCapacityOption(const std::string& employeeNumber);
    // Adds the sum column of every row of the statement; false when the statement gave no recordset.
    void AddSums(const orlan::data::Statement& statement, const char* column, double& total);
    // The failures reported so far by this object and its availability object.
    long FailuresSoFar() const;

    // ---- Day-by-day sums (hours.cpp, excluded.cpp).
    bool GetDaysheetActualHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                      double& actualHours);
    bool GetForecastHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                double& forecastHours);
    // The worked hours of each day of the span from the source, in one
    // statement; the same figures the single-day sums give.
    std::map<double, double> WorkedHoursByDay(WorkedSource source, const std::string& employee, orlan::Date start,
                                              orlan::Date end);
    bool GetPerformanceExcludedHoursByPeriod(const std::string& employee, const std::string& year,
                                             const std::string& period, double& excludedHours,
                                             const orlan::Variant& filter);
    bool GetPerformanceExcludedHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                           double& excludedHours, const orlan::Variant& filter);
    bool GetTimesheetExcludedHoursByPeriod(const std::string& employee, const std::string& year,
                                           const std::string& period, double& excludedHours,
                                           const orlan::Variant& filter);
    bool GetTimesheetExcludedHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                         double& excludedHours, const orlan::Variant& filter);
    bool GetForecastExcludedHoursByPeriod(const std::string& employee, const std::string& year,
                                          const std::string& period, double& excludedHours,
                                          const orlan::Variant& filter);
    bool GetForecastExcludedHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                        double& excludedHours, const orlan::Variant& filter);

    // ---- Posted sums a run keeps (postedsums.cpp).
    struct PostedPeriodSums {
        double billable = 0, excluded = 0;
    };
    // By the period's lower-case text; none when the year's periods are asked one by one.
    using PostedYearSums = std::optional<std::map<std::string, PostedPeriodSums>>;
    // While a run keeps look-ups: the posted sums of the employee's period,
    // read with the rest of the year the first time the year is asked;
    // nullopt when the period is to be asked alone (no run, texts beyond
    // ASCII). Raises when the year's statement fails.
    std::optional<PostedPeriodSums> KeptPostedSums(const std::string& employee, const std::string& year,
                                                   const std::string& period);

    // ---- Many employees day by day (employeedays.cpp).
    // The set-based reads for the employees (ASCII numbers), by folded number.
    struct EmployeeDayRows;
    void ReadEmployeeDays(WorkedSource source, const std::vector<std::string>& employees, orlan::Date start,
                          orlan::Date end, std::map<std::string, EmployeeDayRows>& rows);
    void EmployeesByDay(bool forecast, std::int32_t method, const std::vector<std::string>& employees,
                        orlan::Date start, orlan::Date end, EmployeeDays& figures);
    // One employee's days through the single-day getters; the excluded hours
    // of its days as the set-based read of `source` summed them, when it read them.
    void EmployeeByDayOneByOne(bool forecast, std::int32_t method, const std::string& employee, orlan::Date start,
                               orlan::Date end, std::map<double, EmployeeDayHours>& days, WorkedSource source,
                               const std::map<double, double>* excludedRead);
    // While EmployeeByDayOneByOne walks an employee's days: the excluded hours
    // of a day of `source`'s lines, as the set-based read found them. The
    // lines of a day sum alike whatever left the employee to the getters, and
    // a statement a day would cost a round trip each, and on a server whose
    // statistics hold a year of history a fresh plan each too.
    struct ExcludedHoursRead {
        WorkedSource source;
        const std::map<double, double>* byDay;
    };
    // A single-day getter's excluded hours of the source from that read:
    // false when there is none, or the span is not one day at midnight, or a
    // company filter narrows it.
    bool TakeExcludedHoursRead(WorkedSource source, orlan::Date start, orlan::Date end,
                               const std::optional<std::string>& filter, double& excludedHours) const;

    // ---- The walks (capacity.cpp, available.cpp).
    // One employee's capacity walk over the span; the excluded hours are read by the caller.
    void WalkCapacityDays(const std::string& employee, orlan::Date start, orlan::Date end, WorkedSource source,
                          const std::optional<std::string>& filter, double& capacityBase, double& availableHours,
                          double& workedHours);
    // One employee's capacity over the span: the walk's base less the
    // excluded hours that `readExcluded` gives, never below 0.
    void EmployeeCapacity(const std::string& employee, orlan::Date start, orlan::Date end, WorkedSource source,
                          const std::optional<std::string>& filter,
                          const std::function<void(double& excludedHours)>& readExcluded, double& capacityHours,
                          double& availableHours, double& workedHours, double& excludedHours);
    // Every employee's capacity figures, as `one` gives an employee's, added up.
    void SumCapacityOfEmployees(const std::function<void(const std::string& employee, double& capacityHours,
                                                         double& availableHours, double& workedHours,
                                                         double& excludedHours)>& one,
                                double& capacityHours, double& availableHours, double& workedHours,
                                double& excludedHours);
    // One employee's available-hours walk over the span.
    void WalkAvailableDays(const std::string& employee, orlan::Date start, orlan::Date end, WorkedSource source,
                           const std::optional<std::string>& filter, double& availableHours, double& workedHours);
    // Every employee of EMPLOYEE, in no order, to the body.
    template <typename Body>
    void ForEachEmployee(Body&& body);
    // The year-to-date loop: the last period as a 16-bit number, each period text to the body.
    template <typename Body>
    void ForEachPeriodToDate(const std::string& lastPeriod, Body&& body);
    double BudgetPercentOn(const std::string& employee, orlan::Date referenceDate);
    double BudgetPercentOfPeriod(const std::string& employee, const std::string& year, const std::string& period);

    // Runs a member's body; on failure reports it under the step and answers False.
    template <typename Body>
    bool Trapped(const char* step, const char* text, Body&& body);
    // Reports the error in flight under the class code and the step, with the statement text.
    void ReportFailure(const char* step, const char* text);

    // The statement being run, for the report of a failure: its text and its values.
    void SetSQL(orlan::data::Statement statement);
    std::string mstrSQL;
    std::vector<orlan::Variant> mvarSQLValues;
    std::string mstrCondition;
    std::string mstrGrouping;
    std::int16_t mintCurrentCapacityOption = 0;
    std::int32_t mlngAvailabilityCalendarID = 0;
    orlan::Date mdteAvailabilityStart;
    orlan::Date mdteAvailabilityEnd;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<clsAvailability> mobjAvailability;
    std::int16_t mintReportActualHours = 0;
    std::optional<ExcludedHoursRead> mExcludedHoursRead;
    long mlngFailuresReported = 0;
    // Present while a run keeps look-ups: by the employee's and year's lower-case texts.
    std::optional<std::map<std::pair<std::string, std::string>, PostedYearSums>> mRunPostedSums;
};

}  // namespace CapacityPlanner
