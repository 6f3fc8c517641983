#pragma once

// What a host of the master calendar reconcile (the demo, the benchmark, the
// tests) does around the component on the front-end's behalf.

#include "CapacityPlanner/messages.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Connection.h"

namespace CapacityPlanner::host {

// The menu row the front-end's form saves for the caller's logon before it
// asks for the reconcile by menu criteria, with nothing narrowing the
// selection: every employee. The logon's earlier row for the form goes first.
inline void SaveEveryEmployeeSelection(orlan::data::Connection& connection, const OrlanShared::CallerContext& context) {
    const std::int32_t company = static_cast<std::int32_t>(context.vlngCompanyID.value_or(0));
    const std::int32_t pid = static_cast<std::int32_t>(context.vlngPID);
    connection.Execute(
        "DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? AND symmLogonUserPID = ? "
        "AND symmObjectID = ?",
        {company, context.vstrSystemUserID, pid, context.vstrCallingObjectID});
    connection.Execute(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
        "EmployeeAnalysis, FromEmployeeCode) VALUES (?, ?, ?, ?, ?, ?)",
        {company, context.vstrSystemUserID, pid, context.vstrCallingObjectID, false, messages::kNoEmployeeChosen});
}

}  // namespace CapacityPlanner::host
