#pragma once

// What the parts of clsTimesheetApproval share: SQL literals of the caller's
// database type, the condition that keeps a work table to the logon, the
// stage numbers and process type the rules name.

#include <string>

#include "OrlanShared/ChargeStageMoves.h"
#include "orlan/value/Date.h"

namespace HoursCapture::approval {

inline constexpr const char* kChargeProcess = OrlanShared::kChargeProcessType;
inline constexpr long kDraftSequence = 5;
inline constexpr long kUserDefinedStart = 11;
inline constexpr long kSystemDefinedStart = 50;

std::string Text(const std::string& value);
// The day only.
std::string DayLiteral(orlan::Date date);
std::string Number(long value);

// "<prefix>SystemUserID = 'user' AND <prefix>SystemPID = pid", for the caller's logon.
std::string LogonCondition(const std::string& columnPrefix);

// The logon's detail rows of the summary row wkTimesheetApproval stands on.
std::string DetailOfSummary();

std::string Point(const char* step);

}  // namespace HoursCapture::approval
