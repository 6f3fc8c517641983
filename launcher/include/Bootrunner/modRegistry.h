#pragma once

#include <string>

#include "OrlanShared/modRegistry.h"
#include "orlan/registry/Key.h"
#include "orlan/value/Variant.h"

// The launcher's registry routines. The hive flag False means
// HKEY_LOCAL_MACHINE, True HKEY_CURRENT_USER. Nothing here reports a
// failure: a key that cannot be opened reads as Empty and writes to it are lost.
namespace Bootrunner::modRegistry {

inline constexpr bool kLocalMachine = false;
inline constexpr bool kCurrentUser = true;
inline constexpr long REG_SZ = 1;
inline constexpr long REG_DWORD = 4;

// Whether the key can be opened for changing it (query and set value,
// create and enumerate sub-keys, notify, create link: 0x3F).
bool CheckKeyWriteAccess(const std::string& key, bool hiveFlag);
// A text, a 32-bit number, or Empty (missing key or value, other type).
orlan::Variant QueryRegistryValue(const std::string& key, const std::string& valueName, bool hiveFlag);
// The shared routine, linked by ProjectScheduler as well.
using OrlanShared::modRegistry::ReadClassesRootValue;
// Creates the key and any missing parents, or opens it when it exists.
void CreateRegistryKey(const std::string& key, bool hiveFlag);
// Writes a value into an existing key; nothing is written when it does not exist.
void WriteRegistryValue(const std::string& key, const std::string& valueName, const orlan::Variant& data, long type,
                        bool hiveFlag);
// Type 1 writes text with its terminating NUL, type 4 a 32-bit number;
// any other type writes nothing and answers 0.
long SetValueEx(const orlan::registry::Key& key, const std::string& valueName, long type, const orlan::Variant& data);

// Whether the key exists (it can be opened for reading).
bool KeyExists(const std::string& key, bool hiveFlag);

}  // namespace Bootrunner::modRegistry
