/*
 * Builds the demo's closing summary as text and prints it indented. Invoice counts, periods and
 * plan runs come from what earlier steps recorded in the demo's summary, while the hours posted
 * and the file counts are looked up at the moment of the call. It therefore belongs after the
 * steps it reports on.
 */
#include <fmt/core.h>

#include <filesystem>
#include <string>

#include "../report/UtilisationReports.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// Counts regular files in the folder and all its subfolders. The error code keeps a folder that
// cannot be opened from throwing, so a missing one counts as 0.
long FilesIn(const std::filesystem::path& folder) {
    long files = 0;
    std::error_code failed;
    for (std::filesystem::recursive_directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
        if (it->is_regular_file()) ++files;
    return files;
}

// The period is split at its first slash: "2025/7" gives year "2025" and period "7". Without a
// slash the answer is 0 and no query is run.
double HoursPosted(DemoContext& demo, const std::string& period) {
    const std::size_t slash = period.find('/');
    if (slash == std::string::npos) return 0;
    data::Recordset sum;
    sum.Open("SELECT SUM(TimesheetTotalHours) FROM EmployeeDailyPerformanceHours WHERE FinancialYear = ? AND "
             "FinancialPeriod = ?",
             {Variant(period.substr(0, slash)), Variant(period.substr(slash + 1))}, demo.connection);
    // SUM without grouping always answers one row, null when nothing matched, so null is tested
    // and not the end of the rows.
    const Variant hours = sum.Fields(0L).Value();
    return hours.IsNull() ? 0.0 : CDbl(hours);
}

}  // namespace

std::string SummaryText(DemoContext& demo) {
    const StorySummary& done = demo.summary;
    // The plans folder lies beside the output folder, not in it, so the two file counts below do
    // not overlap.
    const std::filesystem::path folder = std::filesystem::absolute(demo.outputFolder.parent_path());
    std::string text;
    text += fmt::format("invoices made: {}, {}\n", done.invoicesMade, TotalsByCurrencyText(done.made));
    text += fmt::format("  accepted: {}, {}\n", done.invoicesAccepted, TotalsByCurrencyText(done.accepted));
    text += fmt::format("  rejected: {}, {}\n", done.invoicesRejected, TotalsByCurrencyText(done.rejected));
    // With no posted period this line is left out, whereas a missing closed period is said as
    // "none".
    if (!done.postedPeriod.empty())
        text += fmt::format("hours posted in {}: {:.2f}\n", done.postedPeriod, HoursPosted(demo, done.postedPeriod));
    text += done.closedPeriod.empty()
                ? std::string("period closed: none\n")
                : fmt::format("period closed: {}; the current period is now {}\n", done.closedPeriod, done.nextPeriod);
    text += fmt::format("plans updated: {} plan runs carried out, {} plan files in {}\n", done.planRunsCarriedOut,
                        FilesIn(folder / "plans"), (folder / "plans").string());
    text += fmt::format("files written: {} in {} (invoices, quotes, workbooks, notes), the database {}\n",
                        FilesIn(demo.outputFolder), std::filesystem::absolute(demo.outputFolder).string(),
                        demo.databaseShown);
    return text;
}

void TellSummary(DemoContext& demo) {
    fmt::print("Summary\n");
    // The text ends with a newline, so empty pieces are skipped to avoid a blank line at the end.
    for (const std::string& line : Split(SummaryText(demo), "\n"))
        if (!line.empty()) fmt::print("  {}\n", line);
}

}  // namespace orlan::host::demo
