#include "PasswordFileLogins.h"

#include <libpq-fe.h>
#include <pg_config_manual.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "orlan/data/ConnectionText.h"
#include "orlan/data/Errors.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr const char* kLocalhost = "localhost";
constexpr const char* kSqlServerPort = "1433";

using Options = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;

// The option's value; nullopt where it has none (left out).
std::optional<std::string> ValueOf(const PQconninfoOption* options, std::string_view keyword) {
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option)
        if (keyword == option->keyword) return option->val ? std::optional<std::string>(option->val) : std::nullopt;
    return std::nullopt;
}

// libpq's own rule for a login that names no user: the effective user's name.
std::string EffectiveUserName() {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->pw_name;
}

// The items of a list as libpq splits it, at every comma.
std::vector<std::string> ListItems(const std::string& list) {
    std::vector<std::string> items(1);
    for (const char c : list) {
        if (c == ',') items.emplace_back();
        else items.back() += c;
    }
    return items;
}

std::string Count(std::size_t n, const char* one, const char* several) {
    return std::to_string(n) + " " + (n == 1 ? one : several);
}

PasswordFileLine Login(std::string host, std::string port, std::string database, std::string user,
                       std::string password) {
    PasswordFileLine login{std::move(host), std::move(port), std::move(database), std::move(user), std::move(password)};
    login.any[2] = login.database.empty();
    return login;
}

}  // namespace

LibpqDefaults CurrentLibpqDefaults() {
    const Options options(PQconndefaults(), &PQconninfoFree);
    if (!options)
        Raise(kBadConnectionText,
              "libpq cannot tell what a connection text leaves out (does PGSERVICE name a service its file has?).",
              kConnectionSource);
    LibpqDefaults defaults;
    defaults.host = ValueOf(options.get(), "host").value_or("");
    defaults.hostaddr = ValueOf(options.get(), "hostaddr").value_or("");
    defaults.port = ValueOf(options.get(), "port").value_or("");
    defaults.user = ValueOf(options.get(), "user").value_or("");
    for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option)
        if (std::string_view(option->keyword) == "port" && option->compiled) defaults.emptyPort = option->compiled;
    defaults.emptyUser = EffectiveUserName();
    // libpq's build setting, from its own header: PQconndefaults names no host for it.
    defaults.socketFolder = DEFAULT_PGSOCKET_DIR;
    return defaults;
}

std::string LookedUpHost(std::string_view host, const LibpqDefaults& defaults) {
    if (host.empty() || (!defaults.socketFolder.empty() && host == defaults.socketFolder)) return kLocalhost;
    return std::string(host);
}

std::vector<PasswordFileLine> UrlLogins(std::string_view url, const LibpqDefaults& defaults) {
    char* failure = nullptr;
    const Options options(PQconninfoParse(std::string(url).c_str(), &failure), &PQconninfoFree);
    if (!options) {
        PQfreemem(failure);
        Raise(kBadConnectionText, "The connection text cannot be read: libpq does not read it as a URL.",
              kConnectionSource);
    }
    // An item left out is libpq's default; one given empty stays empty until a host is made of it.
    const auto given = [&](std::string_view keyword, const std::string& otherwise) {
        return ValueOf(options.get(), keyword).value_or(otherwise);
    };
    const std::string host = given("host", defaults.host);
    const std::string hostaddr = given("hostaddr", defaults.hostaddr);
    const std::string database = given("dbname", "");
    std::string user = given("user", defaults.user);
    if (user.empty()) user = defaults.emptyUser;
    if (user.empty())
        Raise(kBadConnectionText,
              "The connection text names no user, and this process's user has no name: its password cannot be kept.",
              kConnectionSource);
    const std::string password = given("password", "");

    // A host address, where given, sets how many hosts there are; a host name goes with each.
    std::vector<std::string> hosts = ListItems(host);
    std::vector<std::string> addresses = ListItems(hostaddr);
    if (!hostaddr.empty() && !host.empty() && hosts.size() != addresses.size())
        Raise(kBadConnectionText,
              "The connection text names " + Count(hosts.size(), "host", "hosts") + " but " +
                  Count(addresses.size(), "host address", "host addresses") + ": its password cannot be kept for them.",
              kConnectionSource);
    const std::size_t count = hostaddr.empty() ? hosts.size() : addresses.size();
    hosts.resize(count);
    addresses.resize(count);
    std::vector<std::string> ports = ListItems(given("port", defaults.port));
    if (ports.size() == 1) ports.resize(count, ports.front());
    if (ports.size() != count)
        Raise(kBadConnectionText,
              "The connection text names " + Count(count, "host", "hosts") + " but " + Count(ports.size(), "port", "ports") +
                  " (one port for every host, or one for each): its password cannot be kept for them.",
              kConnectionSource);

    std::vector<PasswordFileLine> logins;
    for (std::size_t h = 0; h < count; ++h) {
        const std::string& named = hosts[h].empty() ? addresses[h] : hosts[h];
        logins.push_back(Login(LookedUpHost(named, defaults), ports[h].empty() ? defaults.emptyPort : ports[h],
                               database, user, password));
    }
    return logins;
}

PasswordFileLine SqlServerFormLogin(const SqlServerFormTarget& target, std::string_view driver) {
    std::string host = Trim(target.server);
    std::string port;
    if (const std::size_t comma = host.rfind(','); comma != std::string::npos) {
        port = Trim(host.substr(comma + 1));
        host = Trim(host.substr(0, comma));
    }
    if (!ContainsNoCase(driver, "PostgreSQL"))
        return Login(host, port.empty() ? kSqlServerPort : port, target.database, target.user, "");
    const LibpqDefaults defaults = CurrentLibpqDefaults();
    return Login(LookedUpHost(host.empty() ? defaults.host : host, defaults), port.empty() ? defaults.port : port,
                 target.database, target.user.empty() ? defaults.user : target.user, "");
}

std::optional<std::string> SqlServerFormPassword(const std::filesystem::path& file, const SqlServerFormTarget& target,
                                                 std::string_view driver) {
    const PasswordFileLine login = SqlServerFormLogin(target, driver);
    if (std::optional<std::string> password = PasswordFromFile(file, login.host, login.port, login.database, login.user))
        return password;
    return PasswordFromFile(file, target.server, "", target.database, target.user);
}

}  // namespace orlan::data
