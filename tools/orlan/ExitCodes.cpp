#include "ExitCodes.h"

#include <CLI/CLI.hpp>

namespace orlan::host {

int ExitCodeOf(const CLI::App& app, const CLI::ParseError& error) {
    return app.exit(error) == static_cast<int>(CLI::ExitCodes::Success) ? kExitDone : kExitUsage;
}

void AddVersionFlags(CLI::App& app, const std::string& version) {
    if (app.get_option_no_throw("--version") == nullptr) app.set_version_flag("--version", version);
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) AddVersionFlags(*command, version);
}

}  // namespace orlan::host
