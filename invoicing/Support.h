#pragma once

// What the classes of BillingEngine share: the conditions that keep a work
// table to the logon and a table to the caller's company, and the claim of a run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace BillingEngine::support {

using OrlanShared::support::CommittedStep;
using OrlanShared::support::kTextValue;
using OrlanShared::support::kWholeNumberValue;
using OrlanShared::support::LogonValues;
using OrlanShared::support::Point;
using OrlanShared::support::ScopedRecordset;

using orlan::data::Bound;
using orlan::data::BoundDay;
using orlan::data::Statement;

// "<prefix>SystemUserID = ? AND <prefix>SystemPID = ?", for the caller's logon.
Statement LogonCondition(const std::string& columnPrefix);
// Deletes the logon's rows of a work table. Through the caller's statement
// executor, which reports a failed delete (false); on SQLite on the caller's
// own connection, where a failure raises. `statement` is left holding the
// statement that ran, or failed.
bool ClearLogonRows(const std::string& table, const std::string& columnPrefix, Statement& statement);
// "<column> = ?" on the caller's company.
Statement CompanyCondition(const std::string& column);

// Claims the caller's company's invoice run for what the operation is doing.
// When another logon holds it the refusal, naming the holder, is reported at
// the error point and nothing is answered: the operation then returns its
// failure value having touched nothing. Taken before the operation reads
// the run and outside any transaction, held until the answer goes out of scope.
std::optional<OrlanShared::WorkClaim> ClaimRun(std::int32_t run, std::string_view operation,
                                               const std::string& errorPoint);

}  // namespace BillingEngine::support
