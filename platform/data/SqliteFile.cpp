/*
 * Creates, finds and copies SQLite databases. Creation takes a plain path and never opens the
 * database, while the other two take connection texts, cut off the "sqlite:" prefix in whatever
 * case it is written, and leave the rest to ParseSqliteTarget.
 */
#include "orlan/data/SqliteFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "backend/SqliteDatabase.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {

bool CreateSqliteFile(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // The error_code overload reports instead of throwing, and a folder that already exists leaves
    // the code clear. Without a parent path nothing has set it.
    if (error) Raise(err::PathFileAccessError, "Cannot create the folder of " + file.string() + ": " + error.message());
    // An empty file is an empty SQLite database; O_EXCL keeps one that exists.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // A file that is already there is an ordinary answer, not an error: false tells the caller
        // that nothing was created.
        if (errno == EEXIST) return false;
        Raise(err::PathFileAccessError,
              "Cannot create the database file " + file.string() + ": " + std::strerror(errno));
    }
    ::close(descriptor);
    return true;
}

std::optional<std::filesystem::path> SqliteFileOf(const std::string& connectionText) {
    constexpr std::string_view kPrefix = "sqlite:";
    if (!StartsWithNoCase(connectionText, kPrefix)) return std::nullopt;
    const SqliteTarget target = ParseSqliteTarget(connectionText.substr(kPrefix.size()));
    // Another back end's text and a SQLite target that is no file both give nullopt, so callers
    // may ask about any connection text.
    if (target.kind != SqliteTarget::File) return std::nullopt;
    return std::filesystem::path(target.name);
}

void CopySqliteDatabase(const std::string& fromConnectionText, const std::string& toConnectionText) {
    constexpr std::string_view kPrefix = "sqlite:";
    const auto target = [&](const std::string& text) {
        // Unlike SqliteFileOf, a copy cannot go on without a SQLite target, so a wrong prefix
        // throws. A wrong source text does so before the destination is attached.
        if (!StartsWithNoCase(text, kPrefix)) throw std::invalid_argument("not a SQLite connection text: " + text);
        return ParseSqliteTarget(text.substr(kPrefix.size()));
    };
    const auto from = SqliteDatabase::Attach(target(fromConnectionText));
    const auto to = SqliteDatabase::Attach(target(toConnectionText));
    from->CopyInto(*to);
}

}  // namespace orlan::data
