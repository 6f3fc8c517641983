#include "orlan/interruption/Cancellation.h"

#include <map>
#include <mutex>

namespace orlan::interruption {
namespace {

struct Cancels {
    std::mutex guard;
    std::uint64_t lastId = 0;
    std::map<std::uint64_t, std::function<void()>> held;
};

// Never destroyed: a stop may come while static objects go.
Cancels& HeldCancels() {
    static Cancels* cancels = new Cancels;
    return *cancels;
}

}  // namespace

Cancellation::Cancellation(std::function<void()> cancel) {
    Cancels& cancels = HeldCancels();
    const std::lock_guard lock(cancels.guard);
    id_ = ++cancels.lastId;
    cancels.held.emplace(id_, std::move(cancel));
}

Cancellation::~Cancellation() {
    Cancels& cancels = HeldCancels();
    const std::lock_guard lock(cancels.guard);
    cancels.held.erase(id_);
}

void CancelAll() noexcept {
    Cancels& cancels = HeldCancels();
    // Under the guard, so that nothing a cancel reaches goes away meanwhile.
    const std::lock_guard lock(cancels.guard);
    for (const auto& [id, cancel] : cancels.held) cancel();
}

}  // namespace orlan::interruption
