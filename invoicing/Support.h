#pragma once

// What the classes of BillingEngine share: SQL literals of the caller's
// database type and the condition that keeps a work table to the logon.

#include <string>
#include <string_view>

#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/Date.h"

namespace BillingEngine::support {

using OrlanShared::support::Point;
using OrlanShared::support::CommittedStep;
using OrlanShared::support::ScopedRecordset;

std::string Text(std::string_view value);
// The day only.
std::string DayLiteral(orlan::Date date);
std::string Number(long value);
std::string Boolean(bool value);

// "<prefix>SystemUserID = 'user' AND <prefix>SystemPID = pid", for the caller's logon.
std::string LogonCondition(const std::string& columnPrefix);
// "<table>.CompanyID = company"-style condition on the caller's company.
std::string CompanyCondition(const std::string& column);

}  // namespace BillingEngine::support
