#include "ReportCommands.h"
#include "EmployeeUtilisationReport.h"
#include "UtilisationReports.h"
#include "OrderReports.h"

namespace orlan::host {

void AddQuoteReport(ReportCommands& commands);

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    AddQuoteReport(commands);
    AddUtilisationReports(commands);
    AddEmployeeUtilisationReport(commands);
    AddOrderReports(commands);
}

}  // namespace orlan::host
