#pragma once

#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/Component.h"
#include "orlan/testkit/ScriptedHost.h"
#include "orlan/testkit/TemporaryRegistry.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"

namespace orlan::testkit {

// A caller context as the front-end hands it in, for the test database.
OrlanShared::CallerContext TestCallerContext(const TestDatabase& db, bool displayErrors = false);

// Error-log rows as a test reads them.
struct ErrorLogRow {
    std::string point;
    long number = 0;
    std::string description;
    std::string detail;
    std::string objectId;
    std::string userId;
    std::string buildNumber;
    Variant buildDate;
};
std::vector<ErrorLogRow> ReadErrorLog(const data::ConnectionPtr& connection);

// A component keeps the connection it opened for as long as its thread
// lives, past a test: this lets it go, so that the component's next
// initialise opens the test's own database.
void ForgetConnection(OrlanShared::Component& component);

// A test of component code: a fresh database, a scripted host, registry
// hives of its own, and the caller context the front-end would pass.
class ComponentTest : public DatabaseTest {
protected:
    explicit ComponentTest(TestDatabase::SqliteStorage storage = TestDatabase::SqliteStorage::Memory);
    OrlanShared::CallerContext context;
    ScriptedHost host;
    TemporaryRegistry registry;

    std::vector<ErrorLogRow> ErrorLog() const { return ReadErrorLog(db.Connection()); }
    // The error log's points, oldest first.
    std::vector<std::string> ErrorPoints() const;

    // The test database's rows, as a test writes and reads them.
    void Insert(const std::string& table, TestRow defaults, const TestRow& changes = {}) const;
    void InsertRows(const std::string& table, const std::vector<TestRow>& rows) const {
        InsertTestRows(*db.Connection(), table, rows);
    }
    void Execute(const std::string& sql) const { db.Connection()->Execute(sql); }
    Variant Scalar(const std::string& sql) const { return ReadScalar(db.Connection(), sql); }
    std::vector<ReadRow> RowsOf(const std::string& sql) const { return ReadRows(db.Connection(), sql); }
};

}  // namespace orlan::testkit
