#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "DatabaseCommand.h"
#include "DefaultDatabase.h"
#include "DemoCommand.h"
#include "DemoDays.h"
#include "ExitCodes.h"
#include "LogCommand.h"
#include "MailCommand.h"
#include "MailProfilesCommand.h"
#include "PlanCommand.h"
#include "PrintCommand.h"
#include "GridCommand.h"
#include "HostMessages.h"
#include "StandardOutput.h"
#include "WholeNumberCheck.h"
#include "WorkbookCommand.h"
#include "ClipboardCommand.h"
#include "AttachmentsCommand.h"
#include "RtfCommand.h"
#include "report/ReportCommands.h"
#include "PivotCommand.h"
#include "ProgramEventLog.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/Errors.h"
#include "orlan/files/StandardDescriptors.h"
#include "orlan/ui/EventLog.h"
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

// A failure of the system as the user reads it: its description, then the
// number and source it is known by in the error log. The source is left out
// when it is the classic provider name the data layer raises every database
// failure under for the error handler: the description names the real back end.
std::string FailureTold(const orlan::RuntimeError& error, std::string description) {
    if (description.ends_with('.')) description.pop_back();
    const std::string source = error.Source() == orlan::data::kProviderSource ? std::string() : " from " + error.Source();
    return fmt::format("{} (error {}{})", description, error.Number(), source);
}

int RunProgram(int argc, char** argv) {
    using namespace orlan::host;
    CLI::App app{"orlan: the Orlansuite host program"};
    app.require_subcommand(1);

    std::string demoFolder = kDemoFolder;
    auto* demo = app.add_subcommand("demo", "Build the sample firm and drive the main road on it");
    demo->add_option("--folder", demoFolder, "Folder for the demo database and documents")->capture_default_str();
    std::optional<std::string> demoDatabase;
    demo->add_option("--db", demoDatabase,
                     "A database of its own for the demo instead of the folder's SQLite file (any connection text; "
                     "empty, or as orlan db init leaves it)");
    std::optional<std::string> demoToday;
    demo->add_option("--today", demoToday,
                     "The day the firm is built and its story told as of: yyyy-mm-dd (at the time it is now), or "
                     "yyyy-mm-dd hh:mm")
        ->check([](const std::string& day) { return DemoTodayRefusal(day); });

    auto* db = app.add_subcommand("db", "Database set-up")->require_subcommand(1);
    std::string connectionText;
    auto* init = db->add_subcommand("init", "Create a database with the schema");
    init->add_option("CONNECTION", connectionText, "sqlite:PATH, postgresql://... or the SQL Server form")->required();
    std::string shellDatabase = DefaultDatabase();
    std::optional<std::string> shellSql;
    auto* shell = db->add_subcommand("shell", "Open the sqlite3 shell on a SQLite database, its collations loaded");
    shell->add_option("--db", shellDatabase, "The database's connection text (sqlite:PATH)")->capture_default_str();
    shell->add_option("SQL", shellSql, "Statements to run instead of reading them from the input");

    LogOptions logOptions;
    auto* errorLog = app.add_subcommand("log", "Print the newest rows of the error log and say where the event log is");
    errorLog->add_option("--db", logOptions.database, "The database's connection text")->capture_default_str();
    errorLog->add_option("--last", logOptions.last, "How many rows")->capture_default_str()->check(WholeNumberOf<long>());
    errorLog->add_flag_callback("--csv", [&] { logOptions.format = TableFormat::Csv; }, "Print the rows as CSV");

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
    sink->add_option("--count", sinkCount, "Stop after this many messages (0: no limit)")
        ->capture_default_str()
        ->check(WholeNumberOf<long>());
    sink->add_option("--seconds", sinkSeconds, "Stop after this many seconds (0: when interrupted)")
        ->capture_default_str()
        ->check(WholeNumberOf<long>());
    MailToSend mailToSend;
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
    std::string printDatabase = DefaultDatabase();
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
    printQuote->add_option("--stored-version", quoteVersion, "A stored version instead of the quote as it stands");
    printQuote->add_option("--out", printOutput, "The PDF file to write")->required();
    printQuote->add_option("--db", printDatabase, "The database's connection text")->capture_default_str();

    std::string rtfFile;
    auto* rtf = app.add_subcommand("rtf", "Print a rich text file's runs, or the entries of a control's property-bag file");
    rtf->add_option("FILE", rtfFile, "The rich text or property-bag file")->required();

    std::string attachmentsFolder;
    auto* attachments = app.add_subcommand("attachments", "List a folder as the attachments browser shows it in detail view");
    attachments->add_option("FOLDER", attachmentsFolder, "The folder")->required();

    ReportCommands reports(app);
    AddReports(reports);

    PivotCommandOptions pivotOptions;
    auto* pivot = AddPivotCommand(app, pivotOptions);
    AddVersionFlags(app, std::string("orlan ") + ORLAN_VERSION);

    if (const auto unknown = UnknownCommand(app, argc, argv)) {
        Tell(std::cerr, *unknown);
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return ExitCodeOf(app, e);
    }

    orlan::ui::SetUserInterface(std::make_shared<orlan::ui::TerminalUserInterface>(std::cout, std::cin, isatty(0) != 0));
    // The entries of this run are kept, so that a failing step can tell its own.
    orlan::ui::SetEventLog(std::make_shared<ProgramEventLog>(orlan::ui::CurrentEventLog()));
    // Whatever failed may quote a connection text: its passwords are never printed.
    const auto masked = [&](std::string_view message) {
        std::string text = orlan::data::MaskConnectionSecrets(message, connectionText);
        text = orlan::data::MaskConnectionSecrets(text, printDatabase);
        text = orlan::data::MaskConnectionSecrets(text, shellDatabase);
        text = orlan::data::MaskConnectionSecrets(text, logOptions.database);
        if (demoDatabase) text = orlan::data::MaskConnectionSecrets(text, *demoDatabase);
        text = orlan::data::MaskConnectionSecrets(text, pivotOptions.logon.database);
        return orlan::data::MaskConnectionSecrets(text, reports.Options().database);
    };
    // The database of a command that writes work rows into it, to say why one that may not be written stops it.
    const std::string workRowsDatabase = *printInvoice || *printQuote ? printDatabase
                                         : *pivot                     ? pivotOptions.logon.database
                                         : reports.AnyChosen()        ? reports.Options().database
                                                                      : std::string();
    const auto tellReadOnly = [&] {
        if (workRowsDatabase.empty()) return;
        if (const auto note = ReadOnlyDatabaseNote(workRowsDatabase)) Tell(std::cerr, *note);
    };
    try {
        if (*demo) return RunDemo(demoFolder, demoDatabase, demoToday);
        if (*init) return InitialiseDatabase(connectionText);
        if (*shell) return OpenDatabaseShell(shellDatabase, shellSql);
        if (*errorLog) return ShowErrorLog(logOptions, std::cout);
        if (*show) return ShowPlan(planFile, std::cout);
        if (*planSave) return SavePlanCopy(planFile, planCopy, std::cout, std::cerr);
        if (*sink) return RunMailSink(sinkPort, sinkCount, sinkSeconds, std::cout);
        if (*send) return SendMail(mailToSend, std::cout, std::cerr);
        if (*profiles) return ShowMailProfiles(profilesFile, std::cout);
        if (*gridShow) return ShowGridLayout(layoutFile, std::cout);
        if (*workbookShow) return ShowWorkbook(workbookFile, std::cout);
        if (*clipboardShow) return ShowClipboard(std::cout, std::cerr);
        if (*rtf) return ShowRtf(rtfFile, std::cout);
        if (*attachments) return ShowAttachments(attachmentsFolder, std::cout);
        if (*printInvoice)
            return PrintInvoice(printDatabase, invoiceNumber, printPortrait, printOutput, std::cout, std::cerr);
        if (*printQuote)
            return PrintQuote(printDatabase, quoteNumber, quoteVersion, printOutput, std::cout, std::cerr);
        if (*pivot) return RunPivot(pivotOptions, std::cout, std::cerr);
        if (const int reported = reports.RunChosen(std::cout, std::cerr); reported >= 0) return reported;
    } catch (const UsageError& e) {
        Tell(std::cerr, masked(e.what()));
        return kExitUsage;
    } catch (const orlan::RuntimeError& e) {
        Tell(std::cerr, FailureTold(e, masked(e.Description())));
        tellReadOnly();
        return kExitFailed;
    } catch (const std::exception& e) {
        if (TakenAsOutputFailure(e)) return kExitFailed;
        Tell(std::cerr, masked(e.what()));
        tellReadOnly();
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orlan::host;
    orlan::files::HoldClosedStandardDescriptors();
    KeepStandardOutputFailures();
    int exitCode = kExitFailed;
    // What no command caught (a check of the command line, a failure of no
    // known kind) is told like any other failure, never left to abort the run.
    try {
        StopOnSignals();
        exitCode = RunProgram(argc, argv);
    } catch (const std::exception& e) {
        Tell(std::cerr, orlan::data::MaskConnectionPasswords(e.what()));
    } catch (...) {
        Tell(std::cerr, "the run stopped at a failure of no known kind");
    }
    return ExitCodeOfRun(exitCode);
}
