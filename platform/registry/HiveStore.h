#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HiveTree.h"
#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

// A hive read from its file: a missing file is an empty hive. Each version of
// a file (told apart by its identity, size and times) is parsed once and
// shared by every reader until the file changes.
struct LoadedHive {
    long result = ERROR_SUCCESS;  // ERROR_ACCESS_DENIED, ERROR_BADDB or ERROR_REGISTRY_IO_FAILED otherwise
    std::shared_ptr<const KeyNode> root;
    std::string problem;  // what ERROR_BADDB found
};

LoadedHive LoadHive(Hive hive);

// Reads the hive under an exclusive lock of its folder, lets change work on
// it, and stores it when change answers ERROR_SUCCESS having set changed. The
// file is replaced whole (a temporary file, for its owner alone, renamed over
// it and the folder synced), so readers never see half a hive; temporary
// files that an interrupted write left are removed. Answers
// ERROR_ACCESS_DENIED when the hive is not writable and ERROR_NOT_ENOUGH_QUOTA
// when the file would grow past kMaxHiveFileBytes.
using HiveChange = std::function<long(KeyNode& root, bool& changed)>;
long ChangeHive(Hive hive, const HiveChange& change);

}  // namespace orlan::registry
