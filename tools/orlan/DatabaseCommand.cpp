#include "DatabaseCommand.h"

#include <fmt/core.h>

#include <filesystem>

#include "orlan/data/Connection.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// A SQLite file is created here, never by opening it.
void CreateFileOf(const std::string& connectionText) {
    if (!StartsWithNoCase(connectionText, "sqlite:")) return;
    const std::filesystem::path file = connectionText.substr(7);
    if (file.string().starts_with(":") || file.string().starts_with("file:")) return;
    data::CreateSqliteFile(file);
}

}  // namespace

int InitialiseDatabase(const std::string& connectionText) {
    CreateFileOf(connectionText);
    auto connection = data::Connection::Create();
    connection->Open(connectionText);
    const std::size_t tables = schema::Tables().size();
    const std::vector<std::string> present = schema::TablesPresent(*connection);
    if (present.size() == tables) {
        fmt::print("the database already holds the schema ({} tables); nothing was changed\n", tables);
        return 0;
    }
    if (!present.empty()) {
        fmt::print(stderr, "orlan: the database holds {} of the schema's {} tables (the first is {}); nothing was changed\n",
                   present.size(), tables, present.front());
        return 1;
    }
    schema::CreateSchema(*connection);
    fmt::print("created the schema ({} tables)\n", tables);
    return 0;
}

}  // namespace orlan::host
