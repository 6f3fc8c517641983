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

// The process's zone for a scope: TZ names it and the zone is loaded again,
// at the start and at the end, so that every local time of the scope is its.
class ScopedZone {
public:
    explicit ScopedZone(const std::string& zone);
    ~ScopedZone();
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<ScopedEnvironment> tz_;
};

}  // namespace orlan::testkit
