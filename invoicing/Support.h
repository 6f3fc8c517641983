#pragma once

// What the classes of BillingEngine share: SQL literals of the caller's
// database type and the condition that keeps a work table to the logon.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/WorkClaim.h"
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

// Claims the caller's company's invoice run for what the operation is doing.
// When another logon holds it the refusal, naming the holder, is reported at
// the error point and nothing is answered: the operation then returns its
// failure value having touched nothing. Taken before the operation reads
// the run and outside any transaction, held until the answer goes out of scope.
std::optional<OrlanShared::WorkClaim> ClaimRun(std::int32_t run, std::string_view operation,
                                               const std::string& errorPoint);

}  // namespace BillingEngine::support
