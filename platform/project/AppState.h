#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/PlanData.h"
#include "orlan/project/Application.h"
#include "orlan/project/Errors.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::project {

namespace detail {

// A plan while it is open: its data and the handler the add-in gave it.
struct OpenPlan {
    model::PlanData data;
    bool open = true;
    std::shared_ptr<PlanEvents> handler;
};

// The application's state, one per process, behind one lock that a thread
// holds for the whole of a call (an event handler calling back in takes it
// again on the same thread).
struct AppState {
    std::recursive_mutex mutex;
    bool running = false;
    bool userStarted = false;
    int projectObjects = 0;
    int newPlanCount = 0;
    std::vector<std::shared_ptr<OpenPlan>> plans;  // in the order they were opened
    std::shared_ptr<OpenPlan> active;
    bool fileDisplay = true;
    bool planDisplay = true;
    long automationOption = 0;
    std::shared_ptr<AddIn> addIn;

    bool logging = true;
    std::deque<CallRecord> log;
    int rejectNext = 0;
    std::map<std::string, int> rejectOperation;
    std::map<std::string, int> rejectAfter;  // calls of the operation let through before its rejections

    // Starts the application with a blank plan, as the desktop program does.
    void Start();
    // Ends it: plans close unsaved, their handlers are released.
    void End();
    void Record(const char* operation, long dispatchID, std::string arguments, std::string outcome);
    bool TakeRejection(const char* operation);
    std::string ActivePlanName() const;
};

AppState& State();

[[noreturn]] void RaiseObjectNotSet();

// The open plan behind an object; raises 91 when there is none or it closed.
inline OpenPlan& Live(const std::shared_ptr<OpenPlan>& plan) {
    if (!plan || !plan->open) RaiseObjectNotSet();
    return *plan;
}

// Runs one call into the application: it may be rejected as busy, it is
// logged with its arguments (formatted only when the log is on) and outcome.
template <typename ArgsF, typename BodyF>
auto Call(const char* operation, long dispatchID, ArgsF&& arguments, BodyF&& body) -> decltype(body()) {
    AppState& app = State();
    std::lock_guard lock(app.mutex);
    if (app.TakeRejection(operation)) {
        app.Record(operation, dispatchID, app.logging ? arguments() : std::string(), "rejected: the application is busy");
        RaiseProjectError(err::CallRejected, "Call was rejected by callee.");
    }
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            app.Record(operation, dispatchID, app.logging ? arguments() : std::string(), "ok");
        } else {
            auto result = body();
            app.Record(operation, dispatchID, app.logging ? arguments() : std::string(), "ok");
            return result;
        }
    } catch (const RuntimeError& e) {
        app.Record(operation, dispatchID, app.logging ? arguments() : std::string(),
                   "error " + std::to_string(e.Number()) + ": " + e.Description());
        throw;
    }
}

inline auto NoArguments() {
    return [] { return std::string(); };
}

// Log text of an argument: texts quoted, dates in ISO form, Empty as "Empty".
std::string ArgumentText(const Variant& value);

// A named argument given, as "position=value" after those before it.
template <typename T>
void AddArgument(std::string& args, int position, const std::optional<T>& value) {
    if (!value) return;
    if (!args.empty()) args += ", ";
    args += std::to_string(position) + "=" + ArgumentText(Variant(*value));
}

}  // namespace detail
}  // namespace orlan::project
