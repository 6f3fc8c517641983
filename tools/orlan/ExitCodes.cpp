#include "ExitCodes.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "HostMessages.h"
#include "orlan/interruption/StopOnSignals.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::host {

int ExitCodeOf(const CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        app.exit(error);
        return kExitDone;
    }
    // CLI11's refusal, in the form of the program's other messages.
    Tell(std::cerr, CLI::FailureMessage::simple(&app, error));
    return kExitUsage;
}

void StopOnSignals() {
    interruption::StopOnSignals({kStopPatience, HostMessage("ended at once"),
                                 HostMessage("ended at once; the files it was still writing were removed")});
}

int ExitCodeOfRun(int commandExitCode) {
    if (!interruption::StopRequested()) return commandExitCode;
    const int signal = interruption::StopSignal();
    Tell(std::cerr, "interrupted by " + interruption::SignalName(signal) +
                        ": the step under way was undone and the files it was writing removed");
    return interruption::ExitCodeOfStop(signal);
}

void AddVersionFlags(CLI::App& app, const std::string& version) {
    if (app.get_option_no_throw("--version") == nullptr) app.set_version_flag("--version", version);
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) AddVersionFlags(*command, version);
}

}  // namespace orlan::host
