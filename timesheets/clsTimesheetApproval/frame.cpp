// The class as a whole: its initialise and terminate steps, the clearing of
// its work tables, and what every step uses to report and to count work.
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "Support.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using namespace OrlanShared;

namespace {
constexpr double kMinutesPerHour = 60;
}  // namespace

clsTimesheetApproval::~clsTimesheetApproval() { modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent()); }

std::string clsTimesheetApproval::pChargeProcessType() const { return kChargeProcess; }

void clsTimesheetApproval::pInitializeTimesheetApproval(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    mdblServiceUOMMinutes = kMinutesPerHour;
}

void clsTimesheetApproval::pClearTimsheetApprovalWorkfile() {
    mstatement = "DELETE FROM wkTimesheetApproval WHERE " + LogonCondition("wkta");
    modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
    mstatement = "DELETE FROM wkTimesheetApprovalDetail WHERE " + LogonCondition("wktd");
    modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
}

double clsTimesheetApproval::WorkFactor() const {
    // A unit of no time would make the work infinite, and a negative one senseless.
    if (!(mdblServiceUOMMinutes > 0)) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kServiceUnitWithoutMinutes);
    return kMinutesPerHour / mdblServiceUOMMinutes;
}

void clsTimesheetApproval::ReportFailure(const char* step, const char* text, bool logDuplicates) {
    modErrorHandler::ReportCurrentError(ThisComponent(), Point(step), text, orlan::data::ShownStatement(mstatement),
                                        {std::nullopt, logDuplicates});
}

}  // namespace HoursCapture
