#pragma once

#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace AnalyticsBuilder {

// The figures the employee utilisation report asks for, one call per column
// and employee. The report reads them from CapacityPlanner's capacity
// service; a test hands in answers of its own. Hours come back through the
// references; the company filter is an SQL condition over Company, missing
// for none.
class EmployeeUtilisationFigures {
public:
    virtual ~EmployeeUtilisationFigures() = default;

    // A budget percentage on a scale of 0 to 100.
    virtual double BudgetPercentByPeriod(const std::string& employee, const std::string& year,
                                         const std::string& period) = 0;
    virtual double BudgetPercentByDate(const std::string& employee, orlan::Date first, orlan::Date last) = 0;

    // Capacity with the posted (by period) or timesheet (by date) hours worked.
    virtual void ActualCapacityByPeriod(const std::string& employee, const std::string& year,
                                        const std::string& period, double& capacity, double& actual,
                                        const orlan::Variant& companyFilter) = 0;
    virtual void ActualCapacityByDate(const std::string& employee, orlan::Date first, orlan::Date last,
                                      double& capacity, double& actual, const orlan::Variant& companyFilter) = 0;
    // Capacity with the forecast hours.
    virtual void ForecastCapacityByPeriod(const std::string& employee, const std::string& year,
                                          const std::string& period, double& capacity, double& forecast,
                                          const orlan::Variant& companyFilter) = 0;
    virtual void ForecastCapacityByDate(const std::string& employee, orlan::Date first, orlan::Date last,
                                        double& capacity, double& forecast, const orlan::Variant& companyFilter) = 0;

    // Billable hours: posted by period, timesheet lines by date, forecast lines for both.
    virtual void PeriodUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                                   double& hours, const orlan::Variant& companyFilter) = 0;
    virtual void ForecastPeriodUtilisation(const std::string& employee, const std::string& year,
                                           const std::string& period, double& hours,
                                           const orlan::Variant& companyFilter) = 0;
    virtual void WeekUtilisation(const std::string& employee, orlan::Date first, orlan::Date last, double& hours,
                                 const orlan::Variant& companyFilter) = 0;
    virtual void ForecastWeekUtilisation(const std::string& employee, orlan::Date first, orlan::Date last,
                                         double& hours, const orlan::Variant& companyFilter) = 0;

    // Periods "01" to the period given of the year, every company.
    virtual void YTDUtilisation(const std::string& employee, const std::string& year, const std::string& period,
                                double& hours) = 0;
    virtual void YTDForecastUtilisation(const std::string& employee, const std::string& year,
                                        const std::string& period, double& hours) = 0;
    virtual void YTDCapacity(const std::string& employee, const std::string& year, const std::string& period,
                             double& hours) = 0;
    virtual void YTDForecastCapacity(const std::string& employee, const std::string& year, const std::string& period,
                                     double& hours) = 0;

    // Utilisation over capacity as a ratio to six places; 0 for a capacity of 0.
    virtual double UtilisationPercent(double utilisation, double capacity) = 0;

    // For a run over many employees: the look-ups whose answers hold for the
    // run are kept until the answer is dropped (nothing kept by default).
    virtual std::shared_ptr<void> KeepLookUpsForRun() { return nullptr; }
};

// The figures of CapacityPlanner's capacity service, initialised with the context.
std::unique_ptr<EmployeeUtilisationFigures> CapacityPlannerFigures(const OrlanShared::CallerContext& context);

}  // namespace AnalyticsBuilder
