#include "SqliteDatabase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>  // declares the SQLite interface in namespace sqlite_api

#include "../ColumnRange.h"
#include "../ConnectionText.h"
#include "../ValueCodec.h"
#include "ConnectFailures.h"
#include "SqliteFunctions.h"
#include "SqliteLockWait.h"
#include "SqliteStatementJournals.h"
#include "StopCancellation.h"
#include "StoppingBackend.h"
#include "../SqlScanner.h"
#include "../StatementShape.h"
#include "../ThreadState.h"
#include "orlan/interruption/CommitUnderWay.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/value/Text.h"

namespace orlan::data {
using namespace sqlite_api;

namespace {

constexpr std::size_t kStatementCacheLimit = 2000;
constexpr int kProgressSteps = 10000;  // virtual machine steps between checks of the deadline and the stop
constexpr int kPageCacheKilobytes = 65536;
// The longest full path SQLite opens a database by: its 512 bytes, less the
// "-journal" it must be able to add for the rollback journal.
constexpr std::size_t kLongestSqlitePath = 512 - 8;
// What SQLite advises a connection to run as it closes, its analysis read
// bounded. Not by the 100 to 1,000 rows of an index SQLite suggests: the
// analysis reads an index's first rows, no sample of the rest, and the first
// 400 of a firm's invoices are those of no quote (Nulls sort first), from
// which the planner took the quote's index for one that finds 200 invoices
// and searched by company instead. A million rows read the whole of every
// index of a firm with a year of history (the analysis of its 1.3 million
// lines holds the write lock about a second) and bound that hold for any firm.
constexpr const char* kStatisticsAtClose = "PRAGMA analysis_limit=1000000; PRAGMA optimize";

// The server's SQL state for each kind of SQLite failure, so that callers
// tell faults apart by state on every back end.
std::string SqlStateOfCode(int code) {
    switch (code & 0xFF) {
    case SQLITE_CONSTRAINT: return "23000";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "HYT00";
    case SQLITE_ERROR: return "42000";
    case SQLITE_FULL: return "53100";        // disk full
    case SQLITE_NOMEM: return "53200";       // out of memory
    case SQLITE_IOERR: return "58030";       // input and output
    case SQLITE_READONLY: return "25006";    // read-only
    case SQLITE_CANTOPEN: return "08001";    // cannot reach the database
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "XX001";      // data corrupted
    default: return "HY000";
    }
}

// A failure as the server's driver reports it; a failed range check of a
// numeric column is the overflow PostgreSQL reports for the same number.
BackendError SqliteError(std::string message, int code) {
    if ((code & 0xFF) == SQLITE_CONSTRAINT)
        if (const auto column = ColumnOfFailedRangeCheck(message))
            return BackendError("numeric field overflow: the number for column " + *column +
                                    " is beyond the range of its type",
                                "22003", code);
    return BackendError(std::move(message), SqlStateOfCode(code), code);
}

bool IsWritableFile(const std::string& path) {
    struct stat status {};
    // A file without write permission bits is read-only, even for root.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// An empty file holds no database yet: one made for this system (orlan db
// init, the demo), which takes the write-ahead log from the start. A file
// that holds a database keeps its journal as it is: opening must not change
// a file before it is known to be the system's (a database that is refused
// is left byte for byte), and every database the system made is in WAL mode
// since it was made.
bool IsNewDatabase(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_size == 0;
}

// A file by its full path, links resolved as far as they lead.
std::string RegistryKey(const SqliteTarget& target) {
    if (target.kind == SqliteTarget::NamedMemory) return "memory:" + target.name;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(target.name, error);
    // No name at all, or a current folder that is gone.
    if (error) throw BackendError(SqliteOpenFailure(target.name, "its full path cannot be made: " + error.message()), "08001", 0);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(full, error);
    return (error ? full : resolved).string();
}

// This thread's open handles, by database.
std::map<std::string, std::weak_ptr<SqliteDatabase>>& ThreadHandles() {
    thread_local ThreadKept<std::map<std::string, std::weak_ptr<SqliteDatabase>>> handles;
    return handles;
}

Variant CellValue(sqlite3_stmt* statement, int column, DataTypeEnum declared) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER: {
        return CellFromInteger(static_cast<long long>(sqlite3_column_int64(statement, column)), declared);
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(statement, column);
        if (declared == adVariant || declared == adDouble) return Variant(number);
        return ConformToType(Variant(number), declared);
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const std::string_view value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        // Only a date column (or an expression that hands one back) reads as a date.
        if (declared == adVariant || IsTextType(declared)) return Variant(std::string(value));
        // A date in its stored form is read without a copy of its text.
        if (IsDateType(declared))
            if (const std::optional<Date> date = ParseStoredDateTime(value)) return Variant(*date);
        return ConformToType(Variant(std::string(value)), declared);
    }
    }
}

}  // namespace

SqliteTarget ParseSqliteTarget(const std::string& target) {
    if (target == ":memory:") return {SqliteTarget::PrivateMemory, target};
    if (StartsWithNoCase(target, "file:") && ContainsNoCase(target, "mode=memory")) {
        const std::size_t query = target.find('?');
        return {SqliteTarget::NamedMemory, target.substr(5, query == std::string::npos ? std::string::npos : query - 5)};
    }
    return {SqliteTarget::File, target};
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::Attach(const SqliteTarget& target) {
    if (target.kind == SqliteTarget::PrivateMemory)
        return std::shared_ptr<SqliteDatabase>(new SqliteDatabase(":memory:", false, false));
    const std::string key = RegistryKey(target);
    auto& handles = ThreadHandles();
    if (auto existing = handles[key].lock(); existing && existing->OpenedByThisProcess()) return existing;
    std::shared_ptr<SqliteDatabase> database;
    if (target.kind == SqliteTarget::NamedMemory) {
        // The memdb store is shared by every handle of the process that names it; encoded, the
        // name is only a name (a "#" would end the URI's path and leave a file named by the rest).
        database.reset(new SqliteDatabase("file:/" + PercentEncoded(target.name) + "?vfs=memdb", false, false));
    } else {
        std::error_code error;
        if (!std::filesystem::is_regular_file(key, error)) {
            const bool folder = std::filesystem::is_directory(key, error);
            throw BackendError(SqliteOpenFailure(key, folder ? "it is a folder, not a file" : "the file does not exist"),
                               "08001", 0);
        }
        if (key.size() > kLongestSqlitePath)
            throw BackendError(SqliteOpenFailure(key, "SQLite opens a database by a path of at most " +
                                                          std::to_string(kLongestSqlitePath) +
                                                          " bytes, and this one's, links followed, has " +
                                                          std::to_string(key.size()) +
                                                          ": keep it in a folder of a shorter path"),
                               "08001", 0);
        // The driver reads its parameters as words, a value with blanks between double quotes:
        // a name holding both would be read as other parameters, another file among them.
        if (key.find('"') != std::string::npos && key.find(' ') != std::string::npos)
            throw BackendError(SqliteOpenFailure(key, "the SQLite driver cannot be given a file name that holds both "
                                                      "a double quote and a blank"),
                               "08001", 0);
        const bool readOnly = !IsWritableFile(key);
        database.reset(new SqliteDatabase(key, readOnly, !readOnly && IsNewDatabase(key), key));
    }
    handles[key] = database;
    std::erase_if(handles, [](const auto& entry) { return entry.second.expired(); });
    return database;
}

void SqliteDatabase::ConfigureLibraryOnce() {
    // SQLite counts every allocation under one lock of the whole process
    // unless told otherwise before its first connection; the counts cost the
    // pivots' large statements a sixth of their time and nothing reads them
    // (no soft heap limit is set). Should the library have been started
    // before this, the setting is refused and statements are only slower.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // A handle is used only by the thread that opened it (SqliteBackend
    // refuses any other), so SQLite need not lock it around every call.
    static const int unlocked = sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    // A statement's undo copy stays in memory up to the page cache's size.
    static const int journals = KeepStatementJournalsInMemory(std::size_t{kPageCacheKilobytes} * 1024);
    (void)configured;
    (void)unlocked;
    (void)journals;
}

bool SqliteDatabase::OpenedByThisProcess() const { return process_ == ::getpid(); }

SqliteDatabase::SqliteDatabase(const std::string& openName, bool readOnly, bool journalInWal, const std::string& file)
    : file_(file), openedReadOnly_(readOnly), process_(::getpid()) {
    ConfigureLibraryOnce();
    try {
        std::string parameters = "db=\"" + openName + "\"";
        if (readOnly) parameters += " readonly=1";
        session_ = std::make_unique<soci::session>(*soci::factory_sqlite3(), parameters);
    } catch (const soci::soci_error& e) {
        throw BackendError(SqliteOpenFailure(openName, e.get_error_message()), "08001", 0);
    }
    handle_ = static_cast<soci::sqlite3_session_backend*>(session_->get_backend())->conn_;
    lockWait_.emplace(handle_);
    cancellation_.emplace([handle = handle_] { sqlite3_interrupt(handle); });
    RegisterSqliteFunctions(handle_);
    try {
        // The first statement reads the file: one that is no database fails here.
        ExecuteSimple(journalInWal ? "PRAGMA journal_mode=WAL" : "PRAGMA schema_version");
        ExecuteSimple("PRAGMA foreign_keys=ON");
    } catch (const BackendError& e) {
        if (IsCancelledByTheStop(e)) throw;
        throw BackendError(SqliteOpenFailure(openName, e.what()), e.SqlState(), e.NativeError());
    }
    // Up to 64 MB of pages kept in the handle (the default is 2 MB): a report
    // or pivot that joins a year of timesheets otherwise reads the same pages
    // from the file again and again.
    ExecuteSimple("PRAGMA cache_size=-" + std::to_string(kPageCacheKilobytes));
}

SqliteDatabase::~SqliteDatabase() {
    KeepStatisticsAsItCloses();
    for (auto& [sql, prepared] : statements_) sqlite3_finalize(prepared.statement);
}

// As SQLite advises a connection that closes: PRAGMA optimize analyses the
// tables whose indexes this handle's statements were planned by and whose
// figures are missing or far behind (the table has grown 25 times), each
// from a bounded read of its indexes, so that the firm's next sessions plan
// by figures that follow its growth; it does nothing most of the time. The
// figures change plans, never a result, so the close does not wait for
// them: another writer holding the file leaves them to a
// later close, and a stop, a file opened read-only or a database in memory
// gathers none. A failure of another kind is told, and the close goes on.
void SqliteDatabase::KeepStatisticsAsItCloses() noexcept {
    if (file_.empty() || openedReadOnly_ || !OpenedByThisProcess() || !levels_.empty() ||
        interruption::StopRequested())
        return;
    lockWait_.reset();  // the busy handler's wait: a lock held by another answers busy at once
    char* message = nullptr;
    const int code = sqlite3_exec(handle_, kStatisticsAtClose, nullptr, nullptr, &message);
    const int primary = code & 0xFF;
    if (code != SQLITE_OK && primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_INTERRUPT)
        std::fprintf(stderr, "orlan: the planner's statistics of the SQLite database %s were not kept as it closed: %s\n",
                     file_.c_str(), message ? message : sqlite3_errstr(code));
    sqlite3_free(message);
}

void SqliteDatabase::ExecuteSimple(const std::string& sql) {
    timedOut_ = false;  // no time limit here: an interrupt is the stop's
    char* message = nullptr;
    const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        RaiseIfStopped(code);
        throw SqliteError(NamingReadOnlyFile(code, std::move(text)), code);
    }
}

void SqliteDatabase::RaiseIfStopped(int code) const {
    const int primary = code & 0xFF;
    if (!interruption::StopRequested()) return;
    if ((primary == SQLITE_INTERRUPT && !timedOut_) || (primary == SQLITE_BUSY && lockWait_->EndedByTheStop()))
        throw CancelledByTheStop();
}

std::string SqliteDatabase::NamingReadOnlyFile(int failure, std::string message) const {
    if ((failure & 0xFF) != SQLITE_READONLY || file_.empty()) return message;
    // Even a read of a database in write-ahead-log mode writes the log's index beside the file.
    const std::filesystem::path folder = std::filesystem::path(file_).parent_path();
    std::error_code error;
    if (openedReadOnly_ && !std::filesystem::exists(file_ + "-shm", error) && ::access(folder.c_str(), W_OK) != 0)
        return "The SQLite database file " + file_ + " is read-only, and so is its folder, where SQLite must write "
               "the files of its write-ahead log (" + file_ + "-shm, " + file_ + "-wal) to read it: " + message;
    return "The SQLite database file " + file_ + " is read-only: " + message;
}

int SqliteDatabase::PastDeadlineOrStopped(void* database) {
    auto* self = static_cast<SqliteDatabase*>(database);
    if (interruption::StopRequested() && !interruption::OnAWayOut()) {
        // A stop whose interrupt came before the statement began is seen here.
        if (!interruption::OnAnOwnRowsCleanUp()) return 1;
        // A clean-up the stop came into is not ended half-way, but has no
        // longer than any statement after the stop: begun without a limit,
        // it would otherwise keep the stop waiting for as long as it runs.
        const auto afterTheStop =
            std::chrono::steady_clock::now() + std::chrono::seconds(StoppingBackend::kAfterTheStopSeconds);
        self->deadline_ = std::min(self->deadline_, afterTheStop);
    }
    self->timedOut_ = std::chrono::steady_clock::now() > self->deadline_;
    return self->timedOut_ ? 1 : 0;
}

void SqliteDatabase::Fail(int code) {
    // Some failures (a full disk, no memory) make SQLite roll the whole
    // transaction back by itself: no level is open any more.
    if (!levels_.empty() && sqlite3_get_autocommit(handle_)) levels_.clear();
    // Said as the server's driver says it, so callers treat every back end alike.
    RaiseIfStopped(code);
    if (code == SQLITE_INTERRUPT && timedOut_) throw BackendError("Query timeout expired", "HYT00", code);
    const int extended = sqlite3_extended_errcode(handle_);
    const int failure = extended ? extended : code;
    throw SqliteError(NamingReadOnlyFile(failure, sqlite3_errmsg(handle_)), failure);
}

SqliteDatabase::Prepared* SqliteDatabase::CachedStatement(const std::string& sql, Prepared& uncached,
                                                          std::string_view& tail) {
    if (auto found = statements_.find(sql); found != statements_.end()) {
        tail = {};
        return &found->second;
    }
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    const int code = sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &statement, &rest);
    if (code != SQLITE_OK) Fail(code);
    tail = std::string_view(rest, static_cast<std::size_t>(sql.c_str() + sql.size() - rest));
    uncached = {statement, sql.substr(0, sql.size() - tail.size()), std::nullopt};
    if (statement == nullptr || !Trim(std::string(tail)).empty()) return &uncached;
    if (statements_.size() >= kStatementCacheLimit) {
        for (auto& [text, old] : statements_) sqlite3_finalize(old.statement);
        statements_.clear();
    }
    Prepared& cached = statements_[sql];
    cached = std::move(uncached);
    uncached = {};
    return &cached;
}

DataTypeEnum SqliteDatabase::ExpressionType(const sql::ValueSource& source) {
    for (const sql::FromTable& table : source.tables) {
        const std::string name = sql::LastNameOf(table.name);
        if (!source.qualifier.empty() && !EqualsNoCase(source.qualifier, name) &&
            !EqualsNoCase(source.qualifier, sql::LastNameOf(table.alias)))
            continue;
        const auto description = Describe(table.name);
        if (!description) continue;
        if (const auto column = description->Find(source.column)) {
            const DataTypeEnum type = description->columns[*column].type;
            return IsDateType(type) ? type : adVariant;
        }
    }
    return adVariant;
}

const std::vector<ResultColumn>& SqliteDatabase::ColumnsOf(Prepared& prepared) {
    if (prepared.columns) return *prepared.columns;
    const int count = sqlite3_column_count(prepared.statement);
    std::vector<ResultColumn> columns;
    std::vector<std::optional<sql::ValueSource>> sources;
    bool sourcesRead = false;
    for (int c = 0; c < count; ++c) {
        const char* declared = sqlite3_column_decltype(prepared.statement, c);
        DataTypeEnum type = declared ? TypeFromDeclaration(declared) : adVariant;
        if (!declared) {
            if (!sourcesRead) sources = sql::ValueSourcesOfSelectItems(prepared.text);
            sourcesRead = true;
            if (static_cast<std::size_t>(c) < sources.size() && sources[static_cast<std::size_t>(c)])
                type = ExpressionType(*sources[static_cast<std::size_t>(c)]);
        }
        columns.push_back({sqlite3_column_name(prepared.statement, c), type});
    }
    prepared.columns = std::move(columns);
    return *prepared.columns;
}

QueryResult SqliteDatabase::Step(Prepared& prepared) {
    sqlite3_stmt* statement = prepared.statement;
    QueryResult result;
    result.columns = ColumnsOf(prepared);
    const int columns = static_cast<int>(result.columns.size());
    std::vector<DataTypeEnum> declared;
    for (const ResultColumn& column : result.columns) declared.push_back(column.type);
    result.returnedRows = columns > 0;
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) break;
        if (code != SQLITE_ROW) {
            sqlite3_reset(statement);
            Fail(code);
        }
        std::vector<Variant> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(CellValue(statement, c, declared[static_cast<std::size_t>(c)]));
        result.rows.push_back(std::move(row));
    }
    result.rowsAffected = columns > 0 ? 0 : sqlite3_changes(handle_);
    return result;
}

namespace {

void BindValue(sqlite3_stmt* statement, int at, const Variant& value) {
    switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Error: sqlite3_bind_null(statement, at); break;
    case VarType::Boolean: sqlite3_bind_int(statement, at, value.AsBoolean() ? 1 : 0); break;
    case VarType::Integer: sqlite3_bind_int(statement, at, value.AsInteger()); break;
    case VarType::Long: sqlite3_bind_int(statement, at, value.AsLong()); break;
    case VarType::Single: sqlite3_bind_double(statement, at, value.AsSingle()); break;
    case VarType::Double: sqlite3_bind_double(statement, at, value.AsDouble()); break;
    case VarType::Currency: {
        const Currency amount = value.AsCurrency();
        if (amount.Scaled() % Currency::kScale == 0) sqlite3_bind_int64(statement, at, amount.Scaled() / Currency::kScale);
        else sqlite3_bind_double(statement, at, amount.ToDouble());
        break;
    }
    case VarType::String: {
        // The values outlive the statement's run, and its bindings are cleared after it.
        const std::string& text = value.AsString();
        sqlite3_bind_text(statement, at, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
    }
    default: {
        const std::string text = *ParameterText(value);
        sqlite3_bind_text(statement, at, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void Bind(sqlite3_stmt* statement, const std::vector<Variant>& parameters) {
    const int expected = sqlite3_bind_parameter_count(statement);
    for (int i = 0; i < expected && i < static_cast<int>(parameters.size()); ++i)
        BindValue(statement, i + 1, parameters[static_cast<std::size_t>(i)]);
}

// A literal made a parameter binds as SQLite would have read it: an integer
// as an integer, a number with a point as its text, which the column's
// affinity reads as it reads the literal.
void Bind(sqlite3_stmt* statement, const StatementShape& shape) {
    const int expected = sqlite3_bind_parameter_count(statement);
    for (int i = 0; i < expected && i < static_cast<int>(shape.Values().size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (shape.Kinds()[at] == BoundKind::Integer) {
            const std::string& text = shape.Values()[at].AsString();
            sqlite3_int64 number = 0;
            std::from_chars(text.data(), text.data() + text.size(), number);  // read whole when the shape was made
            sqlite3_bind_int64(statement, i + 1, number);
        } else {
            BindValue(statement, i + 1, shape.Values()[at]);
        }
    }
}

// A cached statement is reset for its next run; another one is finalised.
struct FinishStatement {
    sqlite3_stmt* statement;
    bool cached;
    ~FinishStatement() {
        if (cached) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        } else {
            sqlite3_finalize(statement);
        }
    }
};

}  // namespace

QueryResult SqliteDatabase::Run(const std::string& sql, const std::vector<Variant>& parameters, long timeoutSeconds) {
    // The handle is shared: each call sets its own connection's limit and clears it after.
    struct TimeLimit {
        SqliteDatabase& database;
        explicit TimeLimit(SqliteDatabase& db, long seconds) : database(db) {
            database.timedOut_ = false;
            database.deadline_ = seconds > 0 ? std::chrono::steady_clock::now() + std::chrono::seconds(seconds)
                                             : std::chrono::steady_clock::time_point::max();
            sqlite3_progress_handler(database.handle_, kProgressSteps, &SqliteDatabase::PastDeadlineOrStopped, &database);
        }
        ~TimeLimit() { sqlite3_progress_handler(database.handle_, 0, nullptr, nullptr); }
    } limit(*this, timeoutSeconds);
    // A text sent again as it was: its statement needs only the caller's values.
    if (const auto found = statements_.find(sql); found != statements_.end() && found->second.takenAsSent) {
        const FinishStatement finish{found->second.statement, true};
        Bind(found->second.statement, parameters);
        return Step(found->second);
    }
    const StatementShape shape = ShapeOf(sql, parameters);
    if (!shape.single) return RunScript(sql, parameters);
    if (shape.schemaChange) ForgetDescriptions();
    Prepared uncached;
    std::string_view tail;
    Prepared* prepared = CachedStatement(shape.Text(), uncached, tail);
    if (prepared->statement == nullptr) return {};  // only comments
    const FinishStatement finish{prepared->statement, prepared != &uncached};
    if (prepared != &uncached && !shape.schemaChange && shape.Text() == sql) prepared->takenAsSent = true;
    Bind(prepared->statement, shape);
    return Step(*prepared);
}

// Statements one after another; the caller's parameters are the first one's.
QueryResult SqliteDatabase::RunScript(const std::string& sql, const std::vector<Variant>& parameters) {
    std::string remaining = sql;
    QueryResult last;
    bool first = true;
    while (!Trim(remaining).empty()) {
        Prepared uncached;
        std::string_view tail;
        Prepared* prepared = CachedStatement(remaining, uncached, tail);
        std::string next(tail);
        if (prepared->statement == nullptr) break;  // only comments left
        if (sql::IsSchemaChange(prepared->text)) ForgetDescriptions();
        const FinishStatement finish{prepared->statement, prepared != &uncached};
        if (first) Bind(prepared->statement, parameters);
        QueryResult result = Step(*prepared);
        if (result.returnedRows || first) last = std::move(result);
        else last.rowsAffected = result.rowsAffected;
        first = false;
        remaining = std::move(next);
    }
    return last;
}

// Describing a table may happen while a cached statement is being set up, so
// it must not touch the cache.
QueryResult SqliteDatabase::RunUncached(const std::string& sql) {
    Prepared prepared{nullptr, sql, std::nullopt};
    const int code = sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &prepared.statement, nullptr);
    if (code != SQLITE_OK) Fail(code);
    struct Finalize {
        sqlite3_stmt* statement;
        ~Finalize() { sqlite3_finalize(statement); }
    } finalize{prepared.statement};
    return Step(prepared);
}

long long SqliteDatabase::Insert(const std::string& sql, const std::vector<Variant>& parameters, long timeoutSeconds) {
    Run(sql, parameters, timeoutSeconds);
    return sqlite3_last_insert_rowid(handle_);
}

namespace {

std::string SavepointName(std::size_t depth) { return "orlan_level_" + std::to_string(depth); }

}  // namespace

// The outermost level takes the write lock at once: a transaction that read
// first could not upgrade to write while another connection writes.
void SqliteDatabase::Begin(const void* owner) {
    ExecuteSimple(levels_.empty() ? "BEGIN IMMEDIATE" : "SAVEPOINT " + SavepointName(levels_.size()));
    levels_.push_back({owner});
}

void SqliteDatabase::RequireTopLevel(const void* owner) const {
    if (levels_.empty() || levels_.back().owner == owner) return;
    throw TransactionOrderError(
        "Another connection's transaction is open above this connection's transaction on the same database; "
        "it must end first.");
}

void SqliteDatabase::EndTopLevel(bool commit) {
    const std::size_t depth = levels_.size() - 1;
    try {
        std::optional<interruption::CommitUnderWay> underWay;
        if (depth == 0 && commit) underWay.emplace();
        if (depth == 0) ExecuteSimple(commit ? "COMMIT" : "ROLLBACK");
        else if (commit) ExecuteSimple("RELEASE " + SavepointName(depth));
        else ExecuteSimple("ROLLBACK TO " + SavepointName(depth) + "; RELEASE " + SavepointName(depth));
    } catch (const BackendError&) {
        // A failing COMMIT (a full disk) may have rolled the whole transaction back.
        if (sqlite3_get_autocommit(handle_)) levels_.clear();
        throw;
    }
    levels_.pop_back();
}

void SqliteDatabase::Commit(const void* owner) {
    RequireTopLevel(owner);
    if (levels_.empty()) return;
    EndTopLevel(true);
    RollBackAbandonedLevels();
}

void SqliteDatabase::Rollback(const void* owner) {
    RequireTopLevel(owner);
    if (levels_.empty()) return;
    EndTopLevel(false);
    RollBackAbandonedLevels();
}

long SqliteDatabase::LevelsOf(const void* owner) const {
    return static_cast<long>(std::count_if(levels_.begin(), levels_.end(), [owner](const Level& level) {
        return level.owner == owner && !level.abandoned;
    }));
}

void SqliteDatabase::Abandon(const void* owner) {
    for (Level& level : levels_)
        if (level.owner == owner) level.abandoned = true;
    RollBackAbandonedLevels();
}

void SqliteDatabase::RollBackAbandonedLevels() {
    while (!levels_.empty() && levels_.back().abandoned) EndTopLevel(false);
}

std::shared_ptr<const TableInfo> SqliteDatabase::Describe(const std::string& table) {
    const std::string key = LCase(table);
    if (auto found = tables_.find(key); found != tables_.end()) return found->second;

    const std::string name = sql::LastNameOf(table);
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    const QueryResult info = RunUncached("PRAGMA table_info(" + quoted + ")");
    std::shared_ptr<TableInfo> description;
    if (!info.rows.empty()) {
        description = std::make_shared<TableInfo>();
        description->name = name;
        for (const auto& row : info.rows) {
            TableColumn column;
            column.name = row[1].AsString();
            const std::string declared = row[2].IsString() ? row[2].AsString() : std::string();
            column.type = TypeFromDeclaration(declared);
            column.nullable = !(row[3] == Variant(1));
            column.primaryKey = !(row[5] == Variant(0));
            description->columns.push_back(column);
            // An INTEGER primary key on its own is the row id: the identity.
            if (column.primaryKey && EqualsNoCase(Trim(declared), "INTEGER")) description->columns.back().identity = true;
        }
        if (description->PrimaryKey().size() != 1)
            for (auto& column : description->columns) column.identity = false;
    }
    if (description) description->IndexColumns();
    tables_[key] = description;
    return description;
}

void SqliteDatabase::ForgetDescriptions() {
    tables_.clear();
}

void SqliteDatabase::CopyInto(SqliteDatabase& target) {
    sqlite3_backup* backup = sqlite3_backup_init(target.handle_, "main", handle_, "main");
    if (backup == nullptr) target.Fail(sqlite3_errcode(target.handle_));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) target.Fail(stepped);
    if (finished != SQLITE_OK) target.Fail(finished);
    target.ForgetDescriptions();
}

}  // namespace orlan::data
