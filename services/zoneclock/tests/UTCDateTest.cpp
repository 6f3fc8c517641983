#include "ZoneClockFixture.h"
#include "orlan/testkit/TemporaryDataSources.h"
#include "orlan/value/Value.h"

namespace ZoneClock::testing {
namespace {

using orlan::Date;

std::string Text(Date date) { return orlan::IsoDateTime(date); }

// The workstation stands at 10:00 on 5 March 2020, ten hours ahead of the
// server's UTC clock.
class UTCDateTest : public ZoneClockTest {
protected:
    UTCDateTest() { clock->Set(At(2020, 3, 5, 10)); }

    Date lastRead;
    Date serverAtLastRead;
};

TEST_F(UTCDateTest, WithoutTheZoneTablesTheWorkstationClockAnswers) {
    lastRead = At(2020, 3, 5, 9, 30);
    serverAtLastRead = At(2020, 3, 4, 23, 30);
    EXPECT_EQ(Text(tzi.pGetUTCDate("", false, lastRead, serverAtLastRead)), "2020-03-05 10:00:00");
    EXPECT_EQ(Text(lastRead), "2020-03-05 09:30:00");
    EXPECT_EQ(Text(serverAtLastRead), "2020-03-04 23:30:00");
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(UTCDateTest, TheServerIsReadAtMostOnceInSixtyMinutes) {
    // Never read: the server answers and the state records it.
    EXPECT_EQ(Text(tzi.pGetUTCDate(db.ConnectionString(), true, lastRead, serverAtLastRead)), "2020-03-05 00:00:00");
    EXPECT_EQ(Text(lastRead), "2020-03-05 10:00:00");
    EXPECT_EQ(Text(serverAtLastRead), "2020-03-05 00:00:00");
    EXPECT_TRUE(ConnectionClosed());

    // The server's clock moves away; within the hour the offset seen at the read still counts.
    clock->SetUtcOffsetMinutes(660);
    clock->Advance(59 * 60 + 59);
    EXPECT_EQ(Text(tzi.pGetUTCDate("NoSuchSource", true, lastRead, serverAtLastRead)), "2020-03-05 00:59:59");
    EXPECT_EQ(Text(lastRead), "2020-03-05 10:00:00");

    // Exactly sixty minutes after the read: the server is read again.
    clock->Advance(1);
    EXPECT_EQ(Text(tzi.pGetUTCDate(db.ConnectionString(), true, lastRead, serverAtLastRead)), "2020-03-05 00:00:00");
    EXPECT_EQ(Text(lastRead), "2020-03-05 11:00:00");
    EXPECT_EQ(Text(serverAtLastRead), "2020-03-05 00:00:00");
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(UTCDateTest, ALastReadInTheFutureCountsAsRecent) {
    lastRead = At(2020, 3, 5, 12);  // the workstation clock was set back
    serverAtLastRead = At(2020, 3, 5, 2, 0, 30);
    // The offset counts the minute boundaries crossed: -600.
    EXPECT_EQ(Text(tzi.pGetUTCDate("NoSuchSource", true, lastRead, serverAtLastRead)), "2020-03-05 00:00:00");
    EXPECT_EQ(Text(lastRead), "2020-03-05 12:00:00");
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(UTCDateTest, AnUnreadableServerClockGivesDayZeroAndKeepsTheState) {
    orlan::testkit::TemporaryDataSources sources;
    lastRead = At(2020, 3, 5, 8);
    serverAtLastRead = At(2020, 3, 4, 22);
    EXPECT_EQ(tzi.pGetUTCDate("NoSuchSource", true, lastRead, serverAtLastRead), Date());
    EXPECT_EQ(Text(lastRead), "2020-03-05 08:00:00");
    EXPECT_EQ(Text(serverAtLastRead), "2020-03-04 22:00:00");
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines()[0].rfind("ORLANTEK Administrator, QXDMD001-001, ", 0), 0u);

    ScopedProcedureBody nullClock("spORLAN_GetServerGMT",
                                  [](auto& call) { call.Argument("@rUTCDate") = orlan::Variant::Null(); });
    EXPECT_EQ(tzi.pGetUTCDate(db.ConnectionString(), true, lastRead, serverAtLastRead), Date());
    EXPECT_EQ(Text(lastRead), "2020-03-05 08:00:00");
    ASSERT_EQ(EventLines().size(), 2u);
    EXPECT_EQ(EventLines()[1],
              "ORLANTEK Administrator, ZoneClock-spGetServerGMT, spORLAN_GetServerGMT, "
              "Err.Number:94, Invalid use of Null");
    EXPECT_TRUE(ConnectionClosed());
}

TEST_F(UTCDateTest, AnEstimateOutsideTheDateRangeIsAFailureOfTheMethod) {
    lastRead = At(2020, 3, 5, 9, 1);
    serverAtLastRead = At(9999, 12, 31, 23, 30);  // 59 minutes on is past the last date
    EXPECT_EQ(tzi.pGetUTCDate(db.ConnectionString(), true, lastRead, serverAtLastRead), Date());
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines()[0].rfind("ORLANTEK Administrator, ZoneClock-DLL6, pGetUTCDate, Err.Number:", 0), 0u);
    EXPECT_TRUE(ConnectionClosed());
}

}  // namespace
}  // namespace ZoneClock::testing
