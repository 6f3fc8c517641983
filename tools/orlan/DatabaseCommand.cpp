#include "DatabaseCommand.h"

#include <fmt/core.h>

#include <filesystem>

#include "orlan/data/Connection.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

void CreateFolderOf(const std::string& connectionText) {
    if (!StartsWithNoCase(connectionText, "sqlite:")) return;
    const std::filesystem::path file = connectionText.substr(7);
    if (file.string().starts_with(":") || file.string().starts_with("file:")) return;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
}

}  // namespace

int InitialiseDatabase(const std::string& connectionText) {
    CreateFolderOf(connectionText);
    auto connection = data::Connection::Create();
    connection->Open(connectionText);
    schema::CreateSchema(*connection);
    fmt::print("created the schema ({} tables)\n", schema::Tables().size());
    return 0;
}

}  // namespace orlan::host
