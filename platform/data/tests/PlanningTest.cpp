#include <gtest/gtest.h>

#include "ConformanceFixture.h"

namespace orlan::data {
namespace {

// The runs of this session's prepared statement whose text begins so.
long PreparedRuns(const ConnectionPtr& connection, const std::string& beginning) {
    Recordset plans;
    plans.Open("SELECT generic_plans + custom_plans FROM pg_prepared_statements WHERE statement LIKE '" + beginning +
                   "%'",
               connection);
    const long runs = plans.IsEOF() ? 0 : CLng(plans.Fields(0L).Value());
    plans.Close();
    return runs;
}

// From its sixth run a prepared statement may take a plan made without its
// values; a slow statement must not, so after its first run it is planned
// with its values each time, while a quick one keeps its prepared plan.
TEST_F(ConformanceTest, OnPostgreSqlASlowStatementIsPlannedWithItsValuesAtEveryRun) {
    if (db.Kind() == BackendKind::Sqlite) GTEST_SKIP() << "only a server keeps plans";
    if (db.Kind() == BackendKind::Odbc)
        GTEST_SKIP() << "over ODBC every statement is planned afresh: PostgreSQL's ODBC driver names a prepared "
                        "statement after its handle's address, which a later handle reuses, so none is prepared";
    AddItem("A");
    for (int run = 0; run < 7; ++run) {
        Recordset slow;
        slow.Open("SELECT ItemCode, pg_sleep(0.06) FROM ConformanceItem WHERE ItemCode = 'A'", Db());
        ASSERT_FALSE(slow.IsEOF());
        EXPECT_EQ(CStr(slow.Fields(0L).Value()), "A");
        Db()->Execute("UPDATE ConformanceItem SET Quantity = " + std::to_string(run) + " WHERE ItemCode = 'A'");
    }
    EXPECT_EQ(PreparedRuns(Db(), "SELECT ItemCode, pg_sleep"), 1);
    EXPECT_EQ(PreparedRuns(Db(), "UPDATE ConformanceItem SET Quantity"), 7);
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'A'")), 6);
}

}  // namespace
}  // namespace orlan::data
