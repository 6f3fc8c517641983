#pragma once

// What the sources of clsPRPTimesheets share beyond the plan-run selections'
// own support: the logon's work-table rows and the timesheet-line key.

#include <optional>
#include <string>

#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prptimesheets {

using prpselection::ConditionList;

// The condition that picks the logon's rows of a work table by its column prefix.
orlan::data::Statement LogonRows(const std::string& table, const std::string& prefix);

// A timesheet-line key as conditions rebuilt from its parts; nothing when it
// is not conditions "column = value" joined by AND, each value a quoted text
// or a number.
std::optional<orlan::data::Statement> DaysheetKeyConditions(const std::string& key);

}  // namespace ProjectScheduler::prptimesheets
