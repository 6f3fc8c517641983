#include "DemoCommand.h"

#include <fmt/core.h>

#include <iostream>
#include <memory>
#include <optional>

#include "DatabaseCommand.h"
#include "DemoDays.h"
#include "ExitCodes.h"
#include "DefaultDatabase.h"
#include "FolderLock.h"
#include "HostFolders.h"
#include "TerminalProgressBar.h"
#include "demo/DemoSteps.h"
#include "demo/ErrorLogStory.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/schema/Schema.h"
#include "orlan/ui/StoryUserInterface.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"

namespace orlan::host {
namespace {

using demo::DemoContext;

// One step of the story. A step that may stop the road answers whether it
// went through; when it did not, the run ends with the failure text (the
// step and the error log have said why).
struct Step {
    void (*tell)(DemoContext&) = nullptr;
    bool (*go)(DemoContext&) = nullptr;
    const char* failure = nullptr;
};

// The story's order: the firm's finances, its quotes and time, invoicing,
// the period end and the reports on it, the pivots, planning, the office
// tools, the period closed, and the summary mailed.
const Step kStory[] = {
    {demo::ShowFinance},
    {demo::BuildPermissions},
    {nullptr, demo::ReconcileQuotes, "the quotes and orders were not all reconciled (see the list above and the error log)"},
    {demo::ApproveTimesheets},
    {nullptr, demo::RebuildMasterCalendars, "the master calendars were not all rebuilt (see the error log)"},
    {demo::EnterTimesheets},
    {demo::EnterForecasts},
    {demo::SelectInvoiceRuns},
    {demo::GenerateProFormas},
    {demo::PrintInvoices},
    {demo::PrintQuotes},
    {demo::ReviewInvoices},
    {demo::PrintReviewedInvoices},
    {demo::ShowPeriodEnd},
    {demo::PostTimesheets},
    {demo::PostDebtors},
    {demo::PostCreditors},
    {demo::AdjustPeriod},
    {demo::ShowUtilisation},
    {demo::ShowOrderFigures},
    {demo::ShowUtilisationReports},
    {demo::ShowEmployeeUtilisation},
    {demo::ShowOutstandingOrders},
    {demo::ShowOrderBillings},
    {demo::ShowOutstandingOrderBillings},
    {demo::ShowTimesheetAnalysis},
    {demo::RollBackPeriod},
    {demo::WritePivots},
    {demo::WriteBudgetPivots},
    {demo::WriteForecastPivots},
    {demo::RegisterPlanningApplication},
    {demo::RecordPlanRun},
    {demo::SavePlans},
    {demo::ReconcilePlanCrossReferences},
    {demo::CreatePlanFiles},
    {demo::ShowPlanTime},
    {demo::SelectPlanRunTimesheets},
    {nullptr, demo::WritePlanActualWork, "the approved time was not all written into the plans (see the error log)"},
    {demo::SelectPlanRunResources},
    {demo::SelectPlanRunProjects},
    {demo::SelectPlanRunCalendars},
    {demo::FillResourcePool},
    {demo::CheckPlanRunReadiness},
    {nullptr, demo::RunPlanRoad, "the plan road's runs were not all carried out (see the error log)"},
    {demo::ShowProjectAnalysis},
    {demo::WriteEmployeeHoursPivots},
    {demo::KeepNote},
    {demo::ShowQuoteSearchGrid},
    {nullptr, demo::SendThroughMailSession, "the message was not sent through the mail session (see above)"},
    {demo::ListAttachments},
    {nullptr, demo::RefreshPivotWorkbook, "the pivot workbook was not refreshed (see above)"},
    {nullptr, demo::ClosePeriod, "the period was not closed (see above and the error log)"},
    {nullptr, demo::BuildAnalysisPlan, "the analysis plan was not built (see the error log)"},
    {nullptr, demo::MailSummary, "the summary was not mailed (see above)"},
    {demo::TellSummary},
};

// The way on from a database that holds a firm: the demo never empties one
// itself, since the firm may be the user's own, not a run's cut short.
std::string HowToStartAgain(const std::string& connectionText) {
    if (const std::optional<std::filesystem::path> file = data::SqliteFileOf(connectionText))
        return fmt::format("To run the demo on it again (a firm a run cut short left half-made among them), remove {} "
                           "and the -wal and -shm files beside it first",
                           WholePath(*file).string());
    return "To run the demo on it again (a firm a run cut short left half-made among them), drop the database and "
           "create it again, empty, first (orlan db init loads the schema, or the demo does)";
}

// The database given to the demo, opened with the schema on it; nullptr
// (and said why) when it holds some of the schema, or a firm already.
data::ConnectionPtr OpenGivenDatabase(const std::string& connectionText) {
    data::ConnectionPtr connection = OpenForSchema(connectionText);
    const std::vector<std::string> present = schema::TablesPresent(*connection);
    const std::size_t tables = schema::Tables().size();
    if (present.empty()) {
        schema::CreateSchema(*connection);
        return connection;
    }
    if (present.size() < tables) {
        fmt::print(stderr, "orlan: the database holds {} of the schema's {} tables (the first is {}); the demo needs one "
                           "with none or all of them; nothing was changed\n",
                   present.size(), tables, present.front());
        return nullptr;
    }
    data::Recordset companies;
    companies.Open("SELECT COUNT(*) FROM Company", connection);
    if (CLng(companies.Fields(0L).Value()) > 0) {
        fmt::print(stderr, "orlan: the database holds a firm already (its Company table has rows); the demo builds its "
                           "sample firm on a database of its own; nothing was changed. {}\n",
                   HowToStartAgain(connectionText));
        return nullptr;
    }
    return connection;
}

}  // namespace

int RunDemo(const std::filesystem::path& demoFolder, const std::optional<std::string>& database,
            const std::optional<std::string>& today) {
    // Every step reads today from the one clock.
    std::optional<ScopedClock> clock;
    if (today) clock.emplace(std::make_shared<ShiftedClock>(DemoStart(*today)));
    else if (const std::string refused = DemoClockRefusal(); !refused.empty()) throw UsageError(refused);
    RequirePlanPath(FromTheRoot(demoFolder, "the demo's folder") / "plans", "the demo's plan folder");
    MakeWritableFolder(demoFolder / "out", "for the demo");
    // A second run on the folder would delete the first one's database under it.
    const FolderLock folder(demoFolder);
    if (!folder.Held()) {
        fmt::print(stderr, "orlan: the demo folder {} is in use by another run of orlan demo\n",
                   std::filesystem::absolute(demoFolder).string());
        return 1;
    }
    DemoContext context;
    context.outputFolder = demoFolder / "out";
    procedures::EnsureRegistered();
    if (database) {
        context.connectionText = *database;
        context.databaseShown = data::MaskConnectionPasswords(*database);
        context.connection = OpenGivenDatabase(*database);
        if (!context.connection) return 1;
    } else {
        const std::filesystem::path file = demoFolder / kDemoDatabaseFile;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        data::CreateSqliteFile(file);
        context.connectionText = "sqlite:" + file.string();
        context.databaseShown = std::filesystem::absolute(file).string();
        context.connection = data::Connection::Create();
        context.connection->Open(context.connectionText);
        schema::CreateSchema(*context.connection);
    }

    // Nobody answers the demo: its message boxes are lines of the story and take their default.
    const ui::ScopedUserInterface story(
        std::make_shared<ui::StoryUserInterface>(std::cout, [] { TerminalProgressBar::EraseLive(); }));
    fmt::print("Orlansuite demo: {}\n", context.databaseShown);
    if (today) fmt::print("  today is {}, as given\n", IsoDateTime(Now()).substr(0, kIsoDayLength + 6));

    sample::BuildSampleFirm(
        *context.connection, {},
        [](const std::string& section, long done, long total) {
            if (done == total) fmt::print("  sample firm: {} ({})\n", section, total);
        },
        demoFolder);
    for (const Step& step : kStory) {
        const bool wentThrough = step.go ? step.go(context) : (step.tell(context), true);
        std::cout.flush();
        demo::TellNewErrorLogRows(context);
        if (!wentThrough) {
            std::cout.flush();
            fmt::print(stderr, "orlan: {}\n", step.failure);
            return 1;
        }
    }
    return 0;
}

}  // namespace orlan::host
