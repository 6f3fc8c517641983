#pragma once

#include <utility>

#include "HiveStore.h"
#include "orlan/registry/Key.h"

namespace orlan::registry {

namespace detail {
// Only the registry calls make open handles.
struct KeyFactory {
    static Key Open(Hive hive, std::vector<std::string> parts, std::uint32_t access) {
        return Key(hive, std::move(parts), access);
    }
};
}  // namespace detail

// Checks the handle and its rights, reads the hive and lets read look at the
// handle's key: ERROR_INVALID_HANDLE for a closed handle, ERROR_ACCESS_DENIED
// without the rights, ERROR_KEY_DELETED when the key is gone.
template <typename Read>
long ReadKey(const Key& key, std::uint32_t rights, Read&& read) {
    if (!key.IsOpen()) return ERROR_INVALID_HANDLE;
    if (!key.Allows(rights)) return ERROR_ACCESS_DENIED;
    LoadedHive hive = LoadHive(key.GetHive());
    if (hive.result != ERROR_SUCCESS) return hive.result;
    const KeyNode* node = hive.root->Find(key.PathParts());
    if (!node) return ERROR_KEY_DELETED;
    return std::forward<Read>(read)(*node);
}

// The same for a change, made under the hive's lock and stored when change
// sets its changed flag.
template <typename Change>
long ChangeKey(const Key& key, std::uint32_t rights, Change&& change) {
    if (!key.IsOpen()) return ERROR_INVALID_HANDLE;
    if (!key.Allows(rights)) return ERROR_ACCESS_DENIED;
    return ChangeHive(key.GetHive(), [&](KeyNode& root, bool& changed) -> long {
        KeyNode* node = root.Find(key.PathParts());
        if (!node) return ERROR_KEY_DELETED;
        return change(*node, changed);
    });
}

}  // namespace orlan::registry
