// The report's figures read from CapacityPlanner's capacity service.
#include "AnalyticsBuilder/EmployeeUtilisationFigures.h"
#include "CapacityPlanner/clsUtilisation.h"

namespace AnalyticsBuilder {

namespace {

// Adapts one CapacityPlanner::clsUtilisation to the EmployeeUtilisationFigures interface, so that
// the report's code need not know the service. Each figure is fetched by a single forwarded call
// with no calculation or caching here; what the adapter adds is the choice of data source and the
// dropping of results the report does not ask for. CapacityPlannerFigures creates the object and
// returns it as the interface type.
class CapacityServiceFigures final : public EmployeeUtilisationFigures {
public:
    // The service is initialised with the caller's context during construction, so no figure can
    // be requested from an uninitialised one.
    explicit CapacityServiceFigures(const OrlanShared::CallerContext& context) {
        service_.pInitializeUtilisation(context);
    }

    double BudgetPercentByPeriod(const std::string& employee, const std::string& year,
                                 const std::string& period) override {
        return service_.pGetBudgetUtilisationPercentForEmployeeByPeriod(employee, year, period);
    }
    double BudgetPercentByDate(const std::string& employee, orlan::Date first, orlan::Date last) override {
        return service_.pGetBudgetUtilisationPercentForEmployeeByDate(employee, first, last);
    }
    // The service also returns available and excluded hours, which end in locals and are dropped.
    // Its four results are adjacent doubles, so a swapped pair would compile without complaint:
    // capacity, available, worked, excluded is the order to keep.
    void ActualCapacityByPeriod(const std::string& employee, const std::string& year, const std::string& period,
                                double& capacity, double& actual, const orlan::Variant& filter) override {
        double available = 0, excluded = 0;
        service_.pGetCapacityHoursForEmployeeByPeriod(CapacityPlanner::ByEmployeeDailyPerformanceHours, employee, year,
                                                      period, capacity, available, actual, excluded, filter);
    }
    // Reads from a different source than the period variant: ByDAYSHEETDETAIL here,
    // ByEmployeeDailyPerformanceHours there.
    void ActualCapacityByDate(const std::string& employee, orlan::Date first, orlan::Date last, double& capacity,
                              double& actual, const orlan::Variant& filter) override {
        double available = 0, excluded = 0;
        service_.pGetCapacityHoursForEmployeeByDate(CapacityPlanner::ByDAYSHEETDETAIL, employee, first, last, capacity,
                                                    available, actual, excluded, filter);
    }
    // Unlike the actual figures, the forecast uses the same source by period and by date. The
    // forecast hours take the place of the worked hours in the argument list.
    void ForecastCapacityByPeriod(const std::string& employee, const std::string& year, const std::string& period,
                                  double& capacity, double& forecast, const orlan::Variant& filter) override {
        double available = 0, excluded = 0;
        service_.pGetCapacityForecastHoursForEmployeeByPeriod(CapacityPlanner::ByFORECASTTIMESHEETDETAIL, employee,
                                                              year, period, capacity, available, forecast, excluded,
                                                              filter);
    }
    void ForecastCapacityByDate(const std::string& employee, orlan::Date first, orlan::Date last, double& capacity,
                                double& forecast, const orlan::Variant& filter) override {
        double available = 0, excluded = 0;
        service_.pGetCapacityForecastHoursForEmployeeByDate(CapacityPlanner::ByFORECASTTIMESHEETDETAIL, employee, first,
                                                            last, capacity, available, forecast, excluded, filter);
    }
    // The hours come back through the reference, and the filter is passed on as received.
    void PeriodUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                           double& hours, const orlan::Variant& filter) override {
        service_.pGetPeriodUtilisationHoursForEmployeeByPeriod(employee, year, period, hours, filter);
    }
    void ForecastPeriodUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                                   double& hours, const orlan::Variant& filter) override {
        service_.pGetForecastPeriodUtilisationHoursForEmployeeByPeriod(employee, year, period, hours, filter);
    }
    // Nothing here checks that first and last span a week; the range is the caller's
    // responsibility.
    void WeekUtilisation(const std::string& employee, orlan::Date first, orlan::Date last, double& hours,
                         const orlan::Variant& filter) override {
        service_.pGetDSDUtilisationHoursForEmployee(employee, first, last, hours, filter);
    }
    // Differs from WeekUtilisation only in the service method it calls, so the two have to be kept
    // apart by name.
    void ForecastWeekUtilisation(const std::string& employee, orlan::Date first, orlan::Date last, double& hours,
                                 const orlan::Variant& filter) override {
        service_.pGetFTDUtilisationHoursForEmployee(employee, first, last, hours, filter);
    }
    // The year-to-date methods take no filter, so a filter applied to the period figures has no
    // effect on these.
    void YTDUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                        double& hours) override {
        service_.pGetYTDUtilisationForEmployee(employee, year, period, hours);
    }
    void YTDForecastUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                                double& hours) override {
        service_.pGetYTDForecastUtilisationForEmployee(employee, year, period, hours);
    }
    void YTDCapacity(const std::string& employee, const std::string& year, const std::string& period,
                     double& hours) override {
        service_.pGetYTDCapacityForEmployee(employee, year, period, hours);
    }
    void YTDForecastCapacity(const std::string& employee, const std::string& year, const std::string& period,
                             double& hours) override {
        service_.pGetYTDForecastCapacityForEmployee(employee, year, period, hours);
    }
    // Uses the same service function as the utilisation rows of the totals pass, so both follow
    // one rule for the percentage.
    double UtilisationPercent(double utilisation, double capacity) override {
        return service_.pCalculateUtilisationPercent(utilisation, capacity);
    }
    // Returns a guard object whose type is hidden behind void; the shared pointer still runs the
    // right destructor when its last copy goes. The caller must hold on to the result, because a
    // discarded one ends at once.
    std::shared_ptr<void> KeepLookUpsForRun() override {
        return std::make_shared<CapacityPlanner::clsUtilisation::LookUpsKeptForRun>(service_);
    }

private:
    // Held by value, so each figures object has its own service, which lives exactly as long as
    // the object.
    CapacityPlanner::clsUtilisation service_;
};

}  // namespace

// Every call builds and initialises a new service, and the caller owns the result.
std::unique_ptr<EmployeeUtilisationFigures> CapacityPlannerFigures(const OrlanShared::CallerContext& context) {
    return std::make_unique<CapacityServiceFigures>(context);
}

}  // namespace AnalyticsBuilder
