#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../TerminalProgressBar.h"
#include "StoryMoney.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace CrossTabBuilder {
class PivotClass;
}
namespace HoursCapture {
class clsTimesheetApproval;
}
namespace ProjectScheduler {
struct ProjectPlanValues;
}

namespace orlan::host::demo {

// What the story's steps did, gathered for the summary at its end.
struct StorySummary {
    long invoicesMade = 0, invoicesAccepted = 0, invoicesRejected = 0;
    TotalsByCurrency made, accepted, rejected;
    std::vector<std::string> acceptedInvoices, rejectedInvoices;  // numbers
    std::string postedPeriod;  // the period whose timesheets were posted, "2027/04"
    double hoursPosted = 0;
    std::string closedPeriod, nextPeriod;
    long planRunsCarriedOut = 0;
};

// What every step of the demo works with.
struct DemoContext {
    std::string connectionText;  // the demo database
    std::string databaseShown;   // what the story calls it: the file, or the text with its passwords masked
    data::ConnectionPtr connection;
    std::filesystem::path outputFolder;  // documents go here
    StorySummary summary;
    long lastErrorLogRow = 0;  // the error log's rows up to this one are told
};

// The caller context the front-end would hand a component: the demo's
// administrator on the sample company, with the demo's open connection.
OrlanShared::CallerContext FrontEndContext(const DemoContext& demo, const std::string& callingObjectID);

// Moves the program to the demo's own registry hives, beside its database
// and never the machine's, keeping the installation's SQL Server driver
// setting, so that the demo reaches its database by its text from there too.
// Answers their folder.
std::filesystem::path UseTheDemosRegistry(const DemoContext& demo);

// A file of the demo's folder written whole, or not at all (files/ReplacingFile.h).
void WriteDemoFile(const std::filesystem::path& file, std::string_view text);

// A progress bar initialised with the caller context, drawn on the terminal.
using DemoProgressBar = TerminalProgress;
DemoProgressBar StartProgressBar(const OrlanShared::CallerContext& context);

// The steps of the main road, in order; each lives in a file of its own.
void ShowFinance(DemoContext& demo);       // current period, next invoice number
void BuildPermissions(DemoContext& demo);  // composite permissions, with a progress bar
// Every quote's values, with a progress bar, and their totals; false when a
// quote or the run failed.
bool ReconcileQuotes(DemoContext& demo);
void ApproveTimesheets(DemoContext& demo); // service charge rates; the week waiting for approval, accepted
// Every employee's master calendar, with a progress bar, and the hours it gives; false when one was not rebuilt.
bool RebuildMasterCalendars(DemoContext& demo);
void EnterTimesheets(DemoContext& demo);   // a month of every employee entered, submitted and approved
void EnterForecasts(DemoContext& demo);    // the next four weeks of every employee forecast from their latest week

// The week's days in the calendar's order, as the grids read them.
std::vector<Date> WeekDays(DemoContext& demo, Date weekEndDate);
// The week ending on the Sunday on or after today: the last of the month of time entered.
Date ThisWeekEnd();
// The days of the week time is entered on: its five working days, those up to today.
std::vector<Date> WorkedDays(DemoContext& demo, Date weekEndDate);
// Whether all the week's working days have come by today.
bool WeekWorkedWhole(DemoContext& demo, Date weekEndDate);
// Every employee's number and company, by number.
std::vector<std::pair<std::string, long>> Employees(DemoContext& demo);

// The approver's review from the saved filter, shown, with every row (of the
// week, when one is given) accepted.
// The sample workbook's pivot pointed at the demo database and refreshed over
// the quote values for the demo's logon, saved to the output folder and
// printed; false when it was not refreshed.
bool RefreshPivotWorkbook(DemoContext& demo);

void AcceptReview(DemoContext& demo, HoursCapture::clsTimesheetApproval& approval,
                  const OrlanShared::CallerContext& context, std::optional<Date> weekEndDate,
                  const std::function<void()>& showReview = {});
void SelectInvoiceRuns(DemoContext& demo); // a time-and-materials and an agreed-charge run, filled and totalled
void GenerateProFormas(DemoContext& demo); // both runs' pro forma invoices, with their totals and summary lines
// The time run's invoices: the first rejected, its number and lines back, the rest accepted; every agreed-charge
// invoice accepted; each run completed, with what it came to in each currency.
void ReviewInvoices(DemoContext& demo);
void PrintInvoices(DemoContext& demo);      // every invoice awaiting review as a pro forma PDF
// The accepted invoices printed again as tax invoices, the first also portrait with page images; the rejected
// invoices' PDFs removed.
void PrintReviewedInvoices(DemoContext& demo);
void PrintQuotes(DemoContext& demo);        // every quote as a PDF in its layout, and each stored version
void ShowPeriodEnd(DemoContext& demo);     // the current period and what the readiness checks say of it
void PostTimesheets(DemoContext& demo);    // the current period's approved timesheets posted, with each file's totals
void PostDebtors(DemoContext& demo);       // the current period's accepted invoices posted, with its project and order sales
void PostCreditors(DemoContext& demo);     // the current period's supplier invoices posted, with the project margins
void AdjustPeriod(DemoContext& demo);      // both sides' period-end adjustments, each project's adjusted sales and margin
void RollBackPeriod(DemoContext& demo);    // the posted period rolled back, then posted again to the same figures
// Each employee's capacity, billable hours, utilisation and budget for the posted period, and for the sample company alone.
void ShowUtilisation(DemoContext& demo);
// The employees whose capacity option counts them with no capacity: a utilisation of theirs is always 0.
std::vector<std::string> ZeroCapacityEmployees(DemoContext& demo);
void ShowOrderFigures(DemoContext& demo);  // one order's billing, invoiced, revenue and forecast figures by period
// The utilisation against capacity and weekly hours reports of the last quarter.
void ShowUtilisationReports(DemoContext& demo);
// The employee utilisation report: this year's actual utilisation, and budget, forecast and actual of the coming quarter.
void ShowEmployeeUtilisation(DemoContext& demo);
void ShowOrderBillings(DemoContext& demo);  // each order's billings, forecast against actual, over three periods
void ShowOutstandingOrders(DemoContext& demo);  // each order's value less its revenue over the six periods to today's
// Each order's billing values less its invoices over the six periods to today's, with status letters and prior balances.
void ShowOutstandingOrderBillings(DemoContext& demo);
void ShowTimesheetAnalysis(DemoContext& demo);  // one week of available, forecast, plan and actual hours
// A pivot initialised for the context, generated and written to the output
// folder as a workbook with its pivot table, its line telling the rows and the
// work table's totals of the table's data fields; its rows then removed.
void WriteDemoPivot(DemoContext& demo, CrossTabBuilder::PivotClass& pivot, const OrlanShared::CallerContext& context);
void WritePivots(DemoContext& demo);  // the pivots of the posted periods, as workbooks
void WriteEmployeeHoursPivots(DemoContext& demo);  // the employee hours pivots of this month, as workbooks
void WriteBudgetPivots(DemoContext& demo);  // the utilisation and value budget pivots, as workbooks
void WriteForecastPivots(DemoContext& demo);  // forecast revenue and billings of the next quarter, as workbooks
void RegisterPlanningApplication(DemoContext& demo);  // the planning application's version in the demo's registry
void RecordPlanRun(DemoContext& demo);  // the planning parameters, an analysis run added and ended, with its status
void SavePlans(DemoContext& demo);      // two sample projects' plans saved in the planning application, and their mirrored rows
void ReconcilePlanCrossReferences(DemoContext& demo);  // projects, employees and work calendars paired with the mirrored plans
// Every sample project's plan created from the template with the work calendar as base calendar, linked to the pool, and one outline.
void CreatePlanFiles(DemoContext& demo);
// The values a plan run makes a sample project's plan with: today's dates,
// the installation's template, sharing the resource pool.
ProjectScheduler::ProjectPlanValues SamplePlanValues(const DemoContext& demo);
// The plan road through the plan runs: one project's plan deleted and made
// again, the work calendars and the employees put into every plan and last
// week's approved time written as actual work, each run chosen, checked and
// carried out with its result shown, and the plans that took time shown as
// outlines; false when a run was not carried out.
bool RunPlanRoad(DemoContext& demo);
// A timesheet line's task number checked against its plan, and the employee's planned week.
void ShowPlanTime(DemoContext& demo);
// An actual-work plan run filled from the approved time, its timesheets reviewed and selected.
void SelectPlanRunTimesheets(DemoContext& demo);
// The actual-work run's time booked to plan tasks written into the plans and saved, one plan's outline
// and the run's audit rows shown; false when a plan was not written.
bool WritePlanActualWork(DemoContext& demo);
// An add-resource plan run whose saved filter takes every sample employee, and its review rows.
void SelectPlanRunResources(DemoContext& demo);
// The project side of an add-project-plan run and of a change-calendar run, and their review rows.
void SelectPlanRunProjects(DemoContext& demo);
// An add-calendar plan run whose saved filter takes every sample work calendar, and its review rows.
void SelectPlanRunCalendars(DemoContext& demo);
// The sample employees made resources of a pool plan, saved, and its resources shown.
void FillResourcePool(DemoContext& demo);
// Each plan run of the sample checked for whether it may be carried out, with the answer.
void CheckPlanRunReadiness(DemoContext& demo);
// The days the demo's analysis runs look at: the firm's financial calendar, where its projects' time,
// forecasts and plans lie whatever today is, as far as a plan can hold it.
struct AnalysedDays {
    Date from, to;
};
AnalysedDays AnalysedDaysOfFirm(DemoContext& demo);
// Every sample project's forecast, actual, planned and baseline hours gathered by an analysis run.
void ShowProjectAnalysis(DemoContext& demo);
// The sample's analysis run carried out (every project, by day) into its analysis plan, and the plan's
// outline shown; false when it was not built.
bool BuildAnalysisPlan(DemoContext& demo);
// The run's summary mailed with a saved plan attached to a loopback sink, and
// the message as the sink received it; false when it did not arrive.
bool MailSummary(DemoContext& demo);
// The current period's flags closed, the close check passed, the period closed and the next one current;
// false when it could not be closed.
bool ClosePeriod(DemoContext& demo);
// What the story did, a line each: invoices made, accepted and rejected with their totals, the hours posted,
// the period closed, the plans updated and the files written and where.
std::string SummaryText(DemoContext& demo);
void TellSummary(DemoContext& demo);  // the summary, last in the story
// Logs on to the demo's mail profile and sends one message through the session to a sink.
bool SendThroughMailSession(DemoContext& demo);
void KeepNote(DemoContext& demo);       // a rich text note on a customer, saved in its form's property bag and loaded again
// The quote search grid opened grouped and opened as the user's saved settings say, and the row saved on closing.
void ShowQuoteSearchGrid(DemoContext& demo);
// The output folder as the attachments browser lists it in detail view.
void ListAttachments(DemoContext& demo);

}  // namespace orlan::host::demo
