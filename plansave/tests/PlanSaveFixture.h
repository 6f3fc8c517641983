#pragma once

#include <string>
#include <vector>

#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace ScheduleSync::testing {

using Row = orlan::testkit::TestRow;
using Values = orlan::testkit::ReadRow;

inline orlan::Date At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return orlan::JoinDate({year, month, day, hour, minute, second});
}

// A test of the save handler on a fresh database.
class PlanSaveTest : public orlan::testkit::ComponentTest {
protected:
    explicit PlanSaveTest(orlan::testkit::TestDatabase::SqliteStorage storage =
                              orlan::testkit::TestDatabase::SqliteStorage::Memory);

    void Insert(const std::string& table, const Row& row) const;
    std::vector<Values> Rows(const std::string& sql) const { return orlan::testkit::ReadRows(db.Connection(), sql); }
    long Count(const std::string& table, const std::string& where = "1 = 1") const;
};

}  // namespace ScheduleSync::testing
