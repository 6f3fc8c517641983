#include "ReportCommands.h"
#include "UtilisationReports.h"

namespace orlan::host {

void AddQuoteReport(ReportCommands& commands);

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    AddQuoteReport(commands);
    AddUtilisationReports(commands);
}

}  // namespace orlan::host
