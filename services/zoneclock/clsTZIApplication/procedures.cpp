/*
 * Runs the stored procedures behind the class's look-ups. Each private routine describes its
 * parameters and supplies a lambda that copies the outputs; RunProcedure builds the command,
 * executes it and calls that lambda. The connection is the calling thread's, so LookUp or
 * pGetUTCDate must have opened it on the same thread beforehand. Exceptions end in RunProcedure,
 * which logs them and answers false.
 */
#include "OrlanShared/modStringHandler.h"
#include "Routines.h"
#include "ZoneClock/ZoneClock.h"
#include "ZoneClock/clsTZIApplication.h"
#include "ZoneClock/messages.h"
#include "ZoneClock/modErrorHandler.h"
#include "orlan/value/Value.h"

namespace ZoneClock {
namespace {

using orlan::data::adBoolean;
using orlan::data::adDate;
using orlan::data::adInteger;
using orlan::data::adParamInput;
using orlan::data::adParamOutput;
using orlan::data::adVarChar;
using orlan::data::Command;
using orlan::data::ParameterCollection;
using OrlanShared::modStringHandler::NzLong;
using OrlanShared::modStringHandler::NzString;
using OrlanShared::modStringHandler::VariantToBoolean;

constexpr long kProcedureTimeoutSeconds = 30;

}  // namespace

// Call this only from inside a catch block: the error is not passed in but taken from the
// exception being handled. The error point is the class prefix joined to the tag, so "-DLL1" is
// logged as "ZoneClock-DLL1".
void ReportFailure(const char* tag, const char* name) {
    modErrorHandler::ReportToEventLog(std::string(messages::kClassErrorPoint) + tag, name,
                                      OrlanShared::ErrFromCurrentException());
}

// The parameters and the lambda are temporaries of the calling statement. They live until this
// function returns, which is long enough because the command is executed and read before then.
bool RunProcedure(const char* procedure, const char* tag, std::initializer_list<orlan::data::Parameter> parameters,
                  const std::function<void(ParameterCollection&)>& read) {
    try {
        // Local to the try block, so the command is gone before the caller closes the connection
        // it uses.
        Command command;
        command.CommandText = procedure;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = kProcedureTimeoutSeconds;
        command.ActiveConnection = ThisComponent().connection;
        for (const orlan::data::Parameter& parameter : parameters) command.Parameters().Append(parameter);
        command.Execute();
        // Reading stays inside the try: an output that does not convert is logged and answered
        // with false, just like a failed execution. It comes after Execute because the output
        // values exist only then.
        read(command.Parameters());
        return true;
    } catch (...) {
        ReportFailure(tag, procedure);
        return false;
    }
}

// If execution fails, both of the caller's variables keep their old values, because they are
// written only in the lambda. If just the flag failed to convert, the time zone would already be
// new, so use the outputs only after a true answer.
bool clsTZIApplication::spGetTimeZoneForWorkingCalendar(long vlngCalendarID, long& rlngTimeZoneID,
                                                        bool& rblnAllowForDST) {
    return RunProcedure(messages::kGetTimeZoneForWorkingCalendarProcedure, "-spGetTimeZoneForWorkingCalendar",
                        {Command::CreateParameter("@vlngCalendarID", adInteger, adParamInput, 0, vlngCalendarID),
                         Command::CreateParameter("@rlngTimeZoneID", adInteger, adParamOutput),
                         Command::CreateParameter("@rblnAllowForDST", adBoolean, adParamOutput)},
                        [&](ParameterCollection& p) {
                            rlngTimeZoneID = NzLong(p["@rlngTimeZoneID"].Value);
                            rblnAllowForDST = VariantToBoolean(p["@rblnAllowForDST"].Value);
                        });
}

// Success here means only that the procedure ran and its outputs were read; whether the texts are
// blank is judged by pGetTimeZoneDetails.
bool clsTZIApplication::spGetTimeZoneDetails(long vlngUserTimeZoneID, const std::string& vstrOSFieldName,
                                             std::string& rstrTimeZoneDisplayString, std::string& rstrTZIRegKey) {
    return RunProcedure(
        messages::kGetTimeZoneDetailsProcedure, "-spGetTimeZoneDetails",
        {Command::CreateParameter("@vlngUserTimeZoneID", adInteger, adParamInput, 0, vlngUserTimeZoneID),
         Command::CreateParameter("@vstrOSFieldName", adVarChar, adParamInput, 80, vstrOSFieldName),
         Command::CreateParameter("@rstrTimeZoneDisplayString", adVarChar, adParamOutput, 255),
         Command::CreateParameter("@rstrTZIRegKey", adVarChar, adParamOutput, 255)},
        [&](ParameterCollection& p) {
            rstrTimeZoneDisplayString = NzString(p["@rstrTimeZoneDisplayString"].Value);
            rstrTZIRegKey = NzString(p["@rstrTZIRegKey"].Value);
        });
}

bool clsTZIApplication::spGetSystemUserDetails(const std::string& vstrSystemUserID, std::string& rstrSystemUserType,
                                               std::string& rstrEmployeeCode, std::string& rstrCustomerCode,
                                               long& rlngCustomerContact, long& rlngUserTimeZoneID,
                                               bool& rblnAllowForDST) {
    return RunProcedure(messages::kGetSystemUserDetailsProcedure, "-spGetSystemUserDetails",
                        {Command::CreateParameter("@vstrSystemUserID", adVarChar, adParamInput, 30, vstrSystemUserID),
                         Command::CreateParameter("@rstrSystemUserType", adVarChar, adParamOutput, 8),
                         Command::CreateParameter("@rstrEmployeeCode", adVarChar, adParamOutput, 8),
                         Command::CreateParameter("@rstrCustomerCode", adVarChar, adParamOutput, 8),
                         Command::CreateParameter("@rlngCustomerContact", adInteger, adParamOutput),
                         Command::CreateParameter("@rlngUserTimeZoneID", adInteger, adParamOutput),
                         Command::CreateParameter("@rblnAllowForDST", adBoolean, adParamOutput)},
                        // One by one, in this order: a failure keeps those already written.
                        [&](ParameterCollection& p) {
                            rstrSystemUserType = NzString(p["@rstrSystemUserType"].Value);
                            rstrEmployeeCode = NzString(p["@rstrEmployeeCode"].Value);
                            rstrCustomerCode = NzString(p["@rstrCustomerCode"].Value);
                            // Should this conversion throw, the three texts above are already
                            // replaced, while the contact, the time zone and the flag keep the
                            // caller's values and the answer is false.
                            rlngCustomerContact = NzLong(p["@rlngCustomerContact"].Value);
                            rlngUserTimeZoneID = NzLong(p["@rlngUserTimeZoneID"].Value);
                            rblnAllowForDST = VariantToBoolean(p["@rblnAllowForDST"].Value);
                        });
}

bool clsTZIApplication::spGetServerOSVersion(std::string& rstrOSFieldName) {
    return RunProcedure(messages::kGetServerOSVersionProcedure, "-spGetServerOSVersion",
                        {Command::CreateParameter("@rstrOSFieldName", adVarChar, adParamOutput, 200)},
                        [&](ParameterCollection& p) { rstrOSFieldName = NzString(p["@rstrOSFieldName"].Value); });
}

// The date is converted before it is assigned, so a failure leaves rdteUTCDate untouched.
// pGetUTCDate passes a local variable and copies it on only after a true answer.
bool clsTZIApplication::spGetServerGMT(orlan::Date& rdteUTCDate) {
    // Null does not convert: the routine fails.
    return RunProcedure(messages::kGetServerGMTProcedure, "-spGetServerGMT",
                        {Command::CreateParameter("@rUTCDate", adDate, adParamOutput)},
                        [&](ParameterCollection& p) { rdteUTCDate = orlan::CDate(p["@rUTCDate"].Value); });
}

// The answer is a number of minutes. On failure rlngOffset keeps whatever the caller had in it, so
// it must not be used after false.
bool clsTZIApplication::spGetTZIOffsetViaDSTRules(std::int16_t vintTimeZoneId, bool vblnAllowForDST, long& rlngOffset) {
    // The procedure takes the flag as text, not as a Boolean. "False", the longer of the two
    // words, has five characters and just fits the size of 5 declared for the parameter below.
    const char* flag = vblnAllowForDST ? messages::kAllowForDSTTrue : messages::kAllowForDSTFalse;
    return RunProcedure(messages::kGetTZIOffsetViaDSTRulesProcedure, "-spGETTZIOffsetViaDSTRules",
                        {Command::CreateParameter("@intTimeZoneId", adInteger, adParamInput, 0, vintTimeZoneId),
                         Command::CreateParameter("@strBLNAllowForDST", adVarChar, adParamInput, 5, flag),
                         Command::CreateParameter("@rlngTZIOffset", adInteger, adParamOutput)},
                        [&](ParameterCollection& p) { rlngOffset = NzLong(p["@rlngTZIOffset"].Value); });
}

}  // namespace ZoneClock
