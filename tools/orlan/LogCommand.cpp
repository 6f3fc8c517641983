#include "LogCommand.h"

#include <ostream>

#include "ErrorLogRows.h"
#include "ExitCodes.h"
#include "orlan/ui/FileEventLog.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host {

int ShowErrorLog(const LogOptions& options, std::ostream& out) {
    if (options.last < 1) throw UsageError("--last takes a number of rows from 1 on");
    RequireDefaultDatabaseThere(options.database);
    auto connection = data::Connection::Create();
    connection->Open(options.database, "", "");
    ReportTable table;
    table.SetTitle("The error log's newest rows, oldest first");
    for (const char* caption : {"Row", "Date", "User", "Object", "Point", "Number", "Description"})
        table.AddColumn(caption, std::string_view(caption) == "Row" || std::string_view(caption) == "Number"
                                     ? ReportTable::Kind::Number
                                     : ReportTable::Kind::Text);
    for (const ErrorLogRow& row : LatestErrorLogRows(connection, options.last)) {
        const Variant date = row.date.IsNull() ? row.date : Variant(FormatDate(CDate(row.date), "yyyy-mm-dd hh:nn:ss"));
        table.AddRow({Variant(row.id), date, Variant(row.user), Variant(row.object), Variant(row.point),
                      Variant(row.number), Variant(Join(DescriptionLines(row.description), " / "))});
    }
    table.Print(out, options.format);
    if (options.format == TableFormat::Text)
        out << "The event log: "
            << (ui::SystemLogIsThere() ? std::string("the system log (its entries carry the name orlansuite)")
                                       : ui::EventLogFilePath().string())
            << '\n';
    return kExitDone;
}

}  // namespace orlan::host
