#include "ExitCodes.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "HostMessages.h"
#include "StandardOutput.h"
#include "orlan/interruption/PendingFile.h"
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

namespace {

bool stopIsTheEnd = false;

}  // namespace

void TakeTheStopAsTheEnd() { stopIsTheEnd = true; }

int ExitCodeOfRun(int commandExitCode) {
    // First: a stop may come while the output is still being written.
    const int exitCode = EndOfOutput(commandExitCode);
    if (!interruption::StopRequested()) return exitCode;
    const int signal = interruption::StopSignal();
    const std::string interrupted = "interrupted by " + interruption::SignalName(signal);
    // The clean-up after the work is no part of it: cut short, it leaves rows, and undoes nothing.
    const std::string rowsLeft = interruption::OwnRowsLeft() ? "; its work rows were left, their clearing cut short" : "";
    // Done is done: the stop came once every step had gone through.
    if (commandExitCode == kExitDone && !interruption::StopHeeded()) {
        if (!stopIsTheEnd) Tell(std::cerr, interrupted + " once its work was done: nothing was undone" + rowsLeft);
        return exitCode;
    }
    Tell(std::cerr, interrupted + ": the step under way was undone" +
                        (interruption::PendingFileRemovedSinceTheStop() ? " and the files it was writing removed" : "") +
                        rowsLeft);
    return interruption::ExitCodeOfStop(signal);
}

void AddVersionFlags(CLI::App& app, const std::string& version) {
    app.set_version_flag("--version", version);
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) AddVersionFlags(*command, version);
}

}  // namespace orlan::host
