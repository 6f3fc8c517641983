#include "orlan/testkit/TemporaryRegistry.h"

#include <stdexcept>

#include "orlan/data/DriverSettings.h"
#include "orlan/registry/Registry.h"

namespace orlan::testkit {
namespace {

registry::Key CreateKey(registry::Hive hive, std::string_view keyPath) {
    registry::Key key;
    if (registry::RegCreateKeyEx(hive, keyPath, registry::KEY_ALL_ACCESS, key) != registry::ERROR_SUCCESS)
        throw std::runtime_error("cannot create registry key " + std::string(keyPath));
    return key;
}

}  // namespace

TemporaryRegistry::TemporaryRegistry(Start start)
    : sqlServerDriver_(start == Start::WithTheDriverSetting ? data::SqlServerOdbcDriverSetting() : std::nullopt),
      folder_("orlan-registry"),
      environment_("ORLAN_REGISTRY_DIR", folder_.Path().string()) {
    data::KeepSqlServerOdbcDriverSetting(sqlServerDriver_);
}

void TemporaryRegistry::SetText(registry::Hive hive, std::string_view keyPath, std::string_view name,
                                std::string_view value) {
    registry::WriteText(CreateKey(hive, keyPath), name, value);
}

void TemporaryRegistry::SetNumber(registry::Hive hive, std::string_view keyPath, std::string_view name,
                                  std::int32_t value) {
    registry::WriteNumber(CreateKey(hive, keyPath), name, value);
}

}  // namespace orlan::testkit
