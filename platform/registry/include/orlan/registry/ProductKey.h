#pragma once

namespace orlan::registry {

// The installation's settings live under this key of HKEY_LOCAL_MACHINE.
inline constexpr const char* kProductKey = "SOFTWARE\\Halvard Systems\\Orlansuite";

}  // namespace orlan::registry
