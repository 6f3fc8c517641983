#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "report/ReportCommands.h"

namespace CLI {
class App;
}

namespace orlan::host {

// `orlan pivot ID [--from YYYY/PP --to YYYY/PP | --from-date D --to-date D]
// [--company N] [--posted] [--type TEXT] [--xlsx FILE] [--print]`: at least
// one of --xlsx and --print.
struct PivotCommandOptions {
    ReportOptions logon;
    std::string pivotId;
    std::string fromPeriod, toPeriod;  // "2024/03"
    std::string fromDate, toDate;      // "2024-01-07"
    std::optional<long> company;       // the logon's company; PRJFR021: only its employees
    bool postedOnly = false;           // PRJFR009, PRJFR010, HRMFR006: only posted hours
    std::string pivotType;             // PRJFR011: "Employee Actual Hours Billable" or "... Costed"
    std::optional<std::string> workbook;
    bool print = false;
};

// Adds the `pivot` command; its options fill the given ones.
CLI::App* AddPivotCommand(CLI::App& app, PivotCommandOptions& options);

// Writes the logon's criteria row, generates the pivot behind a terminal
// progress bar, writes the pivot table and its rows to the workbook (with
// --xlsx), prints the rows as a text table (with --print), the row count and
// the column totals, and deletes its rows. Exit code 0, or 1 when the
// generation fails, told with what the error log got. A command line that
// names no pivot, a workbook whose folder is not there, criteria that do not
// read or that the calendar cannot serve (as a report refuses them), an
// option the pivot does not read, or neither --xlsx nor --print is refused
// with a UsageError before any work.
int RunPivot(const PivotCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace orlan::host
