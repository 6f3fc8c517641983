#include "PostgresBackend.h"

#include <libpq-fe.h>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>

#include "../IdentifierSpelling.h"
#include "../SqlScanner.h"
#include "../ValueCodec.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr const char* kStatementSavepoint = "orlan_statement";

// Type numbers of the built-in types a result column may have.
DataTypeEnum TypeOfOid(Oid oid) {
    switch (oid) {
    case 16: return adBoolean;
    case 20: return adBigInt;
    case 21: return adSmallInt;
    case 23: return adInteger;
    case 700: return adSingle;
    case 701: return adDouble;
    case 1700: return adNumeric;
    case 790: return adCurrency;
    case 1082:
    case 1114:
    case 1184: return adDBTimeStamp;
    default: return adVarChar;
    }
}

Variant ReadCell(const char* text, int length, DataTypeEnum type) {
    const std::string_view value(text, static_cast<std::size_t>(length));
    switch (type) {
    case adBoolean:
        if (value == "t") return true;
        if (value == "f") return false;
        return ConformToType(Variant(std::string(value)), adBoolean);
    case adVarChar: return Variant(std::string(value));
    case adDBTimeStamp:
        if (auto date = ParseStoredDateTime(value)) return *date;
        return Variant(std::string(value));
    case adBigInt: {
        const long long number = std::stoll(std::string(value));
        return Variant(number);
    }
    default: return ConformToType(Variant(std::string(value)), type);
    }
}

std::string SqlStateOf(const char* state) {
    if (state == nullptr) return "HY000";
    const std::string code(state);
    return code.rfind("23", 0) == 0 ? "23000" : code;
}

}  // namespace

PostgresBackend::PostgresBackend(const std::string& uri, long connectionTimeoutSeconds) {
    std::string target = uri;
    if (connectionTimeoutSeconds > 0 && !ContainsNoCase(uri, "connect_timeout"))
        target += std::string(uri.find('?') == std::string::npos ? "?" : "&") +
                  "connect_timeout=" + std::to_string(connectionTimeoutSeconds);
    try {
        session_ = std::make_unique<soci::session>(*soci::factory_postgresql(), target);
    } catch (const soci::soci_error& e) {
        throw BackendError(e.get_error_message(), "08001", 0);
    }
    connection_ = static_cast<soci::postgresql_session_backend*>(session_->get_backend())->conn_;
    Simple("SET client_min_messages = warning");
}

PostgresBackend::~PostgresBackend() = default;

PostgresBackend::ResultPtr PostgresBackend::Simple(const std::string& sql) {
    ResultPtr result(PQexec(connection_, sql.c_str()), PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result.get());
    return result;
}

void PostgresBackend::Fail(pg_result* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    if (message.empty()) message = PQerrorMessage(connection_);
    throw BackendError(message, SqlStateOf(state), 0);
}

PostgresBackend::ResultPtr PostgresBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    if (parameters.empty()) return ResultPtr(PQexec(connection_, sql.c_str()), PQclear);

    std::vector<std::optional<std::string>> texts;
    texts.reserve(parameters.size());
    for (const Variant& value : parameters) texts.push_back(ParameterText(value));
    std::vector<const char*> values;
    for (const auto& text : texts) values.push_back(text ? text->c_str() : nullptr);

    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        const std::string name = "orlan_" + std::to_string(prepared_.size() + 1);
        int count = 0;
        const std::string numbered = sql::NumberPlaceholders(sql, false, &count);
        ResultPtr prepared(PQprepare(connection_, name.c_str(), numbered.c_str(), count, nullptr), PQclear);
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) return prepared;
        found = prepared_.emplace(sql, name).first;
    }
    return ResultPtr(PQexecPrepared(connection_, found->second.c_str(), static_cast<int>(values.size()), values.data(),
                                    nullptr, nullptr, 0),
                     PQclear);
}

QueryResult PostgresBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    // Schema changes never take parameters; statements with them are prepared once.
    if (parameters.empty() && sql::IsSchemaChange(sql)) ForgetTableDescriptions();
    // Inside a transaction the statement savepoint is already set (see Begin).
    ResultPtr result = Send(sql, parameters);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        if (level_ > 0) {
            // Undo only the failed statement; the savepoint stays for the next one.
            try {
                Simple(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
            } catch (const BackendError&) {
            }
        }
        Fail(result.get());
    }
    // A statement that changed rows moves the savepoint past itself, so that
    // a later failure cannot undo it; a read or a change of nothing need not.
    if (level_ > 0 && ChangedRows(result.get())) RenewStatementSavepoint();
    return Materialise(result.get(), sql);
}

QueryResult PostgresBackend::Materialise(pg_result* result, const std::string& sql) {
    QueryResult out;
    if (PQresultStatus(result) == PGRES_COMMAND_OK) {
        const char* tuples = PQcmdTuples(result);
        out.rowsAffected = tuples && *tuples ? std::atol(tuples) : 0;
        return out;
    }
    out.returnedRows = true;
    const int columns = PQnfields(result);
    const IdentifierSpelling spelling(sql);
    std::vector<DataTypeEnum> types(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        DataTypeEnum type = TypeOfOid(PQftype(result, c));
        const Oid table = PQftable(result, c);
        const int attribute = PQftablecol(result, c);
        if (table != InvalidOid && attribute > 0) {
            const auto& tableTypes = ColumnTypesOf(table);
            if (static_cast<std::size_t>(attribute) < tableTypes.size()) type = tableTypes[static_cast<std::size_t>(attribute)];
        }
        types[static_cast<std::size_t>(c)] = type;
        out.columns.push_back({spelling.Restore(PQfname(result, c)), type});
    }
    const int rows = PQntuples(result);
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<Variant> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c)) row.push_back(Variant::Null());
            else row.push_back(ReadCell(PQgetvalue(result, r, c), PQgetlength(result, r, c), types[static_cast<std::size_t>(c)]));
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

const std::vector<DataTypeEnum>& PostgresBackend::ColumnTypesOf(unsigned tableOid) {
    if (auto found = columnTypes_.find(tableOid); found != columnTypes_.end()) return found->second;
    const std::string query =
        "SELECT a.attnum, t.typname FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE a.attrelid = " + std::to_string(tableOid) + " AND a.attnum > 0 ORDER BY a.attnum";
    ResultPtr result(PQexec(connection_, query.c_str()), PQclear);
    std::vector<DataTypeEnum> types;
    if (PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            const auto attribute = static_cast<std::size_t>(std::atoi(PQgetvalue(result.get(), r, 0)));
            if (types.size() <= attribute) types.resize(attribute + 1, adVarChar);
            types[attribute] = TypeFromDeclaration(PQgetvalue(result.get(), r, 1));
        }
    }
    return columnTypes_.emplace(tableOid, std::move(types)).first->second;
}

Variant PostgresBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                 const std::string& identityColumn) {
    const QueryResult result = Run(insertSql + " RETURNING \"" + LCase(identityColumn) + "\"", parameters);
    return result.rows.empty() ? Variant::Null() : result.rows.front().front();
}

// Every level opens the statement savepoint inside it, so that statements
// need no round trip before they run.
void PostgresBackend::Begin(long level) {
    const std::string statement = std::string("SAVEPOINT ") + kStatementSavepoint;
    if (level <= 1) Simple("BEGIN; " + statement);
    else Simple(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint + "; SAVEPOINT " + LevelName(level) + "; " + statement);
    level_ = level;
}

void PostgresBackend::Commit(long level) {
    if (level <= 1) {
        // A failing COMMIT ends the transaction all the same.
        level_ = 0;
        Simple("COMMIT");
    } else {
        Simple("RELEASE SAVEPOINT " + LevelName(level) + "; SAVEPOINT " + kStatementSavepoint);
        level_ = level - 1;
    }
}

void PostgresBackend::Rollback(long level) {
    level_ = level - 1;  // given up even when the server could not be told
    if (level <= 1) {
        Simple("ROLLBACK");
    } else {
        const std::string name = LevelName(level);
        Simple("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name + "; SAVEPOINT " + kStatementSavepoint);
    }
}

std::string PostgresBackend::LevelName(long level) { return "orlan_level_" + std::to_string(level); }

bool PostgresBackend::ChangedRows(pg_result* result) {
    const char* tuples = PQcmdTuples(result);
    const std::string tag = PQcmdStatus(result);
    if (tag.rfind("SELECT", 0) == 0) return false;
    return !(tuples && *tuples && std::atol(tuples) == 0);
}

void PostgresBackend::RenewStatementSavepoint() {
    Simple(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint + "; SAVEPOINT " + kStatementSavepoint);
}

std::shared_ptr<const TableInfo> PostgresBackend::DescribeTable(const std::string& table) {
    const std::string key = LCase(table);
    if (auto found = tables_.find(key); found != tables_.end()) return found->second;
    const std::string query =
        "SELECT a.attname, t.typname, a.attnotnull, a.attidentity <> '' OR COALESCE(pg_get_expr(d.adbin, d.adrelid), '') LIKE "
        "'nextval%', EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary AND "
        "a.attnum = ANY(i.indkey)) "
        "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";
    const QueryResult result = Run(query, {Variant(table)});
    std::shared_ptr<TableInfo> description;
    if (!result.rows.empty()) {
        description = std::make_shared<TableInfo>();
        description->name = sql::LastNameOf(table);
        const IdentifierSpelling spelling("");
        for (const auto& row : result.rows) {
            TableColumn column;
            column.name = spelling.Restore(row[0].AsString());
            column.type = TypeFromDeclaration(row[1].AsString());
            column.nullable = !row[2].AsBoolean();
            column.identity = row[3].AsBoolean();
            column.primaryKey = row[4].AsBoolean();
            description->columns.push_back(column);
        }
    }
    tables_[key] = description;
    return description;
}

void PostgresBackend::ForgetTableDescriptions() {
    tables_.clear();
    columnTypes_.clear();
}

void PostgresBackend::SetCommandTimeout(long seconds) {
    if (seconds == timeoutSeconds_) return;
    Simple("SET statement_timeout = " + std::to_string(seconds * 1000));
    timeoutSeconds_ = seconds;
}

}  // namespace orlan::data
