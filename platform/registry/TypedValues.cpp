/*
 * Converts between stored value bytes and C++ text or numbers, on top of RegQueryValueEx and
 * RegSetValueEx. The readers fold each failure, a wrong type included, into nullopt, so a caller
 * who needs the reason has to query the value directly.
 */
#include <algorithm>

#include "HiveTree.h"
#include "orlan/registry/Registry.h"

namespace orlan::registry {

std::optional<std::string> ReadText(const Key& key, std::string_view valueName) {
    std::uint32_t type = REG_NONE;
    Bytes data;
    if (RegQueryValueEx(key, valueName, &type, &data) != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    // The bytes a, b, 0, c give "ab"; without a zero, find answers end() and the whole data is
    // taken.
    const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return std::string(data.begin(), end);
}

std::optional<std::int32_t> ReadNumber(const Key& key, std::string_view valueName) {
    std::uint32_t type = REG_NONE;
    Bytes data;
    if (RegQueryValueEx(key, valueName, &type, &data) != ERROR_SUCCESS || type != REG_DWORD || data.size() != 4)
        return std::nullopt;
    return static_cast<std::int32_t>(DwordOf(data));
}

long WriteText(const Key& key, std::string_view valueName, std::string_view text) {
    Bytes data(text.begin(), text.end());
    data.push_back(0);
    return RegSetValueEx(key, valueName, REG_SZ, data);
}

long WriteNumber(const Key& key, std::string_view valueName, std::int32_t number) {
    // A negative number keeps its bits: -1 goes in as 0xFFFFFFFF, and the cast in ReadNumber turns
    // it back.
    return RegSetValueEx(key, valueName, REG_DWORD, DwordBytes(static_cast<std::uint32_t>(number)));
}

}  // namespace orlan::registry
