#include "Bootrunner/modRegistry.h"

#include "OrlanShared/modRegistry.h"
#include "orlan/registry/Registry.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Conversions.h"

namespace Bootrunner::modRegistry {
namespace {

using namespace orlan::registry;

constexpr std::uint32_t kChangeAccess = 0x3F;

Hive HiveOf(bool hiveFlag) { return hiveFlag ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

}  // namespace

bool CheckKeyWriteAccess(const std::string& key, bool hiveFlag) {
    Key opened;
    const bool canWrite = RegOpenKeyEx(HiveOf(hiveFlag), key, kChangeAccess, opened) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return canWrite;
}

orlan::Variant QueryRegistryValue(const std::string& key, const std::string& valueName, bool hiveFlag) {
    return OrlanShared::modRegistry::QueryRegistryValue(HiveOf(hiveFlag), key, valueName);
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
        if (type == REG_SZ) return WriteText(key, valueName, orlan::CStr(data));
        if (type == REG_DWORD) return WriteNumber(key, valueName, orlan::CLng(data));
    } catch (...) {
        // A value that does not convert is not written.
        orlan::ui::WriteCaughtFailure("Bootrunner: the registry value " + valueName + " was not written");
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
