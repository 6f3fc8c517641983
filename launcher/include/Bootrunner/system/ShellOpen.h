#pragma once

#include <functional>
#include <string>

namespace Bootrunner {

// Opens a web page or a new mail with the desktop's default handler
// (xdg-open); a failure is passed over.
void OpenAddress(const std::string& address);

// For tests: addresses go to the function while this lives.
class ScopedAddressOpener {
public:
    explicit ScopedAddressOpener(std::function<void(const std::string&)> opener);
    ~ScopedAddressOpener();
    ScopedAddressOpener(const ScopedAddressOpener&) = delete;
    ScopedAddressOpener& operator=(const ScopedAddressOpener&) = delete;

private:
    std::function<void(const std::string&)> saved_;
};

}  // namespace Bootrunner
