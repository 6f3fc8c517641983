#include "ReportCommands.h"

namespace orlan::host {

void AddQuoteReport(ReportCommands& commands);

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    (void)commands;
    AddQuoteReport(commands);
}

}  // namespace orlan::host
