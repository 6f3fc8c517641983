#include "DefaultDatabase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "ExitCodes.h"
#include "HostFolders.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/schema/Schema.h"

namespace orlan::host {
namespace {

// Relative when the current folder is gone: a command that opens it says so,
// one that names its database (or opens none) is not kept from its work.
std::filesystem::path DefaultDatabaseFile() { return WholePath(std::filesystem::path(kDemoFolder) / kDemoDatabaseFile); }

// The first bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

}  // namespace

std::string DefaultDatabase() { return "sqlite:" + DefaultDatabaseFile().string(); }

std::optional<std::filesystem::path> SqliteFileNamed(const std::string& connectionText) {
    const data::ConnectionText parsed = data::ParseConnectionItems(connectionText);
    if (parsed.form != data::ConnectionTextForm::Sqlite || parsed.sqlitePath.starts_with(":") ||
        parsed.sqlitePath.starts_with("file:"))
        return std::nullopt;
    return std::filesystem::path(parsed.sqlitePath);
}

std::filesystem::path WholePath(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return (error ? path : whole).lexically_normal();
}

void RequireDatabaseThere(const std::string& connectionText) {
    const std::optional<std::filesystem::path> file = SqliteFileNamed(connectionText);
    if (!file) return;
    FromTheRoot(*file, connectionText == DefaultDatabase() ? "with no --db given, the demo database"
                                                            : "the SQLite database file");
    std::error_code error;
    // A file that cannot be looked at (a folder without access) is the data layer's to name.
    if (std::filesystem::exists(*file, error) || error) return;
    const std::string whole = WholePath(*file).string();
    if (connectionText == DefaultDatabase())
        throw UsageError("no --db was given, and the demo database " + whole +
                         " is not there: make it with `orlan demo` in this folder, or name a database with --db "
                         "(sqlite:PATH or postgresql://...)");
    throw UsageError("the SQLite database file " + whole + " is not there: make it with `orlan db init sqlite:" + whole +
                     "` (the schema alone) or `orlan demo --db sqlite:" + whole +
                     "` (the sample firm), or name another database with --db");
}

void RequireSqliteDatabaseFile(const std::string& connectionText) {
    const std::optional<std::filesystem::path> file = SqliteFileNamed(connectionText);
    if (!file) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error)) return;  // opening says what is wrong
    // Said as the data layer says what keeps it from opening a file.
    const std::string cannot = "Cannot open the SQLite database file " + WholePath(*file).string() + ": ";
    if (std::filesystem::file_size(*file, error) == 0 && !error)
        throw std::runtime_error(cannot + "the file is empty, it holds no database (orlan db init " + connectionText +
                                        " makes one)");
    std::string header(kSqliteHeader.size(), '\0');
    std::ifstream in(*file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (!in && in.gcount() == 0) throw std::runtime_error(cannot + "the file cannot be read");
    if (in.gcount() != static_cast<std::streamsize>(header.size()) || header != kSqliteHeader)
        throw std::runtime_error(cannot + "file is not a database");
}

std::optional<std::string> ReadOnlyDatabaseNote(const std::string& connectionText) {
    try {
        const std::optional<std::filesystem::path> file = SqliteFileNamed(connectionText);
        if (!file) return std::nullopt;
        // Without write permission bits the data layer takes a file as read-only, even for root.
        struct stat status {};
        if (::stat(file->c_str(), &status) != 0) return std::nullopt;
        if ((status.st_mode & 0222) != 0 && ::access(file->c_str(), W_OK) == 0) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;  // a text that does not read has been told already
    }
    return std::string("a report, a pivot or a printed document writes its work rows into the database before it "
                       "reads them back, so it needs a database file this user may write (a copy of the file will do)");
}

data::ConnectionPtr OpenExistingDatabase(const std::string& connectionText) {
    RequireDatabaseThere(connectionText);
    RequireSqliteDatabaseFile(connectionText);
    auto connection = data::Connection::Create();
    connection->Open(connectionText, "", "");
    // Else the first statement would say only that some table is missing.
    if (schema::TablesPresent(*connection).empty())
        throw std::runtime_error("the database " + connectionText + " has no schema, none of the system's tables: orlan db init " +
                                 connectionText + " makes one");
    return connection;
}

}  // namespace orlan::host
