#pragma once

#include <string>
#include <utility>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Schema.h"
#include "orlan/schema/Schema.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace OrlanShared::testing {

using Row = std::vector<std::pair<std::string, orlan::Variant>>;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// A test of the shared modules on a fresh database: the component
// initialised with the test caller context (company 1, user "tester", PID 4242).
class FinanceTest : public orlan::testkit::ComponentTest {
protected:
    FinanceTest() { component.Initialize(context); }

    long Count(const std::string& table, const std::string& where = "1 = 1") const {
        return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
    }

    Component component{"test"};
};

// A component whose database holds nothing but the error log: every other
// statement fails, and the logged detail shows the statement that was sent.
class EmptyDatabaseComponent {
public:
    explicit EmptyDatabaseComponent(const orlan::testkit::TestDatabase& db, const std::string& dbType = kSqlServer) {
        CallerContext context = orlan::testkit::TestCallerContext(db);
        context.vstrDatabaseConnection = "sqlite::memory:";
        context.vstrDBtype = dbType;
        component.Initialize(context);
        for (const orlan::schema::Script& script : orlan::schema::Scripts())
            if (script.name == "01-system.sql") orlan::data::ApplyDdl(*component.connection, script.text);
    }
    std::vector<orlan::testkit::ErrorLogRow> ErrorLog() const {
        return orlan::testkit::ReadErrorLog(component.connection);
    }
    Component component{"empty"};
};

}  // namespace OrlanShared::testing
