/*
 * Holds the public look-ups that need the database. Each passes LookUp a log tag, a method name
 * and a lambda that calls one private procedure routine; LookUp opens the connection, runs the
 * lambda and closes again. The lambdas write straight into the caller's variables by reference,
 * which works because LookUp runs them before it returns.
 */
#include "Routines.h"
#include "ZoneClock/clsTZIApplication.h"
#include "ZoneClock/messages.h"
#include "ZoneClock/modDataAccessHandler.h"
#include "orlan/value/Value.h"

namespace ZoneClock {

// False can mean that the database did not open, that run answered false or that something threw.
// Only the last is logged here: RunProcedure catches its own failures and logs them under the
// procedure's tag, so they arrive as a plain false.
bool clsTZIApplication::LookUp(const char* tag, const char* method, const std::string& vstrConnectionString,
                               const std::function<bool()>& run) {
    bool result = false;
    try {
        std::string connectionText = vstrConnectionString;  // the caller's text stays as it was
        if (modDataAccessHandler::OpenDatabase(connectionText)) result = run();
    } catch (...) {
        result = false;
        ReportFailure(tag, method);
    }
    // Stands after the try block so that it also runs when opening failed or run threw.
    modDataAccessHandler::CloseDatabase();
    return result;
}

bool clsTZIApplication::pGetTimeZoneForWorkingCalendar(const std::string& vstrConnectionString, long vlngCalendarID,
                                                       long& rlngTimeZoneID, bool& rblnAllowForDST) {
    return LookUp("-DLL1", messages::kGetTimeZoneForWorkingCalendarMethod, vstrConnectionString,
                  [&] { return spGetTimeZoneForWorkingCalendar(vlngCalendarID, rlngTimeZoneID, rblnAllowForDST); });
}

bool clsTZIApplication::pGetTimeZoneDetails(const std::string& vstrConnectionString, long vlngUserTimeZoneID,
                                            const std::string& vstrOSFieldName, std::string& rstrTimeZoneDisplayString,
                                            std::string& rstrTZIRegKey) {
    return LookUp("-DLL2", messages::kGetTimeZoneDetailsMethod, vstrConnectionString, [&] {
        // The lengths are tested only after the procedure succeeded. A blank text then turns the
        // answer to false without a log entry, with both outputs already overwritten.
        return spGetTimeZoneDetails(vlngUserTimeZoneID, vstrOSFieldName, rstrTimeZoneDisplayString, rstrTZIRegKey) &&
               orlan::Len(rstrTZIRegKey) > 0 && orlan::Len(rstrTimeZoneDisplayString) > 0;
    });
}

bool clsTZIApplication::pGetSystemUserDetails(const std::string& vstrConnectionString,
                                              const std::string& vstrSystemUserID, std::string& rstrSystemUserType,
                                              std::string& rstrEmployeeCode, std::string& rstrCustomerCode,
                                              long& rlngCustomerContact, long& rlngUserTimeZoneID,
                                              bool& rblnAllowForDST) {
    return LookUp("-DLL3", messages::kGetSystemUserDetailsMethod, vstrConnectionString, [&] {
        return spGetSystemUserDetails(vstrSystemUserID, rstrSystemUserType, rstrEmployeeCode, rstrCustomerCode,
                                      rlngCustomerContact, rlngUserTimeZoneID, rblnAllowForDST);
    });
}

bool clsTZIApplication::pGetServerOSVersion(const std::string& vstrConnectionString, bool vbolTZIChangesImplemented,
                                            std::string& rstrOSFieldName) {
    // Cleared first, so any false answer leaves the caller an empty name and not an earlier one.
    rstrOSFieldName.clear();
    if (!vbolTZIChangesImplemented) {
        // The database holds no time-zone tables: the one variant the component knows.
        rstrOSFieldName = messages::kDefaultOSFieldName;
        // Nothing was opened on this path; the call keeps the rule that the connection is closed
        // on return.
        modDataAccessHandler::CloseDatabase();
        return true;
    }
    return LookUp("-DLL7", messages::kGetServerOSVersionMethod, vstrConnectionString, [&] {
        // The name goes through a local, so the caller's variable is filled only once the
        // procedure has succeeded.
        std::string fieldName;
        if (!spGetServerOSVersion(fieldName)) return false;
        rstrOSFieldName = fieldName;
        return true;
    });
}

}  // namespace ZoneClock
