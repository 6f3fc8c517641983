#include "ZoneClock/ZoneClock.h"
#include "ZoneClock/clsTZIApplication.h"
#include "ZoneClockFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace ZoneClock {
namespace {

using testing::At;

// The printed invoice of a London customer shows its times in the customer's own time.
class SampleFirmTimeTest : public orlan::testkit::ComponentTest {
protected:
    SampleFirmTimeTest() {
        ThisComponent().connection.reset();
        orlan::sample::SampleFirmSize size;
        size.employees = 2;
        size.customers = 2;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
    }

    long CalendarID(const std::string& name) {
        orlan::data::Recordset rows;
        rows.Open("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = '" + name + "'",
                  db.Connection());
        return orlan::CLng(rows["wcnmCalendarID"]);
    }

    std::shared_ptr<orlan::ManualClock> clock = std::make_shared<orlan::ManualClock>(At(2020, 7, 15, 19), 600);
    orlan::ScopedClock installedClock{clock};
    clsTZIApplication tzi;
};

TEST_F(SampleFirmTimeTest, ACustomersInvoiceTimesAreShownInTheCustomersSummerTime) {
    const std::string connection = db.ConnectionString();
    std::string osFieldName;
    ASSERT_TRUE(tzi.pGetServerOSVersion(connection, true, osFieldName));
    EXPECT_EQ(osFieldName, "tziWIN7");

    std::string type, employee, customer;
    long contact = 0, zone = 0;
    bool allowForDST = false;
    ASSERT_TRUE(
        tzi.pGetSystemUserDetails(connection, "c0002.portal", type, employee, customer, contact, zone, allowForDST));
    EXPECT_EQ(type + "/" + customer + "/" + std::to_string(contact), "CUST/C0002/2");
    EXPECT_TRUE(allowForDST);

    std::string display, key;
    ASSERT_TRUE(tzi.pGetTimeZoneDetails(connection, zone, osFieldName, display, key));
    EXPECT_EQ(display, "(UTC+00:00) Dublin, Edinburgh, Lisbon, London");
    EXPECT_EQ(key, "GMT Standard Time");

    long offset = 0;
    ASSERT_TRUE(tzi.pGetTZOffset_Via_DSTRules(connection, true, static_cast<std::int16_t>(zone), allowForDST, offset));
    EXPECT_EQ(offset, -60);

    orlan::Date lastRead, serverAtLastRead;
    const orlan::Date utc = tzi.pGetUTCDate(connection, true, lastRead, serverAtLastRead);
    EXPECT_EQ(orlan::IsoDateTime(utc), "2020-07-15 09:00:00");
    const orlan::Variant local = tzi.pConvertUTCToUserDate(orlan::Variant(utc), orlan::Variant::Null(), offset);
    EXPECT_EQ(orlan::IsoDateTime(local.AsDate()), "2020-07-15 10:00:00");
    EXPECT_TRUE(host.Events().Entries().empty());
}

TEST_F(SampleFirmTimeTest, AnOfficeCalendarFollowsItsZoneThroughTheYear) {
    long zone = 0;
    bool allowForDST = false;
    ASSERT_TRUE(
        tzi.pGetTimeZoneForWorkingCalendar(db.ConnectionString(), CalendarID("Auckland Office"), zone, allowForDST));
    EXPECT_TRUE(allowForDST);
    long winter = 0, summer = 0;
    EXPECT_TRUE(
        tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, static_cast<std::int16_t>(zone), true, winter));
    clock->Set(At(2021, 1, 15, 19));
    EXPECT_TRUE(
        tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, static_cast<std::int16_t>(zone), true, summer));
    EXPECT_EQ(winter, -720);
    EXPECT_EQ(summer, -780);

    ASSERT_TRUE(
        tzi.pGetTimeZoneForWorkingCalendar(db.ConnectionString(), CalendarID("Brisbane Office"), zone, allowForDST));
    EXPECT_FALSE(allowForDST);
    EXPECT_TRUE(
        tzi.pGetTZOffset_Via_DSTRules(db.ConnectionString(), true, static_cast<std::int16_t>(zone), true, summer));
    EXPECT_EQ(summer, -600);
}

}  // namespace
}  // namespace ZoneClock
