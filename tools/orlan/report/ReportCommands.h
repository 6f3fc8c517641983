#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../DefaultDatabase.h"
#include "../StepLogs.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace CLI {
class App;
}

namespace orlan::host {

// How a report prints its table: as text for the eye, or as CSV for other programs.
enum class TableFormat { Text, Csv };

// The options every report takes.
struct ReportOptions {
    std::string database = DefaultDatabase();
    std::string user = "REPORT";
    long companyID = 1;
    TableFormat format = TableFormat::Text;
};

// The logon a report runs as: a connection of its own, the user the options
// name and the process id as PID. What the report wrote under the logon (its
// criteria and the work-table rows registered with RemoveRowsOnExit) is
// removed when the logon ends, whatever way the report ended. The default
// database must be there (UsageError).
class ReportLogon {
public:
    explicit ReportLogon(const ReportOptions& options);
    ~ReportLogon();
    ReportLogon(const ReportLogon&) = delete;
    ReportLogon& operator=(const ReportLogon&) = delete;

    const data::ConnectionPtr& Connection() const { return connection_; }
    const std::string& User() const { return options_.user; }
    long PID() const { return pid_; }
    long CompanyID() const { return options_.companyID; }
    // The values of a work table's condition on this logon's rows, "user = ? AND PID = ?".
    std::vector<Variant> OwnRows() const { return {Variant(options_.user), Variant(pid_)}; }

    // The caller context the front-end hands a report class: this logon on
    // the report's object id, with the open connection.
    OrlanShared::CallerContext Context(const std::string& objectID) const;

    // Writes the logon's [Main Menu] criteria row of the object id, in place
    // of an older one: the named columns get the values, the others stay Null.
    using CriteriaColumns = std::vector<std::pair<std::string, Variant>>;
    void WriteCriteria(const std::string& objectID, const CriteriaColumns& columns) const;

    // The condition that picks this logon's rows of a work table, by its user
    // and PID columns; its values are OwnRows().
    std::string RowsCondition(const char* userColumn, const char* pidColumn) const;

    // A work table whose rows of this logon (user and PID in the named
    // columns) are removed when the logon ends.
    void RemoveRowsOnExit(std::string table, std::string userColumn, std::string pidColumn);

    // Refuses (UsageError) a company the database does not have, naming those it has.
    void RequireCompany() const;

    // Tells that the report failed and what the error log got from the
    // logon since it began.
    void TellFailure(std::ostream& err, const std::string& failure) const;

private:
    ReportOptions options_;
    long pid_;
    data::ConnectionPtr connection_;
    std::unique_ptr<StepLogs> logs_;
    struct OwnedRows {
        std::string table, userColumn, pidColumn;
    };
    std::vector<OwnedRows> ownedRows_;
};

// A criteria column as a report logon must name it: the logon quotes the
// names it writes, and the menu's columns were made unquoted, which a server
// keeps in lower case (and SQLite matches in any case).
ReportLogon::CriteriaColumns::value_type Criterion(const std::string& column, Variant value);

// A report's result as a table: the system's captions as headings, amounts
// with two decimals, Null as an empty cell. As text, under its title, the
// amounts right-aligned; as CSV (RFC 4180 quoting, one line a row), the
// captions and cells alone.
//
// A column without a caption stands for nothing (a period past the range, a
// figure not asked for): it is printed in neither form, nor are its cells,
// so that every column printed has a heading. A report gives its columns
// their captions whether or not it found rows, so that one empty range
// prints like another.
class ReportTable {
public:
    enum class Kind { Text, Amount, Number };
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }
    // Every row has a cell for the column, printed or not.
    void AddColumn(std::string caption, Kind kind = Kind::Text);
    void AddRow(std::vector<Variant> cells);
    void Print(std::ostream& out, TableFormat format = TableFormat::Text) const;
    std::size_t RowCount() const { return rows_.size(); }

private:
    std::string Cell(std::size_t column, const Variant& value) const;
    // The columns that have a caption, in order.
    std::vector<std::size_t> PrintedColumns() const;
    void PrintText(std::ostream& out) const;
    void PrintCsv(std::ostream& out) const;
    struct Column {
        std::string caption;
        Kind kind;
    };
    std::string title_;
    std::vector<Column> columns_;
    std::vector<std::vector<Variant>> rows_;
};

// Prints a report's table under its title (every report has one), and under
// a table without rows a line saying so; as CSV the table alone.
void PrintReport(const ReportTable& table, TableFormat format, std::ostream& out);

// A line that belongs under a report's table (a cut of its range): printed
// under the table as text; as CSV, which holds the table alone, told on err.
void PrintUnderTable(const std::string& line, TableFormat format, std::ostream& out, std::ostream& err);

// The `report` command group. Each report adds itself with Add; the options
// the report takes are added to the subcommand Add returns.
class ReportCommands {
public:
    using Run = std::function<int(const ReportOptions&, std::ostream& out, std::ostream& err)>;
    explicit ReportCommands(CLI::App& app);
    CLI::App* Add(const std::string& name, const std::string& description, Run run);
    // Runs the report the command line chose: its exit code, or -1 when the
    // command line chose none.
    int RunChosen(std::ostream& out, std::ostream& err) const;
    bool AnyChosen() const;
    const ReportOptions& Options() const { return options_; }

private:
    CLI::App* group_;
    ReportOptions options_;
    std::vector<std::pair<CLI::App*, Run>> reports_;
};

// Adds every report the program knows (Reports.cpp).
void AddReports(ReportCommands& commands);

}  // namespace orlan::host
