#include "ZoneClockFixture.h"
#include "orlan/value/Value.h"

namespace ZoneClock::testing {
namespace {

using orlan::Variant;

enum class Way { ToUTC, ToUser };

struct ConversionCase {
    const char* name;
    Way way;
    Variant date;
    Variant time;
    long offset;
    const char* expected;  // "Null", "Empty" or the date and time
};

std::string Text(const Variant& value) {
    if (value.IsNull()) return "Null";
    if (value.IsEmpty()) return "Empty";
    return orlan::IsoDateTime(value.AsDate());
}

using ConversionTest = ZoneClockTest;

TEST_F(ConversionTest, TheDateAndTimeAreJoinedAndShiftedByTheOffset) {
    const ConversionCase cases[] = {
        {"both Null", Way::ToUTC, Variant::Null(), Variant::Null(), 60, "Null"},
        {"both blank texts", Way::ToUser, Variant("  "), Variant(""), -600, "Null"},
        {"Empty and Null", Way::ToUser, Variant(), Variant::Null(), 0, "Null"},
        {"across midnight to UTC", Way::ToUTC, At(2020, 3, 5), Variant("23:30:15"), 60, "2020-03-06 00:30:15"},
        {"and back with the time blank", Way::ToUser, At(2020, 3, 6, 0, 30, 15), Variant(""), 60,
         "2020-03-05 23:30:15"},
        {"a date's own time stays", Way::ToUTC, At(2020, 3, 5, 10), Variant("02:15"), 0, "2020-03-05 12:15:00"},
        {"a date text and a time value", Way::ToUTC, Variant("2020-03-05"), At(1899, 12, 30, 8, 5, 9), -600,
         "2020-03-04 22:05:09"},
        {"the time alone before day zero", Way::ToUTC, Variant::Null(), Variant("05:00"), -600, "1899-12-29 19:00:00"},
        {"the time alone to the user", Way::ToUser, Variant(""), Variant("05:00"), -600, "1899-12-30 15:00:00"},
        {"the date alone", Way::ToUser, At(2020, 10, 4, 1, 0, 0), Variant::Null(), 240, "2020-10-03 21:00:00"},
        {"a date that is no date", Way::ToUTC, Variant("not a date"), Variant("10:00"), 0, "Empty"},
        {"a time that is no time", Way::ToUser, At(2020, 3, 5), Variant("later"), 0, "Empty"},
        {"past the last date", Way::ToUTC, At(9999, 12, 31, 23), Variant::Null(), 120, "Empty"},
    };
    for (const auto& c : cases) {
        const Variant result = c.way == Way::ToUTC ? tzi.pConvertUserDateToUTC(c.date, c.time, c.offset)
                                                   : tzi.pConvertUTCToUserDate(c.date, c.time, c.offset);
        EXPECT_EQ(Text(result), c.expected) << c.name;
    }
}

TEST_F(ConversionTest, AFailureIsLoggedUnderTheMethodsTag) {
    tzi.pConvertUserDateToUTC(Variant("not a date"), Variant::Null(), 0);
    tzi.pConvertUTCToUserDate(Variant("not a date"), Variant::Null(), 0);
    EXPECT_EQ(EventLines(), (std::vector<std::string>{
                                "ORLANTEK Administrator, ZoneClock-DLL4, pConvertUserDateToUTC, Err.Number:13, "
                                "Type mismatch",
                                "ORLANTEK Administrator, ZoneClock-DLL5, pConvertUTCToUserDate, Err.Number:13, "
                                "Type mismatch",
                            }));
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace ZoneClock::testing
