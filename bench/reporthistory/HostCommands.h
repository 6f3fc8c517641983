#pragma once

// Every report and every pivot of the host program over the month of the
// firm (MonthFirm.h), and one run of the program for one of them, timed
// from its start to its end as the user waits for it.
#include <filesystem>
#include <string>
#include <vector>

namespace orlan::bench::reporthistory {

struct HostCommand {
    std::string name;  // "report timesheet-analysis", "pivot PRJFR021"
    std::vector<std::string> arguments;
    // A pivot's rows depend on the month alone: the same on a firm with a history.
    bool sameOnEveryFirm = false;
};

// The 11 reports and the 21 pivots, each over the month.
std::vector<HostCommand> MonthCommands();

struct HostRun {
    double seconds = 0;
    int exitStatus = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs the host program with the command's arguments on the database, in
// the folder (where a pivot's workbook is written).
HostRun RunHostCommand(const HostCommand& command, const std::string& database, const std::filesystem::path& folder);

}  // namespace orlan::bench::reporthistory
