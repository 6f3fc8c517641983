// The time-zone procedures: the zone of a work calendar or a system user,
// a zone's display and key texts, the server's operating-system field name,
// its UTC clock, and a zone's present offset under its daylight-saving rules.
#include <optional>
#include <vector>

#include "BoundQuery.h"
#include "Registration.h"
#include "SYSMD067DaylightSaving.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using data::adBoolean;
using data::adDate;
using data::adInteger;
using data::adParamInput;
using data::adParamOutput;
using data::adVarChar;

Variant BooleanOrNull(const Variant& value) { return value.IsNull() ? value : Variant(CBool(value)); }

// Every output starts Null, so that a key that finds no row answers Null.
void ClearOutputs(data::ProcedureContext& call, std::initializer_list<const char*> names) {
    for (const char* name : names) call.Argument(name) = Variant::Null();
}

void GetTimeZoneForWorkingCalendar(data::ProcedureContext& call) {
    ClearOutputs(call, {"@rlngTimeZoneID", "@rblnAllowForDST"});
    const auto row = FirstRow(call.Database(),
                              "SELECT wcnmTimeZoneID, wcnmTimeZoneAllowForDST FROM WorkCalendarNames "
                              "WHERE wcnmCalendarID = ?",
                              {call.Argument("@vlngCalendarID")});
    if (!row) return;
    call.Argument("@rlngTimeZoneID") = (*row)[0];
    call.Argument("@rblnAllowForDST") = BooleanOrNull((*row)[1]);
}

void GetTimeZoneDetails(data::ProcedureContext& call) {
    ClearOutputs(call, {"@rstrTimeZoneDisplayString", "@rstrTZIRegKey"});
    const Variant zone = call.Argument("@vlngUserTimeZoneID");
    if (const auto row =
            FirstRow(call.Database(), "SELECT TimeZoneDisplayString FROM TimeZones WHERE TimeZoneID = ?", {zone}))
        call.Argument("@rstrTimeZoneDisplayString") = (*row)[0];
    if (const auto row =
            FirstRow(call.Database(), "SELECT TZIRegKey FROM TimeZoneKeys WHERE TimeZoneID = ? AND OSFieldName = ?",
                     {zone, call.Argument("@vstrOSFieldName")}))
        call.Argument("@rstrTZIRegKey") = (*row)[0];
}

void GetSystemUserDetails(data::ProcedureContext& call) {
    ClearOutputs(call, {"@rstrSystemUserType", "@rstrEmployeeCode", "@rstrCustomerCode", "@rlngCustomerContact",
                        "@rlngUserTimeZoneID", "@rblnAllowForDST"});
    const auto row = FirstRow(call.Database(),
                              "SELECT SystemUserType, EmployeeCode, CustomerCode, CustomerContact, TimeZoneID, "
                              "AllowForDST FROM SystemUsers WHERE SystemUserID = ?",
                              {call.Argument("@vstrSystemUserID")});
    if (!row) return;
    call.Argument("@rstrSystemUserType") = (*row)[0];
    call.Argument("@rstrEmployeeCode") = (*row)[1];
    call.Argument("@rstrCustomerCode") = (*row)[2];
    call.Argument("@rlngCustomerContact") = (*row)[3];
    call.Argument("@rlngUserTimeZoneID") = (*row)[4];
    call.Argument("@rblnAllowForDST") = BooleanOrNull((*row)[5]);
}

void GetServerOSVersion(data::ProcedureContext& call) {
    ClearOutputs(call, {"@rstrOSFieldName"});
    if (const auto row = FirstRow(call.Database(),
                                  "SELECT ServerOSFieldName FROM TimeZoneServerSettings "
                                  "ORDER BY TimeZoneServerSettingsID",
                                  {}))
        call.Argument("@rstrOSFieldName") = (*row)[0];
}

// The server's clock is the platform's, so that tests can set it.
void GetServerGMT(data::ProcedureContext& call) { call.Argument("@rUTCDate") = CurrentClock().UtcNow(); }

std::optional<ChangeRule> RuleOf(const Row& row, std::size_t first) {
    for (std::size_t i = first; i < first + 4; ++i)
        if (row[i].IsNull()) return std::nullopt;
    return ChangeRule{CInt(row[first]), CInt(row[first + 1]), CInt(row[first + 2]),
                      CDate(row[first + 3]).TimePart().Serial()};
}

void GetTZIOffsetViaDSTRules(data::ProcedureContext& call) {
    ClearOutputs(call, {"@rlngTZIOffset"});
    const auto row = FirstRow(call.Database(),
                              "SELECT StandardOffsetMinutes, DaylightOffsetMinutes, "
                              "DaylightStartMonth, DaylightStartWeek, DaylightStartDayOfWeek, DaylightStartTime, "
                              "DaylightEndMonth, DaylightEndWeek, DaylightEndDayOfWeek, DaylightEndTime "
                              "FROM TimeZones WHERE TimeZoneID = ?",
                              {call.Argument("@intTimeZoneId")});
    if (!row) return;
    TimeZoneRules zone;
    zone.standardOffsetMinutes = CLng((*row)[0]);
    zone.daylightOffsetMinutes = CLng((*row)[1]);
    zone.daylightStart = RuleOf(*row, 2);
    zone.daylightEnd = RuleOf(*row, 6);
    const Variant& flag = call.Argument("@strBLNAllowForDST");
    const bool allow = !flag.IsNull() && EqualsNoCase(Trim(CStr(flag)), "True");
    call.Argument("@rlngTZIOffset") = static_cast<std::int32_t>(OffsetAt(zone, allow, CurrentClock().UtcNow()));
}

}  // namespace

void RegisterSYSMD067() {
    data::RegisterProcedure({"spORLAN_SYSMD067_GetTimeZoneForWorkingCalendar",
                             {{"@vlngCalendarID", adInteger, adParamInput},
                              {"@rlngTimeZoneID", adInteger, adParamOutput},
                              {"@rblnAllowForDST", adBoolean, adParamOutput}},
                             GetTimeZoneForWorkingCalendar});
    data::RegisterProcedure({"spORLAN_SYSMD067_GetTimeZoneDetails",
                             {{"@vlngUserTimeZoneID", adInteger, adParamInput},
                              {"@vstrOSFieldName", adVarChar, adParamInput, 80},
                              {"@rstrTimeZoneDisplayString", adVarChar, adParamOutput, 255},
                              {"@rstrTZIRegKey", adVarChar, adParamOutput, 255}},
                             GetTimeZoneDetails});
    data::RegisterProcedure({"spORLAN_SYSMD067_GetSystemUserDetails",
                             {{"@vstrSystemUserID", adVarChar, adParamInput, 30},
                              {"@rstrSystemUserType", adVarChar, adParamOutput, 8},
                              {"@rstrEmployeeCode", adVarChar, adParamOutput, 8},
                              {"@rstrCustomerCode", adVarChar, adParamOutput, 8},
                              {"@rlngCustomerContact", adInteger, adParamOutput},
                              {"@rlngUserTimeZoneID", adInteger, adParamOutput},
                              {"@rblnAllowForDST", adBoolean, adParamOutput}},
                             GetSystemUserDetails});
    data::RegisterProcedure({"spORLAN_SYSMD067_GetServerOSVersion",
                             {{"@rstrOSFieldName", adVarChar, adParamOutput, 200}},
                             GetServerOSVersion});
    data::RegisterProcedure({"spORLAN_GetServerGMT", {{"@rUTCDate", adDate, adParamOutput}}, GetServerGMT});
    data::RegisterProcedure({"spORLAN_SYSMD067_GetTZIOffset_Via_DSTRules",
                             {{"@intTimeZoneId", adInteger, adParamInput},
                              {"@strBLNAllowForDST", adVarChar, adParamInput, 5},
                              {"@rlngTZIOffset", adInteger, adParamOutput}},
                             GetTZIOffsetViaDSTRules});
}

}  // namespace orlan::procedures
