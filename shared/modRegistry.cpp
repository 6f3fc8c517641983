/*
 * Reads single registry values into Variants: a key is opened for reading, QueryValueEx fetches
 * the value, and the key is closed again. The status codes go no further than that, so callers of
 * QueryRegistryValue get the same Empty Variant for a missing key, a missing value and a type that
 * is not read.
 */
#include "OrlanShared/modRegistry.h"

#include "orlan/registry/Registry.h"

namespace OrlanShared::modRegistry {

using namespace orlan::registry;

orlan::Variant QueryRegistryValue(const std::string& keyPath, const std::string& valueName) {
    return QueryRegistryValue(HKEY_LOCAL_MACHINE, keyPath, valueName);
}

orlan::Variant QueryRegistryValue(Hive hive, const std::string& keyPath, const std::string& valueName) {
    Key key;
    RegOpenKeyEx(hive, keyPath, KEY_READ, key);  // a missing key leaves the value Empty
    orlan::Variant value;
    if (key.IsOpen()) QueryValueEx(key, valueName, value);
    RegCloseKey(key);
    return value;
}

orlan::Variant ReadClassesRootValue(const std::string& keyPath, const std::string& valueName) {
    return QueryRegistryValue(HKEY_CLASSES_ROOT, keyPath, valueName);
}

// The first call passes no buffer and yields only type and size; a second call then fetches the
// data. Types other than REG_SZ and REG_DWORD give -1 and leave value as it was.
long QueryValueEx(const Key& key, const std::string& valueName, orlan::Variant& value) {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    const long sized = RegQueryValueEx(key, valueName, &type, nullptr, &size);
    if (sized != ERROR_SUCCESS) return sized;
    if (type == REG_SZ) {
        // For "abc" size is 4, and the text keeps the first three characters.
        Bytes data(size);
        const long read = RegQueryValueEx(key, valueName, &type, data.data(), &size);
        // The text without its last character: the terminating zero it is stored with.
        if (read == ERROR_SUCCESS) value = std::string(data.begin(), data.end() - (size > 0 ? 1 : 0));
        else value = orlan::Variant();
        return read;
    }
    if (type == REG_DWORD) {
        std::int32_t number = 0;
        std::uint32_t numberSize = sizeof number;
        const long read = RegQueryValueEx(key, valueName, &type, reinterpret_cast<std::uint8_t*>(&number), &numberSize);
        if (read == ERROR_SUCCESS) value = number;
        return read;
    }
    return -1;
}

}  // namespace OrlanShared::modRegistry
