#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace ZoneClock {

// Time-zone look-ups and conversions between a user's time and UTC. The
// class takes no caller context: each method that needs the database takes
// the connection text first, opens ZoneClock's connection, runs one stored
// procedure and closes the connection before it returns. Failures go to the
// event log only. Offsets are minutes with UTC = the user's time + offset.
class clsTZIApplication {
public:
    bool pGetTimeZoneForWorkingCalendar(const std::string& vstrConnectionString, long vlngCalendarID,
                                        long& rlngTimeZoneID, bool& rblnAllowForDST);
    // True only when both texts came back non-empty; they are written either way.
    bool pGetTimeZoneDetails(const std::string& vstrConnectionString, long vlngUserTimeZoneID,
                             const std::string& vstrOSFieldName, std::string& rstrTimeZoneDisplayString,
                             std::string& rstrTZIRegKey);
    bool pGetSystemUserDetails(const std::string& vstrConnectionString, const std::string& vstrSystemUserID,
                               std::string& rstrSystemUserType, std::string& rstrEmployeeCode,
                               std::string& rstrCustomerCode, long& rlngCustomerContact, long& rlngUserTimeZoneID,
                               bool& rblnAllowForDST);
    // The date joined with the time, shifted by the offset: a date, Null when
    // both are blank, Empty when an input is no date.
    orlan::Variant pConvertUserDateToUTC(const orlan::Variant& vntInputDate, const orlan::Variant& vntInputTime,
                                         long vlngUserTZIOffsetMinutes);
    orlan::Variant pConvertUTCToUserDate(const orlan::Variant& vntInputDate, const orlan::Variant& vntInputTime,
                                         long vlngUserTZIOffsetMinutes);
    // The server's UTC date and time, read at most once in 60 minutes for the
    // caller's read-back state; 0 when it cannot be read.
    orlan::Date pGetUTCDate(const std::string& vstrConnectionString, bool vbolTZIChangesImplemented,
                            orlan::Date& rdteGMTLastRead, orlan::Date& rdteGMTOfServerAtLastRead);
    bool pGetServerOSVersion(const std::string& vstrConnectionString, bool vbolTZIChangesImplemented,
                             std::string& rstrOSFieldName);
    bool pGetTZOffset_Via_DSTRules(const std::string& vstrConnectionString, bool vbolTZIChangesImplemented,
                                   std::int16_t vintTimeZoneId, bool vblnAllowForDST, long& rlngOffset);

private:
    // The private routines: each runs its procedure on the open connection
    // and writes the outputs straight into the caller's variables.
    bool spGetTimeZoneForWorkingCalendar(long vlngCalendarID, long& rlngTimeZoneID, bool& rblnAllowForDST);
    bool spGetTimeZoneDetails(long vlngUserTimeZoneID, const std::string& vstrOSFieldName,
                              std::string& rstrTimeZoneDisplayString, std::string& rstrTZIRegKey);
    bool spGetSystemUserDetails(const std::string& vstrSystemUserID, std::string& rstrSystemUserType,
                                std::string& rstrEmployeeCode, std::string& rstrCustomerCode, long& rlngCustomerContact,
                                long& rlngUserTimeZoneID, bool& rblnAllowForDST);
    bool spGetServerOSVersion(std::string& rstrOSFieldName);
    bool spGetServerGMT(orlan::Date& rdteUTCDate);
    bool spGetTZIOffsetViaDSTRules(std::int16_t vintTimeZoneId, bool vblnAllowForDST, long& rlngOffset);

    // A look-up method's frame: open, run, close on every path; any other
    // failure is logged under the method's tag and name.
    bool LookUp(const char* tag, const char* method, const std::string& vstrConnectionString,
                const std::function<bool()>& run);
    orlan::Variant Convert(const orlan::Variant& vntInputDate, const orlan::Variant& vntInputTime, long shiftMinutes,
                           const char* tag, const char* method);
};

}  // namespace ZoneClock
