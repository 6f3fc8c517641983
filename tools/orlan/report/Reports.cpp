#include "ReportCommands.h"
#include "EmployeeUtilisationReport.h"
#include "UtilisationReports.h"

namespace orlan::host {

void AddQuoteReport(ReportCommands& commands);

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    AddQuoteReport(commands);
    AddUtilisationReports(commands);
    AddEmployeeUtilisationReport(commands);
}

}  // namespace orlan::host
