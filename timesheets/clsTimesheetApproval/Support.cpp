#include "Support.h"

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"

namespace HoursCapture::approval {

orlan::data::Statement LogonCondition(const std::string& columnPrefix) {
    const OrlanShared::Component& component = ThisComponent();
    return {columnPrefix + "SystemUserID = ? AND " + columnPrefix + "SystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
}

orlan::data::Statement DetailOfSummary() {
    return LogonCondition("wkTimesheetApprovalDetail.wktd") +
           " AND wkTimesheetApprovalDetail.wktdWeekEndDate = wkTimesheetApproval.wktaWeekEndDate"
           " AND wkTimesheetApprovalDetail.wktdEmployeeNumber = wkTimesheetApproval.wktaEmployeeNumber"
           " AND wkTimesheetApprovalDetail.wktdProcessID = wkTimesheetApproval.wktaProcessID"
           " AND wkTimesheetApprovalDetail.wktdStageID = wkTimesheetApproval.wktaStageID"
           " AND wkTimesheetApprovalDetail.wktdCurrencyCode = wkTimesheetApproval.wktaCurrencyCode";
}

std::string Point(const char* step) { return OrlanShared::support::Point(messages::kApprovalCode, step); }

}  // namespace HoursCapture::approval
