#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace orlan::ui {

// A process-wide slot for an object the host installs; the object is shared,
// so a caller that took it keeps it alive while another thread replaces it.
template <typename T>
class Installed {
public:
    std::shared_ptr<T> Get() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

    // Installs next and answers what was installed before.
    std::shared_ptr<T> Exchange(std::shared_ptr<T> next) {
        std::lock_guard lock(mutex_);
        std::swap(current_, next);
        return next;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> current_;
};

}  // namespace orlan::ui
