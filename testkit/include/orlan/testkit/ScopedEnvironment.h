#pragma once

#include <optional>
#include <string>

namespace orlan::testkit {

// Sets an environment variable for a scope (nullopt unsets it) and puts the
// old value back after it.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace orlan::testkit
