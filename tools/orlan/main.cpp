#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "DatabaseCommand.h"
#include "DemoCommand.h"
#include "PlanCommand.h"
#include "RtfCommand.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/RuntimeError.h"

namespace {

// CLI11 says only that a subcommand is required when the word given is none
// of them; this names the word and the commands there are.
std::optional<std::string> UnknownCommand(CLI::App& app, int argc, char** argv) {
    CLI::App* current = &app;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.empty() || word.front() == '-') continue;
        const auto subcommands = current->get_subcommands([](CLI::App*) { return true; });
        if (subcommands.empty()) return std::nullopt;
        CLI::App* next = nullptr;
        for (CLI::App* sub : subcommands)
            if (sub->check_name(word)) next = sub;
        if (next == nullptr) {
            std::string known;
            for (const CLI::App* sub : subcommands) known += (known.empty() ? "" : ", ") + sub->get_name();
            return fmt::format("unknown command '{}'; the commands are: {}", word, known);
        }
        current = next;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"orlan: the Orlansuite host program"};
    app.set_version_flag("--version", std::string("orlan ") + ORLAN_VERSION);
    app.require_subcommand(1);

    std::string demoFolder = "demo";
    auto* demo = app.add_subcommand("demo", "Build the sample firm and drive the main road on it");
    demo->add_option("--folder", demoFolder, "Folder for the demo database and documents")->capture_default_str();

    auto* db = app.add_subcommand("db", "Database set-up")->require_subcommand(1);
    std::string connectionText;
    auto* init = db->add_subcommand("init", "Create a database with the schema");
    init->add_option("CONNECTION", connectionText, "sqlite:PATH, postgresql://... or the SQL Server form")->required();

    auto* plan = app.add_subcommand("plan", "Plan files of the project-planning application")->require_subcommand(1);
    std::string planFile;
    auto* show = plan->add_subcommand("show", "Print a plan's tasks as an outline table");
    show->add_option("FILE", planFile, "The plan file")->required();

    std::string rtfFile;
    auto* rtf = app.add_subcommand("rtf", "Print a rich text file's runs, or the entries of a control's property-bag file");
    rtf->add_option("FILE", rtfFile, "The rich text or property-bag file")->required();

    if (const auto unknown = UnknownCommand(app, argc, argv)) {
        fmt::print(stderr, "orlan: {}\n", *unknown);
        return 2;
    }
    CLI11_PARSE(app, argc, argv);

    orlan::ui::SetUserInterface(std::make_shared<orlan::ui::TerminalUserInterface>(std::cout, std::cin, isatty(0) != 0));
    try {
        if (*demo) return orlan::host::RunDemo(demoFolder);
        if (*init) return orlan::host::InitialiseDatabase(connectionText);
        if (*show) return orlan::host::ShowPlan(planFile, std::cout);
        if (*rtf) return orlan::host::ShowRtf(rtfFile, std::cout);
    } catch (const orlan::RuntimeError& e) {
        // Whatever failed may quote the connection text: its passwords are never printed.
        fmt::print(stderr, "orlan: error {} ({}): {}\n", e.Number(), e.Source(),
                   orlan::data::MaskConnectionSecrets(e.Description(), connectionText));
        return 1;
    } catch (const std::exception& e) {
        fmt::print(stderr, "orlan: {}\n", orlan::data::MaskConnectionSecrets(e.what(), connectionText));
        return 1;
    }
    return 0;
}
