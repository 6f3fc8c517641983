#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "orlan/value/Variant.h"

// Timesheet approval stage look-ups (COMMD015). Stages are identified by
// their id and ordered by their sequence number within a process.
namespace OrlanShared::modTimesheetApproval {

// The stage with the sequence number in the process; 0 when there is none.
long GetTimesheetStageBySequence(Component& component, const std::string& vstrProcessType, long vlngProcessID,
                                 long vlngSequence);

// The sequence number of a stage of the process; 5 (draft) when the process
// has no such stage or on failure.
long GetTimesheetStageSequence(Component& component, const std::string& vstrProcessType, long vlngProcessID,
                               long vlngStageID);

// The next ("NEXT") or previous ("PREVIOUS", any case) stage of the process
// that the project uses; the current stage when there is none that way (or
// for any other direction); 0 when the current stage is not of the process.
long GetAdjacentTimesheetStage(Component& component, const std::string& vstrDirection,
                               const std::string& vstrProjectCode, const std::string& vstrProcessType,
                               long vlngProcessID, long vlngCurrentStageID);

// The system stage (sequence 70 or 99) a timesheet row reaches when its
// invoice is accepted; the current stage when it does not move; 0 when the
// stage it should move to does not exist.
long GetSystemControlledTimesheetStage(Component& component, const std::string& vstrProjectCode,
                                       const std::string& vstrProcessType, long vlngProcessID,
                                       long vlngCurrentStageID, bool vbooHoursPostedToSales,
                                       const orlan::Variant& vstrInvoiceNumber,
                                       const orlan::Variant& vstrDebtorAccrualReference,
                                       const orlan::Variant& vstrDebtorReverseAccrualReference,
                                       const std::string& vstrServiceChargeBasis, long vlngInvoiceRunID,
                                       const std::string& vstrInvoiceRunType);

}  // namespace OrlanShared::modTimesheetApproval
