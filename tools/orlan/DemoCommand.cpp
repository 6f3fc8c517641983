#include "DemoCommand.h"

#include <fmt/core.h>

#include <iostream>

#include "FolderLock.h"
#include "TerminalProgressBar.h"
#include "demo/DemoSteps.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/schema/Schema.h"
#include "orlan/ui/StoryUserInterface.h"

namespace orlan::host {

int RunDemo(const std::filesystem::path& demoFolder) {
    std::filesystem::create_directories(demoFolder / "out");
    // A second run on the folder would delete the first one's database under it.
    const FolderLock folder(demoFolder);
    if (!folder.Held()) {
        fmt::print(stderr, "orlan: the demo folder {} is in use by another run of orlan demo\n",
                   std::filesystem::absolute(demoFolder).string());
        return 1;
    }
    const std::filesystem::path database = demoFolder / "orlan-demo.db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database.string() + suffix);
    data::CreateSqliteFile(database);

    // Nobody answers the demo: its message boxes are lines of the story and take their default.
    const ui::ScopedUserInterface story(
        std::make_shared<ui::StoryUserInterface>(std::cout, [] { TerminalProgressBar::EraseLive(); }));

    demo::DemoContext context;
    context.connectionText = "sqlite:" + database.string();
    context.outputFolder = demoFolder / "out";
    procedures::EnsureRegistered();
    context.connection = data::Connection::Create();
    context.connection->Open(context.connectionText);
    schema::CreateSchema(*context.connection);
    fmt::print("Orlansuite demo: {}\n", std::filesystem::absolute(database).string());

    sample::BuildSampleFirm(*context.connection, {}, [](const std::string& section, long done, long total) {
        if (done == total) fmt::print("  sample firm: {} ({})\n", section, total);
    });
    demo::ShowFinance(context);
    demo::BuildPermissions(context);
    if (!demo::ReconcileQuotes(context)) {
        fmt::print(stderr, "orlan: the quotes and orders were not all reconciled (see the list above and the error log)\n");
        return 1;
    }
    demo::ApproveTimesheets(context);
    if (!demo::RebuildMasterCalendars(context)) {
        fmt::print(stderr, "orlan: the master calendars were not all rebuilt (see the error log)\n");
        return 1;
    }
    demo::EnterTimesheets(context);
    demo::EnterForecasts(context);
    demo::SelectInvoiceRuns(context);
    demo::GenerateProFormas(context);
    demo::PrintInvoices(context);
    demo::PrintQuotes(context);
    demo::ReviewInvoices(context);
    demo::PrintReviewedInvoices(context);
    demo::ShowPeriodEnd(context);
    demo::PostTimesheets(context);
    demo::PostDebtors(context);
    demo::PostCreditors(context);
    demo::AdjustPeriod(context);
    demo::ShowUtilisation(context);
    demo::ShowOrderFigures(context);
    demo::ShowUtilisationReports(context);
    demo::ShowEmployeeUtilisation(context);
    demo::ShowOutstandingOrders(context);
    demo::ShowOrderBillings(context);
    demo::ShowOutstandingOrderBillings(context);
    demo::ShowTimesheetAnalysis(context);
    demo::RollBackPeriod(context);
    demo::WritePivots(context);
    demo::WriteBudgetPivots(context);
    demo::WriteForecastPivots(context);
    demo::RegisterPlanningApplication(context);
    demo::RecordPlanRun(context);
    demo::SavePlans(context);
    demo::ReconcilePlanCrossReferences(context);
    demo::CreatePlanFiles(context);
    demo::ShowPlanTime(context);
    demo::SelectPlanRunTimesheets(context);
    if (!demo::WritePlanActualWork(context)) {
        fmt::print(stderr, "orlan: the approved time was not all written into the plans (see the error log)\n");
        return 1;
    }
    demo::SelectPlanRunResources(context);
    demo::SelectPlanRunProjects(context);
    demo::SelectPlanRunCalendars(context);
    demo::FillResourcePool(context);
    demo::CheckPlanRunReadiness(context);
    if (!demo::RunPlanRoad(context)) {
        fmt::print(stderr, "orlan: the plan road's runs were not all carried out (see the error log)\n");
        return 1;
    }
    demo::ShowProjectAnalysis(context);
    demo::WriteEmployeeHoursPivots(context);
    demo::KeepNote(context);
    demo::ShowQuoteSearchGrid(context);
    if (!demo::SendThroughMailSession(context)) return 1;
    demo::ListAttachments(context);
    if (!demo::RefreshPivotWorkbook(context)) return 1;
    if (!demo::ClosePeriod(context)) return 1;
    if (!demo::MailSummary(context)) return 1;
    // Last, so that the summary mailed above attaches a project's plan.
    if (!demo::BuildAnalysisPlan(context)) {
        fmt::print(stderr, "orlan: the analysis plan was not built (see the error log)\n");
        return 1;
    }
    return 0;
}

}  // namespace orlan::host
