#include "ConformanceFixture.h"

namespace orlan::data {
namespace {

TEST_F(ConformanceTest, EveryStatementIsCountedWithTheRoundTripsItWaitedFor) {
    const std::string insert = "INSERT INTO ConformanceItem (ItemCode) VALUES (?)";
    const StatementCounts processBefore = ProcessStatementCounts();
    StatementCounts before = Db()->Counts();
    for (const char* code : {"C1", "C2", "C3"}) Db()->Execute(insert, {Variant(code)});
    StatementCounts taken = Db()->Counts() - before;
    EXPECT_EQ(taken.statements, 3u);
    EXPECT_EQ(taken.roundTrips, 3u);

    // Changes sent on in a transaction rolled back whole on a failure wait
    // for no answer of their own on PostgreSQL: they travel with the commit.
    before = Db()->Counts();
    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    for (const char* code : {"S1", "S2", "S3"}) Db()->Send(insert, {Variant(code)});
    Db()->CommitTrans();
    taken = Db()->Counts() - before;
    EXPECT_EQ(taken.statements, 5u);  // the beginning and the commit among them
    EXPECT_EQ(taken.roundTrips, Db()->Kind() == BackendKind::PostgreSql ? 1u : 5u);

    const StatementCounts process = ProcessStatementCounts() - processBefore;
    EXPECT_GE(process.statements, 8u);
    EXPECT_GE(process.roundTrips, Db()->Kind() == BackendKind::PostgreSql ? 4u : 8u);
}

TEST_F(ConformanceTest, AConnectionKeepsItsCountsWhenItIsOpenedAgain) {
    const auto connection = Connection::Create();
    connection->Open(Db()->ConnectionString());
    connection->Execute("SELECT 1");
    connection->Close();
    connection->Open(Db()->ConnectionString());
    connection->Execute("SELECT 1");
    EXPECT_GE(connection->Counts().statements, 2u);
    EXPECT_EQ(Connection::Create()->Counts().statements, 0u);
}

}  // namespace
}  // namespace orlan::data
