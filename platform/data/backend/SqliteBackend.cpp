#include "SqliteBackend.h"

#include "SqliteDatabase.h"

namespace orlan::data {

SqliteBackend::SqliteBackend(const std::string& target)
    : database_(SqliteDatabase::Attach(ParseSqliteTarget(target))), thread_(std::this_thread::get_id()) {}

SqliteBackend::~SqliteBackend() {
    // Another thread may let go of the last reference; the handle's own
    // thread is the only one that may end its transaction levels.
    if (std::this_thread::get_id() != thread_) return;
    try {
        database_->Abandon(this);
    } catch (const BackendError&) {
        // Closing cannot fail; SQLite rolls back what is left when the handle closes.
    }
}

SqliteDatabase& SqliteBackend::Database() const {
    if (std::this_thread::get_id() != thread_)
        throw BackendError("The connection was opened on another thread; a SQLite connection is used by the "
                           "thread that opened it.",
                           "HY000", 0);
    return *database_;
}

QueryResult SqliteBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    CountAnsweredStatement();
    return Database().Run(sql, parameters, timeoutSeconds_);
}

// The identity of a SQLite table is its row id.
Variant SqliteBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                               const std::string&) {
    CountAnsweredStatement();
    return Variant(Database().Insert(insertSql, parameters, timeoutSeconds_));
}

// SQLite undoes a failing statement alone whatever the caller asks.
void SqliteBackend::Begin(long, bool) {
    CountAnsweredStatement();
    Database().Begin(this);
}
void SqliteBackend::Commit(long) {
    CountAnsweredStatement();
    Database().Commit(this);
}
void SqliteBackend::Rollback(long) {
    CountAnsweredStatement();
    Database().Rollback(this);
}
long SqliteBackend::Levels() const { return std::this_thread::get_id() == thread_ ? database_->LevelsOf(this) : 0; }

std::shared_ptr<const TableInfo> SqliteBackend::DescribeTable(const std::string& table) {
    return Database().Describe(table);
}

void SqliteBackend::ForgetTableDescriptions() { Database().ForgetDescriptions(); }

}  // namespace orlan::data
