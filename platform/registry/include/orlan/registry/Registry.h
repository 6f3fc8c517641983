#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orlan/registry/HiveFiles.h"
#include "orlan/registry/Key.h"
#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

// The registry calls, shaped like the classic ones and answering their result
// codes. Key paths are parts joined by backslashes, relative to the key given
// (a hive for its root). Key and value names compare without regard to case
// and keep the spelling they were created with; the empty value name is the
// key's default value.

// Opens an existing key. Asking for any writing right on a hive whose file
// cannot be written answers ERROR_ACCESS_DENIED.
long RegOpenKeyEx(const Key& parent, std::string_view subKey, std::uint32_t access, Key& result);

// Opens the key, creating it and any missing parents first. disposition, when
// given, receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
long RegCreateKeyEx(const Key& parent, std::string_view subKey, std::uint32_t access, Key& result,
                    std::uint32_t* disposition = nullptr);

long RegCloseKey(Key& key);

// Deletes a key that has no subkeys; a key with subkeys answers
// ERROR_ACCESS_DENIED, as the classic call does. RegDeleteTree deletes a key
// with everything below it.
long RegDeleteKey(const Key& parent, std::string_view subKey);
long RegDeleteTree(const Key& parent, std::string_view subKey);

// The classic buffer form: with data null, only the type and the size in
// bytes are answered; with a buffer smaller than the value, *size receives
// the size needed and the answer is ERROR_MORE_DATA.
long RegQueryValueEx(const Key& key, std::string_view valueName, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* size);
// The whole value at once.
long RegQueryValueEx(const Key& key, std::string_view valueName, std::uint32_t* type, Bytes* data);

// Stores the bytes as given: a text written this way should carry its
// terminating zero, as the classic call expects.
long RegSetValueEx(const Key& key, std::string_view valueName, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size);
long RegSetValueEx(const Key& key, std::string_view valueName, std::uint32_t type,
                   std::span<const std::uint8_t> data);

long RegDeleteValue(const Key& key, std::string_view valueName);

// Subkeys come in order of their names without regard to case, values in
// the order they were created. An index past the end answers
// ERROR_NO_MORE_ITEMS.
long RegEnumKeyEx(const Key& key, std::uint32_t index, std::string& name);
long RegEnumValue(const Key& key, std::uint32_t index, std::string& name,
                  std::uint32_t* type = nullptr, Bytes* data = nullptr);

// Typed conveniences.
// A REG_SZ value's text, up to its terminating zero (all of it when the zero
// is missing); nothing for a missing value or one of another type.
std::optional<std::string> ReadText(const Key& key, std::string_view valueName);
// A REG_DWORD value of four bytes; nothing otherwise.
std::optional<std::int32_t> ReadNumber(const Key& key, std::string_view valueName);
// Stores REG_SZ with its terminating zero.
long WriteText(const Key& key, std::string_view valueName, std::string_view text);
long WriteNumber(const Key& key, std::string_view valueName, std::int32_t number);

}  // namespace orlan::registry
