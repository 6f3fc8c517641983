// `orlan report order-value`, `order-revenue` and `outstanding-orders`: the
// order report work tables of the logon, built and printed.
#include "OrderReports.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "../ExitCodes.h"
#include "../TerminalProgressBar.h"
#include "OrderKeys.h"
#include "OrderRows.h"
#include "AnalyticsBuilder/clsCUSFC020.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kOrderReportObject = "CUSFC020";
// The periods the report's work table has columns for.
constexpr std::size_t kOrderReportPeriods = 6;

struct OrderReportArguments {
    std::string from, to;
    bool byProject = false;
    bool totalPrior = false;
};

const char* OrderReportTitle(OrderReportKind kind) {
    switch (kind) {
    case OrderReportKind::OrderValue: return "Order value";
    case OrderReportKind::OrderRevenue: return "Order revenue";
    case OrderReportKind::OutstandingOrders: return "Outstanding orders";
    }
    return "";
}

}  // namespace

int RunOrderReport(OrderReportKind kind, const ReportOptions& options, const ReportPeriod& from,
                   const ReportPeriod& to, bool byProject, bool totalPrior, std::ostream& out, std::ostream& err) {
    ReportLogon logon(options);
    logon.RequireCompany();
    RequirePeriodRange(logon, from, to);
    logon.RemoveRowsOnExit("wkforecastbillings", "wkfbsystemuserid", "wkfbsystempid");
    logon.RemoveRowsOnExit("wkgenericreportmapping", "wkgrsystemuserid", "wkgrsystempid");
    logon.WriteCriteria(kOrderReportObject, {Criterion("ItemType", Variant("!!")),
                                             Criterion("ReportAmountByProject", Variant(byProject)),
                                             Criterion("IncludeUnallocatedOrder", Variant(true))});
    const OrlanShared::CallerContext context = logon.Context(kOrderReportObject);
    AnalyticsBuilder::clsCUSFC020 report;
    report.pInitializeCUSFC020(context);
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    report.pAllQuotesOrders(true);
    report.pAllProjects(true);
    bool built = false;
    switch (kind) {
    case OrderReportKind::OrderValue:
        built = report.pGenerateWorkfileOrderValue(from.year, to.year, from.period, to.period, false, totalPrior);
        break;
    case OrderReportKind::OrderRevenue:
        built = report.pGenerateWorkfileOrderRevenue(from.year, to.year, from.period, to.period, totalPrior);
        break;
    case OrderReportKind::OutstandingOrders:
        built = report.pGenerateWorkfileOSOrderRevenue(from.year, to.year, from.period, to.period);
        break;
    }
    progress.view->Finish();

    ReportTable table;
    table.AddColumn("Quote/Order");
    table.AddColumn("Customer");
    for (const std::string& key : report.PeriodKeys())
        table.AddColumn(key.empty() ? std::string() : key.substr(0, 4) + "/" + key.substr(4), ReportTable::Kind::Amount);
    // The outstanding orders are a running balance: they have no total prior.
    const bool priorShown = totalPrior && kind != OrderReportKind::OutstandingOrders;
    table.AddColumn(priorShown ? "Prior" : "", ReportTable::Kind::Amount);
    table.AddColumn("Total", ReportTable::Kind::Amount);

    data::Recordset orders;
    const data::Statement ordered = OrderRowsStatement(logon);
    orders.Open(ordered.sql, ordered.parameters, logon.Connection());
    data::Recordset projects;
    const data::Statement projectsOrdered = ProjectRowsStatement(logon);
    projects.Open(projectsOrdered.sql, projectsOrdered.parameters, logon.Connection());
    for (; !orders.IsEOF(); orders.MoveNext()) {
        const std::string number = CStr(orders["wkfbQuoteNumber"].Value());
        std::vector<Variant> cells{Variant(ShownOrderNumber(number)), orders["wkfbCustomerName"].Value()};
        for (std::size_t n = 1; n <= kOrderReportPeriods; ++n)
            cells.push_back(orders["wkfbFinancialPeriodValue0" + std::to_string(n)].Value());
        cells.push_back(orders["wkfbFinancialPeriodValuePTD"].Value());
        cells.push_back(orders["wkfbFinancialPeriodValueYTD"].Value());
        table.AddRow(std::move(cells));
        if (!byProject) continue;
        for (projects.MoveFirst(); !projects.IsEOF(); projects.MoveNext()) {
            if (CStr(projects["wkgrKeyField1"].Value()) != number) continue;
            std::vector<Variant> line{Variant("  " + ShownProjectCode(CStr(projects["wkgrKeyField2"].Value()))),
                                      projects["wkgrKeyField1Name"].Value()};
            for (std::size_t n = 1; n <= kOrderReportPeriods; ++n)
                line.push_back(projects["wkgrDoubleField" + std::to_string(n)].Value());
            line.push_back(projects["wkgrDoubleField7"].Value());
            line.push_back(Variant::Null());
            table.AddRow(std::move(line));
        }
    }
    const ShownRange shown = RangeShown(PeriodsInRange(logon, from, to), kOrderReportPeriods, "period");
    table.SetTitle(std::string(OrderReportTitle(kind)) + ", " + shown.first + " to " + shown.last);
    PrintReport(table, options.format, out);
    if (shown.cut) PrintUnderTable(*shown.cut, options.format, out, err);
    if (!built) {
        logon.TellFailure(err, "the order report was not built in full");
        return 1;
    }
    return 0;
}

void AddOrderReports(ReportCommands& commands) {
    const struct {
        OrderReportKind kind;
        const char* name;
        const char* description;
    } reports[] = {
        {OrderReportKind::OrderValue, "order-value", "The value of each quote and order over six financial periods"},
        {OrderReportKind::OrderRevenue, "order-revenue", "The revenue posted to each order over six financial periods"},
        {OrderReportKind::OutstandingOrders, "outstanding-orders",
         "Each order's value less its revenue at the end of each of six financial periods"},
    };
    for (const auto& entry : reports) {
        auto arguments = std::make_shared<OrderReportArguments>();
        const OrderReportKind kind = entry.kind;
        CLI::App* command = commands.Add(
            entry.name, entry.description,
            [arguments, kind](const ReportOptions& options, std::ostream& out, std::ostream& err) {
                return RunOrderReport(kind, options, PeriodOption("--from", arguments->from),
                                      PeriodOption("--to", arguments->to), arguments->byProject, arguments->totalPrior,
                                      out, err);
            });
        command->add_option("--from", arguments->from, "The first financial year and period, YYYY/PP")->required();
        command->add_option("--to", arguments->to, "The last financial year and period, YYYY/PP")->required();
        command->add_flag("--by-project", arguments->byProject, "The amounts of each project under its quote or order");
        // The outstanding orders are a running balance: they have no total of the periods before.
        if (kind != OrderReportKind::OutstandingOrders)
            command->add_flag("--total-prior", arguments->totalPrior, "The total of the periods before the first");
    }
}

}  // namespace orlan::host
