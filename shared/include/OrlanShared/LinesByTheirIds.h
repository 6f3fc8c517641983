#pragma once

// Timesheet lines named to a server by their ids. A firm's planner figures
// are taken of its years of lines; the lines a step works on (a month
// entered and on its way, a run's lines to be) are too few among them to
// have the figures renewed, so a test of their own columns counts them as a
// share of every line of every year and has them expected as all but none.
// The server then plans a line at a time: it looks each line's week up
// among every week its employee ever booked. Handed the lines by their ids,
// it plans for as many lines as it is given.
#include <optional>

#include "OrlanShared/Component.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace OrlanShared::support {

// `test` asked inside a CASE, which a server's planner neither counts in its
// estimate of the rows nor turns into a join: for a test all but every line
// it is asked of meets, which counted would have the lines expected as all
// but none.
orlan::data::Statement UncountedByPlanner(const orlan::data::Statement& test);

// The line's week among the weeks from `first` to `last`, named on its
// header: a server that hashes the headers to join them to the lines then
// hashes those weeks, not every week ever booked.
orlan::data::Statement HeaderWeeksBetween(const orlan::Date& first, const orlan::Date& last);

// The lines a test of DAYSHEETDETAIL's own columns picks, as a statement
// over them names them: `lines`, the condition on the line, and `weeks`,
// the condition on its header (" AND ..." or nothing).
struct NamedLines {
    orlan::data::Statement lines, weeks;
};

// On PostgreSQL the lines `test` picks now, read by it first (through an
// index of the lines on their road, small at any depth of history): named by
// their ids, with `test` asked again of each (uncounted: another logon may
// have moved one since), and their headers' weeks; none when it picks no
// line. Elsewhere `test` itself, unread. `shown` is set to each statement
// before it runs, for the caller's report of a failure; a failed read raises.
std::optional<NamedLines> LinesByTheirIds(Component& component, const orlan::data::Statement& test,
                                          orlan::data::Statement& shown);

}  // namespace OrlanShared::support
