#include "PostgresCatalogue.h"

#include "../SqlScanner.h"
#include "../ValueCodec.h"
#include "orlan/value/Conversions.h"

namespace orlan::data {

// A column's spelling is its catalogue comment, where the schema loader keeps
// the name as the schema writes it before PostgreSQL folds it.
const char* const kPostgresTableColumnsQuery =
    "SELECT COALESCE(col_description(a.attrelid, a.attnum), a.attname), t.typname, a.attnotnull, a.attidentity <> '' "
    "OR COALESCE(pg_get_expr(d.adbin, d.adrelid), '') LIKE 'nextval%', EXISTS (SELECT 1 FROM pg_index i WHERE "
    "i.indrelid = a.attrelid AND i.indisprimary AND a.attnum = ANY(i.indkey)) "
    "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";

std::shared_ptr<TableInfo> PostgresTableFromRows(const std::string& table, const QueryResult& rows) {
    if (rows.rows.empty()) return nullptr;
    auto description = std::make_shared<TableInfo>();
    description->name = sql::LastNameOf(table);
    for (const auto& row : rows.rows) {
        TableColumn column;
        column.name = CStr(row[0]);
        column.type = TypeFromDeclaration(CStr(row[1]));
        column.nullable = !CBool(row[2]);
        column.identity = CBool(row[3]);
        column.primaryKey = CBool(row[4]);
        description->columns.push_back(column);
    }
    description->IndexColumns();
    return description;
}

}  // namespace orlan::data
