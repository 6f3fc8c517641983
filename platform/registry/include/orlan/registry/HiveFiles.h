#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

// Where a hive is kept. With ORLAN_REGISTRY_DIR set, all three hives live in
// that folder (machine.reg, user.reg, classes.reg). Otherwise the machine and
// classes hives are under /etc/orlansuite/ and the user hive under
// $XDG_CONFIG_HOME/orlansuite/ (~/.config/orlansuite/ by default). The
// environment is read at each call.
std::filesystem::path HiveFilePath(Hive hive);

// The classic name of a hive, such as "HKEY_LOCAL_MACHINE".
const char* HiveName(Hive hive);

// Whether this process may change the hive: its file and folder must be
// writable, or, while the file does not exist yet, the nearest existing
// folder on its way. A file or folder without any write permission bit counts
// as read-only even for the superuser, like a file marked read-only.
bool HiveIsWritable(Hive hive);

// Limits of a hive. A file past one of them does not read (ERROR_BADDB, the
// problem naming the limit); a call that would pass one is refused
// (ERROR_INVALID_PARAMETER, or ERROR_NOT_ENOUGH_QUOTA for the file's size).
inline constexpr std::size_t kMaxKeyDepth = 512;              // levels of keys below the hive
inline constexpr std::size_t kMaxValueBytes = 1 << 20;        // the data of one value
inline constexpr std::size_t kMaxHiveFileBytes = 8 << 20;     // one hive file

// How many times this process has parsed a hive file: once for each version
// of a file that is read, and once for each change.
std::size_t HiveParseCount();

// Empty when the hive file reads and parses (or does not exist); otherwise
// what is wrong with it, with the line for a file that does not parse. Calls
// on a hive file that does not parse answer ERROR_BADDB.
std::string HiveFileProblem(Hive hive);

}  // namespace orlan::registry
