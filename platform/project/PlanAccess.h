#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "AppState.h"
#include "model/PlanData.h"

namespace orlan::project::detail {

void RequireRunning();
// The active plan; raises NotAvailable when no plan is open.
std::shared_ptr<OpenPlan> ActiveOpenPlan();

// A new blank plan, named Project1, Project2, ... in the order they are made.
model::PlanData NewBlankPlan(AppState& app);
// Makes a plan open and active, gives it to the add-in, and tells its
// handler that it is new when it is.
std::shared_ptr<OpenPlan> AddPlan(AppState& app, model::PlanData data, bool isNew);
// Takes back a plan that an operation opened and could not finish: it goes
// without an event, its handler released.
void DiscardPlan(AppState& app, const std::shared_ptr<OpenPlan>& plan, std::shared_ptr<OpenPlan> active);
// Closes a plan: its handler hears of it first and may cancel.
void ClosePlanObject(AppState& app, std::shared_ptr<OpenPlan> plan);

// Paths as the callers write them ("D:\Plans\P1-Web.mpp" or a path of this
// machine): backslashes become slashes, a relative path becomes absolute. A
// path holding a control character is refused (PlanPaths.h).
std::string NormalisePath(const std::string& path);
std::shared_ptr<OpenPlan> FindOpenPlanByPath(const std::string& normalisedPath);
// An open plan by its name with or without its extension, or by its path;
// letter case aside.
std::shared_ptr<OpenPlan> FindOpenPlanByName(const std::string& name);

model::TaskData& TaskOf(OpenPlan& plan, long uid);
model::ResourceData& ResourceOf(OpenPlan& plan, long uid);
model::AssignmentData& AssignmentOf(OpenPlan& plan, long uid);

// The handler of a plan hears of a change first and may cancel it.
void BeforeTaskChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field, const Variant& value);
void BeforeResourceChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field, const Variant& value);
void BeforeAssignmentChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field,
                            const Variant& value);
[[noreturn]] void RaiseCancelled(const std::string& what);

// A custom field of a task's or a resource's: Empty when it was never set.
Variant CustomFieldOf(const std::map<long, Variant>& custom, long fieldID);
// Sets one: its id is above 0, and `beforeChange` (the plan's handler hearing
// of it, and perhaps cancelling) comes first.
void SetCustomField(OpenPlan& plan, std::map<long, Variant>& custom, long fieldID, const Variant& value,
                    const std::function<void()>& beforeChange);

}  // namespace orlan::project::detail
