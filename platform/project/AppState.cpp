#include "AppState.h"

#include <fmt/core.h>

#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "PlanAccess.h"

namespace orlan::project {
namespace detail {
namespace {

// The log keeps the latest calls; a long run does not grow it without end.
constexpr std::size_t kLogLimit = 200000;

}  // namespace

AppState& State() {
    static AppState state;
    return state;
}

void RaiseObjectNotSet() { RaiseProjectError(err::ObjectNotSet, "Object variable or With block variable not set"); }

void AppState::Start() {
    running = true;
    newPlanCount = 0;
    plans.clear();
    active.reset();
    AddPlan(*this, NewBlankPlan(*this), false);
}

void AppState::End() {
    for (const auto& plan : plans) {
        plan->open = false;
        plan->handler.reset();
    }
    plans.clear();
    active.reset();
    running = false;
    userStarted = false;
}

void AppState::Record(const char* operation, long dispatchID, std::string arguments, std::string outcome) {
    if (!logging) return;
    log.push_back({operation, dispatchID, std::move(arguments), ActivePlanName(), std::move(outcome)});
    if (log.size() > kLogLimit) log.pop_front();
}

bool AppState::TakeRejection(const char* operation) {
    if (rejectNext > 0) {
        --rejectNext;
        return true;
    }
    const auto it = rejectOperation.find(operation);
    if (it != rejectOperation.end() && it->second > 0) {
        if (const auto passing = rejectAfter.find(operation); passing != rejectAfter.end()) {
            if (--passing->second <= 0) rejectAfter.erase(passing);
            return false;
        }
        if (--it->second == 0) rejectOperation.erase(it);
        return true;
    }
    return false;
}

std::string AppState::ActivePlanName() const { return active ? active->data.name : std::string(); }

std::string ArgumentText(const Variant& value) {
    if (value.IsEmpty()) return "Empty";
    if (value.IsNull()) return "Null";
    if (value.IsMissing()) return "Missing";
    if (value.IsString()) return "\"" + value.AsString() + "\"";
    if (value.IsDate()) return "#" + IsoDateTime(value.AsDate()) + "#";
    if (value.IsBoolean()) return value.AsBoolean() ? "True" : "False";
    return CStr(value);
}

}  // namespace detail

using detail::Call;
using detail::State;

Application& Application::Instance() {
    static Application application;
    return application;
}

bool Application::Running() const {
    std::lock_guard lock(State().mutex);
    return State().running;
}

void Application::StartByUser() {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    if (!app.running) app.Start();
    app.userStarted = true;
    app.Record("StartByUser", 0, "", "ok");
}

void Application::Quit() {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    if (app.running) app.End();
    app.Record("Quit", 0, "", "ok");
}

std::string Application::Version() const {
    return Call("Version", 0, detail::NoArguments(), [] { return std::string("14.0"); });
}

bool Application::MainWindowExists() const {
    std::lock_guard lock(State().mutex);
    return State().running;
}

void Application::SendMainWindowMessage(unsigned message) {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    app.Record("SendMainWindowMessage", 0, fmt::format("0x{:X}, 0, 0", message), app.running ? "ok" : "no main window");
}

void Application::PressEnter() {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    app.Record("PressEnter", 0, "\"{ENTER}\"", "ok");
}

void Application::SetAutomationOption(long value) {
    Call("SetAutomationOption", 5081, [&] { return std::to_string(value); }, [&] {
        detail::RequireRunning();
        State().automationOption = value;
    });
}

void Application::SetFileDisplay(bool on) {
    Call("SetFileDisplay", 5157, [&] { return std::string(on ? "True" : "False"); }, [&] {
        detail::RequireRunning();
        State().fileDisplay = on;
    });
}

void Application::SetPlanDisplay(bool on) {
    Call("SetPlanDisplay", 5006, [&] { return std::string(on ? "True" : "False"); }, [&] {
        detail::RequireRunning();
        State().planDisplay = on;
    });
}

bool Application::FileDisplay() const {
    std::lock_guard lock(State().mutex);
    return State().fileDisplay;
}

bool Application::PlanDisplay() const {
    std::lock_guard lock(State().mutex);
    return State().planDisplay;
}

int Application::OpenPlanCount() const {
    return Call("OpenPlanCount", 5000, detail::NoArguments(), [] {
        detail::RequireRunning();
        return static_cast<int>(State().plans.size());
    });
}

Plan Application::OpenPlanAt(int index) const {
    return Call("OpenPlanAt", 5000, [&] { return std::to_string(index); }, [&] {
        detail::RequireRunning();
        auto& plans = State().plans;
        if (index < 1 || index > static_cast<int>(plans.size()))
            RaiseProjectError(err::InvalidArgument, "There is no open plan " + std::to_string(index) + ".");
        return Plan(plans[static_cast<std::size_t>(index - 1)]);
    });
}

Plan Application::ActivePlan() const {
    return Call("ActivePlan", 5002, detail::NoArguments(), [] { return Plan(detail::ActiveOpenPlan()); });
}

void Application::SetAddIn(std::shared_ptr<AddIn> addIn) {
    std::lock_guard lock(State().mutex);
    State().addIn = std::move(addIn);
}

std::vector<CallRecord> Application::CallLog() const {
    std::lock_guard lock(State().mutex);
    return {State().log.begin(), State().log.end()};
}

void Application::ClearCallLog() {
    std::lock_guard lock(State().mutex);
    State().log.clear();
}

void Application::SetCallLogging(bool on) {
    std::lock_guard lock(State().mutex);
    State().logging = on;
}

void Application::RejectNextCalls(int n) {
    std::lock_guard lock(State().mutex);
    State().rejectNext = n;
}

void Application::RejectCalls(const std::string& operation, int n, int after) {
    std::lock_guard lock(State().mutex);
    if (n > 0) State().rejectOperation[operation] = n;
    else State().rejectOperation.erase(operation);
    if (n > 0 && after > 0) State().rejectAfter[operation] = after;
    else State().rejectAfter.erase(operation);
}

ProjectObject::ProjectObject() {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    if (!app.running) app.Start();
    ++app.projectObjects;
    held_ = true;
    app.Record("CreateProjectObject", 0, "", "ok");
}

ProjectObject::ProjectObject(AttachTag) {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    ++app.projectObjects;
    held_ = true;
    app.Record("AttachProjectObject", 0, "", "ok");
}

ProjectObject::ProjectObject(const ProjectObject& other) : held_(other.held_) {
    if (!held_) return;
    std::lock_guard lock(State().mutex);
    ++State().projectObjects;
}

ProjectObject& ProjectObject::operator=(const ProjectObject& other) {
    if (this != &other) {
        ProjectObject copy(other);
        std::swap(held_, copy.held_);
    }
    return *this;
}

ProjectObject::~ProjectObject() {
    if (!held_) return;
    auto& app = State();
    std::lock_guard lock(app.mutex);
    if (--app.projectObjects > 0 || !app.running || app.userStarted) return;
    // Blank plans nobody changed do not keep the application running.
    for (const auto& plan : app.plans)
        if (!plan->data.path.empty() || plan->data.changed) return;
    app.End();
    app.Record("EndApplication", 0, "", "ok");
}

std::optional<ProjectObject> ProjectObject::Running() {
    auto& app = State();
    std::lock_guard lock(app.mutex);
    if (!app.running) return std::nullopt;
    return ProjectObject(AttachTag{});
}

}  // namespace orlan::project
