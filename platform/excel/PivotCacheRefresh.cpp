#include <optional>
#include <string>

#include "PivotCacheState.h"
#include "SpreadsheetConnection.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/excel/Workbook.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::excel {

void PivotCache::Refresh() {
    Impl& state = *impl_;
    const std::optional<std::string> database =
        state.IsExternal() ? detail::ConnectionToRefreshWith(state.connection) : std::nullopt;
    if (!database)
        orlan::Raise(kWorkbookError,
                     "Only a pivot cache over an OLE DB connection, or an ODBC connection to SQLite or PostgreSQL, is "
                     "refreshed.",
                     kWorkbookSource);
    if (orlan::Trim(state.command).empty())
        orlan::Raise(kWorkbookError, "The pivot cache has no command text to refresh with.", kWorkbookSource);

    // The database's errors pass on as they are; fields and records change only once every row is read.
    const orlan::data::ConnectionPtr connection = orlan::data::Connection::Create();
    connection->Open(*database);
    orlan::data::Recordset rows;
    rows.Open(state.command, connection, orlan::data::adOpenForwardOnly, orlan::data::adLockReadOnly);
    std::vector<std::string> fieldNames;
    for (long index = 0; index < rows.FieldCount(); ++index) fieldNames.push_back(rows.Fields(index).Name());
    std::vector<std::vector<orlan::Variant>> records;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<orlan::Variant>& record = records.emplace_back();
        for (long index = 0; index < rows.FieldCount(); ++index) record.push_back(rows.Fields(index).Value());
    }
    rows.Close();
    connection->Close();

    state.fieldNames = std::move(fieldNames);
    state.records = std::move(records);
    state.recordsChanged = true;
}

}  // namespace orlan::excel
