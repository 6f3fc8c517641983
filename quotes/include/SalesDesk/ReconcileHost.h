#pragma once

// What a host of the quote reconciliation (the demo, the benchmark, the
// tests) does around the component on the front-end's behalf.

#include "CommonKit/CommonKit.h"
#include "OrlanShared/CallerContext.h"
#include "SalesDesk/SalesDesk.h"
#include "SalesDesk/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Value.h"

namespace SalesDesk::host {

// The menu row the reconciliation form saves for the caller's logon before it
// calls the component, with nothing narrowing the selection: every customer,
// type, stage and date. The logon's earlier row for the form goes first.
inline void SaveEveryQuoteSelection(orlan::data::Connection& connection, const OrlanShared::CallerContext& context) {
    connection.Execute(
        "DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? AND symmLogonUserPID = ? "
        "AND symmObjectID = ?",
        {context.vlngCompanyID, context.vstrSystemUserID, context.vlngPID, context.vstrCallingObjectID});
    connection.Execute(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
        "CustomerAnalysis, \"From Customer Code\", QuoteOrderTypeID, QuoteOrderTypeStatusID, BeginDate, "
        "OpenCompletedAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {context.vlngCompanyID, context.vstrSystemUserID, context.vlngPID, context.vstrCallingObjectID, false,
         messages::kNotSetCustomer, 0, 0, orlan::DateSerial(1900, 1, 1), 0});
}

// Component state lives as long as the thread: lets go of SalesDesk's
// connection and statement executor, and of CommonKit's that the executor
// works through, so that the next initialise takes the database it is handed.
inline void ForgetThreadConnections() {
    for (OrlanShared::Component* component : {&ThisComponent(), &CommonKit::ThisComponent()}) {
        component->connection.reset();
        component->storedConnectionText.clear();
        component->executor.reset();
    }
}

}  // namespace SalesDesk::host
