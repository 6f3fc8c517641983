#include "PlanAccess.h"

#include <filesystem>
#include <optional>
#include <string>

#include "orlan/project/Plan.h"
#include "orlan/project/PlanPaths.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Text.h"

namespace orlan::project::detail {

void RequireRunning() {
    if (!State().running) RaiseProjectError(err::NotAvailable, "The planning application is not running.");
}

std::shared_ptr<OpenPlan> ActiveOpenPlan() {
    RequireRunning();
    if (!State().active) RaiseProjectError(err::NotAvailable, "No plan is open.");
    return State().active;
}

model::PlanData NewBlankPlan(AppState& app) {
    model::PlanData plan = model::BlankPlan(Now());
    plan.name = "Project" + std::to_string(++app.newPlanCount);
    return plan;
}

std::shared_ptr<OpenPlan> AddPlan(AppState& app, model::PlanData data, bool isNew) {
    auto plan = std::make_shared<OpenPlan>();
    plan->data = std::move(data);
    const std::shared_ptr<OpenPlan> before = app.active;
    app.plans.push_back(plan);
    app.active = plan;
    try {
        if (app.addIn) plan->handler = app.addIn->PlanOpened(Plan(plan));
        if (isNew && plan->handler) plan->handler->NewProject(Plan(plan));
    } catch (...) {
        // A plan its add-in could not take is not opened.
        DiscardPlan(app, plan, before);
        throw;
    }
    return plan;
}

void DiscardPlan(AppState& app, const std::shared_ptr<OpenPlan>& plan, std::shared_ptr<OpenPlan> active) {
    std::erase(app.plans, plan);
    plan->open = false;
    plan->handler.reset();
    app.active = std::move(active);
}

void RaiseCancelled(const std::string& what) {
    RaiseProjectError(err::MethodFailed, "The " + what + " was cancelled by the plan's event handler.");
}

void ClosePlanObject(AppState& app, std::shared_ptr<OpenPlan> plan) {
    if (plan->handler) {
        EventInfo info;
        plan->handler->ProjectBeforeClose2(Plan(plan), info);
        if (info.Cancel) RaiseCancelled("close");
    }
    std::erase(app.plans, plan);
    plan->open = false;
    plan->handler.reset();
    if (app.active == plan) app.active = app.plans.empty() ? nullptr : app.plans.back();
}

std::string NormalisePath(const std::string& path) {
    std::string p = Replace(Trim(path), "\\", "/");
    if (p.empty()) RaiseProjectError(err::InvalidArgument, "No file name was given.");
    if (const std::optional<std::string> control = ControlCharacterIn(p))
        RaiseProjectError(err::InvalidArgument,
                          "The plan path " + OneLineText(p) + " holds " + *control + ".");
    return std::filesystem::absolute(std::filesystem::path(p)).lexically_normal().string();
}

std::shared_ptr<OpenPlan> FindOpenPlanByPath(const std::string& normalisedPath) {
    for (const auto& plan : State().plans)
        if (!plan->data.path.empty() && plan->data.path == normalisedPath) return plan;
    return nullptr;
}

std::shared_ptr<OpenPlan> FindOpenPlanByName(const std::string& name) {
    const std::string wanted = Trim(name);
    for (const auto& plan : State().plans) {
        const std::string& full = plan->data.name;
        const std::string stem = std::filesystem::path(full).stem().string();
        if (EqualsNoCase(full, wanted) || EqualsNoCase(stem, wanted) ||
            (!plan->data.path.empty() && EqualsNoCase(plan->data.path, Replace(wanted, "\\", "/"))))
            return plan;
    }
    return nullptr;
}

model::TaskData& TaskOf(OpenPlan& plan, long uid) {
    model::TaskData* task = plan.data.tasks.ByUid(uid);
    if (task == nullptr) RaiseObjectNotSet();
    return *task;
}

model::ResourceData& ResourceOf(OpenPlan& plan, long uid) {
    model::ResourceData* resource = plan.data.resources.ByUid(uid);
    if (resource == nullptr) RaiseObjectNotSet();
    return *resource;
}

model::AssignmentData& AssignmentOf(OpenPlan& plan, long uid) {
    const auto it = plan.data.assignments.find(uid);
    if (it == plan.data.assignments.end()) RaiseObjectNotSet();
    return it->second;
}

Variant CustomFieldOf(const std::map<long, Variant>& custom, long fieldID) {
    const auto it = custom.find(fieldID);
    return it == custom.end() ? Variant() : it->second;
}

void SetCustomField(OpenPlan& plan, std::map<long, Variant>& custom, long fieldID, const Variant& value,
                    const std::function<void()>& beforeChange) {
    if (fieldID <= 0) RaiseProjectError(err::InvalidArgument, "A custom field id is above 0.");
    beforeChange();
    custom[fieldID] = value;
    plan.data.Touch();
}

void BeforeTaskChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field, const Variant& value) {
    if (!plan->handler) return;
    EventInfo info;
    plan->handler->ProjectBeforeTaskChange2(Task(plan, uid), field, value, info);
    if (info.Cancel) RaiseCancelled("change of " + field);
}

void BeforeResourceChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field, const Variant& value) {
    if (!plan->handler) return;
    EventInfo info;
    plan->handler->ProjectBeforeResourceChange2(Resource(plan, uid), field, value, info);
    if (info.Cancel) RaiseCancelled("change of " + field);
}

void BeforeAssignmentChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field,
                            const Variant& value) {
    if (!plan->handler) return;
    EventInfo info;
    plan->handler->ProjectBeforeAssignmentChange2(Assignment(plan, uid), field, value, info);
    if (info.Cancel) RaiseCancelled("change of " + field);
}

}  // namespace orlan::project::detail
