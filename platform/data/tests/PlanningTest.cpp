#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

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

// A read of a long list of values (a page of rows picked by their numbers)
// is planned with them at every run: in a plan made without them the list
// is searched one by one for each row read, where planned with them it is
// hashed once. A read of a few values keeps its prepared plan.
TEST_F(ConformanceTest, OnPostgreSqlAReadOfALongListOfValuesIsPlannedWithThemAtEveryRun) {
    if (db.Kind() == BackendKind::Sqlite) GTEST_SKIP() << "only a server keeps plans";
    if (db.Kind() == BackendKind::Odbc)
        GTEST_SKIP() << "over ODBC every statement is planned afresh: PostgreSQL's ODBC driver names a prepared "
                        "statement after its handle's address, which a later handle reuses, so none is prepared";
    for (const char* code : {"A", "B", "C"}) AddItem(code);
    const auto read = [&](std::size_t values) {
        std::string marks;
        std::vector<Variant> codes;
        for (std::size_t at = 0; at < values; ++at) {
            marks += marks.empty() ? "?" : ", ?";
            codes.emplace_back(at == 0 ? std::string("B") : "Z" + std::to_string(at));
        }
        Recordset found;
        found.Open("SELECT ItemCode FROM ConformanceItem WHERE ItemCode IN (" + marks + ")", codes, Db());
        EXPECT_FALSE(found.IsEOF());
        EXPECT_EQ(CStr(found.Fields(0L).Value()), "B");
    };
    for (int run = 0; run < 7; ++run) {
        read(1000);
        read(3);
    }
    EXPECT_EQ(PreparedRuns(Db(), "SELECT ItemCode FROM ConformanceItem WHERE ItemCode IN ($1, $2, $3, $4"), 0);
    EXPECT_EQ(PreparedRuns(Db(), "SELECT ItemCode FROM ConformanceItem WHERE ItemCode IN ($1, $2, $3)"), 7);
}

}  // namespace
}  // namespace orlan::data
