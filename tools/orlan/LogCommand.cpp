#include "LogCommand.h"

#include <ostream>

#include "ErrorLogRows.h"
#include "ExitCodes.h"
#include "orlan/ui/FileEventLog.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

// Why a log can be empty after a story full of "error:" lines.
constexpr const char* kNoErrorLogRows =
    "The error log has no rows. It keeps a row for every failure the system caught and reported; a message it "
    "showed, such as a refusal (the demo tells those as \"error:\" lines), is no failure and gets none.";

}  // namespace

int ShowErrorLog(const LogOptions& options, std::ostream& out) {
    if (options.last < 1) throw UsageError("--last takes a number of rows from 1 on");
    const data::ConnectionPtr connection = OpenExistingDatabase(options.database);
    ReportTable table;
    table.SetTitle("The error log's newest rows, oldest first");
    for (const char* caption : {"Row", "Date", "User", "Object", "Point", "Number", "Description"})
        table.AddColumn(caption, std::string_view(caption) == "Row" || std::string_view(caption) == "Number"
                                     ? ReportTable::Kind::Number
                                     : ReportTable::Kind::Text);
    const std::vector<ErrorLogRow> rows = LatestErrorLogRows(connection, options.last);
    for (const ErrorLogRow& row : rows) {
        const Variant date = row.date.IsNull() ? row.date : Variant(FormatDate(CDate(row.date), "yyyy-mm-dd hh:nn:ss"));
        table.AddRow({Variant(row.id), date, Variant(row.user), Variant(row.object), Variant(row.point),
                      Variant(row.number), Variant(Join(DescriptionLines(row.description), " / "))});
    }
    table.Print(out, options.format);
    if (options.format == TableFormat::Text && rows.empty()) out << kNoErrorLogRows << '\n';
    if (options.format == TableFormat::Text)
        out << "The event log: "
            << (ui::SystemLogIsThere() ? std::string("the system log (its entries carry the name orlansuite)")
                                       : ui::EventLogFilePath().string())
            << '\n';
    return kExitDone;
}

}  // namespace orlan::host
