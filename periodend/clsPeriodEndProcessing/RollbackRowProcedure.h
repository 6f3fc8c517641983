#pragma once

namespace CycleCloser::periodend {

// Registers spORLAN_SYSMD068_RollbackTimesheetDetails_ClearTimesheetDetails,
// once per process: it takes one timesheet day row back out of the posting
// of the period the logon set up, and needs the business layer's stage rules.
void EnsureTimesheetRowRollbackRegistered();

}  // namespace CycleCloser::periodend
