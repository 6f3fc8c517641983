#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/RowLocks.h"
#include "orlan/data/SqlText.h"

namespace OrlanShared {

// The order every operation that updates timesheet lines takes their locks
// in: the lines' key.
inline constexpr const char* kTimesheetLineKeyOrder =
    "DAYSHEETDETAIL.\"Week End Date\", DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
    "DAYSHEETDETAIL.\"Todays Date\"";

// The same order for the lines of one run of one company, the condition
// fixing both: led by the two, so that SQLite reads the lines through the
// run's index and sorts them, rather than walking every line of the table
// in key order to find them.
inline std::string RunLineKeyOrder() {
    return std::string("DAYSHEETDETAIL.ProjectCompanyID, DAYSHEETDETAIL.InvoiceRunID, ") + kTimesheetLineKeyOrder;
}

// The same order for a statement that sorts many lines: the employee, the
// one text of the key, sorts by a key the server computes once a line rather
// than at every comparison; texts compare without regard to case either way.
inline std::string TimesheetLineKeySortOrder(orlan::data::SqlDialect dialect) {
    return "DAYSHEETDETAIL.\"Week End Date\", " +
           orlan::data::SqlCaseBlindSortKey(dialect, "DAYSHEETDETAIL.\"Employee Number\"") +
           ", DAYSHEETDETAIL.\"Item Number\", DAYSHEETDETAIL.\"Todays Date\"";
}

// Locks the timesheet lines a condition on DAYSHEETDETAIL picks, in key
// order (sorted as TimesheetLineKeySortOrder sorts them: the server sorts
// them to lock them), for the transaction in progress, before the
// statements that update them: two operations over the same lines
// (approval, an invoice run's fill, selection, the gate, generation,
// accept, posting, rollback) then wait for each other in one order, never
// each for the other.
inline void LockTimesheetLines(orlan::data::Connection& connection, std::string_view condition,
                               const std::vector<orlan::Variant>& parameters = {}) {
    orlan::data::LockRowsInKeyOrder(connection, "DAYSHEETDETAIL", TimesheetLineKeySortOrder(connection.Dialect()),
                                    condition, parameters);
}

// The statement that does it, to go with others in one round trip.
inline std::optional<orlan::data::Statement> TimesheetLineLock(const orlan::data::Connection& connection,
                                                               std::string_view condition,
                                                               const std::vector<orlan::Variant>& parameters = {}) {
    return orlan::data::RowLockStatement(connection, "DAYSHEETDETAIL", TimesheetLineKeySortOrder(connection.Dialect()),
                                         condition, parameters);
}

// The condition of one statement that changes the lines a condition picks,
// taking them in key order as it runs (orlan/data/RowLocks.h).
inline std::string TimesheetLinesTakenInKeyOrder(const orlan::data::Connection& connection,
                                                 std::string_view condition) {
    return orlan::data::RowsTakenInKeyOrder(connection, "DAYSHEETDETAIL", "TimesheetUniqueID",
                                            TimesheetLineKeySortOrder(connection.Dialect()), condition);
}

}  // namespace OrlanShared
