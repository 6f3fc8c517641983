// The current-period procedure calls of the period end: each call is one
// new command on the component connection, and an output that comes back
// Null is a failure (it cannot be read as a text or a date); the outputs
// read before it keep their new values, the others their old ones.
#include "ModuleSupport.h"
#include "modCalendarHandling/ErrorPoint.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modCalendarHandling {
namespace {

using orlan::data::Command;
using orlan::data::adParamInput;
using orlan::data::adParamOutput;

Command ProcedureCommand(Component& component, const char* name) {
    Command command;
    command.ActiveConnection = component.connection;
    command.CommandText = name;
    command.CommandType = orlan::data::adCmdStoredProc;
    command.CommandTimeout = support::kProcedureTimeoutSeconds;
    command.Parameters().Append(Command::CreateParameter("@SystemUserId", orlan::data::adVarChar, adParamInput, 30,
                                                         component.vstrSystemUserID));
    command.Parameters().Append(Command::CreateParameter("@SystemPID", orlan::data::adInteger, adParamInput, 0,
                                                         static_cast<std::int32_t>(component.vlngPID)));
    return command;
}

void AppendText(Command& command, const char* name, orlan::data::ParameterDirectionEnum direction, long size,
                const orlan::Variant& value = orlan::Variant()) {
    command.Parameters().Append(Command::CreateParameter(name, orlan::data::adVarChar, direction, size, value));
}

}  // namespace

bool SetupCurrentYearPeriodViaSP(Component& component, const std::string& vstrFinancialYear,
                                 const std::string& vstrFinancialPeriod, long vlngCompanyID,
                                 std::string& rstrCurrentYear, std::string& rstrCurrentPeriod,
                                 std::string& rstrPeriodsInYear, std::string& rstrPreviousYear,
                                 std::string& rstrPreviousPeriod) {
    try {
        Command command = ProcedureCommand(component, messages::kSetupCurrentYearPeriodProcedure);
        command.Parameters().Append(Command::CreateParameter("@lngCompanyID", orlan::data::adInteger, adParamInput, 0,
                                                             static_cast<std::int32_t>(vlngCompanyID)));
        AppendText(command, "@strFinancialYear", adParamInput, 4, vstrFinancialYear);
        AppendText(command, "@strFinancialPeriod", adParamInput, 2, vstrFinancialPeriod);
        AppendText(command, "@strCurrentYear", adParamOutput, 4);
        AppendText(command, "@strCurrentPeriod", adParamOutput, 2);
        AppendText(command, "@strPeriodsInYear", adParamOutput, 2);
        AppendText(command, "@strPreviousYear", adParamOutput, 4);
        AppendText(command, "@strPreviousPeriod", adParamOutput, 2);
        command.Execute();
        auto& parameters = command.Parameters();
        rstrCurrentYear = orlan::CStr(parameters["@strCurrentYear"].Value);
        rstrCurrentPeriod = orlan::CStr(parameters["@strCurrentPeriod"].Value);
        rstrPeriodsInYear = orlan::CStr(parameters["@strPeriodsInYear"].Value);
        rstrPreviousYear = orlan::CStr(parameters["@strPreviousYear"].Value);
        rstrPreviousPeriod = orlan::CStr(parameters["@strPreviousPeriod"].Value);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, CalendarPoint("-SP01"), messages::kSetupCurrentYearPeriodError,
                                            std::string());
        return false;
    }
}

bool GetStartEndDatesForYearPeriodViaSP(Component& component, const std::string& vstrCurrentYear,
                                        const std::string& vstrCurrentPeriod, orlan::Date& rdteCurrentPeriodStartDate,
                                        orlan::Date& rdteCurrentPeriodEndDate) {
    try {
        Command command = ProcedureCommand(component, messages::kStartEndDatesForYearPeriodProcedure);
        AppendText(command, "@strCurrentYear", adParamInput, 4, vstrCurrentYear);
        AppendText(command, "@strCurrentPeriod", adParamInput, 2, vstrCurrentPeriod);
        command.Parameters().Append(
            Command::CreateParameter("@rdteCurrentPeriodStartDate", orlan::data::adDate, adParamOutput));
        command.Parameters().Append(
            Command::CreateParameter("@rdteCurrentPeriodEndDate", orlan::data::adDate, adParamOutput));
        command.Execute();
        auto& parameters = command.Parameters();
        rdteCurrentPeriodStartDate = orlan::CDate(parameters["@rdteCurrentPeriodStartDate"].Value);
        rdteCurrentPeriodEndDate = orlan::CDate(parameters["@rdteCurrentPeriodEndDate"].Value);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, CalendarPoint("-SP02"), messages::kStartEndDatesForYearPeriodError,
                                            std::string());
        return false;
    }
}

}  // namespace OrlanShared::modCalendarHandling
