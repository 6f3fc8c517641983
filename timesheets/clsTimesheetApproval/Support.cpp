#include "Support.h"

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"

namespace HoursCapture::approval {

std::string Text(const std::string& value) { return OrlanShared::support::TextLiteral(ThisComponent(), value); }
std::string DayLiteral(orlan::Date date) { return OrlanShared::support::DateLiteral(ThisComponent(), date); }
std::string Number(long value) { return OrlanShared::support::NumberLiteral(ThisComponent(), value); }

std::string LogonCondition(const std::string& columnPrefix) {
    const OrlanShared::Component& component = ThisComponent();
    return columnPrefix + "SystemUserID = " + Text(component.vstrSystemUserID) + " AND " + columnPrefix +
           "SystemPID = " + Number(component.vlngPID);
}

std::string DetailOfSummary() {
    return LogonCondition("wkTimesheetApprovalDetail.wktd") +
           " AND wkTimesheetApprovalDetail.wktdWeekEndDate = wkTimesheetApproval.wktaWeekEndDate"
           " AND wkTimesheetApprovalDetail.wktdEmployeeNumber = wkTimesheetApproval.wktaEmployeeNumber"
           " AND wkTimesheetApprovalDetail.wktdProcessID = wkTimesheetApproval.wktaProcessID"
           " AND wkTimesheetApprovalDetail.wktdStageID = wkTimesheetApproval.wktaStageID"
           " AND wkTimesheetApprovalDetail.wktdCurrencyCode = wkTimesheetApproval.wktaCurrencyCode";
}

std::string Point(const char* step) { return OrlanShared::support::Point(messages::kApprovalCode, step); }

}  // namespace HoursCapture::approval
