#include "DriverSettings.h"

#include "orlan/registry/ProductKey.h"
#include "orlan/registry/Registry.h"

namespace orlan::data {

std::string SqlServerOdbcDriver() {
    registry::Key key;
    if (registry::RegOpenKeyEx(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, registry::KEY_READ, key) ==
        registry::ERROR_SUCCESS) {
        if (auto name = registry::ReadText(key, kSqlServerDriverSetting); name && !name->empty()) return *name;
    }
    return kDefaultSqlServerDriver;
}

}  // namespace orlan::data
