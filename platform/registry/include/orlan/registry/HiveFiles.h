#pragma once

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

// Empty when the hive file reads and parses (or does not exist); otherwise
// what is wrong with it, with the line for a file that does not parse. Calls
// on a hive file that does not parse answer ERROR_BADDB.
std::string HiveFileProblem(Hive hive);

}  // namespace orlan::registry
