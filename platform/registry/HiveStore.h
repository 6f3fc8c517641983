#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HiveTree.h"
#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

// A hive read from its file: a missing file is an empty hive.
struct LoadedHive {
    long result = ERROR_SUCCESS;  // ERROR_ACCESS_DENIED, ERROR_BADDB or ERROR_REGISTRY_IO_FAILED otherwise
    std::unique_ptr<KeyNode> root;
    std::string problem;  // what ERROR_BADDB found
};

LoadedHive LoadHive(Hive hive);

// Reads the hive under an exclusive lock of its folder, lets change work on
// it, and stores it when change answers ERROR_SUCCESS having set changed. The
// file is replaced whole (a temporary file renamed over it), so readers never
// see half a hive. Answers ERROR_ACCESS_DENIED when the hive is not writable.
using HiveChange = std::function<long(KeyNode& root, bool& changed)>;
long ChangeHive(Hive hive, const HiveChange& change);

}  // namespace orlan::registry
