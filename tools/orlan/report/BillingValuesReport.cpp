// `orlan report billing-values`: the billing values report of the logon,
// built and printed.
#include "BillingValuesReport.h"

#include <CLI/CLI.hpp>

#include <map>
#include <ostream>

#include "../ExitCodes.h"
#include "../TerminalProgressBar.h"
#include "OrderKeys.h"
#include "AnalyticsBuilder/clsCUSFC002.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kBillingValuesObject = "CUSFC002";
// The periods (or weeks) the report's work table has columns for.
constexpr std::size_t kBillingValuesColumns = 6;

const std::map<std::string, BillingValuesRun>& RunNames() {
    static const std::map<std::string, BillingValuesRun> names{{"value", BillingValuesRun::Value},
                                                               {"outstanding", BillingValuesRun::Outstanding},
                                                               {"provisional", BillingValuesRun::Provisional},
                                                               {"billings", BillingValuesRun::Billings}};
    return names;
}

const char* Title(BillingValuesRun run) {
    switch (run) {
    case BillingValuesRun::Value: return "Quote/Order - Billing Value";
    case BillingValuesRun::Outstanding: return "Outstanding Order Billings";
    case BillingValuesRun::Provisional: return "Outstanding Order Billings - Provisional";
    case BillingValuesRun::Billings: return "Order Billings";
    }
    return "";
}

bool Generate(AnalyticsBuilder::clsCUSFC002& report, BillingValuesRun run) {
    switch (run) {
    case BillingValuesRun::Value: return report.pGenerateWorkfileQuoteOrderBillingValues();
    case BillingValuesRun::Outstanding: return report.pGenerateWorkfileOutstandingOrderBillings();
    case BillingValuesRun::Provisional: return report.pGenerateWorkfileOutstandingOrderBillingsProvisional();
    case BillingValuesRun::Billings: return report.pGenerateWorkfileOrderBillings();
    }
    return false;
}

}  // namespace

int RunBillingValuesReport(const BillingValuesChoice& choice, const ReportOptions& options, std::ostream& out,
                           std::ostream& err) {
    ReportLogon logon(options);
    logon.RequireCompany();
    RequirePeriodRange(logon, choice.from, choice.to);
    logon.RemoveRowsOnExit("wkforecastbillings", "wkfbsystemuserid", "wkfbsystempid");
    logon.RemoveRowsOnExit("wkgenericreportmapping", "wkgrsystemuserid", "wkgrsystempid");
    logon.RemoveRowsOnExit("wkprojectcode", "wkpcsystemuserid", "wkpcsystempid");
    Date firstWeek, lastWeek;
    if (choice.weeks) WeeksOfPeriods(logon, choice.from, choice.to, firstWeek, lastWeek);
    logon.WriteCriteria(kBillingValuesObject,
                        {{"From Customer Code", Variant("!!!!!!!!")}, Criterion("OpenCompletedAll", Variant(3)),
                         Criterion("QuoteOrderTypeID", Variant(0)), Criterion("QuoteOrderTypeStatusID", Variant(0)),
                         Criterion("FromProjectCategory", Variant("!!!")), Criterion("FromProfitCentre", Variant("!!")),
                         Criterion("FromLineOfBusinessCode", Variant("!!!!!!!!")),
                         Criterion("FromFinancialYear", Variant(choice.from.year)),
                         Criterion("FromPeriod", Variant(choice.from.period)),
                         Criterion("ToFinancialYear", Variant(choice.to.year)),
                         Criterion("ToPeriod", Variant(choice.to.period))});
    const OrlanShared::CallerContext context = logon.Context(kBillingValuesObject);
    AnalyticsBuilder::clsCUSFC002 report(AnalyticsBuilder::OrderBillingsClass());
    report.pInitializeCUSFC002(context);
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    report.pReportingByFinancialPeriod(!choice.weeks);
    report.pFromFinancialYear(choice.from.year);
    report.pFromFinancialPeriod(choice.from.period);
    report.pToFinancialYear(choice.to.year);
    report.pToFinancialPeriod(choice.to.period);
    report.pFromWeekendDate(firstWeek);
    report.pToWeekendDate(lastWeek);
    report.pIncludeTotalPrior(choice.totalPrior);
    report.pIncludeBillingStatus(choice.status);
    report.pReportAmountByProject(choice.byProject);
    report.pIncludeUnallocated(true);
    report.pIncludeItemTypeProducts(true);
    report.pIncludeItemTypeSoftware(true);
    report.pIncludeItemTypeMisc(true);
    report.pIncludeItemTypeServices(true);
    report.pIncludeTimeMaterials(true);
    report.pAllQuotesOrders(true);
    report.pAllProjects(true);
    const bool built = Generate(report, choice.run);
    progress.view->Finish();

    ReportTable table;
    table.AddColumn("Quote/Order");
    if (choice.byProject) table.AddColumn("Project");
    table.AddColumn("Customer");
    for (std::size_t n = 0; n < kBillingValuesColumns; ++n) {
        const std::string& key = report.ReportPeriods()[n];
        const Date week = report.ReportWeekEndDates()[n];
        std::string caption = choice.weeks ? (week.IsZero() ? std::string() : IsoDate(week))
                                           : (key.empty() ? std::string() : key.substr(0, 4) + "/" + key.substr(4));
        table.AddColumn(caption, ReportTable::Kind::Amount);
        table.AddColumn(choice.status && !caption.empty() ? caption + " Status" : "");
    }
    table.AddColumn(choice.totalPrior ? "Prior" : "", ReportTable::Kind::Amount);

    data::Recordset rows;
    const data::Statement ordered =
        data::Statement{"SELECT * FROM wkForecastBillings WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ? ORDER BY ",
                        logon.OwnRows()} +
        MarkerLastOrder("wkfbQuoteNumber") + ", " + MarkerLastOrder("wkfbProjectCode") + ", wkfbID";
    rows.Open(ordered.sql, ordered.parameters, logon.Connection());
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<Variant> cells{rows["wkfbQuoteNumber"].Value()};
        if (choice.byProject) cells.push_back(rows["wkfbProjectCode"].Value());
        cells.push_back(rows["wkfbCustomerName"].Value());
        for (std::size_t n = 1; n <= kBillingValuesColumns; ++n) {
            cells.push_back(rows["wkfbFinancialPeriodValue0" + std::to_string(n)].Value());
            cells.push_back(rows["wkfbBillingStatusIndicator0" + std::to_string(n)].Value());
        }
        cells.push_back(rows["wkfbFinancialPeriodValuePTD"].Value());
        table.AddRow(std::move(cells));
    }
    std::vector<std::string> asked;
    if (choice.weeks)
        for (const Date week : WeeksInRange(logon, firstWeek, lastWeek)) asked.push_back(IsoDate(week));
    else
        asked = PeriodsInRange(logon, choice.from, choice.to);
    const ShownRange shown = RangeShown(asked, kBillingValuesColumns, choice.weeks ? "week" : "period");
    table.SetTitle(std::string(Title(choice.run)) + ", " + (choice.weeks ? "weeks ending " : "") + shown.first + " to " +
                   shown.last);
    PrintReport(table, options.format, out);
    if (shown.cut) PrintUnderTable(*shown.cut, options.format, out, err);
    if (!built) {
        logon.TellFailure(err, "the billing values report was not built in full");
        return 1;
    }
    return 0;
}

void AddBillingValuesReport(ReportCommands& commands) {
    struct Arguments {
        std::string run = "value", from, to;
        BillingValuesChoice choice;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = commands.Add(
        "billing-values", "The billing values, outstanding or order billings of each quote and order over six periods",
        [arguments](const ReportOptions& options, std::ostream& out, std::ostream& err) {
            BillingValuesChoice choice = arguments->choice;
            choice.run = RunNames().at(arguments->run);
            choice.from = PeriodOption("--from", arguments->from);
            choice.to = PeriodOption("--to", arguments->to);
            return RunBillingValuesReport(choice, options, out, err);
        });
    std::vector<std::string> runs;
    for (const auto& [name, run] : RunNames()) runs.push_back(name);
    command->add_option("--run", arguments->run, "value, outstanding, provisional or billings")
        ->check(CLI::IsMember(runs));
    command->add_option("--from", arguments->from, "The first financial year and period, YYYY/PP")->required();
    command->add_option("--to", arguments->to, "The last financial year and period, YYYY/PP")->required();
    command->add_flag("--weeks", arguments->choice.weeks, "Columns of the weeks of the periods instead");
    command->add_flag("--by-project", arguments->choice.byProject, "One line per quote or order and project");
    command->add_flag("--total-prior", arguments->choice.totalPrior, "The balance before the first column");
    command->add_flag("--status", arguments->choice.status, "The billing status letter of each amount");
}

}  // namespace orlan::host
