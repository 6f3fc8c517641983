#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "DatabaseCommand.h"
#include "DemoCommand.h"
#include "MailCommand.h"
#include "MailProfilesCommand.h"
#include "PlanCommand.h"
#include "PrintCommand.h"
#include "GridCommand.h"
#include "WorkbookCommand.h"
#include "ClipboardCommand.h"
#include "AttachmentsCommand.h"
#include "RtfCommand.h"
#include "report/ReportCommands.h"
#include "PivotCommand.h"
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
        if (word.empty()) continue;
        if (word.front() == '-') {
            // The value of an option ("--db X") is no command word.
            const CLI::Option* option = word.find('=') == std::string::npos ? current->get_option_no_throw(word) : nullptr;
            if (option != nullptr && option->get_expected_min() > 0) ++i;
            continue;
        }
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
    std::string planCopy;
    auto* planSave = plan->add_subcommand("save", "Open a plan file and save it again, as a plan update would");
    planSave->add_option("IN", planFile, "The plan file")->required();
    planSave->add_option("OUT", planCopy, "The file to save it as")->required();

    auto* mail = app.add_subcommand("mail", "Mail over SMTP")->require_subcommand(1);
    unsigned short sinkPort = 0;
    long sinkCount = 0;
    long sinkSeconds = 0;
    auto* sink = mail->add_subcommand("sink", "Run a loopback SMTP sink and print each message it receives");
    sink->add_option("--port", sinkPort, "Port on 127.0.0.1 (0: the system picks one)")->capture_default_str();
    sink->add_option("--count", sinkCount, "Stop after this many messages (0: no limit)")->capture_default_str();
    sink->add_option("--seconds", sinkSeconds, "Stop after this many seconds (0: when interrupted)")->capture_default_str();
    orlan::host::MailToSend mailToSend;
    auto* send = mail->add_subcommand("send", "Send a plain-text message through the mail sender");
    send->add_option("--server", mailToSend.server, "host or host:port (port 25 when none)")->required();
    send->add_option("--from", mailToSend.from, "The sender")->required();
    send->add_option("--to", mailToSend.to, "Recipients, separated by , or ;")->required();
    send->add_option("--cc", mailToSend.cc, "Copy recipients");
    send->add_option("--bcc", mailToSend.bcc, "Blind-copy recipients");
    send->add_option("--subject", mailToSend.subject, "The subject");
    send->add_option("--body", mailToSend.body, "The plain-text body");
    send->add_option("--attach", mailToSend.attachments, "A file to attach (repeatable)");
    std::string profilesFile;
    auto* profiles = mail->add_subcommand("profiles", "Print a mail profiles file's stores, folders and address lists");
    profiles->add_option("FILE", profilesFile, "The profiles file (default: the one the user setting names)");
    auto* grid = app.add_subcommand("grid", "Layout files of the grid control")->require_subcommand(1);
    std::string layoutFile;
    auto* gridShow = grid->add_subcommand("show", "Print a grid layout file as text");
    gridShow->add_option("FILE", layoutFile, "The layout file")->required();
    auto* workbook = app.add_subcommand("workbook", "Workbook files with pivot tables")->require_subcommand(1);
    std::string workbookFile;
    auto* workbookShow = workbook->add_subcommand("show", "Print a workbook's pivot caches and pivot tables");
    workbookShow->add_option("FILE", workbookFile, "The workbook (.xlsx)")->required();
    auto* clipboardShow = app.add_subcommand("clipboard", "Print what the user's clipboard holds");
    auto* print = app.add_subcommand("print", "Printed documents")->require_subcommand(1);
    std::string printDatabase = "sqlite:demo/orlan-demo.db";
    std::string invoiceNumber;
    std::string printOutput;
    bool printPortrait = false;
    auto* printInvoice = print->add_subcommand("invoice", "Print one invoice to a PDF file");
    printInvoice->add_option("NUMBER", invoiceNumber, "The invoice number")->required();
    printInvoice->add_flag("--portrait", printPortrait, "The portrait layout instead of the landscape one");
    printInvoice->add_option("--out", printOutput, "The PDF file to write")->required();
    printInvoice->add_option("--db", printDatabase, "The database's connection text")->capture_default_str();
    std::string quoteNumber;
    std::optional<std::int32_t> quoteVersion;
    auto* printQuote = print->add_subcommand("quote", "Print one quote or order to a PDF file");
    printQuote->add_option("NUMBER", quoteNumber, "The quote number")->required();
    printQuote->add_option("--version", quoteVersion, "A stored version instead of the quote as it stands");
    printQuote->add_option("--out", printOutput, "The PDF file to write")->required();
    printQuote->add_option("--db", printDatabase, "The database's connection text")->capture_default_str();

    std::string rtfFile;
    auto* rtf = app.add_subcommand("rtf", "Print a rich text file's runs, or the entries of a control's property-bag file");
    rtf->add_option("FILE", rtfFile, "The rich text or property-bag file")->required();

    std::string attachmentsFolder;
    auto* attachments = app.add_subcommand("attachments", "List a folder as the attachments browser shows it in detail view");
    attachments->add_option("FOLDER", attachmentsFolder, "The folder")->required();

    orlan::host::ReportCommands reports(app);
    orlan::host::AddReports(reports);

    orlan::host::PivotCommandOptions pivotOptions;
    auto* pivot = orlan::host::AddPivotCommand(app, pivotOptions);

    if (const auto unknown = UnknownCommand(app, argc, argv)) {
        fmt::print(stderr, "orlan: {}\n", *unknown);
        return 2;
    }
    CLI11_PARSE(app, argc, argv);

    orlan::ui::SetUserInterface(std::make_shared<orlan::ui::TerminalUserInterface>(std::cout, std::cin, isatty(0) != 0));
    // Whatever failed may quote a connection text: its passwords are never printed.
    const auto masked = [&](std::string_view message) {
        std::string text = orlan::data::MaskConnectionSecrets(message, connectionText);
        text = orlan::data::MaskConnectionSecrets(text, printDatabase);
        text = orlan::data::MaskConnectionSecrets(text, pivotOptions.logon.database);
        return orlan::data::MaskConnectionSecrets(text, reports.Options().database);
    };
    try {
        if (*demo) return orlan::host::RunDemo(demoFolder);
        if (*init) return orlan::host::InitialiseDatabase(connectionText);
        if (*show) return orlan::host::ShowPlan(planFile, std::cout);
        if (*planSave) return orlan::host::SavePlanCopy(planFile, planCopy, std::cout);
        if (*sink) return orlan::host::RunMailSink(sinkPort, sinkCount, sinkSeconds, std::cout);
        if (*send) return orlan::host::SendMail(mailToSend, std::cout, std::cerr);
        if (*profiles) return orlan::host::ShowMailProfiles(profilesFile, std::cout);
        if (*gridShow) return orlan::host::ShowGridLayout(layoutFile, std::cout);
        if (*workbookShow) return orlan::host::ShowWorkbook(workbookFile, std::cout);
        if (*clipboardShow) return orlan::host::ShowClipboard(std::cout, std::cerr);
        if (*rtf) return orlan::host::ShowRtf(rtfFile, std::cout);
        if (*attachments) return orlan::host::ShowAttachments(attachmentsFolder, std::cout);
        if (*printInvoice)
            return orlan::host::PrintInvoice(printDatabase, invoiceNumber, printPortrait, printOutput, std::cout,
                                             std::cerr);
        if (*printQuote)
            return orlan::host::PrintQuote(printDatabase, quoteNumber, quoteVersion, printOutput, std::cout, std::cerr);
        if (*pivot) return orlan::host::RunPivot(pivotOptions, std::cout, std::cerr);
        if (const int reported = reports.RunChosen(std::cout, std::cerr); reported >= 0) return reported;
    } catch (const orlan::RuntimeError& e) {
        fmt::print(stderr, "orlan: error {} ({}): {}\n", e.Number(), e.Source(), masked(e.Description()));
        return 1;
    } catch (const std::exception& e) {
        fmt::print(stderr, "orlan: {}\n", masked(e.what()));
        return 1;
    }
    return 0;
}
