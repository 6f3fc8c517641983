#pragma once

#include <string_view>
#include <vector>

#include "orlan/data/RowLocks.h"

namespace OrlanShared {

// The order every operation that updates timesheet lines takes their locks
// in: the lines' key.
inline constexpr const char* kTimesheetLineKeyOrder =
    "DAYSHEETDETAIL.\"Week End Date\", DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
    "DAYSHEETDETAIL.\"Todays Date\"";

// Locks the timesheet lines a condition on DAYSHEETDETAIL picks, in key
// order, for the transaction in progress, before the statements that
// update them: two operations over the same lines (approval, an invoice
// run's fill, selection, the gate, generation, accept, posting, rollback)
// then wait for each other in one order, never each for the other.
inline void LockTimesheetLines(orlan::data::Connection& connection, std::string_view condition,
                               const std::vector<orlan::Variant>& parameters = {}) {
    orlan::data::LockRowsInKeyOrder(connection, "DAYSHEETDETAIL", kTimesheetLineKeyOrder, condition, parameters);
}

// The statement that does it, to go with others in one round trip.
inline std::optional<orlan::data::Statement> TimesheetLineLock(const orlan::data::Connection& connection,
                                                               std::string_view condition,
                                                               const std::vector<orlan::Variant>& parameters = {}) {
    return orlan::data::RowLockStatement(connection, "DAYSHEETDETAIL", kTimesheetLineKeyOrder, condition, parameters);
}

// The condition of one statement that changes the lines a condition picks,
// taking them in key order as it runs (orlan/data/RowLocks.h).
inline std::string TimesheetLinesTakenInKeyOrder(const orlan::data::Connection& connection,
                                                 std::string_view condition) {
    return orlan::data::RowsTakenInKeyOrder(connection, "DAYSHEETDETAIL", "TimesheetUniqueID", kTimesheetLineKeyOrder,
                                            condition);
}

}  // namespace OrlanShared
