#include "PlanningFixture.h"

namespace ProjectScheduler::testing {

PlanningTest::PlanningTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    context.vadoDBConnection = db.Connection();
}

void PlanningTest::Insert(const std::string& table, const Row& row) const {
    orlan::testkit::InsertTestRow(*db.Connection(), table, row);
}

orlan::Variant PlanningTest::Scalar(const std::string& sql) const {
    return orlan::testkit::ReadScalar(db.Connection(), sql);
}

std::vector<std::string> PlanningTest::ErrorPoints() const {
    std::vector<std::string> points;
    for (const auto& row : ErrorLog()) points.push_back(row.point);
    return points;
}

}  // namespace ProjectScheduler::testing
