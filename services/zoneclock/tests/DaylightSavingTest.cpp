#include "ZoneClockFixture.h"
#include "orlan/value/Value.h"

namespace ZoneClock::testing {
namespace {

using orlan::Date;

struct OffsetCase {
    const char* name;
    long zone;
    bool allowForDST;
    Date utc;  // the server's present time
    long offset;
};

class DaylightSavingTest : public ZoneClockTest {
protected:
    DaylightSavingTest() { clock->SetUtcOffsetMinutes(0); }

    long OffsetAt(long zone, bool allow, Date utc) {
        clock->Set(utc);
        long offset = -1;
        EXPECT_TRUE(
            tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, static_cast<std::int16_t>(zone), allow, offset));
        return offset;
    }
};

TEST_F(DaylightSavingTest, TheOffsetFollowsTheZonesRulesAtTheServersPresentTime) {
    const OffsetCase cases[] = {
        // Sydney: daylight saving from the first Sunday of October 02:00 to the first Sunday of April 03:00.
        {"Sydney, summer across the new year", kSydney, true, At(2020, 1, 15, 0), -660},
        {"Sydney, last second of summer", kSydney, true, At(2020, 4, 4, 15, 59, 59), -660},
        {"Sydney, summer over", kSydney, true, At(2020, 4, 4, 16), -600},
        {"Sydney, last second of winter", kSydney, true, At(2020, 10, 3, 15, 59, 59), -600},
        {"Sydney, summer begins", kSydney, true, At(2020, 10, 3, 16), -660},
        {"Sydney, summer not allowed for", kSydney, false, At(2020, 1, 15, 0), -600},
        {"Brisbane keeps its time", kBrisbane, true, At(2020, 1, 15, 0), -600},
        // London: from the last Sunday of March 01:00 to the last Sunday of October 02:00 (summer time).
        {"London, winter", kLondon, true, At(2020, 3, 29, 0, 59, 59), 0},
        {"London, summer begins", kLondon, true, At(2020, 3, 29, 1), -60},
        {"London, last second of summer", kLondon, true, At(2020, 10, 25, 0, 59, 59), -60},
        {"London, summer over", kLondon, true, At(2020, 10, 25, 1), 0},
        // New York, west of UTC: the second Sunday of March to the first Sunday of November, 02:00.
        {"New York, winter", kNewYork, true, At(2021, 3, 14, 6, 59, 59), 300},
        {"New York, summer", kNewYork, true, At(2021, 3, 14, 7), 240},
        {"New York, summer over", kNewYork, true, At(2021, 11, 7, 6), 300},
        {"an unknown zone", 99, true, At(2020, 1, 15, 0), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OffsetAt(c.zone, c.allowForDST, c.utc), c.offset) << c.name;
    EXPECT_TRUE(ConnectionClosed());
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(DaylightSavingTest, WithoutTheZoneTablesTheOffsetIsZero) {
    long offset = -1;
    EXPECT_TRUE(tzi.pGetTZOffset_Via_DSTRules("", false, kSydney, true, offset));
    EXPECT_EQ(offset, 0);
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(DaylightSavingTest, TheFlagTravelsAsTheTextTrueOrFalse) {
    std::vector<orlan::Variant> flags;
    ScopedProcedureBody capture("spORLAN_SYSMD067_GetTZIOffset_Via_DSTRules", [&](auto& call) {
        flags.push_back(call.Argument("@strBLNAllowForDST"));
        call.Argument("@rlngTZIOffset") = orlan::Variant::Null();
    });
    long offset = -1;
    EXPECT_TRUE(tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, kSydney, true, offset));
    EXPECT_EQ(offset, 0);  // Null gives 0
    EXPECT_TRUE(tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, kSydney, false, offset));
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_TRUE(flags[0].Identical(orlan::Variant("True")));
    EXPECT_TRUE(flags[1].Identical(orlan::Variant("False")));
}

TEST_F(DaylightSavingTest, AFailureGivesFalseAndKeepsTheOffset) {
    long offset = 123;
    EXPECT_FALSE(tzi.pGetTZOffset_Via_DSTRules("NoSuchSource", true, kSydney, true, offset));
    EXPECT_EQ(offset, 123);
    ScopedProcedureBody failing("spORLAN_SYSMD067_GetTZIOffset_Via_DSTRules", FailingBody);
    EXPECT_FALSE(tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, kSydney, true, offset));
    EXPECT_EQ(offset, 123);
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("ORLANTEK Administrator, ZoneClock-spGETTZIOffsetViaDSTRules, "
                             "spORLAN_SYSMD067_GetTZIOffset_Via_DSTRules, Err.Number:",
                             0),
              0u);
    EXPECT_TRUE(ConnectionClosed());
}

}  // namespace
}  // namespace ZoneClock::testing
