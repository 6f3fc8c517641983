#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace orlan::locale::testing {

// Sets an environment variable for a scope (nullopt unsets it) and puts the
// old value back after it.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) saved_ = old;
        Put(value);
    }
    ~ScopedEnvironment() { Put(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Put(const std::optional<std::string>& value) {
        if (value) setenv(name_.c_str(), value->c_str(), 1);
        else unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace orlan::locale::testing
