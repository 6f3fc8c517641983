#pragma once

#include <string_view>
#include <vector>

#include "model/PlanData.h"
#include "orlan/value/Variant.h"

namespace orlan::project::model {

// Fields of tasks, resources and assignments by their display names
// ("Name", "% Complete", "Constraint Type", "Baseline3 Work", ...), letter
// case aside, and custom fields by the titles the plan gave them. Reading or
// writing a field that the item does not have raises InvalidArgument; a
// computed field (the start of a summary task, the cost) cannot be written.
Variant GetTaskField(const PlanData& plan, const TaskData& task, std::string_view name);
void SetTaskField(PlanData& plan, TaskData& task, std::string_view name, const Variant& value);

Variant GetResourceField(const PlanData& plan, const ResourceData& resource, std::string_view name);
void SetResourceField(PlanData& plan, ResourceData& resource, std::string_view name, const Variant& value);

Variant GetAssignmentField(const PlanData& plan, const AssignmentData& assignment, std::string_view name);
void SetAssignmentField(PlanData& plan, AssignmentData& assignment, std::string_view name, const Variant& value);

// The custom field id behind a title the plan gave it, or 0.
long CustomFieldByTitle(const PlanData& plan, std::string_view title);

// The names the sheets can be sorted by.
bool IsTaskFieldName(std::string_view name);

// "Must Start On" and the other constraint names; "Fixed Duration" and the
// other task types.
std::string ConstraintName(int type);
std::string TaskTypeName(int type);

}  // namespace orlan::project::model
