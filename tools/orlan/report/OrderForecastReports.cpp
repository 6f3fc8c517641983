// `orlan report order-revenue-forecast` and `orlan report order-billings`:
// the forecast-against-actual work tables of the logon, built and printed.
#include "OrderForecastReports.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../ExitCodes.h"
#include "../HostMessages.h"
#include "../TerminalProgressBar.h"
#include "OrderKeys.h"
#include "OrderRows.h"
#include "AnalyticsBuilder/clsCUSFC024.h"
#include "AnalyticsBuilder/clsCUSFC025.h"
#include "ReportPeriods.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kRevenueObject = "CUSFC024";
constexpr const char* kBillingsObject = "CUSFC025";
// A pass sizes its bar for the rows it goes through and one step more.
constexpr const char* kOneStepMore = "a pass sizes its bar one step more than its rows";

struct OrderForecastArguments {
    std::string from, to, fromWeek, toWeek;
    int layout = 3;
};

// Builds the report's work tables; false when they were not built in full.
// The headings of the nine columns come back, empty for one that holds no figures.
bool BuildOrderForecast(OrderForecastKind kind, const ReportLogon& logon, const OrderForecastRange& range, int layout,
                        std::array<std::string, AnalyticsBuilder::kForecastActualColumns>& captions, std::ostream& err) {
    const bool forecast = layout >= 2, variance = layout == 3;
    if (kind == OrderForecastKind::Revenue) {
        const OrlanShared::CallerContext context = logon.Context(kRevenueObject);
        AnalyticsBuilder::clsCUSFC024 report;
        report.pInitializeCUSFC024(context);
        TerminalProgress progress = StartTerminalProgress(context, err);
        report.pSetProgressBar(progress.bar);
        report.pAllQuotesOrders(true);
        report.pAllProjects(true);
        report.poptForecast(forecast);
        report.poptActual(true);
        report.pIncludeVariance(variance);
        report.pIncludeUnallocatedOrder(true);
        const bool built = report.pGenerateWorkfile(range.from.year, range.to.year, range.from.period, range.to.period);
        progress.view->Finish(kOneStepMore);
        captions = report.ColumnHeadings();
        return built;
    }
    const OrlanShared::CallerContext context = logon.Context(kBillingsObject);
    AnalyticsBuilder::clsCUSFC025 report;
    report.pInitializeCUSFC025(context);
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    report.pReportingByFinancialPeriod(!range.fromWeek);
    if (range.fromWeek) {
        report.pFromWeekendDate(*range.fromWeek);
        report.pToWeekendDate(*range.toWeek);
    } else {
        report.pFromFinancialYear(range.from.year);
        report.pFromFinancialPeriod(range.from.period);
        report.pToFinancialYear(range.to.year);
        report.pToFinancialPeriod(range.to.period);
    }
    report.pAllQuotesOrders(true);
    report.pAllProjects(true);
    report.poptForecast(forecast);
    report.poptActual(true);
    report.pIncludeVariance(variance);
    report.pIncludeUnallocatedOrder(true);
    report.pIncludeItemTypeProducts(true);
    report.pIncludeItemTypeSoftware(true);
    report.pIncludeItemTypeMisc(true);
    report.pIncludeItemTypeServices(true);
    report.pIncludeTimeMaterials(true);
    const bool built = report.pGenerateWorkfile();
    progress.view->Finish(kOneStepMore);
    captions = report.ColumnHeadings();
    return built;
}

// The nine columns hold nine periods (or weeks) of one kind, four forecast
// and actual pairs or three forecast, actual and variance triples: a range
// longer than that is cut, the title names what is shown and a line tells the cut.
struct ForecastRangeShown {
    std::string title;
    std::optional<std::string> cut;
};
ForecastRangeShown RangeShownIn(const ReportLogon& logon, const OrderForecastRange& range, int layout) {
    std::vector<std::string> units;
    if (range.fromWeek) {
        for (const Date week : WeeksInRange(logon, *range.fromWeek, *range.toWeek)) units.push_back(IsoDate(week));
    } else {
        units = PeriodsInRange(logon, range.from, range.to);
    }
    const char* unit = range.fromWeek ? "week" : "period";
    const std::size_t columns = AnalyticsBuilder::kForecastActualColumns / static_cast<std::size_t>(layout);
    const ShownRange shown = RangeShown(units, columns, unit);
    ForecastRangeShown result{std::string(range.fromWeek ? "weeks ending " : "") + shown.first + " to " + shown.last,
                              std::nullopt};
    if (!shown.cut) return result;
    std::string note = fmt::format("Layout {} shows {} of the {} {}s asked for, {} to {}: ", layout, columns,
                                   units.size(), unit, shown.first, shown.last);
    if (layout == 1) note += fmt::format("its nine columns hold one {} each", unit);
    if (layout == 2) note += "its columns hold four forecast and actual pairs";
    if (layout == 3) note += "its nine columns hold three forecast, actual and variance triples";
    result.cut = note + ".";
    return result;
}

// The revenue is posted and forecast by financial period: its report has no weekly columns.
void RefuseWeeksOfRevenue(OrderForecastKind kind, bool byWeek) {
    if (byWeek && kind == OrderForecastKind::Revenue)
        throw UsageError("order-revenue-forecast has columns of financial periods, not weeks: give --from and --to "
                         "(YYYY/PP); order-billings takes --from-week and --to-week");
}

}  // namespace

int RunOrderForecastReport(OrderForecastKind kind, const ReportOptions& options, const OrderForecastRange& range,
                           int layout, std::ostream& out, std::ostream& err) {
    RefuseWeeksOfRevenue(kind, range.fromWeek.has_value());
    ReportLogon logon(options);
    logon.RequireCompany();
    if (range.fromWeek) RequireWeekRange(logon, *range.fromWeek, *range.toWeek);
    else RequirePeriodRange(logon, range.from, range.to);
    logon.RemoveRowsOnExit("wkforecastbillings", "wkfbsystemuserid", "wkfbsystempid");
    logon.RemoveRowsOnExit("wkgenericreportmapping", "wkgrsystemuserid", "wkgrsystempid");
    logon.WriteCriteria(kind == OrderForecastKind::Revenue ? kRevenueObject : kBillingsObject,
                        {Criterion("ItemType", Variant("!!"))});
    std::array<std::string, AnalyticsBuilder::kForecastActualColumns> captions;
    const bool built = BuildOrderForecast(kind, logon, range, layout, captions, err);

    ReportTable table;
    table.AddColumn("Quote/Order");
    table.AddColumn("Customer / project");
    for (const std::string& caption : captions) table.AddColumn(caption, ReportTable::Kind::Amount);
    data::Recordset orders;
    const data::Statement ordered = OrderRowsStatement(logon);
    orders.Open(ordered.sql, ordered.parameters, logon.Connection());
    // Each quote's project lines, gathered in one pass for the quote lines below.
    std::map<std::string, std::vector<std::vector<Variant>>> projectLines;
    data::Recordset projects;
    const data::Statement projectsOrdered = ProjectRowsStatement(logon);
    projects.Open(projectsOrdered.sql, projectsOrdered.parameters, logon.Connection());
    for (; !projects.IsEOF(); projects.MoveNext()) {
        std::vector<Variant> line{Variant("  " + ShownProjectCode(CStr(projects["wkgrKeyField2"].Value()))),
                                  projects["wkgrKeyField1Name"].Value()};
        for (std::size_t n = 1; n <= captions.size(); ++n)
            line.push_back(projects["wkgrDoubleField" + std::to_string(n)].Value());
        projectLines[CStr(projects["wkgrKeyField1"].Value())].push_back(std::move(line));
    }
    for (; !orders.IsEOF(); orders.MoveNext()) {
        const std::string number = CStr(orders["wkfbQuoteNumber"].Value());
        std::vector<Variant> cells{Variant(ShownOrderNumber(number)), orders["wkfbCustomerName"].Value()};
        for (std::size_t n = 1; n <= captions.size(); ++n)
            cells.push_back(orders["wkfbFinancialPeriodValue0" + std::to_string(n)].Value());
        table.AddRow(std::move(cells));
        const auto lines = projectLines.find(number);
        if (lines == projectLines.end()) continue;
        for (std::vector<Variant>& line : lines->second) table.AddRow(std::move(line));
    }
    const ForecastRangeShown shown = RangeShownIn(logon, range, layout);
    table.SetTitle(std::string(kind == OrderForecastKind::Revenue ? "Order revenue" : "Order billings") +
                   ", forecast against actual, " + shown.title);
    PrintReport(table, options.format, out);
    if (shown.cut) PrintUnderTable(*shown.cut, options.format, out, err);
    if (!built) {
        logon.TellFailure(err, "the report was not built in full");
        return 1;
    }
    return 0;
}

void AddOrderForecastReports(ReportCommands& commands) {
    const struct {
        OrderForecastKind kind;
        const char* name;
        const char* description;
    } reports[] = {
        {OrderForecastKind::Revenue, "order-revenue-forecast",
         "Each quote's and order's revenue, forecast against actual, over nine columns"},
        {OrderForecastKind::Billings, "order-billings",
         "Each quote's and order's billings, forecast against actual, over nine columns"},
    };
    for (const auto& entry : reports) {
        auto arguments = std::make_shared<OrderForecastArguments>();
        const OrderForecastKind kind = entry.kind;
        CLI::App* command = commands.Add(
            entry.name, entry.description,
            [arguments, kind](const ReportOptions& options, std::ostream& out, std::ostream& err) {
                OrderForecastRange range;
                const bool byPeriod = !arguments->from.empty() || !arguments->to.empty();
                const bool byWeek = !arguments->fromWeek.empty() || !arguments->toWeek.empty();
                if (byPeriod == byWeek)
                    throw UsageError("give either --from and --to (YYYY/PP) or --from-week and --to-week (YYYY-MM-DD)");
                RefuseWeeksOfRevenue(kind, byWeek);
                if (byPeriod) {
                    range.from = PeriodOption("--from", arguments->from);
                    range.to = PeriodOption("--to", arguments->to);
                } else {
                    range.fromWeek = DateOption("--from-week", arguments->fromWeek);
                    range.toWeek = DateOption("--to-week", arguments->toWeek);
                }
                return RunOrderForecastReport(kind, options, range, arguments->layout, out, err);
            });
        command->add_option("--from", arguments->from, "The first financial year and period, YYYY/PP");
        command->add_option("--to", arguments->to, "The last financial year and period, YYYY/PP");
        const bool weekly = kind == OrderForecastKind::Billings;
        command->add_option("--from-week", arguments->fromWeek,
                            weekly ? "The first week end date, YYYY-MM-DD" : "Refused: the columns are periods");
        command->add_option("--to-week", arguments->toWeek,
                            weekly ? "The last week end date, YYYY-MM-DD" : "Refused: the columns are periods");
        command->add_option("--layout", arguments->layout,
                            "1: actual; 2: forecast and actual; 3: forecast, actual and variance")
            ->check(CLI::Range(1, 3));
    }
}

}  // namespace orlan::host
