/*
 * Puts the test database's connection into the caller context, so the component and Insert work on
 * the same data.
 */
#include "PlanningFixture.h"

namespace ProjectScheduler::testing {

PlanningTest::PlanningTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    context.vadoDBConnection = db.Connection();
}

void PlanningTest::Insert(const std::string& table, const Row& row) const {
    orlan::testkit::InsertTestRow(*db.Connection(), table, row);
}

}  // namespace ProjectScheduler::testing
