#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "orlan/registry/RegistryTypes.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::testkit {

// Registry hives of the test's own, in a fresh folder, for a scope.
class TemporaryRegistry {
public:
    TemporaryRegistry();

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // Creates the key when missing and writes a text or 32-bit value.
    void SetText(registry::Hive hive, std::string_view keyPath, std::string_view name, std::string_view value);
    void SetNumber(registry::Hive hive, std::string_view keyPath, std::string_view name, std::int32_t value);

private:
    TemporaryFolder folder_;
    ScopedEnvironment environment_;
};

}  // namespace orlan::testkit
