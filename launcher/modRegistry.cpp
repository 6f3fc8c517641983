#include "Bootrunner/modRegistry.h"

#include "OrlanShared/modRegistry.h"
#include "orlan/registry/Registry.h"
#include "orlan/value/Conversions.h"

namespace Bootrunner::modRegistry {
namespace {

using namespace orlan::registry;

constexpr std::uint32_t kChangeAccess = 0x3F;

Hive HiveOf(bool hiveFlag) { return hiveFlag ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

orlan::Variant Read(Hive hive, const std::string& keyPath, const std::string& valueName) {
    Key key;
    RegOpenKeyEx(hive, keyPath, KEY_READ, key);
    orlan::Variant value;
    if (key.IsOpen()) OrlanShared::modRegistry::QueryValueEx(key, valueName, value);
    RegCloseKey(key);
    return value;
}

}  // namespace

bool CheckKeyWriteAccess(const std::string& key, bool hiveFlag) {
    Key opened;
    const bool canWrite = RegOpenKeyEx(HiveOf(hiveFlag), key, kChangeAccess, opened) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return canWrite;
}

orlan::Variant QueryRegistryValue(const std::string& key, const std::string& valueName, bool hiveFlag) {
    return Read(HiveOf(hiveFlag), key, valueName);
}

orlan::Variant ReadClassesRootValue(const std::string& key, const std::string& valueName) {
    return Read(HKEY_CLASSES_ROOT, key, valueName);
}

void CreateRegistryKey(const std::string& key, bool hiveFlag) {
    Key created;
    RegCreateKeyEx(HiveOf(hiveFlag), key, kChangeAccess, created);
    RegCloseKey(created);
}

void WriteRegistryValue(const std::string& key, const std::string& valueName, const orlan::Variant& data, long type,
                        bool hiveFlag) {
    Key opened;
    if (RegOpenKeyEx(HiveOf(hiveFlag), key, kChangeAccess, opened) == ERROR_SUCCESS) SetValueEx(opened, valueName, type, data);
    RegCloseKey(opened);
}

long SetValueEx(const Key& key, const std::string& valueName, long type, const orlan::Variant& data) {
    try {
        if (type == REG_SZ) {
            const std::string text = orlan::CStr(data);
            std::vector<std::uint8_t> bytes(text.begin(), text.end());
            bytes.push_back(0);
            return RegSetValueEx(key, valueName, orlan::registry::REG_SZ, bytes);
        }
        if (type == REG_DWORD) {
            const std::int32_t number = orlan::CLng(data);
            return RegSetValueEx(key, valueName, orlan::registry::REG_DWORD,
                                 reinterpret_cast<const std::uint8_t*>(&number), sizeof number);
        }
    } catch (...) {
        // A value that does not convert is not written.
    }
    return 0;
}

bool KeyExists(const std::string& key, bool hiveFlag) {
    Key opened;
    const bool exists = RegOpenKeyEx(HiveOf(hiveFlag), key, KEY_READ, opened) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return exists;
}

}  // namespace Bootrunner::modRegistry
