#include "DefaultDatabase.h"

#include "ExitCodes.h"

namespace orlan::host {
namespace {

std::filesystem::path DefaultDatabaseFile() {
    return (std::filesystem::absolute(kDemoFolder) / kDemoDatabaseFile).lexically_normal();
}

}  // namespace

std::string DefaultDatabase() { return "sqlite:" + DefaultDatabaseFile().string(); }

void RequireDefaultDatabaseThere(const std::string& connectionText) {
    if (connectionText != DefaultDatabase()) return;
    std::error_code error;
    if (std::filesystem::exists(DefaultDatabaseFile(), error)) return;
    throw UsageError("no --db was given, and the demo database " + DefaultDatabaseFile().string() +
                     " is not there: make it with `orlan demo` in this folder, or name a database with --db "
                     "(sqlite:PATH or postgresql://...)");
}

}  // namespace orlan::host
