#pragma once

#include <iosfwd>
#include <string>

#include "report/ReportCommands.h"

namespace orlan::host {

// `orlan log`: the newest rows of the error log as a table (or CSV), oldest
// first, and where the event log is kept.
struct LogOptions {
    std::string database = DefaultDatabase();
    long last = 20;
    TableFormat format = TableFormat::Text;
};

int ShowErrorLog(const LogOptions& options, std::ostream& out);

}  // namespace orlan::host
