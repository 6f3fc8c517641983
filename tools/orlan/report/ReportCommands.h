#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace CLI {
class App;
}

namespace orlan::host {

// The options every report takes.
struct ReportOptions {
    std::string database = "sqlite:demo/orlan-demo.db";
    std::string user = "REPORT";
    long companyID = 1;
};

// The logon a report runs as: a connection of its own, the user the options
// name and the process id as PID. What the report wrote under the logon (its
// criteria and the work-table rows registered with RemoveRowsOnExit) is
// removed when the logon ends, whatever way the report ended.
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

    // The caller context the front-end hands a report class: this logon on
    // the report's object id, with the open connection.
    OrlanShared::CallerContext Context(const std::string& objectID) const;

    // Writes the logon's [Main Menu] criteria row of the object id, in place
    // of an older one: the named columns get the values, the others stay Null.
    using CriteriaColumns = std::vector<std::pair<std::string, Variant>>;
    void WriteCriteria(const std::string& objectID, const CriteriaColumns& columns) const;

    // A work table whose rows of this logon (user and PID in the named
    // columns) are removed when the logon ends.
    void RemoveRowsOnExit(std::string table, std::string userColumn, std::string pidColumn);

private:
    ReportOptions options_;
    long pid_;
    data::ConnectionPtr connection_;
    struct OwnedRows {
        std::string table, userColumn, pidColumn;
    };
    std::vector<OwnedRows> ownedRows_;
};

// A report's result as a text table: the system's captions as headings,
// amounts right-aligned with two decimals, Null as an empty cell.
class ReportTable {
public:
    enum class Kind { Text, Amount, Number };
    void AddColumn(std::string caption, Kind kind = Kind::Text);
    void AddRow(std::vector<Variant> cells);
    void Print(std::ostream& out) const;
    std::size_t RowCount() const { return rows_.size(); }

private:
    std::string Cell(std::size_t column, const Variant& value) const;
    struct Column {
        std::string caption;
        Kind kind;
    };
    std::vector<Column> columns_;
    std::vector<std::vector<Variant>> rows_;
};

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
    const ReportOptions& Options() const { return options_; }

private:
    CLI::App* group_;
    ReportOptions options_;
    std::vector<std::pair<CLI::App*, Run>> reports_;
};

// Adds every report the program knows (Reports.cpp).
void AddReports(ReportCommands& commands);

}  // namespace orlan::host
