/*
 * Reads, stores, deletes and enumerates the values of one key through ReadKey and ChangeKey.
 * Reading and enumerating need KEY_QUERY_VALUE, storing and deleting need KEY_SET_VALUE.
 * Out-parameters are filled inside the lambda, so they keep their old contents when the handle,
 * the rights or the lookup fail. The pointer form for storing checks its arguments and goes on to
 * the span form.
 */
#include <algorithm>

#include "KeyAccess.h"
#include "orlan/registry/Registry.h"

namespace orlan::registry {
namespace {

// Hands out a value the classic way: type and size always, the bytes when
// the buffer holds them.
long CopyOut(const HiveValue& value, std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
    if (type) *type = value.type;
    const auto needed = static_cast<std::uint32_t>(value.data.size());
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    // The caller's capacity has to be read before *size is overwritten. With room for 4 and a
    // value of 10 bytes, *size becomes 10, data stays untouched and the answer is ERROR_MORE_DATA.
    const std::uint32_t room = *size;
    *size = needed;
    if (room < needed) return ERROR_MORE_DATA;
    std::copy(value.data.begin(), value.data.end(), data);
    return ERROR_SUCCESS;
}

}  // namespace

long RegQueryValueEx(const Key& key, std::string_view valueName, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* size) {
    // CopyOut dereferences size whenever data is given, so this pair must not reach it.
    if (data && !size) return ERROR_INVALID_PARAMETER;
    return ReadKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) {
        const HiveValue* value = node.FindValue(valueName);
        return value ? CopyOut(*value, type, data, size) : ERROR_FILE_NOT_FOUND;
    });
}

long RegQueryValueEx(const Key& key, std::string_view valueName, std::uint32_t* type, Bytes* data) {
    return ReadKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) {
        const HiveValue* value = node.FindValue(valueName);
        if (!value) return ERROR_FILE_NOT_FOUND;
        if (type) *type = value->type;
        if (data) *data = value->data;
        return ERROR_SUCCESS;
    });
}

long RegSetValueEx(const Key& key, std::string_view valueName, std::uint32_t type, const std::uint8_t* data,
                   std::uint32_t size) {
    // A null pointer with size 0 passes and becomes an empty span, which stores a value without
    // bytes.
    if (!data && size > 0) return ERROR_INVALID_PARAMETER;
    return RegSetValueEx(key, valueName, type, std::span<const std::uint8_t>(data, size));
}

long RegSetValueEx(const Key& key, std::string_view valueName, std::uint32_t type,
                   std::span<const std::uint8_t> data) {
    // Both checks come before the hive is read. The root check asks IsOpen first because Close
    // empties the path as well, and a closed handle should get ERROR_INVALID_HANDLE from
    // ChangeKey.
    if (!IsValidValueName(valueName) || data.size() > kMaxValueBytes) return ERROR_INVALID_PARAMETER;
    // The root of a hive holds keys only.
    if (key.IsOpen() && key.PathParts().empty()) return ERROR_ACCESS_DENIED;
    return ChangeKey(key, KEY_SET_VALUE, [&](KeyNode& node, bool& changed) {
        node.SetValue(valueName, type, Bytes(data.begin(), data.end()));
        // Set even when the same type and bytes were there before, so the hive is stored either
        // way.
        changed = true;
        return ERROR_SUCCESS;
    });
}

long RegDeleteValue(const Key& key, std::string_view valueName) {
    return ChangeKey(key, KEY_SET_VALUE, [&](KeyNode& node, bool& changed) {
        // The flag serves twice: when no such value exists, nothing is stored and the caller gets
        // ERROR_FILE_NOT_FOUND.
        changed = node.RemoveValue(valueName);
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long RegEnumValue(const Key& key, std::uint32_t index, std::string& name, std::uint32_t* type, Bytes* data) {
    return ReadKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) {
        if (index >= node.Values().size()) return ERROR_NO_MORE_ITEMS;
        const HiveValue& value = node.Values()[index];
        name = value.name;
        if (type) *type = value.type;
        if (data) *data = value.data;
        return ERROR_SUCCESS;
    });
}

}  // namespace orlan::registry
