#include "ReportCommands.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <stdexcept>

#include "../ExitCodes.h"
#include "../HostMessages.h"
#include "../WholeNumberCheck.h"
#include "orlan/data/Recordset.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Format.h"

namespace orlan::host {
namespace {

// Under the captions of every report that found nothing, so that an empty
// table is not taken for a failed one.
constexpr const char* kReportHasNoRows = "The report has no rows for this range.";

// Table and column names come from the program, never from the command
// line. Plain names stay bare, so that a server that folds unquoted names
// finds them; names with blanks are quoted.
std::string QuotedName(const std::string& name) {
    if (name.empty() || name.find('"') != std::string::npos)
        throw std::invalid_argument("not a column or table name: " + name);
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    return plain ? name : '"' + name + '"';
}

// A CSV field: quoted when it holds a separator, a quote, a line end or
// blanks at either end, its quotes doubled.
std::string CsvField(const std::string& text) {
    const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return text;
    std::string field = "\"";
    for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

}  // namespace

ReportLogon::ReportLogon(const ReportOptions& options)
    : options_(options), pid_(static_cast<long>(::getpid())), connection_(OpenExistingDatabase(options_.database)) {
    RemoveRowsOnExit("Main Menu", "symmSystemUserID", "symmLogonUserPID");
    logs_ = std::make_unique<StepLogs>(connection_, options_.user);
}

void ReportLogon::RequireCompany() const {
    data::Recordset companies;
    companies.Open("SELECT CompanyID FROM Company ORDER BY CompanyID", connection_);
    std::string known;
    for (; !companies.IsEOF(); companies.MoveNext()) {
        const long id = CLng(companies.Fields(0L).Value());
        if (id == options_.companyID) return;
        known += (known.empty() ? "" : ", ") + std::to_string(id);
    }
    throw UsageError(fmt::format("--company {}: the database has no company {} ({})", options_.companyID,
                                 options_.companyID, known.empty() ? "it has none" : "its companies: " + known));
}

void ReportLogon::TellFailure(std::ostream& err, const std::string& failure) const { logs_->TellFailure(err, failure); }

ReportLogon::~ReportLogon() {
    // The logon's own rows go on the way out of a stopped report too; those
    // whose deleting the stop cut short are left, and the run's end says so.
    for (const OwnedRows& rows : ownedRows_) {
        try {
            interruption::CleanUpOwnRows([&] {
                connection_->Execute("DELETE FROM " + QuotedName(rows.table) + " WHERE " +
                                         QuotedName(rows.userColumn) + " = ? AND " + QuotedName(rows.pidColumn) + " = ?",
                                     OwnRows());
            });
        } catch (...) {
            // Left rows are only this logon's, and a later run under the same PID replaces them.
            ui::WriteCaughtFailure("the report's rows in " + rows.table + " were not removed");
        }
    }
}

OrlanShared::CallerContext ReportLogon::Context(const std::string& objectID) const {
    OrlanShared::CallerContext context;
    context.vstrDatabaseConnection = options_.database;
    context.vstrSystemUserID = options_.user;
    context.vlngPID = pid_;
    context.vstrDBtype = OrlanShared::kSqlServer;
    context.vstrOrlanDateEntryFormat = "dd/mm/yyyy";
    context.vstrCallingObjectID = objectID;
    context.vstrOrlanBuildNumber = ORLAN_VERSION;
    context.vlngCompanyID = options_.companyID;
    context.vadoDBConnection = connection_;
    return context;
}

void ReportLogon::WriteCriteria(const std::string& objectID, const CriteriaColumns& columns) const {
    std::string names = "symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID";
    std::string marks = "?, ?, ?, ?";
    std::vector<Variant> values{Variant(options_.companyID), Variant(options_.user), Variant(pid_), Variant(objectID)};
    for (const auto& [name, value] : columns) {
        names += ", " + QuotedName(name);
        marks += ", ?";
        values.push_back(value);
    }
    const long level = connection_->BeginTrans();
    try {
        connection_->Execute("DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? "
                             "AND symmLogonUserPID = ? AND symmObjectID = ?",
                             {values[0], values[1], values[2], values[3]});
        connection_->Execute("INSERT INTO \"Main Menu\" (" + names + ") VALUES (" + marks + ")", values);
        connection_->CommitTrans();
    } catch (...) {
        connection_->RollbackTransFrom(level);
        throw;
    }
}

ReportLogon::CriteriaColumns::value_type Criterion(const std::string& column, Variant value) {
    std::string folded = column;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {folded, std::move(value)};
}

std::string ReportLogon::RowsCondition(const char* userColumn, const char* pidColumn) const {
    return std::string(userColumn) + " = ? AND " + pidColumn + " = ?";
}

void ReportLogon::RemoveRowsOnExit(std::string table, std::string userColumn, std::string pidColumn) {
    ownedRows_.push_back({std::move(table), std::move(userColumn), std::move(pidColumn)});
}

void ReportTable::AddColumn(std::string caption, Kind kind) { columns_.push_back({std::move(caption), kind}); }

void ReportTable::AddRow(std::vector<Variant> cells) {
    if (cells.size() != columns_.size())
        throw std::invalid_argument(fmt::format("a report row has {} cells for {} columns", cells.size(), columns_.size()));
    rows_.push_back(std::move(cells));
}

std::string ReportTable::Cell(std::size_t column, const Variant& value) const {
    if (value.IsNull() || value.IsEmpty()) return {};
    switch (columns_[column].kind) {
        case Kind::Amount: return Format(value, "0.00");
        case Kind::Number: return Format(value);
        case Kind::Text: break;
    }
    return CStr(value);
}

void ReportTable::Print(std::ostream& out, TableFormat format) const {
    if (format == TableFormat::Csv) PrintCsv(out);
    else PrintText(out);
}

std::vector<std::size_t> ReportTable::PrintedColumns() const {
    std::vector<std::size_t> printed;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].caption.find_first_not_of(' ') != std::string::npos) printed.push_back(i);
    return printed;
}

void ReportTable::PrintCsv(std::ostream& out) const {
    const std::vector<std::size_t> printed = PrintedColumns();
    const auto printLine = [&](const auto& cellOf) {
        for (std::size_t n = 0; n < printed.size(); ++n) out << (n > 0 ? "," : "") << CsvField(cellOf(printed[n]));
        out << '\n';
    };
    printLine([&](std::size_t i) { return columns_[i].caption; });
    for (const auto& row : rows_) printLine([&](std::size_t i) { return Cell(i, row[i]); });
}

void ReportTable::PrintText(std::ostream& out) const {
    if (!title_.empty()) out << title_ << '\n';
    const std::vector<std::size_t> printed = PrintedColumns();
    std::vector<std::size_t> widths;
    for (const std::size_t i : printed) widths.push_back(columns_[i].caption.size());
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : rows_) {
        std::vector<std::string> line;
        for (std::size_t n = 0; n < printed.size(); ++n) {
            line.push_back(Cell(printed[n], row[printed[n]]));
            widths[n] = std::max(widths[n], line.back().size());
        }
        texts.push_back(std::move(line));
    }
    const auto printLine = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t n = 0; n < cells.size(); ++n) {
            if (n > 0) line += "  ";
            line += columns_[printed[n]].kind == Kind::Text ? fmt::format("{:<{}}", cells[n], widths[n])
                                                             : fmt::format("{:>{}}", cells[n], widths[n]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    };
    std::vector<std::string> captions;
    for (const std::size_t i : printed) captions.push_back(columns_[i].caption);
    printLine(captions);
    for (const auto& line : texts) printLine(line);
}

void PrintReport(const ReportTable& table, TableFormat format, std::ostream& out) {
    if (table.Title().empty()) throw std::logic_error("a report's table is printed under its title");
    table.Print(out, format);
    if (format == TableFormat::Text && table.RowCount() == 0) out << kReportHasNoRows << '\n';
}

void PrintUnderTable(const std::string& line, TableFormat format, std::ostream& out, std::ostream& err) {
    if (format == TableFormat::Text) out << line << '\n';
    else Tell(err, line);
}

ReportCommands::ReportCommands(CLI::App& app)
    : group_(app.add_subcommand("report", "Report work tables, printed as text tables or CSV")) {
    group_->require_subcommand(1);
    group_->add_option("--db", options_.database, "The database's connection text")->capture_default_str();
    group_->add_option("--user", options_.user, "The logon's user (the process id is its PID)")->capture_default_str();
    group_->add_option("--company", options_.companyID, "The logon's company")
        ->capture_default_str()
        ->check(WholeNumberOf<std::int32_t>("company number"));
    group_->add_flag_callback("--csv", [this] { options_.format = TableFormat::Csv; },
                              "Print the table as CSV (RFC 4180), without its title");
}

CLI::App* ReportCommands::Add(const std::string& name, const std::string& description, Run run) {
    CLI::App* command = group_->add_subcommand(name, description);
    // The group's options may also follow the report's name.
    command->fallthrough();
    reports_.emplace_back(command, std::move(run));
    return command;
}

bool ReportCommands::AnyChosen() const {
    for (const auto& [command, run] : reports_)
        if (command->parsed()) return true;
    return false;
}

int ReportCommands::RunChosen(std::ostream& out, std::ostream& err) const {
    for (const auto& [command, run] : reports_)
        if (command->parsed()) return run(options_, out, err);
    return -1;
}

}  // namespace orlan::host
