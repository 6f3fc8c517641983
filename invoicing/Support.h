#pragma once

// What the classes of BillingEngine share: SQL literals of the caller's
// database type and the condition that keeps a work table to the logon.

#include <string>
#include <string_view>

#include "OrlanShared/ModuleSupport.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace BillingEngine::support {

using OrlanShared::support::Point;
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

// A step that writes row by row without a transaction of its own runs inside
// one, so that its writes wait on the disk once: committed on every way out,
// failure included, a failing statement undoing only itself. Its rows are
// then the step's rows, seen by other logons at its end. Nothing that runs
// on another connection may be called inside it.
class CommittedStep {
public:
    explicit CommittedStep(orlan::data::Connection& connection);
    // Commits; a commit that fails is written to the event log.
    ~CommittedStep();
    CommittedStep(const CommittedStep&) = delete;
    CommittedStep& operator=(const CommittedStep&) = delete;

private:
    orlan::data::Connection& connection_;
};

}  // namespace BillingEngine::support
