#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orlan/registry/RegistryTypes.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::testkit {

// Registry hives of the test's own, in a fresh folder, for a scope. The
// installation's SQL Server driver setting is carried into them, so that a
// run over ODBC reaches its server from a test's own hives too; tests of the
// hives themselves start from none at all.
class TemporaryRegistry {
public:
    enum class Start { WithTheDriverSetting, Empty };
    explicit TemporaryRegistry(Start start = Start::WithTheDriverSetting);

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // Creates the key when missing and writes a text or 32-bit value.
    void SetText(registry::Hive hive, std::string_view keyPath, std::string_view name, std::string_view value);
    void SetNumber(registry::Hive hive, std::string_view keyPath, std::string_view name, std::int32_t value);

private:
    std::optional<std::string> sqlServerDriver_;  // the installation's, read before the hives are replaced
    TemporaryFolder folder_;
    ScopedEnvironment environment_;
};

}  // namespace orlan::testkit
