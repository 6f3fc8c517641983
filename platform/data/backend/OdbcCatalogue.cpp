// What the ODBC back end knows of tables and result columns: a table's
// columns from the catalogue of the server the driver reaches, and each
// result column's type, from the table column it shows where the driver
// names one (PostgreSQL's domains and spellings), else from its SQL type.
#include "../IdentifierSpelling.h"
#include "../SqlScanner.h"
#include "../ValueCodec.h"
#include "OdbcBackend.h"
#include "OdbcCalls.h"
#include "PostgresCatalogue.h"
#include "SqlServerForms.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

DataTypeEnum TypeOfSqlType(SQLSMALLINT sqlType, const std::string& typeName) {
    switch (sqlType) {
    case SQL_BIT: return adBoolean;
    case SQL_TINYINT:
    case SQL_SMALLINT: return adSmallInt;
    case SQL_INTEGER: return adInteger;
    case SQL_BIGINT: return adBigInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return ContainsNoCase(typeName, "money") ? adCurrency : adNumeric;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME: return adDBTimeStamp;
    default: return adVarChar;
    }
}

std::string TextAttribute(SQLHSTMT statement, SQLUSMALLINT column, SQLUSMALLINT field) {
    SQLWCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement, column, field, text, sizeof text, &length, nullptr))) return {};
    return odbc::Utf8(text, std::min<std::size_t>(static_cast<std::size_t>(length) / sizeof(SQLWCHAR), 255));
}

}  // namespace

std::vector<ResultColumn> OdbcBackend::DescribeColumns(const odbc::StatementHandle& statement, SQLSMALLINT count,
                                                       const std::string& sql, bool baseColumns) {
    const IdentifierSpelling spelling(sql);
    std::vector<ResultColumn> columns;
    columns.reserve(static_cast<std::size_t>(count));
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        Call(SQLDescribeColW(statement.Get(), c, name, 511, &nameLength, &sqlType, &size, &decimals, &nullable),
             statement, "describe a result column");
        const std::string reported = odbc::Utf8(name, std::min<std::size_t>(static_cast<std::size_t>(nameLength), 511));
        DataTypeEnum type = TypeOfSqlType(sqlType, TextAttribute(statement.Get(), c, SQL_DESC_TYPE_NAME));
        std::string catalogueSpelling;
        // PostgreSQL reports a domain by its base type and a name folded to
        // lower case: the table's description knows better. SQL Server
        // reports its own types and names as they are.
        if (baseColumns && dialect_ == SqlDialect::PostgreSql) {
            const std::string table = TextAttribute(statement.Get(), c, SQL_DESC_BASE_TABLE_NAME);
            const std::string column = TextAttribute(statement.Get(), c, SQL_DESC_BASE_COLUMN_NAME);
            if (const TableColumn* base = table.empty() || column.empty() ? nullptr : BaseColumn(table, column)) {
                type = base->type;
                catalogueSpelling = base->name;
            }
        }
        columns.push_back({spelling.Restore(reported, catalogueSpelling), type});
    }
    return columns;
}

const TableColumn* OdbcBackend::BaseColumn(const std::string& table, const std::string& column) {
    // The driver names the table as the catalogue spells it, unquoted.
    const std::shared_ptr<const TableInfo> description = DescribeTable("\"" + Replace(table, "\"", "\"\"") + "\"");
    if (!description) return nullptr;
    const std::optional<std::size_t> at = description->Find(column);
    return at ? &description->columns[*at] : nullptr;
}

std::shared_ptr<const TableInfo> OdbcBackend::DescribeTable(const std::string& table) {
    const std::string key = LCase(table);
    if (auto found = tables_.find(key); found != tables_.end()) return found->second;
    std::shared_ptr<const TableInfo> description =
        dialect_ == SqlDialect::PostgreSql
            ? PostgresTableFromRows(table, RunStatement(kPostgresTableColumnsQuery, {Variant(table)}, false))
            : DescribeSqlServerTable(table);
    tables_[key] = description;
    return description;
}

std::shared_ptr<const TableInfo> OdbcBackend::DescribeSqlServerTable(const std::string& table) {
    const std::string name = sql::LastNameOf(table);
    const QueryResult columns = RunStatement(sqlserver::kTableColumnsQuery, {Variant(name)}, false);
    if (columns.rows.empty()) return nullptr;
    auto description = std::make_shared<TableInfo>();
    description->name = name;
    for (const auto& row : columns.rows) {
        TableColumn column;
        column.name = CStr(row[0]);
        column.type = TypeFromDeclaration(CStr(row[1]));
        column.nullable = EqualsNoCase(CStr(row[2]), "YES");
        column.identity = !row[3].IsNull() && CLng(row[3]) != 0;
        column.primaryKey = CLng(row[4]) != 0;
        description->columns.push_back(column);
    }
    description->IndexColumns();
    return description;
}

}  // namespace orlan::data
