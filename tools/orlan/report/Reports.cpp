#include "ReportCommands.h"
#include "UtilisationReports.h"
#include "TimesheetAnalysisReport.h"

namespace orlan::host {

void AddQuoteReport(ReportCommands& commands);

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    AddQuoteReport(commands);
    AddUtilisationReports(commands);
    AddTimesheetAnalysisReport(commands);
}

}  // namespace orlan::host
