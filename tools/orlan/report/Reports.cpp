#include "ReportCommands.h"

namespace orlan::host {

// Each report adds one line here.
void AddReports(ReportCommands& commands) {
    (void)commands;
}

}  // namespace orlan::host
