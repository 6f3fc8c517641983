// The time zones the sample firm works in, the server's operating-system
// variant, one work calendar per office, and the system users: an
// administrator, one user per employee and one per customer.
#include <array>
#include <optional>

#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "StaffSections.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

// A daylight-saving change: month, week of the month (5 the last), day of the week (1 Sunday), hour.
struct Change {
    int month, week, dayOfWeek, hour;
};

struct Zone {
    int id;
    const char* display;
    int standardOffset;  // UTC = the zone's time + offset
    int daylightOffset;
    std::optional<Change> start, end;
    const char* key;     // the key text of every variant but the oldest
    const char* oldKey;  // the oldest variant's, when it had the zone
};

enum ZoneID { kSydney = 1, kBrisbane, kAdelaide, kPerth, kAuckland, kSingapore, kLondon, kNewYork, kUTC };

const Zone kZones[] = {
    {kSydney, "(UTC+10:00) Canberra, Melbourne, Sydney", -600, -660, Change{10, 1, 1, 2}, Change{4, 1, 1, 3},
     "AUS Eastern Standard Time", "AUS Eastern"},
    {kBrisbane, "(UTC+10:00) Brisbane", -600, -600, {}, {}, "E. Australia Standard Time", "E. Australia"},
    {kAdelaide, "(UTC+09:30) Adelaide", -570, -630, Change{10, 1, 1, 2}, Change{4, 1, 1, 3},
     "Cen. Australia Standard Time", "Cen. Australia"},
    {kPerth, "(UTC+08:00) Perth", -480, -480, {}, {}, "W. Australia Standard Time", "W. Australia"},
    {kAuckland, "(UTC+12:00) Auckland, Wellington", -720, -780, Change{9, 5, 1, 2}, Change{4, 1, 1, 3},
     "New Zealand Standard Time", "New Zealand"},
    {kSingapore, "(UTC+08:00) Kuala Lumpur, Singapore", -480, -480, {}, {}, "Singapore Standard Time", "Singapore"},
    {kLondon, "(UTC+00:00) Dublin, Edinburgh, Lisbon, London", 0, -60, Change{3, 5, 1, 1}, Change{10, 5, 1, 2},
     "GMT Standard Time", "GMT"},
    {kNewYork, "(UTC-05:00) Eastern Time (US & Canada)", 300, 240, Change{3, 2, 1, 2}, Change{11, 1, 1, 2},
     "Eastern Standard Time", "Eastern"},
    {kUTC, "(UTC) Coordinated Universal Time", 0, 0, {}, {}, "UTC", nullptr},
};

constexpr std::array kOSFieldNames = {"tziWINNT40", "tziWIN2000", "tziWINXP", "tziWIN2003", "tziWINVista", "tziWIN7"};
constexpr const char* kServerOSFieldName = "tziWIN7";

struct Office {
    const char* calendar;
    int zone;
};
const Office kOffices[] = {{"Sydney Office", kSydney},
                           {"Brisbane Office", kBrisbane},
                           {"Auckland Office", kAuckland},
                           {"Perth Office", kPerth}};
constexpr int kCustomerZones[] = {kSydney, kLondon, kNewYork, kSingapore, kAuckland, kAdelaide};

constexpr std::array kFirstNames = {"Alex", "Brooke", "Chris", "Dana", "Eli", "Fran", "Gus", "Hana", "Ivan", "Jo"};
constexpr std::array kSurnames = {"Morgan", "Nguyen", "O'Brien", "Patel",     "Quinn",
                                  "Rossi",  "Smith",  "Tanaka",  "Underwood", "Vance"};

bool HasDaylightSaving(int zoneID) {
    for (const Zone& zone : kZones)
        if (zone.id == zoneID) return zone.start.has_value();
    return false;
}

Variant ChangePart(const std::optional<Change>& change, int Change::*part) {
    return change ? Variant((*change).*part) : Variant::Null();
}

Variant ChangeTime(const std::optional<Change>& change) {
    return change ? Variant(TimeSerial(change->hour, 0, 0)) : Variant::Null();
}

void AddZones(data::Connection& connection) {
    for (const Zone& zone : kZones) {
        InsertRow(
            connection, "TimeZones",
            {"TimeZoneID", "TimeZoneDisplayString", "StandardOffsetMinutes", "DaylightOffsetMinutes",
             "DaylightStartMonth", "DaylightStartWeek", "DaylightStartDayOfWeek", "DaylightStartTime",
             "DaylightEndMonth", "DaylightEndWeek", "DaylightEndDayOfWeek", "DaylightEndTime"},
            {zone.id, zone.display, zone.standardOffset, zone.daylightOffset, ChangePart(zone.start, &Change::month),
             ChangePart(zone.start, &Change::week), ChangePart(zone.start, &Change::dayOfWeek), ChangeTime(zone.start),
             ChangePart(zone.end, &Change::month), ChangePart(zone.end, &Change::week),
             ChangePart(zone.end, &Change::dayOfWeek), ChangeTime(zone.end)});
        for (const char* fieldName : kOSFieldNames) {
            const bool oldest = std::string(fieldName) == kOSFieldNames.front();
            const char* key = oldest ? zone.oldKey : zone.key;
            if (key != nullptr)
                InsertRow(connection, "TimeZoneKeys", {"TimeZoneID", "OSFieldName", "TZIRegKey"},
                          {zone.id, fieldName, key});
        }
    }
    InsertRow(connection, "TimeZoneServerSettings", {"TimeZoneServerSettingsID", "ServerOSFieldName"},
              {1, kServerOSFieldName});
}

void AddWorkCalendars(data::Connection& connection) {
    const Date now = Now();
    // One shift a day; the unused second and third shifts are kept as midnight to midnight.
    const Date midnight = TimeSerial(0, 0, 0);
    for (const Office& office : kOffices) {
        InsertRow(
            connection, "WorkCalendarNames",
            {"wcnmCompanyID", "wcnmCalendarName", "wcnmCreatedDate", "wcnmCreatedTime", "wcnmCreatedBySystemUserID",
             "wcnmDefaultStartTime1", "wcnmDefaultEndTime1", "wcnmDefaultStartTime2", "wcnmDefaultEndTime2",
             "wcnmDefaultStartTime3", "wcnmDefaultEndTime3", "wcnmDefaultHoursPerDay", "wcnmWorkingDayMon",
             "wcnmWorkingDayTue", "wcnmWorkingDayWed", "wcnmWorkingDayThu", "wcnmWorkingDayFri", "wcnmWorkingDaySat",
             "wcnmWorkingDaySun", "wcnmTimeZoneID", "wcnmTimeZoneAllowForDST"},
            {1, office.calendar, now.DatePart(), now.TimePart(), "admin", TimeSerial(9, 0, 0), TimeSerial(17, 0, 0),
             midnight, midnight, midnight, midnight, 8.0, true, true, true, true, true, false, false, office.zone,
             HasDaylightSaving(office.zone)});
    }
}

void AddUser(data::Connection& connection, const std::string& id, const std::string& name, const char* type,
             const Variant& employee, const Variant& customer, const Variant& contact, int zone) {
    InsertRow(connection, "SystemUsers",
              {"SystemUserID", "SystemUserName", "OperatingSystemUserName", "SystemUserType", "EmployeeCode",
               "CustomerCode", "CustomerContact", "TimeZoneID", "AllowForDST", "IsActive"},
              {id, name, id, type, employee, customer, contact, zone, HasDaylightSaving(zone), true});
}

}  // namespace

EmployeeName SampleEmployeeName(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    // Every pair of names once in the first hundred; the third employee is an O'Brien.
    return {kFirstNames[i % kFirstNames.size()], kSurnames[(i + i / kFirstNames.size()) % kSurnames.size()]};
}

void AddTimeZonesAndUsers(const SampleBuilder& builder) {
    const char* section = "time zones and users";
    data::Connection& connection = builder.connection;
    const long total = builder.size.employees + builder.size.customers + 1;
    AddZones(connection);
    AddWorkCalendars(connection);
    AddUser(connection, "admin", "System Administrator", "ADMIN", Variant::Null(), Variant::Null(), Variant::Null(),
            kSydney);
    long done = 1;
    builder.Report(section, done, total);
    for (int i = 0; i < builder.size.employees; ++i) {
        const auto [first, surname] = SampleEmployeeName(i);
        const bool repeated = i >= static_cast<int>(kFirstNames.size() * kSurnames.size());
        const std::string id = LCase(first + "." + surname) + (repeated ? std::to_string(i + 1) : "");
        const int zone = kOffices[i % std::size(kOffices)].zone;
        AddUser(connection, id, first + " " + surname, "EMP", SampleEmployeeNumber(i), Variant::Null(),
                Variant::Null(), zone);
        builder.Report(section, ++done, total);
    }
    for (int j = 0; j < builder.size.customers; ++j) {
        const std::string customer = SampleCustomerCode(j);
        AddUser(connection, LCase(customer) + ".portal", "Customer " + customer + " portal", "CUST", Variant::Null(),
                customer, j + 1, kCustomerZones[j % std::size(kCustomerZones)]);
        builder.Report(section, ++done, total);
    }
}

}  // namespace orlan::sample
