#include "PlanSaveFixture.h"

namespace ScheduleSync::testing {

PlanSaveTest::PlanSaveTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    context.vadoDBConnection = db.Connection();
}

void PlanSaveTest::Insert(const std::string& table, const Row& row) const {
    orlan::testkit::InsertTestRow(*db.Connection(), table, row);
}

long PlanSaveTest::Count(const std::string& table, const std::string& where) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

}  // namespace ScheduleSync::testing
