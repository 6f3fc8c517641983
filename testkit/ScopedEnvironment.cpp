#include "orlan/testkit/ScopedEnvironment.h"

#include <cstdlib>
#include <ctime>

namespace orlan::testkit {
namespace {
void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
}
}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) saved_ = old;
    Put(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { Put(name_, saved_); }

ScopedZone::ScopedZone(const std::string& zone) {
    tz_.emplace("TZ", zone);
    tzset();
}

ScopedZone::~ScopedZone() {
    tz_.reset();
    tzset();
}

}  // namespace orlan::testkit
