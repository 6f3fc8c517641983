#include "HostCommands.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CrossTabBuilder/PivotDefinition.h"
#include "MonthFirm.h"

extern char** environ;

namespace orlan::bench::reporthistory {
namespace {

// The pivot's criteria over the month: week-end dates for PRJFR021, days for
// the management period and employee hours pivots, periods for the others.
std::vector<std::string> PivotRange(const std::string& pivot) {
    if (pivot == "PRJFR021") return {"--from-date", kFirstWeek, "--to-date", kLastWeek};
    if (pivot == "PRJFR009" || pivot == "PRJFR010" || pivot.rfind("HRMFR", 0) == 0)
        return {"--from-date", kFirstDay, "--to-date", kLastDay};
    return {"--from", kPeriod, "--to", kPeriod};
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<HostCommand> MonthCommands() {
    const std::vector<std::string> periods{"--from", kPeriod, "--to", kPeriod};
    const std::vector<std::string> weeks{"--from-week", kFirstWeek, "--to-week", kLastWeek};
    const auto report = [&](const std::string& name, std::vector<std::string> criteria) {
        criteria.insert(criteria.begin(), {"report", name});
        return HostCommand{"report " + name, criteria};
    };
    std::vector<HostCommand> commands{
        report("quote", {kOrderNumber, "--from", kPeriod, "--to", kPeriod}),
        report("utilisation", periods),
        report("weekly-hours", weeks),
        report("employee-utilisation", {"--from", kPeriod, "--to", kPeriod, "--measures", "bud,act,var"}),
        report("order-value", periods),
        report("order-revenue", periods),
        report("outstanding-orders", periods),
        report("order-revenue-forecast", periods),
        report("order-billings", periods),
        report("timesheet-analysis", weeks),
        report("billing-values", periods),
    };
    for (const CrossTabBuilder::PivotDefinition& pivot : CrossTabBuilder::AllPivots()) {
        std::vector<std::string> arguments{"pivot", pivot.pivotId, "--xlsx", pivot.pivotId + ".xlsx", "--print"};
        for (const std::string& criterion : PivotRange(pivot.pivotId)) arguments.push_back(criterion);
        commands.push_back({"pivot " + pivot.pivotId, arguments, true});
    }
    return commands;
}

HostRun RunHostCommand(const HostCommand& command, const std::string& database, const std::filesystem::path& folder) {
    const std::filesystem::path output = folder / "output.txt", errors = folder / "errors.txt";
    std::vector<std::string> words{ORLAN_PROGRAM};
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    words.insert(words.end(), {"--db", database});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The workbooks go to the run's folder.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    HostRun run;
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &files, nullptr, argv.data(), environ);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("the host program " + std::string(ORLAN_PROGRAM) + " could not be started");
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = FileText(output);
    run.errors = FileText(errors);
    return run;
}

}  // namespace orlan::bench::reporthistory
