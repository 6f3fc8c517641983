#include "orlan/data/DriverSettings.h"

#include <stdexcept>

#include "orlan/registry/ProductKey.h"
#include "orlan/registry/Registry.h"

namespace orlan::data {

std::optional<std::string> SqlServerOdbcDriverSetting() {
    registry::Key key;
    if (registry::RegOpenKeyEx(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, registry::KEY_READ, key) !=
        registry::ERROR_SUCCESS)
        return std::nullopt;
    return registry::ReadText(key, kSqlServerDriverSetting);
}

std::string SqlServerOdbcDriver() {
    const std::optional<std::string> name = SqlServerOdbcDriverSetting();
    return name && !name->empty() ? *name : kDefaultSqlServerDriver;
}

void KeepSqlServerOdbcDriverSetting(const std::optional<std::string>& setting) {
    if (!setting) return;
    registry::Key key;
    if (registry::RegCreateKeyEx(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, registry::KEY_ALL_ACCESS, key) !=
            registry::ERROR_SUCCESS ||
        registry::WriteText(key, kSqlServerDriverSetting, *setting) != registry::ERROR_SUCCESS)
        throw std::runtime_error("the SQL Server driver setting cannot be written to the machine hive");
}

}  // namespace orlan::data
