#include "ZoneClockFixture.h"

#include "ZoneClock/ZoneClock.h"
#include "orlan/data/Errors.h"
#include "orlan/value/Value.h"

namespace ZoneClock::testing {

ZoneClockTest::ZoneClockTest()
    : clock(std::make_shared<orlan::ManualClock>(orlan::DateSerial(2020, 3, 5), 600)), installedClock(clock) {
    ThisComponent().connection.reset();
    auto& connection = *db.Connection();
    connection.Execute(
        "INSERT INTO TimeZones (TimeZoneID, TimeZoneDisplayString, StandardOffsetMinutes, DaylightOffsetMinutes, "
        "DaylightStartMonth, DaylightStartWeek, DaylightStartDayOfWeek, DaylightStartTime, "
        "DaylightEndMonth, DaylightEndWeek, DaylightEndDayOfWeek, DaylightEndTime) VALUES "
        "(1, '(UTC+10:00) Canberra, Melbourne, Sydney', -600, -660, 10, 1, 1, '1899-12-30 02:00:00', "
        "4, 1, 1, '1899-12-30 03:00:00'), "
        "(2, '(UTC+10:00) Brisbane', -600, -600, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(3, '(UTC) Dublin, Edinburgh, Lisbon, London', 0, -60, 3, 5, 1, '1899-12-30 01:00:00', "
        "10, 5, 1, '1899-12-30 02:00:00'), "
        "(4, '(UTC-05:00) Eastern Time (US & Canada)', 300, 240, 3, 2, 1, '1899-12-30 02:00:00', "
        "11, 1, 1, '1899-12-30 02:00:00'), "
        "(5, '(UTC+12:00) Fiji', -720, -720, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(6, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    connection.Execute(
        "INSERT INTO TimeZoneKeys (TimeZoneID, OSFieldName, TZIRegKey) VALUES "
        "(1, 'tziWIN7', 'AUS Eastern Standard Time'), (1, 'tziWINNT40', 'AUS Eastern'), "
        "(2, 'tziWIN7', 'E. Australia Standard Time'), (6, 'tziWIN7', NULL)");
    connection.Execute(
        "INSERT INTO WorkCalendarNames (wcnmCalendarID, wcnmCalendarName, wcnmTimeZoneID, wcnmTimeZoneAllowForDST) "
        "VALUES "
        "(11, 'Sydney Office', 1, 1), (12, 'Brisbane Office', 2, 0), (13, 'No Zone', NULL, 0)");
    connection.Execute(
        "INSERT INTO SystemUsers (SystemUserID, SystemUserType, EmployeeCode, CustomerCode, CustomerContact, "
        "TimeZoneID, AllowForDST) VALUES "
        "('jsmith', 'EMP', 'E0001', NULL, NULL, 1, 1), "
        "('o''brien', 'CUST', NULL, 'C0042', 7, 3, 0), "
        "('blank', NULL, NULL, NULL, NULL, NULL, 0)");
    connection.Execute(
        "INSERT INTO TimeZoneServerSettings (TimeZoneServerSettingsID, ServerOSFieldName) "
        "VALUES (1, 'tziWIN7')");
}

std::vector<std::string> ZoneClockTest::EventLines() {
    std::vector<std::string> lines;
    for (const auto& entry : host.Events().Entries()) lines.push_back(entry.text);
    return lines;
}

bool ZoneClockTest::ConnectionClosed() {
    const auto& connection = ThisComponent().connection;
    return !connection || !connection->IsOpen();
}

void FailingBody(orlan::data::ProcedureContext& call) { call.Database().Execute("SELECT NoSuchColumn FROM TimeZones"); }

orlan::Date At(int year, int month, int day, int hour, int minute, int second) {
    return orlan::Date(orlan::DateSerial(year, month, day).Serial() + orlan::TimeSerial(hour, minute, second).Serial());
}

}  // namespace ZoneClock::testing
