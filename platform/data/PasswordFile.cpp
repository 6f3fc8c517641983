#include "orlan/data/PasswordFile.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "orlan/data/ConnectionText.h"
#include "orlan/data/Errors.h"
#include "orlan/registry/HiveFiles.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr std::size_t kLargestFile = 1 << 20;

[[noreturn]] void CannotWrite(const std::filesystem::path& file, const std::string& why) {
    Raise(err::PathFileAccessError, "The password file " + file.string() + " cannot be written: " + why + ".",
          kConnectionSource);
}

std::string Escaped(std::string_view field) {
    if (field == "*") return "\\*";  // a star alone would match anything
    std::string out;
    for (const char c : field) {
        if (c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string LineOf(const PasswordFileLine& entry) {
    const std::string* fields[] = {&entry.host, &entry.port, &entry.database, &entry.user};
    std::string line;
    for (std::size_t f = 0; f < 4; ++f) line += (entry.any[f] ? std::string("*") : Escaped(*fields[f])) + ":";
    return line + Escaped(entry.password);
}

// The line's first four fields as written, up to the password.
std::string LoginOf(const PasswordFileLine& entry) {
    const std::string line = LineOf(entry);
    return line.substr(0, line.size() - Escaped(entry.password).size());
}

// The login's entry; a field the text leaves out matches anything.
PasswordFileLine EntryFor(std::string host, std::string port, std::string database, std::string user,
                          std::string password) {
    PasswordFileLine entry{std::move(host), std::move(port), std::move(database), std::move(user), std::move(password)};
    const std::string* fields[] = {&entry.host, &entry.port, &entry.database, &entry.user};
    for (std::size_t f = 0; f < 4; ++f) entry.any[f] = fields[f]->empty();
    return entry;
}

bool Fits(const std::string& field, std::string_view value, bool any) { return any || field == value; }

// The file's text, when it is a regular file of its owner alone; empty when there is none.
std::optional<std::string> ReadPrivateFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::string text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 &&
        static_cast<std::size_t>(status.st_size) <= kLargestFile) {
        text.resize(static_cast<std::size_t>(status.st_size));
        const ssize_t read = ::read(fd, text.data(), text.size());
        text.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    } else {
        ::close(fd);
        return std::nullopt;
    }
    ::close(fd);
    return text;
}

// The file's lines but the one for the entry's login, then the entry's own.
void KeepInFile(const std::filesystem::path& file, const PasswordFileLine& entry) {
    if (entry.password.find_first_of("\r\n") != std::string::npos)
        Raise(kBadConnectionText, "A password that holds a line break cannot be kept in a password file.",
              kConnectionSource);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) CannotWrite(file, error.message());
    // One writer at a time, so that two programs keeping passwords at once lose neither.
    const std::string lockName = file.string() + ".lock";
    const int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) CannotWrite(file, std::strerror(errno));
    const std::unique_ptr<int, void (*)(int*)> unlock(new int(lock), [](int* fd) {
        ::close(*fd);
        delete fd;
    });
    if (::flock(lock, LOCK_EX) != 0) CannotWrite(file, std::strerror(errno));
    std::string kept;
    if (std::filesystem::exists(std::filesystem::symlink_status(file))) {
        const std::optional<std::string> text = ReadPrivateFile(file);
        if (!text) CannotWrite(file, "it is no regular file readable by its owner alone");
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            const std::optional<PasswordFileLine> read = ParsePasswordFileLine(line);
            if (read && LineOf(*read).rfind(LoginOf(entry), 0) == 0) continue;
            kept += line + "\n";
        }
    }
    kept += LineOf(entry) + "\n";
    // Written whole under a name of its own, created new, then put in the file's place.
    const std::string temporary = file.string() + ".new-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) CannotWrite(file, std::strerror(errno));
    const bool written = ::write(fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size());
    const int writeError = errno;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int why = written ? errno : writeError;
        ::unlink(temporary.c_str());
        CannotWrite(file, std::strerror(why));
    }
}

// The URL's host, port, database and user as libpq reads them.
PasswordFileLine UrlLogin(std::string_view url) {
    PasswordFileLine login;
    char* failure = nullptr;
    PQconninfoOption* options = PQconninfoParse(std::string(url).c_str(), &failure);
    if (options == nullptr) {
        PQfreemem(failure);
        Raise(kBadConnectionText, "The connection text cannot be read: libpq does not read it as a URL.",
              kConnectionSource);
    }
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        const std::string value = option->val ? option->val : "";
        const std::string_view keyword = option->keyword;
        if (keyword == "host") login.host = value;
        else if (keyword == "port") login.port = value;
        else if (keyword == "dbname") login.database = value;
        else if (keyword == "user") login.user = value;
    }
    PQconninfoFree(options);
    return login;
}

template <typename Keys>
const ConnectionItem* First(const ConnectionText& text, const Keys& keys) {
    for (const std::string_view key : keys)
        if (const ConnectionItem* item = FindConnectionItem(text, {key})) return item;
    return nullptr;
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

std::optional<PasswordFileLine> ParsePasswordFileLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return std::nullopt;
    std::vector<std::string> fields(1);
    std::vector<bool> escaped(1, false);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
            escaped.back() = true;
        } else if (line[i] == ':' && fields.size() < 5) {
            fields.emplace_back();
            escaped.push_back(false);
        } else if (line[i] == ':') {
            break;  // the password ends at a colon not escaped
        } else {
            fields.back() += line[i];
        }
    }
    if (fields.size() < 5) return std::nullopt;
    PasswordFileLine entry{fields[0], fields[1], fields[2], fields[3], fields[4]};
    for (std::size_t f = 0; f < 4; ++f) entry.any[f] = fields[f] == "*" && !escaped[f];
    return entry;
}

std::optional<std::string> PasswordFromFile(const std::filesystem::path& file, std::string_view host,
                                            std::string_view port, std::string_view database, std::string_view user) {
    const std::optional<std::string> text = ReadPrivateFile(file);
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const std::optional<PasswordFileLine> entry = ParsePasswordFileLine(line);
        if (entry && Fits(entry->host, host, entry->any[0]) && Fits(entry->port, port, entry->any[1]) &&
            Fits(entry->database, database, entry->any[2]) && Fits(entry->user, user, entry->any[3]))
            return entry->password;
    }
    return std::nullopt;
}

std::string WithPasswordKeptApart(std::string_view text) {
    ConnectionText parsed = ParseConnectionItems(text);
    if (parsed.form == ConnectionTextForm::Sqlite) return std::string(text);
    const ConnectionItem* password = First(parsed, kPasswordKeys);
    if (password == nullptr || password->value.empty()) return WithoutPasswords(text);
    const std::filesystem::path file = UserPasswordFile();
    PasswordFileLine entry;
    if (parsed.form == ConnectionTextForm::Url) {
        const PasswordFileLine login = UrlLogin(text);
        entry = EntryFor(login.host, login.port, login.database, login.user, password->value);
        KeepInFile(file, entry);
        Remove(parsed, {"password", kUrlPasswordFileParameter});
        parsed.items.push_back({kUrlPasswordFileParameter, file.string(), false});
        return FormatConnectionText(parsed);
    }
    // Only the SQL Server form is opened by the data layer, which reads the file for it; an
    // ODBC text for another program's driver keeps no password at all.
    const ConnectionItem* provider = FindConnectionItem(parsed, {"provider"});
    if (provider == nullptr || !StartsWithNoCase(provider->value, "SQLOLEDB")) return WithoutPasswords(text);
    const ConnectionItem* server = FindConnectionItem(parsed, {"data source", "server", "address", "addr", "network address"});
    const ConnectionItem* database = FindConnectionItem(parsed, {"initial catalog", "database"});
    const ConnectionItem* user = FindConnectionItem(parsed, {"user id", "uid", "user"});
    entry = EntryFor(server ? server->value : "", "", database ? database->value : "", user ? user->value : "",
                     password->value);
    KeepInFile(file, entry);
    for (const std::string_view key : kPasswordKeys) Remove(parsed, {key});
    Remove(parsed, {kPasswordFileItem});
    parsed.items.push_back({kPasswordFileItem, file.string(), false});
    return FormatConnectionText(parsed);
}

}  // namespace orlan::data
