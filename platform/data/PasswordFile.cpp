#include "orlan/data/PasswordFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionText.h"
#include "PasswordFileLines.h"
#include "PasswordFileLogins.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/DriverSettings.h"
#include "orlan/data/Errors.h"
#include "orlan/files/ReplacingFile.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/registry/HiveFiles.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/UserFolders.h"

namespace orlan::data {
namespace {

constexpr std::size_t kLargestFile = 1 << 20;
// Far past any keep's own few milliseconds with the lock.
constexpr std::chrono::seconds kLockPatience{10};

[[noreturn]] void CannotWrite(const std::filesystem::path& file, const std::string& why) {
    Raise(err::PathFileAccessError, "The password file " + file.string() + " cannot be written: " + why + ".",
          kConnectionSource);
}

// A file opened for the scope, closed as it ends.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

// A FIFO opened without O_NONBLOCK waits for a writer, for ever if none
// comes (holding the lock meanwhile); a device may do what its open does.
// Opened so that neither waits, the file is then told apart by fstat.
int OpenNeverWaiting(const std::filesystem::path& file, int flags, mode_t mode = 0) {
    return ::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, mode);
}

// A regular file's reads as they would be without O_NONBLOCK.
bool Blocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

constexpr const char* kNotPrivate = "it is no regular file readable by its owner alone";

// The file's text, when it is a regular file of its owner alone and reads
// whole; otherwise none, and why in `whyNot`. A file that fails half-way is
// none, never the part read: kept over, its other lines would be lost.
std::optional<std::string> ReadPrivateFile(const std::filesystem::path& file, std::string* whyNot = nullptr) {
    const auto refuse = [&](std::string why) -> std::optional<std::string> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    const int fd = OpenNeverWaiting(file, O_RDONLY);
    if (fd < 0) return refuse(errno == ELOOP ? kNotPrivate : std::strerror(errno));
    const ClosedAtEnd closed{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(status.st_mode) || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) return refuse(kNotPrivate);
    if (!Blocking(fd)) return refuse(std::strerror(errno));
    if (static_cast<std::size_t>(status.st_size) > kLargestFile) return refuse("it is larger than a password file is");
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read == 0) return text;
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return refuse(std::strerror(errno));
        text.append(buffer, static_cast<std::size_t>(read));
        if (text.size() > kLargestFile) return refuse("it is larger than a password file is");
    }
}

// The file with the entries' lines kept (PasswordFileLines.h).
// Another keep holds the lock for a moment: one that holds it longer (a
// program suspended or hung) is not waited on for ever, nor past the stop.
void TakeLock(int lock, const std::filesystem::path& file, const std::string& lockName) {
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) CannotWrite(file, std::strerror(errno));
        interruption::RaiseIfStopRequested();
        if (std::chrono::steady_clock::now() > giveUp)
            CannotWrite(file, lockName + " is held by another program");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void KeepInFile(const std::filesystem::path& file, const std::vector<PasswordFileLine>& entries) {
    // The entries alone for a file not there yet; what cannot be kept is refused before the file is touched.
    std::string kept = WithLinesKept("", entries);
    if (const std::string why = MakeUserFolder(file.parent_path()); !why.empty()) CannotWrite(file, why);
    // One writer at a time, so that two programs keeping passwords at once lose neither.
    const std::string lockName = file.string() + ".lock";
    const int lock = OpenNeverWaiting(lockName, O_RDWR | O_CREAT, 0600);
    if (lock < 0) CannotWrite(file, lockName + ": " + (errno == ELOOP ? "it is a link" : std::strerror(errno)));
    const ClosedAtEnd unlock{lock};
    struct stat lockStatus {};
    if (::fstat(lock, &lockStatus) != 0) CannotWrite(file, lockName + ": " + std::strerror(errno));
    if (!S_ISREG(lockStatus.st_mode)) CannotWrite(file, lockName + " is no regular file");
    TakeLock(lock, file, lockName);
    if (std::filesystem::exists(std::filesystem::symlink_status(file))) {
        std::string whyNot;
        const std::optional<std::string> text = ReadPrivateFile(file, &whyNot);
        if (!text) CannotWrite(file, whyNot);
        kept = WithLinesKept(*text, entries);
    }
    // On the disk before it takes the old file's place: a machine that stops then keeps one whole file or the other.
    files::ReplacingFile replacing(file, {err::PathFileAccessError, kConnectionSource, "The password file " + file.string() + " cannot be written"},
                                   {}, files::NewFileReaders::OwnerAlone);
    replacing.Write(kept);
    replacing.Sync();
    replacing.Commit();
}

template <typename Keys>
const ConnectionItem* First(const ConnectionText& text, const Keys& keys) {
    for (const std::string_view key : keys)
        if (const ConnectionItem* item = FindConnectionItem(text, {key})) return item;
    return nullptr;
}

bool IsPasswordKey(std::string_view key) {
    return std::any_of(std::begin(kPasswordKeys), std::end(kPasswordKeys),
                       [&](std::string_view k) { return EqualsNoCase(key, k); });
}

void Remove(ConnectionText& text, std::initializer_list<std::string_view> keys) {
    std::erase_if(text.items, [&](const ConnectionItem& item) {
        for (const std::string_view key : keys)
            if (EqualsNoCase(item.key, std::string(key))) return true;
        return false;
    });
}

}  // namespace

std::filesystem::path UserPasswordFile() {
    return registry::HiveFilePath(registry::Hive::CurrentUser).parent_path() / "pgpass";
}

std::optional<std::string> PasswordFromFile(const std::filesystem::path& file, std::string_view host,
                                            std::string_view port, std::string_view database, std::string_view user) {
    const std::optional<std::string> text = ReadPrivateFile(file);
    if (!text) return std::nullopt;
    return PasswordFromText(*text, host, port, database, user);
}

std::string WithPasswordKeptApart(std::string_view text) {
    ConnectionText parsed = ParseConnectionItems(text);
    if (parsed.form == ConnectionTextForm::Sqlite) return std::string(text);
    const bool hasPassword = std::any_of(parsed.items.begin(), parsed.items.end(), [](const ConnectionItem& item) {
        return !item.value.empty() && IsPasswordKey(item.key);
    });
    if (!hasPassword) return WithoutPasswords(text);
    const std::filesystem::path file = UserPasswordFile();
    if (parsed.form == ConnectionTextForm::Url) {
        const std::vector<PasswordFileLine> logins = UrlLogins(text, CurrentLibpqDefaults());
        // The password libpq uses (the query's over the user info's) may be one given empty.
        if (logins.front().password.empty()) return WithoutPasswords(text);
        KeepInFile(file, logins);
        Remove(parsed, {"password", kUrlPasswordFileParameter});
        parsed.items.push_back({kUrlPasswordFileParameter, file.string(), false});
        return FormatConnectionText(parsed);
    }
    // Only the SQL Server form is opened by the data layer, which reads the file for it; an
    // ODBC text for another program's driver keeps no password at all.
    const ConnectionItem* provider = FindConnectionItem(parsed, {"provider"});
    if (provider == nullptr || !StartsWithNoCase(provider->value, "SQLOLEDB")) return WithoutPasswords(text);
    const ConnectionItem* password = First(parsed, kPasswordKeys);
    if (password == nullptr || password->value.empty()) return WithoutPasswords(text);
    PasswordFileLine login = SqlServerFormLogin(SqlServerFormTargetOf(parsed), SqlServerOdbcDriver());
    login.password = password->value;
    KeepInFile(file, {login});
    for (const std::string_view key : kPasswordKeys) Remove(parsed, {key});
    Remove(parsed, {kPasswordFileItem});
    parsed.items.push_back({kPasswordFileItem, file.string(), false});
    return FormatConnectionText(parsed);
}

}  // namespace orlan::data
