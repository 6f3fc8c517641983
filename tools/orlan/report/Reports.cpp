#include "ReportCommands.h"
#include "UtilisationReports.h"

namespace orlan::host {

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    AddUtilisationReports(commands);
}

}  // namespace orlan::host
