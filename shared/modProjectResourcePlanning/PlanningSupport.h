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

namespace OrlanShared::modProjectResourcePlanning::detail {

std::string Point(const char* step);

// The text and number literals of the component's database.
std::string Text(const Component& component, std::string_view text);
std::string Number(const Component& component, long number);

// The plan of the project's cross-reference row; none when the project has
// no row. A row without a plan id raises.
std::optional<std::int32_t> ProjectPlanID(Component& component, const std::string& projectCode, std::string& sql);

// Sets a time and user column pair to now and the caller's user.
void Stamp(const Component& component, orlan::data::Recordset& row, const char* timeColumn, const char* userColumn);

// Opens the table for adding rows: all its columns, no row.
void OpenForAdding(Component& component, const char* table, support::ScopedRecordset& recordset, std::string& sql);

// Runs a change on the component's connection and answers the rows it changed.
long Run(Component& component, const std::string& sql);

// Runs the changes in one transaction of the component's connection: on a
// failure they are rolled back and the failure reported under the step, with
// the statement text the changes last built. True when committed.
bool InOneTransaction(Component& component, const char* step, const char* text, std::string& sql,
                      const std::function<void()>& changes);

}  // namespace OrlanShared::modProjectResourcePlanning::detail
