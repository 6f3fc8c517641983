#pragma once

#include <string>

#include "orlan/sample/SampleFirm.h"

namespace orlan::sample {

// What every section of the sample firm is given.
struct SampleBuilder {
    data::Connection& connection;
    const SampleFirmSize& size;
    const SampleProgress& progress;
    const std::filesystem::path& filesFolder;  // empty: beside the SQLite file, if any

    void Report(const std::string& section, long done, long total) const {
        if (progress) progress(section, done, total);
    }
};

// The sections, in the order they are built; each lives in a file of its own.
void AddFinance(const SampleBuilder& builder);       // company, currency, tax, calendar, numbering
void AddTimeZonesAndUsers(const SampleBuilder& builder);  // time zones, system users, work calendars
void AddPermissions(const SampleBuilder& builder);    // user groups and permissions
void AddStaff(const SampleBuilder& builder);          // employees, their costing, standard service rates
void AddSales(const SampleBuilder& builder);          // customers, projects, services, quotes, time
void AddTimesheetApproval(const SampleBuilder& builder);  // approval processes and approvers, weeks, waiting time
void AddAvailability(const SampleBuilder& builder);   // base work calendars, availability periods, day overrides
void AddTimesheetEntry(const SampleBuilder& builder);     // time-entry increments, work types, company weeks
void AddForecastEntry(const SampleBuilder& builder);      // projects and weeks open to forecasts, this week's forecasts
void AddInvoiceRuns(const SampleBuilder& builder);  // sales options, invoice-run filters, billable agreed charges
void AddPlanRuns(const SampleBuilder& builder);     // planning parameters, plan run statuses
void AddPeriodEnd(const SampleBuilder& builder);    // period texts and control rows, week control, a generating run
void AddTimesheetPosting(const SampleBuilder& builder);  // posting master data, accrual methods, supplied staff
void AddProFormaSettings(const SampleBuilder& builder);  // carriers, template, customers' terms, projects' levels
void AddInvoiceDelivery(const SampleBuilder& builder);  // template texts, a customer billed by e-mail
void AddPlanResourceDetails(const SampleBuilder& builder);  // employees' skills, employee analysis codes' names
void AddPrintedInvoiceSettings(const SampleBuilder& builder);  // biller and logo, print options, invoice texts
void AddUtilisation(const SampleBuilder& builder);  // calendar days, capacity options, budgets, a second company, posted-week time
void AddDebtorPosting(const SampleBuilder& builder);  // products; the current period's accepted invoices; accrued time
void AddPrintedQuoteSettings(const SampleBuilder& builder);  // quote references, settlement terms, estimate figures, texts
void AddFormGridStatements(const SampleBuilder& builder);  // dropdown statements of the form grids, costing items
void AddGridPreferences(const SampleBuilder& builder);  // registered forms, the quote search grid's saved settings
void AddResourcePoolDetails(const SampleBuilder& builder);  // employees' details, suppliers and hourly rates for plan resources
void AddProjectAnalysis(const SampleBuilder& builder);  // project budgets and periods, forecasts on every project
// Plan actual work.
void AddPlanTaskTime(const SampleBuilder& builder);  // last week's waiting time booked to the plans' template tasks
void AddPivotStatements(const SampleBuilder& builder);  // statements of the workbook pivots
void AddCreditorPosting(const SampleBuilder& builder);  // the current period's supplier invoices, of every item kind
void AddPeriodAdjustments(const SampleBuilder& builder);  // manual accruals and prepayments to carry and adjust

void AddOrderSalesHistory(const SampleBuilder& builder);  // order sales posted before the history, by period
void AddUtilisationForecasts(const SampleBuilder& builder);  // forecast weeks of the coming periods
void AddOrderReportFigures(const SampleBuilder& builder);  // quote values by period, later order sales, sales of no order
void AddBillingValueFigures(const SampleBuilder& builder);  // the same values as the quotes' billing schedule values
void AddTimesheetAnalysis(const SampleBuilder& builder);  // week suppliers; the analysis week's draft time and forecasts
void AddSalesPivotDetails(const SampleBuilder& builder);  // sales persons' shares of projects, SCO requests, work items
// Employee hours pivots.
void AddEmployeeHoursPivots(const SampleBuilder& builder);  // this week's and later forecasts booked to plan tasks
void AddBudgetPivotFigures(const SampleBuilder& builder);  // profit centres' utilisation budgets, projects' value budgets
void AddForecastPivotFigures(const SampleBuilder& builder);  // an order's agreed charges and forecast weeks in the next quarter
}  // namespace orlan::sample
