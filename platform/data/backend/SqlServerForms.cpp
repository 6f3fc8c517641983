#include "SqlServerForms.h"

#include "orlan/value/Text.h"

namespace orlan::data::sqlserver {

const char* const kTableColumnsQuery =
    "SELECT c.COLUMN_NAME, c.DATA_TYPE, c.IS_NULLABLE, "
    "COLUMNPROPERTY(OBJECT_ID(QUOTENAME(c.TABLE_SCHEMA) + '.' + QUOTENAME(c.TABLE_NAME)), c.COLUMN_NAME, "
    "'IsIdentity'), "
    "(SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS t JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k "
    "ON k.CONSTRAINT_NAME = t.CONSTRAINT_NAME AND k.TABLE_SCHEMA = t.TABLE_SCHEMA AND k.TABLE_NAME = t.TABLE_NAME "
    "WHERE t.CONSTRAINT_TYPE = 'PRIMARY KEY' AND t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
    "AND k.COLUMN_NAME = c.COLUMN_NAME) "
    "FROM INFORMATION_SCHEMA.COLUMNS c WHERE c.TABLE_NAME = ? AND c.TABLE_SCHEMA = SCHEMA_NAME() "
    "ORDER BY c.ORDINAL_POSITION";

const char* const kCollationQuery = "SELECT CONVERT(NVARCHAR(128), DATABASEPROPERTYEX(DB_NAME(), 'Collation'))";

std::string WithOutputInserted(const std::string& insertSql, const std::string& identityColumn) {
    long at = InStr(insertSql, " DEFAULT VALUES", vbTextCompare);
    if (at <= 0) at = InStr(insertSql, " VALUES", vbTextCompare);
    if (at <= 0) at = InStr(insertSql, " SELECT", vbTextCompare);
    if (at <= 0) return {};
    std::string sql = insertSql;
    sql.insert(static_cast<std::size_t>(at - 1), " OUTPUT INSERTED.[" + Replace(identityColumn, "]", "]]") + "]");
    return sql;
}

std::string SavepointStatement(const std::string& name) { return "SAVE TRANSACTION " + name; }
std::string RollbackToSavepointStatement(const std::string& name) { return "ROLLBACK TRANSACTION " + name; }

}  // namespace orlan::data::sqlserver
