#include "ReportCommands.h"
#include "EmployeeUtilisationReport.h"
#include "UtilisationReports.h"
#include "OrderForecastReports.h"
#include "OrderReports.h"
#include "TimesheetAnalysisReport.h"
#include "BillingValuesReport.h"

namespace orlan::host {

void AddQuoteReport(ReportCommands& commands);

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    AddQuoteReport(commands);
    AddUtilisationReports(commands);
    AddEmployeeUtilisationReport(commands);
    AddOrderReports(commands);
    AddOrderForecastReports(commands);
    AddTimesheetAnalysisReport(commands);
    AddBillingValuesReport(commands);
}

}  // namespace orlan::host
