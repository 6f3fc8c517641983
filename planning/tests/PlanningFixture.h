#pragma once

#include <string>
#include <vector>

#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::testing {

using Row = orlan::testkit::TestRow;
using Values = orlan::testkit::ReadRow;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }
inline orlan::Date At(int year, int month, int day, int hour, int minute, int second = 0) {
    return orlan::JoinDate({year, month, day, hour, minute, second});
}

// A test of the component on a fresh database, with the caller context of
// user "tester", PID 4242 and company 1 on the test's connection.
class PlanningTest : public orlan::testkit::ComponentTest {
protected:
    explicit PlanningTest(orlan::testkit::TestDatabase::SqliteStorage storage =
                              orlan::testkit::TestDatabase::SqliteStorage::Memory);

    void Insert(const std::string& table, const Row& row) const;
};

}  // namespace ProjectScheduler::testing
