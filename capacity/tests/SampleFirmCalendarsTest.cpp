// The sample firm's master calendars rebuilt as the front-end asks for it,
// from the menu criteria of every employee, on 15 March 2024: each kind of
// employment gives the hours of its base calendars, with the employees'
// own days laid over them.
#include <gtest/gtest.h>

#include "CapacityPlanner/MasterCalendarHost.h"
#include "CapacityPlanner/clsAvailability.h"
#include "orlan/sample/SampleAvailability.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {
namespace {

using orlan::sample::SampleEmploymentKind;

orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

class SampleFirmCalendarsTest : public orlan::testkit::ComponentTest {
protected:
    SampleFirmCalendarsTest() {
        orlan::sample::SampleFirmSize size;
        size.employees = 12;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vadoDBConnection = db.Connection();
        host::SaveEveryEmployeeSelection(*db.Connection(), context);
        availability.pInitializeAvailability(context);
    }
    // The hours of the employee's master calendar from Monday 4 March, a day at a time.
    double WeekFrom(const std::string& employee, orlan::Date monday) {
        double hours = 0;
        for (int day = 0; day < 7; ++day)
            hours += availability.pGetEmployeeAvailableHoursForADay(employee, orlan::Date(monday.Serial() + day));
        return hours;
    }

    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2024, 3, 15, 10, 0, 0}));
    orlan::ScopedClock scopedClock{clock};
    clsAvailability availability;
};

TEST_F(SampleFirmCalendarsTest, EveryEmployeeHasTheHoursOfHisKindOfEmploymentWithHisOwnDays) {
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByMainMenu());
    EXPECT_TRUE(ErrorLog().empty());

    const orlan::Date february = D(2024, 2, 5), march = D(2024, 3, 11), july = D(2024, 7, 1);
    struct Expected {
        double februaryWeek, marchWeek, julyWeek;
    };
    // Every week of time entered and forecast lies in a calendar's working days: a leaver goes at the end
    // of this week, the part-time week starts once the forecasts end (at the end of June).
    auto expected = [](SampleEmploymentKind kind) -> Expected {
        switch (kind) {
            case SampleEmploymentKind::FiveDayWeek: return {40, 40, 40};
            case SampleEmploymentKind::ChangedToPartTime: return {40, 40, 24};
            case SampleEmploymentKind::Terminated: return {40, 40, 0};
        }
        return {};
    };
    for (int i = 0; i < 12; ++i) {
        const std::string employee = "E" + std::string(i + 1 < 10 ? "000" : "00") + std::to_string(i + 1);
        const Expected hours = expected(orlan::sample::SampleEmploymentOf(i));
        EXPECT_EQ(WeekFrom(employee, february), hours.februaryWeek) << employee;
        // The week of the short Wednesday, 13 March, for every third employee from the second.
        EXPECT_EQ(WeekFrom(employee, march), hours.marchWeek - (i % 3 == 1 ? 4 : 0)) << employee;
        EXPECT_EQ(WeekFrom(employee, july), hours.julyWeek) << employee;
    }
    // Friday 1 March off for every third employee from the first, on the five-day week.
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E0001", D(2024, 3, 1)), 0);
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E0002", D(2024, 3, 1)), 8);
    EXPECT_FALSE(availability.pEmployeeWasTerminated("E0006", D(2024, 3, 17)));
    EXPECT_TRUE(availability.pEmployeeWasTerminated("E0006", D(2024, 3, 18)));
}

}  // namespace
}  // namespace CapacityPlanner
