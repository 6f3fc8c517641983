#include "orlan/testkit/TemporaryRegistry.h"

#include <stdlib.h>

#include <stdexcept>

#include "orlan/registry/Registry.h"

namespace orlan::testkit {
namespace {

std::filesystem::path NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orlan-registry-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a registry folder");
    return pattern;
}

registry::Key CreateKey(registry::Hive hive, std::string_view keyPath) {
    registry::Key key;
    if (registry::RegCreateKeyEx(hive, keyPath, registry::KEY_ALL_ACCESS, key) != registry::ERROR_SUCCESS)
        throw std::runtime_error("cannot create registry key " + std::string(keyPath));
    return key;
}

}  // namespace

TemporaryRegistry::TemporaryRegistry() : folder_(NewFolder()), environment_("ORLAN_REGISTRY_DIR", folder_.string()) {}

TemporaryRegistry::~TemporaryRegistry() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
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
