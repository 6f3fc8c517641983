#pragma once

#include <cstdint>
#include <functional>

namespace orlan::interruption {

// What cancels a call under way from another thread (a statement on the
// database server), held for as long as the call can be under way: a stop
// runs every cancel held, so that the call fails soon instead of running on.
class Cancellation {
public:
    // cancel: callable from any thread while this is held; it throws nothing.
    explicit Cancellation(std::function<void()> cancel);
    // Waits for a cancel under way.
    ~Cancellation();
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;

private:
    std::uint64_t id_;
};

// Runs every cancel held, each once.
void CancelAll() noexcept;

}  // namespace orlan::interruption
