#include "ZoneClock/ZoneClock.h"
#include "ZoneClockFixture.h"
#include "orlan/testkit/TemporaryDataSources.h"
#include "orlan/value/Value.h"

namespace ZoneClock::testing {
namespace {

using LookUpTest = ZoneClockTest;

struct CalendarCase {
    long calendar;
    long zone;
    bool allowForDST;
};

TEST_F(LookUpTest, AWorkCalendarGivesItsZoneAndNullsGiveZeroAndFalse) {
    const CalendarCase cases[] = {
        {11, kSydney, true},
        {12, kBrisbane, false},
        {13, 0, false},  // no zone
        {99, 0, false},  // no calendar
    };
    for (const auto& c : cases) {
        long zone = -1;
        bool allow = true;
        EXPECT_TRUE(tzi.pGetTimeZoneForWorkingCalendar(db.ConnectionString(), c.calendar, zone, allow)) << c.calendar;
        EXPECT_EQ(zone, c.zone) << c.calendar;
        EXPECT_EQ(allow, c.allowForDST) << c.calendar;
        EXPECT_TRUE(ConnectionClosed());
    }
    EXPECT_TRUE(EventLines().empty());
}

struct DetailsCase {
    long zone;
    const char* osFieldName;
    bool found;
    const char* display;
    const char* key;
};

TEST_F(LookUpTest, ZoneDetailsNeedBothTextsButWriteWhatTheyFound) {
    const DetailsCase cases[] = {
        {kSydney, "tziWIN7", true, "(UTC+10:00) Canberra, Melbourne, Sydney", "AUS Eastern Standard Time"},
        {kSydney, "tziWINNT40", true, "(UTC+10:00) Canberra, Melbourne, Sydney", "AUS Eastern"},
        {kSydney, "tziWINXP", false, "(UTC+10:00) Canberra, Melbourne, Sydney", ""},
        {kNoKeys, "tziWIN7", false, "(UTC+12:00) Fiji", ""},
        {kBlank, "tziWIN7", false, "", ""},
        {99, "tziWIN7", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string display = "before";
        std::string key = "before";
        EXPECT_EQ(tzi.pGetTimeZoneDetails(db.ConnectionString(), c.zone, c.osFieldName, display, key), c.found)
            << c.zone << " " << c.osFieldName;
        EXPECT_EQ(display, c.display) << c.zone;
        EXPECT_EQ(key, c.key) << c.zone;
    }
    EXPECT_TRUE(ConnectionClosed());
}

struct UserCase {
    const char* user;
    const char* type;
    const char* employee;
    const char* customer;
    long contact;
    long zone;
    bool allowForDST;
};

TEST_F(LookUpTest, ASystemUsersDetailsWithNullsAsEmptyZeroAndFalse) {
    const UserCase cases[] = {
        {"jsmith", "EMP", "E0001", "", 0, kSydney, true},
        {"O'Brien", "CUST", "", "C0042", 7, kLondon, false},  // matched as it is, case aside
        {"blank", "", "", "", 0, 0, false},
        {"nobody", "", "", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        std::string type = "x", employee = "x", customer = "x";
        long contact = -1, zone = -1;
        bool allow = true;
        EXPECT_TRUE(
            tzi.pGetSystemUserDetails(db.ConnectionString(), c.user, type, employee, customer, contact, zone, allow))
            << c.user;
        EXPECT_EQ(type, c.type) << c.user;
        EXPECT_EQ(employee, c.employee) << c.user;
        EXPECT_EQ(customer, c.customer) << c.user;
        EXPECT_EQ(contact, c.contact) << c.user;
        EXPECT_EQ(zone, c.zone) << c.user;
        EXPECT_EQ(allow, c.allowForDST) << c.user;
    }
    EXPECT_TRUE(ConnectionClosed());
}

TEST_F(LookUpTest, AUserOutputThatDoesNotConvertKeepsThoseWrittenBeforeIt) {
    ScopedProcedureBody contactIsNoNumber("spORLAN_SYSMD067_GetSystemUserDetails", [](auto& call) {
        call.Argument("@rstrSystemUserType") = "EMP";
        call.Argument("@rstrEmployeeCode") = "E0001";
        call.Argument("@rstrCustomerCode") = orlan::Variant::Null();
        call.Argument("@rlngCustomerContact") = "seven";
        call.Argument("@rlngUserTimeZoneID") = 1;
        call.Argument("@rblnAllowForDST") = true;
    });
    std::string type = "x", employee = "x", customer = "x";
    long contact = -1, zone = -1;
    bool allow = false;
    EXPECT_FALSE(
        tzi.pGetSystemUserDetails(db.ConnectionString(), "jsmith", type, employee, customer, contact, zone, allow));
    EXPECT_EQ(type, "EMP");
    EXPECT_EQ(employee, "E0001");
    EXPECT_EQ(customer, "");
    EXPECT_EQ(contact, -1);
    EXPECT_EQ(zone, -1);
    EXPECT_FALSE(allow);
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines()[0],
              "ORLANTEK Administrator, ZoneClock-spGetSystemUserDetails, "
              "spORLAN_SYSMD067_GetSystemUserDetails, Err.Number:13, Type mismatch");
    EXPECT_TRUE(ConnectionClosed());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(LookUpTest, TheServersFieldNameComesFromTheDatabaseOnlyWhenItHoldsTheZones) {
    std::string name = "before";
    EXPECT_TRUE(tzi.pGetServerOSVersion("", false, name));
    EXPECT_EQ(name, "tziWIN2003");
    EXPECT_TRUE(tzi.pGetServerOSVersion("NoSuchSource;garbage", false, name));
    EXPECT_EQ(name, "tziWIN2003");
    EXPECT_TRUE(EventLines().empty());  // the database was never asked

    EXPECT_TRUE(tzi.pGetServerOSVersion(db.ConnectionString(), true, name));
    EXPECT_EQ(name, "tziWIN7");
    db.Connection()->Execute("DELETE FROM TimeZoneServerSettings");
    EXPECT_TRUE(tzi.pGetServerOSVersion(db.ConnectionString(), true, name));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(ConnectionClosed());
}

TEST_F(LookUpTest, AFailingServerLookUpLeavesTheFieldNameEmpty) {
    ScopedProcedureBody failing("spORLAN_SYSMD067_GetServerOSVersion", FailingBody);
    std::string name = "before";
    EXPECT_FALSE(tzi.pGetServerOSVersion(db.ConnectionString(), true, name));
    EXPECT_EQ(name, "");
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines()[0].rfind("ORLANTEK Administrator, ZoneClock-spGetServerOSVersion, "
                                    "spORLAN_SYSMD067_GetServerOSVersion, Err.Number:",
                                    0),
              0u);
    EXPECT_TRUE(ConnectionClosed());
    EXPECT_TRUE(ErrorLog().empty());  // the class writes to the event log alone
}

TEST_F(LookUpTest, AConnectionTextThatCannotBeOpenedLeavesEveryOutputAsPassed) {
    orlan::testkit::TemporaryDataSources sources;  // no data source of that name
    const std::string text = "NoSuchSource";
    long zone = -1;
    bool allow = true;
    EXPECT_FALSE(tzi.pGetTimeZoneForWorkingCalendar(text, 11, zone, allow));
    EXPECT_EQ(zone, -1);
    EXPECT_TRUE(allow);
    std::string display = "d", key = "k";
    EXPECT_FALSE(tzi.pGetTimeZoneDetails(text, kSydney, "tziWIN7", display, key));
    EXPECT_EQ(display + key, "dk");
    std::string type = "t", employee = "e", customer = "c";
    long contact = -1;
    EXPECT_FALSE(tzi.pGetSystemUserDetails(text, "jsmith", type, employee, customer, contact, zone, allow));
    EXPECT_EQ(type + employee + customer, "tec");
    EXPECT_EQ(contact, -1);
    std::string name = "n";
    EXPECT_FALSE(tzi.pGetServerOSVersion(text, true, name));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(ConnectionClosed());

    // One event-log line per attempt, from the opening alone; no error-log row.
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("ORLANTEK Administrator, QXDMD001-001, QXDMD001-001:- ", 0), 0u) << line;
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(LookUpTest, AnOpenConnectionIsClosedAfterTheLookUp) {
    std::string text = db.ConnectionString();
    long zone = 0;
    bool allow = false;
    EXPECT_TRUE(tzi.pGetTimeZoneForWorkingCalendar(text, 11, zone, allow));
    EXPECT_TRUE(ConnectionClosed());
    EXPECT_EQ(text, db.ConnectionString());  // the caller's text is not touched
}

}  // namespace
}  // namespace ZoneClock::testing
