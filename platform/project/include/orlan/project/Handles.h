#pragma once

#include <memory>

namespace orlan::project {

namespace detail {
struct OpenPlan;
}  // namespace detail

// What every object of a plan holds: the open plan it belongs to. Objects
// stay valid while their plan is open; once it is closed (or for a blank
// line of the task or resource sheet) their members raise error 91
// "Object variable or With block variable not set".
class PlanObject {
public:
    PlanObject() = default;
    explicit PlanObject(std::shared_ptr<detail::OpenPlan> plan) : plan_(std::move(plan)) {}

    // No object: a blank line, or nothing was found.
    bool IsNothing() const { return plan_ == nullptr; }

protected:
    const std::shared_ptr<detail::OpenPlan>& OpenPlanOf() const { return plan_; }

private:
    std::shared_ptr<detail::OpenPlan> plan_;
};

}  // namespace orlan::project
