#pragma once

// The texts ZoneClock logs.
namespace ZoneClock::messages {

// Its own data-access and error-handler routines (QXDMD001).
inline constexpr const char* kDataAccessCode = "QXDMD001";
inline constexpr const char* kErrorLogComponentID = "QX";
// Only the row being added is read: the log is never read whole to add to it.
inline constexpr const char* kErrorLogSelect = "SELECT OrlanErrorLog.* FROM OrlanErrorLog WHERE 1 = 0;";
inline constexpr const char* kEventPrefix = "ORLANTEK Administrator, ";
inline constexpr const char* kErrNumberLabel = ", Err.Number:";
inline constexpr const char* kJetSource = "Microsoft JET Database Engine";
inline constexpr const char* kJetDuplicateState = "3022";
inline constexpr const char* kJetLockedStates[] = {"3046", "3158", "3186", "3187", "3188", "3189",
                                                   "3202", "3218", "3260", "3261", "3330"};

// clsTZIApplication: error points are "ZoneClock" and a tag, the message the
// method's or the procedure's name.
inline constexpr const char* kClassErrorPoint = "ZoneClock";
inline constexpr const char* kDefaultOSFieldName = "tziWIN2003";
inline constexpr const char* kAllowForDSTTrue = "True";
inline constexpr const char* kAllowForDSTFalse = "False";

// The methods, by name, as their failures are logged.
inline constexpr const char* kGetTimeZoneForWorkingCalendarMethod = "pGetTimeZoneForWorkingCalendar";
inline constexpr const char* kGetTimeZoneDetailsMethod = "pGetTimeZoneDetails";
inline constexpr const char* kGetSystemUserDetailsMethod = "pGetSystemUserDetails";
inline constexpr const char* kConvertUserDateToUTCMethod = "pConvertUserDateToUTC";
inline constexpr const char* kConvertUTCToUserDateMethod = "pConvertUTCToUserDate";
inline constexpr const char* kGetUTCDateMethod = "pGetUTCDate";
inline constexpr const char* kGetServerOSVersionMethod = "pGetServerOSVersion";
inline constexpr const char* kGetTZOffsetViaDSTRulesMethod = "pGetTZOffset_Via_DSTRules";

inline constexpr const char* kGetTimeZoneForWorkingCalendarProcedure = "spORLAN_SYSMD067_GetTimeZoneForWorkingCalendar";
inline constexpr const char* kGetTimeZoneDetailsProcedure = "spORLAN_SYSMD067_GetTimeZoneDetails";
inline constexpr const char* kGetSystemUserDetailsProcedure = "spORLAN_SYSMD067_GetSystemUserDetails";
inline constexpr const char* kGetServerOSVersionProcedure = "spORLAN_SYSMD067_GetServerOSVersion";
inline constexpr const char* kGetServerGMTProcedure = "spORLAN_GetServerGMT";
inline constexpr const char* kGetTZIOffsetViaDSTRulesProcedure = "spORLAN_SYSMD067_GetTZIOffset_Via_DSTRules";

}  // namespace ZoneClock::messages
