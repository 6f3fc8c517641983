#include "PivotCommand.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <memory>
#include <ostream>

#include "ExitCodes.h"
#include "HostFolders.h"
#include "StandardOutput.h"
#include "WholeNumberCheck.h"
#include "report/ReportPeriods.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotWorkbook.h"
#include "CrossTabBuilder/PivotClass.h"
#include "CrossTabBuilder/PivotDefinition.h"
#include "CrossTabBuilder/clsPRJFR011.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "TerminalProgressBar.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Value.h"

namespace orlan::host {

namespace {

// The criteria the options give the pivot, each value refused (UsageError)
// as a report refuses it: a text of another form, a range the calendar does
// not hold or that ends before it begins, and for PRJFR021, whose range is of
// weeks, a day that is no week end.
ReportLogon::CriteriaColumns CriteriaOf(const PivotCommandOptions& options, bool byDate, const ReportLogon& logon) {
    ReportLogon::CriteriaColumns columns;
    if (byDate) {
        const Date from = DateOption("--from-date", options.fromDate);
        const Date to = DateOption("--to-date", options.toDate);
        if (options.pivotId == "PRJFR021") RequireWeekRange(logon, from, to, "--from-date", "--to-date");
        else RequireDayRange(logon, from, to, "--from-date", "--to-date");
        columns = {{"FromServiceOrWeekEndDate", Variant(from)}, {"ToServiceOrWeekEndDate", Variant(to)}};
        if (options.company) columns.push_back({"FromSCOId", Variant(*options.company)});
        if (options.postedOnly) columns.push_back({"PostedOrAllHours", Variant("Posted")});
        return columns;
    }
    const ReportPeriod from = PeriodOption("--from", options.fromPeriod);
    const ReportPeriod to = PeriodOption("--to", options.toPeriod);
    RequirePeriodRange(logon, from, to);
    columns = {{"FromFinancialYear", Variant(from.year)}, {"FromPeriod", Variant(from.period)},
               {"ToFinancialYear", Variant(to.year)}, {"ToPeriod", Variant(to.period)}};
    // The project sales analysis narrows to the projects' company.
    if (options.company && options.pivotId == "PRJFR011") columns.push_back({"PunNumberFrom", Variant(*options.company)});
    return columns;
}

// An option the pivot does not read would do nothing: it is refused before
// anything is generated, naming the pivots that read it.
void RefuseOptionsThePivotDoesNotRead(const PivotCommandOptions& options, bool byDate) {
    const std::string& id = options.pivotId;
    const auto refuse = [&](const char* option, const char* readers) {
        throw UsageError(std::string(option) + ": " + id + " does not read it (" + readers + " do)");
    };
    if (byDate && (!options.fromPeriod.empty() || !options.toPeriod.empty()))
        refuse(!options.fromPeriod.empty() ? "--from" : "--to", "the pivots over financial periods");
    if (!byDate && (!options.fromDate.empty() || !options.toDate.empty()))
        refuse(!options.fromDate.empty() ? "--from-date" : "--to-date", "PRJFR021, PRJFR009, PRJFR010 and HRMFR");
    if (options.postedOnly && id != "PRJFR009" && id != "PRJFR010" && id != "HRMFR006")
        refuse("--posted", "PRJFR009, PRJFR010 and HRMFR006");
    if (!options.pivotType.empty() && id != "PRJFR011") refuse("--type", "PRJFR011 alone");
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
    pivot->add_option("--from-date", options.fromDate,
                      "The first week-end date (PRJFR021) or the first day (PRJFR009, PRJFR010, HRMFR), YYYY-MM-DD");
    pivot->add_option("--to-date", options.toDate,
                      "The last week-end date (PRJFR021) or the last day (PRJFR009, PRJFR010, HRMFR), YYYY-MM-DD");
    pivot->add_option("--company", options.company,
                      "The company (default 1); for PRJFR021, PRJFR009, PRJFR010 and HRMFR the employees' company, for "
                      "PRJFR011 the projects' company")
        ->check(WholeNumberOf<std::int32_t>("company number"));
    pivot->add_flag("--posted", options.postedOnly, "PRJFR009, PRJFR010 and HRMFR006: only posted hours");
    pivot->add_option("--type", options.pivotType,
                      "PRJFR011: \"Employee Actual Hours Billable\" or \"Employee Actual Hours Costed\" split "
                      "each row's hours in two")
        ->check(CLI::IsMember({std::string(CrossTabBuilder::messages::kBillableHoursPivot),
                               std::string(CrossTabBuilder::messages::kCostedHoursPivot)}));
    pivot->add_option("--xlsx", options.workbook, "The workbook to write: the pivot table and its rows");
    pivot->add_flag("--print", options.print, "Print the rows as a table (alone: print only)");
    pivot->add_option("--db", options.logon.database, "The database's connection text")->capture_default_str();
    pivot->add_option("--user", options.logon.user, "The system user the pivot runs as")->capture_default_str();
    return pivot;
}

int RunPivot(const PivotCommandOptions& options, std::ostream& out, std::ostream& err) {
    // The id chooses a class of the program, never text of a statement.
    std::unique_ptr<CrossTabBuilder::PivotClass> pivot = CrossTabBuilder::CreatePivotClass(options.pivotId);
    if (!pivot) throw UsageError("no pivot " + options.pivotId + " (the pivots: " + PivotIdList() + ")");
    if (!options.workbook && !options.print) throw UsageError("--xlsx FILE or --print is required");
    const CrossTabBuilder::PivotDefinition& definition = pivot->Definition();
    // The actual hours pivot, the management period pivots and the employee hours pivots run over days.
    const bool byDate = definition.pivotId == "PRJFR021" || definition.pivotId == "PRJFR009" ||
                        definition.pivotId == "PRJFR010" || definition.pivotId.rfind("HRMFR", 0) == 0;
    RefuseOptionsThePivotDoesNotRead(options, byDate);
    // Checked before the work, which a workbook that cannot be written would waste.
    if (options.workbook) RequireFolderToWriteFileIn(*options.workbook, "--xlsx");
    std::ostream& told = options.workbook ? ToldBeside(*options.workbook, out, err) : out;
    ReportOptions logonOptions = options.logon;
    if (options.company) logonOptions.companyID = *options.company;
    ReportLogon logon(logonOptions);
    logon.RequireCompany();
    const ReportLogon::CriteriaColumns criteria = CriteriaOf(options, byDate, logon);
    if (auto* salesAnalysis = dynamic_cast<CrossTabBuilder::clsPRJFR011*>(pivot.get()))
        salesAnalysis->SetPivotType(options.pivotType);

    logon.RemoveRowsOnExit(definition.table.name, definition.table.userColumn, definition.table.pidColumn);
    logon.WriteCriteria(definition.pivotId, criteria);
    const OrlanShared::CallerContext context = logon.Context(definition.pivotId);
    pivot->Initialize(context);
    // A pivot too big for the workbook's sheet is refused before its rows are written, not after.
    if (options.workbook) pivot->SetMostRows(CrossTabBuilder::MostRowsOfASheet());
    const TerminalProgress progress = StartTerminalProgress(context, err);
    pivot->SetProgressBar(progress.bar);
    // A range with nothing to show gives a pivot of no rows; only a failure is told as one.
    const CrossTabBuilder::PivotClass::Outcome outcome = pivot->GenerateRows();
    err << "\n";
    if (outcome == CrossTabBuilder::PivotClass::Outcome::Failed) {
        logon.TellFailure(err, definition.pivotId + " was not generated");
        return kExitFailed;
    }
    CrossTabBuilder::PivotExport written;
    if (options.workbook) written = pivot->ExportWorkbook(*options.workbook);
    if (options.print) {
        const CrossTabBuilder::PivotExport printed = PrintRows(logon, *pivot, out);
        if (!options.workbook) written = printed;
    }
    told << definition.pivotId << ": " << written.rows << " rows";
    if (options.workbook) told << " written to " << *options.workbook;
    told << "\n";
    for (std::size_t c = 0; c < definition.columns.size(); ++c)
        if (written.totals[c]) told << "  " << CrossTabBuilder::ColumnHeading(definition, definition.columns[c]) << ": " << fmt::format("{:.2f}", *written.totals[c]) << "\n";
    pivot->DeleteWorkfile();
    return kExitDone;
}

}  // namespace orlan::host
