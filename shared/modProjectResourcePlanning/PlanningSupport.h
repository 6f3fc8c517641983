#pragma once

// What the procedures of the plan module share: their error points, a
// project's plan found through its cross-reference, the stamps of the
// cross-reference tables and the empty recordset rows are added through.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ModuleSupport.h"
#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/Statement.h"

namespace OrlanShared::modProjectResourcePlanning::detail {

std::string Point(const char* step);

using orlan::data::ShownStatement;
using orlan::data::Statement;

// The routines below keep in `sql` the statement they last built, for the
// report of a failure.

// The plan of the project's cross-reference row; none when the project has
// no row. A row without a plan id raises.
std::optional<std::int32_t> ProjectPlanID(Component& component, const std::string& projectCode, Statement& sql);

// Sets a time and user column pair to now and the caller's user.
void Stamp(const Component& component, orlan::data::Recordset& row, const char* timeColumn, const char* userColumn);

// Opens the table for adding rows: all its columns, no row.
void OpenForAdding(Component& component, const char* table, support::ScopedRecordset& recordset, Statement& sql);

// The pairs of a master row (an employee, a work calendar) with its row of
// the same name in a plan (a resource, a calendar): the table, the master's
// column and the plan row's uid column.
struct PlanPairs {
    const char* table;
    const char* masterColumn;
    const char* uidColumn;
};
inline constexpr PlanPairs kResourcePairs{"EmployeeMSPResourceCrossReference", "EmployeeNumber", "MSP_RES_UID"};
inline constexpr PlanPairs kCalendarPairs{"WorkCalendarMSPCalendarCrossReference", "WorkCalendarID", "MSP_CAL_UID"};

// The master's pair in the plan, added (stamped as created) or given the
// uid; stamped as updated or synchronised when asked. Raises.
void AddOrUpdatePair(Component& component, const PlanPairs& pairs, const orlan::Variant& master, std::int32_t uid,
                     std::int32_t planID, bool stampUpdated, bool stampSynchronised, Statement& sql);
// Whether any plan pairs the master. Raises.
bool PairExists(Component& component, const PlanPairs& pairs, const orlan::Variant& master, Statement& sql);
// Deletes the pairs of the project's plan, only the master's when one is given. Raises.
void DeletePairsOfPlan(Component& component, const PlanPairs& pairs, const std::string& projectCode,
                       const std::optional<orlan::Variant>& master, Statement& sql);

// Deletes the project's plan rows of a mirrored plan table (MSP_RESOURCES_Lite,
// MSP_CALENDARS_Lite), only those whose name the query `names` answers when it is given. Raises.
void DeletePlanRows(Component& component, const char* table, const char* nameColumn, const std::string& projectCode,
                    const std::optional<Statement>& names, Statement& sql);

// Runs a change on the component's connection and answers the rows it changed.
long Run(Component& component, const Statement& sql);

// Runs the changes in one transaction of the component's connection: on a
// failure they are rolled back and the failure reported under the step, with
// the statement text the changes last built. True when committed.
bool InOneTransaction(Component& component, const char* step, const char* text, Statement& sql,
                      const std::function<void()>& changes);

}  // namespace OrlanShared::modProjectResourcePlanning::detail
