#include "ErrorLogRows.h"

#include <ostream>

#include "orlan/data/Recordset.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kColumns =
    "SELECT ErrorLogID, ErrorDate, ErrorSystemUserID, ErrorObjectID, ErrorPoint, ErrorNumber, ErrorDescription "
    "FROM OrlanErrorLog ";

std::string TextOf(const Variant& value) { return value.IsNull() || value.IsEmpty() ? std::string() : CStr(value); }

bool SameFault(const ErrorLogRow& a, const ErrorLogRow& b) {
    return a.point == b.point && a.number == b.number && a.description == b.description;
}

}  // namespace

std::vector<ErrorLogRow> ErrorLogRowsAfter(const data::ConnectionPtr& connection, long afterRow) {
    data::Recordset rows;
    rows.Open(std::string(kColumns) + "WHERE ErrorLogID > ? ORDER BY ErrorLogID", {Variant(afterRow)}, connection);
    std::vector<ErrorLogRow> result;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        ErrorLogRow row;
        row.id = CLng(rows.Fields(0L).Value());
        row.date = rows.Fields(1L).Value();
        row.user = TextOf(rows.Fields(2L).Value());
        row.object = TextOf(rows.Fields(3L).Value());
        row.point = TextOf(rows.Fields(4L).Value());
        row.number = rows.Fields(5L).Value().IsNull() ? 0 : CLng(rows.Fields(5L).Value());
        row.description = TextOf(rows.Fields(6L).Value());
        result.push_back(std::move(row));
    }
    return result;
}

long LastErrorLogRow(const data::ConnectionPtr& connection) {
    data::Recordset last;
    last.Open("SELECT MAX(ErrorLogID) FROM OrlanErrorLog", connection);
    const Variant id = last.Fields(0L).Value();
    return id.IsNull() ? 0 : CLng(id);
}

std::vector<ErrorLogRow> LatestErrorLogRows(const data::ConnectionPtr& connection, long count) {
    if (count <= 0) return {};
    const long last = LastErrorLogRow(connection);
    // The ids run on with gaps where an insert was rolled back: the window
    // below the newest grows until it holds enough rows or the whole log.
    for (long window = count;; window *= 4) {
        std::vector<ErrorLogRow> rows = ErrorLogRowsAfter(connection, last > window ? last - window : 0);
        if (static_cast<long>(rows.size()) >= count || last <= window) {
            if (static_cast<long>(rows.size()) > count) rows.erase(rows.begin(), rows.end() - count);
            return rows;
        }
    }
}

std::vector<std::string> DescriptionLines(const std::string& description) {
    std::vector<std::string> lines;
    for (const std::string& line : Split(Replace(Replace(description, "\r\n", "\n"), "\r", "\n"), "\n"))
        if (!Trim(line).empty()) lines.push_back(Trim(line));
    return lines;
}

void TellErrorLogRows(const std::vector<ErrorLogRow>& rows, std::ostream& out, const std::string& indent) {
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t same = i + 1;
        while (same < rows.size() && SameFault(rows[same], rows[i])) ++same;
        for (const std::string& line : DescriptionLines(rows[i].description)) out << indent << line << '\n';
        if (same - i > 1) out << indent << "(the same in " << same - i - 1 << " more rows)\n";
        i = same;
    }
}

}  // namespace orlan::host
