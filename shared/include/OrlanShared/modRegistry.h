#pragma once

#include <string>

#include "orlan/registry/Key.h"
#include "orlan/value/Variant.h"

namespace OrlanShared::modRegistry {

// A value under HKEY_LOCAL_MACHINE: a text, a 32-bit number, or Empty.
orlan::Variant QueryRegistryValue(const std::string& keyPath, const std::string& valueName);
// The same under any hive.
orlan::Variant QueryRegistryValue(orlan::registry::Hive hive, const std::string& keyPath, const std::string& valueName);
// The same under HKEY_CLASSES_ROOT; an empty value name reads the default value.
orlan::Variant ReadClassesRootValue(const std::string& keyPath, const std::string& valueName);

// Reads a value of an open key: 0 when read, the registry's code when not,
// -1 for a value of another type than text or 32-bit number.
long QueryValueEx(const orlan::registry::Key& key, const std::string& valueName, orlan::Variant& value);

}  // namespace OrlanShared::modRegistry
