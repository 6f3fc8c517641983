#pragma once

// A plan's tasks and resources are read and changed alike; what tells them
// apart is their kind: the item, its named fields, the handler's hearing of a
// change, and the names the object model reports its calls under.
#include <memory>
#include <string>

#include "AppState.h"
#include "PlanAccess.h"
#include "model/Fields.h"

namespace orlan::project::detail {

struct TaskKind {
    using Data = model::TaskData;
    static constexpr const char* kGetField = "Task.GetField";
    static constexpr const char* kSetField = "Task.SetField";
    static Data& Of(OpenPlan& plan, long uid) { return TaskOf(plan, uid); }
    static Variant Field(const model::PlanData& plan, const Data& task, const std::string& name) {
        return model::GetTaskField(plan, task, name);
    }
    static void SetField(model::PlanData& plan, Data& task, const std::string& name, const Variant& value) {
        model::SetTaskField(plan, task, name, value);
    }
    static void BeforeChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field,
                             const Variant& value) {
        BeforeTaskChange(plan, uid, field, value);
    }
};

struct ResourceKind {
    using Data = model::ResourceData;
    static constexpr const char* kGetField = "Resource.GetField";
    static constexpr const char* kSetField = "Resource.SetField";
    static Data& Of(OpenPlan& plan, long uid) { return ResourceOf(plan, uid); }
    static Variant Field(const model::PlanData& plan, const Data& resource, const std::string& name) {
        return model::GetResourceField(plan, resource, name);
    }
    static void SetField(model::PlanData& plan, Data& resource, const std::string& name, const Variant& value) {
        model::SetResourceField(plan, resource, name, value);
    }
    static void BeforeChange(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& field,
                             const Variant& value) {
        BeforeResourceChange(plan, uid, field, value);
    }
};

// read(plan data, item) under the operation's name.
template <class Kind, typename F>
auto ReadItem(const std::shared_ptr<OpenPlan>& plan, long uid, const char* operation, F&& read) {
    return Call(operation, 0, NoArguments(), [&] {
        OpenPlan& open = Live(plan);
        return read(open.data, Kind::Of(open, uid));
    });
}

// A named field of the item set, once the plan's handler has heard of it.
template <class Kind>
void SetItemValue(const std::shared_ptr<OpenPlan>& plan, long uid, const char* operation, const std::string& field,
                  const Variant& value) {
    Call(
        operation, 0, [&] { return ArgumentText(field) + ", " + ArgumentText(value); },
        [&] {
            OpenPlan& open = Live(plan);
            typename Kind::Data& item = Kind::Of(open, uid);
            Kind::BeforeChange(plan, uid, field, value);
            Kind::SetField(open.data, item, field, value);
        });
}

// GetField by name and by custom field id, and SetField by id.
template <class Kind>
Variant ItemField(const std::shared_ptr<OpenPlan>& plan, long uid, const std::string& name) {
    return Call(
        Kind::kGetField, 0, [&] { return ArgumentText(name); },
        [&] {
            OpenPlan& open = Live(plan);
            return Kind::Field(open.data, Kind::Of(open, uid), name);
        });
}

template <class Kind>
Variant ItemCustomField(const std::shared_ptr<OpenPlan>& plan, long uid, long fieldID) {
    return Call(
        Kind::kGetField, 0, [&] { return std::to_string(fieldID); },
        [&] {
            OpenPlan& open = Live(plan);
            return CustomFieldOf(Kind::Of(open, uid).custom, fieldID);
        });
}

template <class Kind>
void SetItemCustomField(const std::shared_ptr<OpenPlan>& plan, long uid, long fieldID, const Variant& value) {
    Call(
        Kind::kSetField, 0, [&] { return std::to_string(fieldID) + ", " + ArgumentText(value); },
        [&] {
            OpenPlan& open = Live(plan);
            SetCustomField(open, Kind::Of(open, uid).custom, fieldID, value,
                           [&] { Kind::BeforeChange(plan, uid, std::to_string(fieldID), value); });
        });
}

}  // namespace orlan::project::detail
