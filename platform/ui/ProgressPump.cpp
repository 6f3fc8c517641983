#include "orlan/ui/ProgressPump.h"

#include <utility>

#include "Installed.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::ui {
namespace {

Installed<const ProgressHook>& ProgressSlot() {
    static Installed<const ProgressHook> slot;
    return slot;
}

std::shared_ptr<const ProgressHook> Share(ProgressHook hook) {
    return hook ? std::make_shared<const ProgressHook>(std::move(hook)) : nullptr;
}

ProgressHook Unshare(const std::shared_ptr<const ProgressHook>& hook) { return hook ? *hook : ProgressHook{}; }

}  // namespace

void DoEvents() {
    // Taken out of the slot first, so that the hook may install another one.
    if (const auto hook = ProgressSlot().Get()) (*hook)();
    interruption::RaiseIfStopRequested();
}

void SetProgressHook(ProgressHook hook) { ProgressSlot().Exchange(Share(std::move(hook))); }

ScopedProgressHook::ScopedProgressHook(ProgressHook hook) : previous_(Unshare(ProgressSlot().Exchange(Share(std::move(hook))))) {}

ScopedProgressHook::~ScopedProgressHook() { ProgressSlot().Exchange(Share(std::move(previous_))); }

}  // namespace orlan::ui
