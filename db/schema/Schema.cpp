#include "orlan/schema/Schema.h"

#include <algorithm>

#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Text.h"

namespace orlan::schema {

void CreateSchema(data::Connection& connection) {
    // All or nothing: both back ends take DDL inside a transaction.
    connection.BeginTrans();
    try {
        for (const Script& script : Scripts()) data::ApplyDdl(connection, script.text);
        connection.CommitTrans();
    } catch (...) {
        if (connection.TransactionLevel() > 0) connection.RollbackTrans();
        throw;
    }
}

std::vector<std::string> TablesPresent(data::Connection& connection) {
    const char* catalogue = "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES";
    if (connection.Dialect() == data::SqlDialect::Sqlite) catalogue = "SELECT name FROM sqlite_master WHERE type = 'table'";
    else if (connection.Dialect() == data::SqlDialect::PostgreSql)
        catalogue = "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()";
    data::Recordset rs;
    rs.Open(catalogue, connection.shared_from_this());
    std::vector<std::string> existing;
    for (; !rs.IsEOF(); rs.MoveNext()) existing.push_back(CStr(rs.Fields(0L)));
    rs.Close();
    std::vector<std::string> present;
    for (const std::string& table : Tables())
        if (std::any_of(existing.begin(), existing.end(), [&](const std::string& name) { return EqualsNoCase(name, table); }))
            present.push_back(table);
    return present;
}

std::vector<std::string> Tables() {
    std::vector<std::string> tables;
    for (const Script& script : Scripts()) {
        const std::vector<std::string> created = data::TablesCreatedBy(script.text);
        tables.insert(tables.end(), created.begin(), created.end());
    }
    return tables;
}

}  // namespace orlan::schema
