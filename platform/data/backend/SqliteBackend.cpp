#include "SqliteBackend.h"

#include "SqliteDatabase.h"

namespace orlan::data {

SqliteBackend::SqliteBackend(const std::string& target) : database_(SqliteDatabase::Attach(target)) {}

SqliteBackend::~SqliteBackend() = default;

QueryResult SqliteBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    return database_->Run(sql, parameters, timeoutSeconds_);
}

// The identity of a SQLite table is its row id.
Variant SqliteBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                               const std::string&) {
    return Variant(database_->Insert(insertSql, parameters, timeoutSeconds_));
}

void SqliteBackend::Begin(long) { database_->Begin(); }
void SqliteBackend::Commit(long) { database_->Commit(); }
void SqliteBackend::Rollback(long) { database_->Rollback(); }

std::shared_ptr<const TableInfo> SqliteBackend::DescribeTable(const std::string& table) {
    return database_->Describe(table);
}

void SqliteBackend::ForgetTableDescriptions() { database_->ForgetDescriptions(); }

}  // namespace orlan::data
