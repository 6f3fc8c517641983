/*
 * Converts between a user's time and UTC, and supplies the current UTC time and a zone's offset.
 * The two conversions share Convert, differ only in the sign of the shift and need no database.
 * pGetUTCDate keeps no state itself: the caller holds the two dates of the last server read and
 * passes them in again each time.
 */
#include "OrlanShared/modStringHandler.h"
#include "Routines.h"
#include "ZoneClock/clsTZIApplication.h"
#include "ZoneClock/messages.h"
#include "ZoneClock/modDataAccessHandler.h"
#include "orlan/value/Value.h"

namespace ZoneClock {
namespace {

constexpr long kServerReadIntervalMinutes = 60;

}  // namespace

orlan::Variant clsTZIApplication::Convert(const orlan::Variant& vntInputDate, const orlan::Variant& vntInputTime,
                                          long shiftMinutes, const char* tag, const char* method) {
    using OrlanShared::modStringHandler::IsNullOrEmpty;
    try {
        const bool dateBlank = IsNullOrEmpty(vntInputDate);
        const bool timeBlank = IsNullOrEmpty(vntInputTime);
        // Two blanks are a valid input answered with Null; the Empty value returned from the catch
        // block marks a failure.
        if (dateBlank && timeBlank) return orlan::Variant::Null();
        orlan::Date base;
        if (timeBlank) {
            base = orlan::CDate(vntInputDate);
        } else if (dateBlank) {
            base = orlan::CDate(vntInputTime);
        } else {
            // The time's parts are added to the date as it stands, a time of day it carries included.
            const orlan::Date time = orlan::CDate(vntInputTime);
            // A date carrying 08:00 joined with the time 14:30 gives 22:30. Only hour, minute and
            // second are taken, so a day held in the time value is ignored here.
            base = orlan::DateAdd("h", orlan::Hour(time), orlan::CDate(vntInputDate));
            base = orlan::DateAdd("n", orlan::Minute(time), base);
            base = orlan::DateAdd("s", orlan::Second(time), base);
        }
        return orlan::Variant(orlan::DateAdd("n", static_cast<double>(shiftMinutes), base));
    } catch (...) {
        ReportFailure(tag, method);
        return orlan::Variant();
    }
}

orlan::Variant clsTZIApplication::pConvertUserDateToUTC(const orlan::Variant& vntInputDate,
                                                        const orlan::Variant& vntInputTime,
                                                        long vlngUserTZIOffsetMinutes) {
    // With an offset of 300, the user's 09:00 becomes 14:00 UTC; pConvertUTCToUserDate negates the
    // offset and returns to 09:00.
    return Convert(vntInputDate, vntInputTime, vlngUserTZIOffsetMinutes, "-DLL4",
                   messages::kConvertUserDateToUTCMethod);
}

orlan::Variant clsTZIApplication::pConvertUTCToUserDate(const orlan::Variant& vntInputDate,
                                                        const orlan::Variant& vntInputTime,
                                                        long vlngUserTZIOffsetMinutes) {
    return Convert(vntInputDate, vntInputTime, -vlngUserTZIOffsetMinutes, "-DLL5",
                   messages::kConvertUTCToUserDateMethod);
}

orlan::Date clsTZIApplication::pGetUTCDate(const std::string& vstrConnectionString, bool vbolTZIChangesImplemented,
                                           orlan::Date& rdteGMTLastRead, orlan::Date& rdteGMTOfServerAtLastRead) {
    orlan::Date result;
    try {
        const orlan::Date now = orlan::Now();
        if (!vbolTZIChangesImplemented) {
            // Without the time-zone tables the workstation clock is answered as it stands.
            result = now;
        } else if (orlan::DateDiff("s", orlan::DateAdd("n", -kServerReadIntervalMinutes, now), rdteGMTLastRead) > 0) {
            // Read recently (or dated in the future): the workstation clock plus the offset seen then.
            const long offset = orlan::DateDiff("n", rdteGMTLastRead, rdteGMTOfServerAtLastRead);
            // Workstation 11:30 and server 10:30 at the last read give -60, so 12:00 now is
            // answered as 11:00.
            result = orlan::DateAdd("n", static_cast<double>(offset), now);
        } else {
            std::string connectionText = vstrConnectionString;
            orlan::Date server;
            if (modDataAccessHandler::OpenDatabase(connectionText) && spGetServerGMT(server)) {
                // Both dates change together and only after a successful read, so a failed one
                // leaves the caller's pair consistent and the next call tries again.
                rdteGMTOfServerAtLastRead = server;
                rdteGMTLastRead = orlan::Now();
                result = server;
            }
        }
    } catch (...) {
        ReportFailure("-DLL6", messages::kGetUTCDateMethod);
    }
    modDataAccessHandler::CloseDatabase();
    return result;
}

bool clsTZIApplication::pGetTZOffset_Via_DSTRules(const std::string& vstrConnectionString,
                                                  bool vbolTZIChangesImplemented, std::int16_t vintTimeZoneId,
                                                  bool vblnAllowForDST, long& rlngOffset) {
    if (!vbolTZIChangesImplemented) {
        // An offset of 0 makes both conversions leave a time unshifted.
        rlngOffset = 0;
        modDataAccessHandler::CloseDatabase();
        return true;
    }
    return LookUp("-DLL18", messages::kGetTZOffsetViaDSTRulesMethod, vstrConnectionString,
                  [&] { return spGetTZIOffsetViaDSTRules(vintTimeZoneId, vblnAllowForDST, rlngOffset); });
}

}  // namespace ZoneClock
