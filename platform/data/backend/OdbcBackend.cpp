#include "OdbcBackend.h"

#include <ctime>
#include <soci/odbc/soci-odbc.h>
#include <soci/soci.h>

#include "../IdentifierSpelling.h"
#include "../SqlScanner.h"
#include "../ValueCodec.h"
#include "ConnectFailures.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Date.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

BackendError Translated(const soci::soci_error& error, const std::string& message) {
    std::string state = "HY000";
    long native = 0;
    if (const auto* odbc = dynamic_cast<const soci::odbc_soci_error*>(&error)) {
        state = reinterpret_cast<const char*>(odbc->odbc_error_code());
        native = static_cast<long>(odbc->native_error_code());
    }
    if (state.rfind("23", 0) == 0 || error.get_error_category() == soci::soci_error::constraint_violation)
        state = "23000";
    return BackendError(message, state, native);
}

[[noreturn]] void Rethrow(const soci::soci_error& error) { throw Translated(error, error.get_error_message()); }

Variant CellOf(const soci::row& row, std::size_t column) {
    if (row.get_indicator(column) == soci::i_null) return Variant::Null();
    switch (row.get_properties(column).get_data_type()) {
    case soci::dt_double: return row.get<double>(column);
    case soci::dt_integer: return row.get<int>(column);
    case soci::dt_long_long: return Variant(row.get<long long>(column));
    case soci::dt_unsigned_long_long: return Variant(static_cast<double>(row.get<unsigned long long>(column)));
    case soci::dt_date: {
        const std::tm tm = row.get<std::tm>(column);
        return JoinDate({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
    }
    default: return row.get<std::string>(column);
    }
}

DataTypeEnum TypeOf(soci::data_type type) {
    switch (type) {
    case soci::dt_double: return adDouble;
    case soci::dt_integer: return adInteger;
    case soci::dt_long_long:
    case soci::dt_unsigned_long_long: return adBigInt;
    case soci::dt_date: return adDBTimeStamp;
    default: return adVarChar;
    }
}

bool ReturnsRows(const std::string& sql) {
    const std::string keyword = sql::FirstKeyword(sql);
    return keyword == "SELECT" || keyword == "WITH" || ContainsNoCase(sql, " RETURNING ") ||
           ContainsNoCase(sql, " OUTPUT INSERTED.");
}

}  // namespace

OdbcBackend::OdbcBackend(const std::string& odbcConnectionString) {
    try {
        session_ = std::make_unique<soci::session>(*soci::factory_odbc(), odbcConnectionString);
    } catch (const soci::soci_error& e) {
        throw Translated(e, OdbcConnectFailure(odbcConnectionString, e.get_error_message()));
    }
}

OdbcBackend::~OdbcBackend() = default;

bool OdbcBackend::IsSqlServer() const {
    auto* backend = static_cast<soci::odbc_session_backend*>(session_->get_backend());
    return backend->get_database_product() == soci::odbc_session_backend::prod_mssql;
}

void OdbcBackend::Prepare(soci::statement& statement, const std::string& text) const {
    statement.alloc();
    if (timeoutSeconds_ > 0) {
        auto* backend = static_cast<soci::odbc_statement_backend*>(statement.get_backend());
        SQLSetStmtAttr(backend->hstmt_, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds_)), 0);
    }
    statement.prepare(text);
    statement.define_and_bind();
}

QueryResult OdbcBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    CountAnsweredStatement();
    if (parameters.empty() && sql::IsSchemaChange(sql)) tables_.clear();
    QueryResult result;
    try {
        std::vector<std::string> values(parameters.size());
        std::vector<soci::indicator> indicators(parameters.size(), soci::i_ok);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (auto text = ParameterText(parameters[i])) values[i] = *text;
            else indicators[i] = soci::i_null;
        }
        const std::string statementText = parameters.empty() ? sql : sql::NumberPlaceholders(sql, true);
        soci::statement statement(*session_);
        for (std::size_t i = 0; i < parameters.size(); ++i)
            statement.exchange(soci::use(values[i], indicators[i], "p" + std::to_string(i + 1)));
        if (ReturnsRows(sql)) {
            soci::row row;
            statement.exchange(soci::into(row));
            Prepare(statement, statementText);
            result.returnedRows = true;
            const IdentifierSpelling spelling(sql);
            bool described = false;
            for (bool more = statement.execute(true); more; more = statement.fetch()) {
                if (!described) {
                    for (std::size_t c = 0; c < row.size(); ++c)
                        result.columns.push_back({spelling.Restore(row.get_properties(c).get_name()),
                                                  TypeOf(row.get_properties(c).get_data_type())});
                    described = true;
                }
                std::vector<Variant> values;
                values.reserve(row.size());
                for (std::size_t c = 0; c < row.size(); ++c) values.push_back(CellOf(row, c));
                result.rows.push_back(std::move(values));
            }
        } else {
            Prepare(statement, statementText);
            statement.execute(true);
            result.rowsAffected = static_cast<long>(statement.get_affected_rows());
        }
    } catch (const soci::soci_error& e) {
        Rethrow(e);
    }
    return result;
}

Variant OdbcBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                             const std::string& identityColumn) {
    std::string sql = insertSql;
    if (IsSqlServer()) {
        const long at = InStr(sql, " DEFAULT VALUES", vbTextCompare);
        const long values = at > 0 ? at : InStr(sql, " VALUES", vbTextCompare);
        sql.insert(static_cast<std::size_t>(values - 1), " OUTPUT INSERTED.[" + identityColumn + "]");
    } else {
        sql += " RETURNING \"" + LCase(identityColumn) + "\"";
    }
    const QueryResult result = Run(sql, parameters);
    return result.rows.empty() ? Variant::Null() : result.rows.front().front();
}

std::string OdbcBackend::SavepointStatement(long level) const {
    return (IsSqlServer() ? "SAVE TRANSACTION orlan_level_" : "SAVEPOINT orlan_level_") + std::to_string(level);
}

// The server undoes a failing statement alone.
void OdbcBackend::Begin(long level, bool) {
    CountAnsweredStatement();
    try {
        if (level <= 1) session_->begin();
        else *session_ << SavepointStatement(level);
    } catch (const soci::soci_error& e) {
        Rethrow(e);
    }
    level_ = level;
}

void OdbcBackend::Commit(long level) {
    CountAnsweredStatement();
    try {
        if (level <= 1) session_->commit();
        else if (!IsSqlServer()) *session_ << "RELEASE SAVEPOINT orlan_level_" + std::to_string(level);
    } catch (const soci::soci_error& e) {
        if (level <= 1) level_ = 0;  // a failing commit ends the transaction
        Rethrow(e);
    }
    level_ = level - 1;
}

void OdbcBackend::Rollback(long level) {
    CountAnsweredStatement();
    level_ = level - 1;  // given up even when the server could not be told
    try {
        if (level <= 1) session_->rollback();
        else if (IsSqlServer()) *session_ << "ROLLBACK TRANSACTION orlan_level_" + std::to_string(level);
        else *session_ << "ROLLBACK TO SAVEPOINT orlan_level_" + std::to_string(level);
    } catch (const soci::soci_error& e) {
        Rethrow(e);
    }
}

std::shared_ptr<const TableInfo> OdbcBackend::DescribeTable(const std::string& table) {
    const std::string key = LCase(table);
    if (auto found = tables_.find(key); found != tables_.end()) return found->second;
    const std::string name = sql::LastNameOf(table);

    const std::string identity = IsSqlServer()
                                     ? "COLUMNPROPERTY(OBJECT_ID(c.TABLE_NAME), c.COLUMN_NAME, 'IsIdentity')"
                                     : "CASE WHEN c.is_identity = 'YES' OR c.column_default LIKE 'nextval%' THEN 1 ELSE 0 END";
    const QueryResult columns = Run(
        "SELECT c.COLUMN_NAME, COALESCE(c.DOMAIN_NAME, c.DATA_TYPE), c.IS_NULLABLE, " + identity +
            ", (SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS t JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k "
            "ON k.CONSTRAINT_NAME = t.CONSTRAINT_NAME AND k.TABLE_NAME = t.TABLE_NAME "
            "WHERE t.CONSTRAINT_TYPE = 'PRIMARY KEY' AND t.TABLE_NAME = c.TABLE_NAME AND k.COLUMN_NAME = c.COLUMN_NAME) "
            "FROM INFORMATION_SCHEMA.COLUMNS c WHERE LOWER(c.TABLE_NAME) = LOWER(?) ORDER BY c.ORDINAL_POSITION",
        {Variant(name)});
    std::shared_ptr<TableInfo> description;
    if (!columns.rows.empty()) {
        description = std::make_shared<TableInfo>();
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
    }
    if (description) description->IndexColumns();
    tables_[key] = description;
    return description;
}

}  // namespace orlan::data
