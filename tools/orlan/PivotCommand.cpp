#include "PivotCommand.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <memory>
#include <ostream>
#include <regex>

#include "WholeNumberCheck.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotWorkbook.h"
#include "CrossTabBuilder/PivotClass.h"
#include "CrossTabBuilder/PivotDefinition.h"
#include "CrossTabBuilder/clsPRJFR011.h"
#include "OrlanShared/ModuleSupport.h"
#include "TerminalProgressBar.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Value.h"

namespace orlan::host {

namespace {

// The command line is wrong; any other failure is 1.
constexpr int kUsageError = 2;

struct YearAndPeriod {
    std::string year, period;
};

// "2024/03" or "2024/3"; nullopt for any other text.
std::optional<YearAndPeriod> ParsePeriod(const std::string& text) {
    static const std::regex form(R"(^(\d{4})/(\d{1,2})$)");
    std::smatch match;
    if (!std::regex_match(text, match, form)) return std::nullopt;
    const int period = std::stoi(match[2].str());
    if (period < 1 || period > 99) return std::nullopt;
    return YearAndPeriod{match[1].str(), fmt::format("{:02}", period)};
}

std::optional<Date> ParseDay(const std::string& text) {
    static const std::regex form(R"(^\d{4}-\d{2}-\d{2}$)");
    Date day;
    if (!std::regex_match(text, form) || !TryParseDate(text, day)) return std::nullopt;
    return day;
}

// The criteria the options give the pivot; the reason they cannot, in err.
std::optional<ReportLogon::CriteriaColumns> CriteriaOf(const PivotCommandOptions& options, bool byDate,
                                                       std::ostream& err) {
    ReportLogon::CriteriaColumns columns;
    if (byDate) {
        const auto from = ParseDay(options.fromDate);
        const auto to = ParseDay(options.toDate);
        if (!from || !to) {
            err << "orlan pivot: " << options.pivotId << " needs --from-date and --to-date as YYYY-MM-DD\n";
            return std::nullopt;
        }
        columns = {{"FromServiceOrWeekEndDate", Variant(*from)}, {"ToServiceOrWeekEndDate", Variant(*to)}};
        if (options.company) columns.push_back({"FromSCOId", Variant(*options.company)});
        if (options.postedOnly) columns.push_back({"PostedOrAllHours", Variant("Posted")});
        return columns;
    }
    const auto from = ParsePeriod(options.fromPeriod);
    const auto to = ParsePeriod(options.toPeriod);
    if (!from || !to) {
        err << "orlan pivot: " << options.pivotId << " needs --from and --to as YYYY/PP\n";
        return std::nullopt;
    }
    columns = {{"FromFinancialYear", Variant(from->year)}, {"FromPeriod", Variant(from->period)},
               {"ToFinancialYear", Variant(to->year)}, {"ToPeriod", Variant(to->period)}};
    // The project sales analysis narrows to the projects' company.
    if (options.company && options.pivotId == "PRJFR011") columns.push_back({"PunNumberFrom", Variant(*options.company)});
    return columns;
}

ReportTable::Kind TableKind(CrossTabBuilder::PivotColumnKind kind) {
    switch (kind) {
    case CrossTabBuilder::PivotColumnKind::Money: return ReportTable::Kind::Amount;
    case CrossTabBuilder::PivotColumnKind::Double:
    case CrossTabBuilder::PivotColumnKind::Number: return ReportTable::Kind::Number;
    default: return ReportTable::Kind::Text;
    }
}

// Every pivot the program builds, as "A, B or C": the help can never leave one out.
std::string PivotIdList() {
    const auto& pivots = CrossTabBuilder::AllPivots();
    std::string list;
    for (std::size_t i = 0; i < pivots.size(); ++i)
        list += (i == 0 ? "" : i + 1 == pivots.size() ? " or " : ", ") + pivots[i].pivotId;
    return list;
}

// Prints the rows as a table and answers their count and the totals of their amounts and hours.
CrossTabBuilder::PivotExport PrintRows(const ReportLogon& logon, const CrossTabBuilder::PivotClass& pivotClass,
                                       std::ostream& out) {
    const CrossTabBuilder::PivotDefinition& pivot = pivotClass.Definition();
    const CrossTabBuilder::PivotRowsSource source = pivotClass.RowsSource();
    ReportTable table;
    std::string columns;
    for (const auto& column : pivot.columns) {
        table.AddColumn(CrossTabBuilder::ColumnHeading(pivot, column), TableKind(column.kind));
        columns += (columns.empty() ? "" : ", ") + column.workColumn;
    }
    data::Recordset rows;
    // The pivot's condition is that of the logon the command initialised it with.
    rows.Open("SELECT " + columns + " FROM " + source.table + " WHERE " + source.condition.sql + " ORDER BY " +
                  source.uniqueIdColumn,
              source.condition.parameters, logon.Connection());
    CrossTabBuilder::PivotExport printed;
    for (const auto& column : pivot.columns)
        printed.totals.push_back(column.kind == CrossTabBuilder::PivotColumnKind::Money ||
                                         column.kind == CrossTabBuilder::PivotColumnKind::Double
                                     ? std::optional<double>(0.0)
                                     : std::nullopt);
    for (; !rows.IsEOF(); rows.MoveNext(), ++printed.rows) {
        std::vector<Variant> cells;
        for (std::size_t c = 0; c < pivot.columns.size(); ++c) {
            cells.push_back(rows[pivot.columns[c].workColumn].Value());
            if (printed.totals[c] && !cells.back().IsNull()) *printed.totals[c] += CDbl(cells.back());
        }
        table.AddRow(std::move(cells));
    }
    table.Print(out);
    return printed;
}

}  // namespace

CLI::App* AddPivotCommand(CLI::App& app, PivotCommandOptions& options) {
    auto* pivot = app.add_subcommand("pivot", "Generate a pivot's rows and write them to a workbook");
    pivot->add_option("ID", options.pivotId, "The pivot: " + PivotIdList())->required();
    pivot->add_option("--from", options.fromPeriod, "The first financial period, YYYY/PP");
    pivot->add_option("--to", options.toPeriod, "The last financial period, YYYY/PP");
    pivot->add_option("--from-date", options.fromDate, "The first week-end date (HRMFR: the first day), YYYY-MM-DD");
    pivot->add_option("--to-date", options.toDate, "The last week-end date (HRMFR: the last day), YYYY-MM-DD");
    pivot->add_option("--company", options.company,
                      "The company (default 1); for PRJFR021, PRJFR009, PRJFR010 and HRMFR the employees' company, for "
                      "PRJFR011 the projects' company")
        ->check(WholeNumberOf<std::int32_t>("company number"));
    pivot->add_flag("--posted", options.postedOnly, "PRJFR009 and PRJFR010: only posted hours");
    pivot->add_option("--type", options.pivotType,
                      "PRJFR011: \"Employee Actual Hours Billable\" or \"Employee Actual Hours Costed\" split "
                      "each row's hours in two");
    pivot->add_option("--xlsx", options.workbook, "The workbook to write: the pivot table and its rows");
    pivot->add_flag("--print", options.print, "Print the rows as a table (alone: print only)");
    pivot->add_option("--db", options.logon.database, "The database's connection text")->capture_default_str();
    pivot->add_option("--user", options.logon.user, "The system user the pivot runs as")->capture_default_str();
    return pivot;
}

int RunPivot(const PivotCommandOptions& options, std::ostream& out, std::ostream& err) {
    // The id chooses a class of the program, never text of a statement.
    std::unique_ptr<CrossTabBuilder::PivotClass> pivot = CrossTabBuilder::CreatePivotClass(options.pivotId);
    if (!pivot) {
        err << "orlan pivot: no pivot " << options.pivotId << " (the pivots: " << PivotIdList() << ")\n";
        return kUsageError;
    }
    if (options.workbook.empty() && !options.print) {
        err << "orlan pivot: --xlsx FILE or --print is required\n";
        return kUsageError;
    }
    const CrossTabBuilder::PivotDefinition& definition = pivot->Definition();
    // The actual hours pivot, the management period pivots and the employee hours pivots run over days.
    const bool byDate = definition.pivotId == "PRJFR021" || definition.pivotId == "PRJFR009" ||
                        definition.pivotId == "PRJFR010" || definition.pivotId.rfind("HRMFR", 0) == 0;
    const auto criteria = CriteriaOf(options, byDate, err);
    if (!criteria) return kUsageError;
    if (auto* salesAnalysis = dynamic_cast<CrossTabBuilder::clsPRJFR011*>(pivot.get()))
        salesAnalysis->SetPivotType(options.pivotType);

    ReportOptions logonOptions = options.logon;
    if (options.company) logonOptions.companyID = *options.company;
    ReportLogon logon(logonOptions);
    logon.RemoveRowsOnExit(definition.table.name, definition.table.userColumn, definition.table.pidColumn);
    logon.WriteCriteria(definition.pivotId, *criteria);
    const OrlanShared::CallerContext context = logon.Context(definition.pivotId);
    pivot->Initialize(context);
    const TerminalProgress progress = StartTerminalProgress(context, err);
    pivot->SetProgressBar(progress.bar);
    const bool generated = pivot->Generate();
    err << "\n";
    if (!generated) {
        err << "orlan pivot: " << definition.pivotId << " was not generated (see the error log)\n";
        return 1;
    }
    CrossTabBuilder::PivotExport written;
    if (!options.workbook.empty()) written = pivot->ExportWorkbook(options.workbook);
    if (options.print) {
        const CrossTabBuilder::PivotExport printed = PrintRows(logon, *pivot, out);
        if (options.workbook.empty()) written = printed;
    }
    out << definition.pivotId << ": " << written.rows << " rows";
    if (!options.workbook.empty()) out << " written to " << options.workbook;
    out << "\n";
    for (std::size_t c = 0; c < definition.columns.size(); ++c)
        if (written.totals[c]) out << "  " << CrossTabBuilder::ColumnHeading(definition, definition.columns[c]) << ": " << fmt::format("{:.2f}", *written.totals[c]) << "\n";
    pivot->DeleteWorkfile();
    return 0;
}

}  // namespace orlan::host
