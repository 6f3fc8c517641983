// `orlan report employee-utilisation`: budget, forecast, actual and variance
// utilisation per employee by financial period (or week), built and printed.
#include "EmployeeUtilisationReport.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../ExitCodes.h"
#include "../TerminalProgressBar.h"
#include "AnalyticsBuilder/clsHRMFC024.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kEmployeeUtilisationObject = "HRMFC024";
constexpr int kReportColumns = 12;
constexpr int kReportSummaries = 6;

std::string TwoDigitColumn(int column) { return (column < 10 ? "0" : "") + std::to_string(column); }

std::string SummaryPercentField(int summary) {
    const char* block = summary <= 3 ? "PTD" : "YTD";
    const int within = (summary - 1) % 3 + 1;
    return std::string("wkeuFinancialPeriod") + block + "UtilisationPercent" + (within == 1 ? "" : TwoDigitColumn(within));
}

// The logon's rows: employee, name, the twelve period percents and the six summary percents.
std::vector<std::vector<Variant>> EmployeeUtilisationRows(const ReportLogon& logon) {
    std::string columns = "wkeuKeyFieldCode, wkeuKeyFieldName";
    for (int column = 1; column <= kReportColumns; ++column)
        columns += ", wkeuFinancialPeriodUtilisationPercent" + TwoDigitColumn(column);
    for (int summary = 1; summary <= kReportSummaries; ++summary) columns += ", " + SummaryPercentField(summary);
    data::Recordset rows;
    rows.Open("SELECT " + columns + " FROM wkEmployeeUtilisation WHERE wkeuSystemUserID = ? AND wkeuSystemPID = ? "
              "ORDER BY wkeuKeyFieldCode, wkeuID",
              logon.OwnRows(), logon.Connection());
    std::vector<std::vector<Variant>> result;
    const long count = rows.FieldCount();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<Variant> cells;
        for (long i = 0; i < count; ++i) cells.push_back(rows.Fields(i).Value());
        result.push_back(std::move(cells));
    }
    rows.Close();
    return result;
}

// A ratio as per cent; Null stays an empty cell.
Variant AsPerCent(const Variant& ratio) { return ratio.IsNull() ? ratio : Variant(CDbl(ratio) * 100); }

}  // namespace

std::optional<EmployeeUtilisationMeasures> ParseEmployeeUtilisationMeasures(const std::string& text) {
    EmployeeUtilisationMeasures measures;
    std::stringstream stream(text);
    bool any = false;
    for (std::string word; std::getline(stream, word, ',');) {
        if (word == "bud") measures.budget = true;
        else if (word == "fcast") measures.forecast = true;
        else if (word == "act") measures.actual = true;
        else if (word == "var") measures.variance = true;
        else return std::nullopt;
        any = true;
    }
    if (!any) return std::nullopt;
    return measures;
}

std::string UnservableMeasures(const EmployeeUtilisationMeasures& measures) {
    const int chosen = measures.budget + measures.forecast + measures.actual;
    if (chosen + measures.variance > 3)
        return "the report lays out at most three measures a period: one, two or three of bud, fcast and act, or two "
               "of them with var";
    if (measures.variance && chosen != 2) return "var is the second measure less the first: it needs two of bud, fcast and act";
    return {};
}

int RunEmployeeUtilisationReport(const ReportOptions& options, const ReportPeriod& from, const ReportPeriod& to,
                                 bool byWeek, const EmployeeUtilisationMeasures& measures, bool yearToDate,
                                 std::ostream& out, std::ostream& err) {
    ReportLogon logon(options);
    logon.RequireCompany();
    RequirePeriodRange(logon, from, to);
    logon.RemoveRowsOnExit("wkemployeeutilisation", "wkeusystemuserid", "wkeusystempid");
    ReportLogon::CriteriaColumns criteria{
        Criterion("FromFinancialYear", Variant(from.year)), Criterion("FromPeriod", Variant(from.period)),
        Criterion("ToFinancialYear", Variant(to.year)),     Criterion("ToPeriod", Variant(to.period)),
        Criterion("FromProfitCentre", Variant("!!")),       Criterion("FromEmployeeCode", Variant("!!!!!!!!")),
        Criterion("FromSCOId", Variant(0))};
    if (byWeek) {
        Date firstWeek, lastWeek;
        WeeksOfPeriods(logon, from, to, firstWeek, lastWeek);
        criteria.push_back(Criterion("ManagementWeekEndFrom", Variant(firstWeek)));
        criteria.push_back(Criterion("ManagementWeekEndTo", Variant(lastWeek)));
    }
    logon.WriteCriteria(kEmployeeUtilisationObject, criteria);
    const OrlanShared::CallerContext context = logon.Context(kEmployeeUtilisationObject);
    AnalyticsBuilder::clsHRMFC024 report;
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    report.pReportingByFinancialPeriod(!byWeek);
    report.poptBudget(measures.budget);
    report.poptForecast(measures.forecast);
    report.poptActual(measures.actual);
    report.pIncludeVariance(measures.variance);
    report.pIncludeYTD(yearToDate);
    report.pSubTotalOption(1);
    report.pSortOption(1);
    report.pInitializeHRMFC024(context);
    const bool built = report.pGenerateUtilisationWorkfile();
    progress.view->Finish();

    const std::vector<std::vector<Variant>> rows = EmployeeUtilisationRows(logon);
    ReportTable table;
    table.SetTitle(std::string("Employee utilisation") + (byWeek ? " by week, " : ", ") + PeriodRangeText(from, to));
    table.AddColumn("Employee");
    table.AddColumn("Name");
    for (const std::string& heading : report.ColumnHeadings())
        table.AddColumn(heading.empty() ? heading : heading + " %", ReportTable::Kind::Amount);
    for (const std::vector<Variant>& row : rows) {
        std::vector<Variant> cells{row[0], row[1]};
        for (std::size_t cell = 2; cell < row.size(); ++cell) cells.push_back(AsPerCent(row[cell]));
        table.AddRow(std::move(cells));
    }
    PrintReport(table, options.format, out);
    if (!built) {
        logon.TellFailure(err, "the employee utilisation report was not built in full");
        return 1;
    }
    return 0;
}

void AddEmployeeUtilisationReport(ReportCommands& commands) {
    struct Arguments {
        std::string from, to, measures;
        bool weeks = false, ytd = false;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = commands.Add(
        "employee-utilisation",
        "Budget, forecast, actual and variance utilisation per employee by financial period (or week)",
        [arguments](const ReportOptions& options, std::ostream& out, std::ostream& err) {
            const ReportPeriod from = PeriodOption("--from", arguments->from);
            const ReportPeriod to = PeriodOption("--to", arguments->to);
            const auto measures = ParseEmployeeUtilisationMeasures(arguments->measures);
            if (!measures)
                throw UsageError("--measures takes a list of bud, fcast, act and var, separated by commas, not \"" +
                                 arguments->measures + "\"");
            if (const std::string problem = UnservableMeasures(*measures); !problem.empty())
                throw UsageError("--measures " + arguments->measures + ": " + problem);
            return RunEmployeeUtilisationReport(options, from, to, arguments->weeks, *measures, arguments->ytd, out,
                                                err);
        });
    command->add_option("--from", arguments->from, "The first financial period, YYYY/PP")->required();
    command->add_option("--to", arguments->to, "The last financial period, YYYY/PP")->required();
    command->add_option("--measures", arguments->measures,
                        "One to three of bud, fcast and act, or two of them and var, such as bud,act,var")
        ->required();
    command->add_flag("--weeks", arguments->weeks, "The weeks of the periods instead of the periods");
    command->add_flag("--ytd", arguments->ytd, "Add the year-to-date columns (by period)");
}

}  // namespace orlan::host
