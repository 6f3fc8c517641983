#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "DemoCommand.h"
#include "orlan/value/RuntimeError.h"

int main(int argc, char** argv) {
    CLI::App app{"orlan: the Orlansuite host program"};
    app.set_version_flag("--version", std::string("orlan ") + ORLAN_VERSION);
    app.require_subcommand(1);

    std::string demoFolder = "demo";
    auto* demo = app.add_subcommand("demo", "Build the sample firm and drive the main road on it");
    demo->add_option("--folder", demoFolder, "Folder for the demo database and documents")
        ->capture_default_str();

    CLI11_PARSE(app, argc, argv);

    try {
        if (*demo) return orlan::host::RunDemo(demoFolder);
    } catch (const orlan::RuntimeError& e) {
        fmt::print(stderr, "orlan: error {} ({}): {}\n", e.Number(), e.Source(), e.Description());
        return 1;
    } catch (const std::exception& e) {
        fmt::print(stderr, "orlan: {}\n", e.what());
        return 1;
    }
    return 0;
}
