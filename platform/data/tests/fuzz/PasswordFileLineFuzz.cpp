// A password file's lines come from a file on disk: any bytes read as a
// line or as none. The input's last line is kept into the file its other
// lines make, read as a line and as a connection text: the logins it names
// are then given its password, and a login it does not fit keeps the
// password it had. A text's logins name their host, port and user, as
// libpq fills them in, so that their lines answer for no other login.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PasswordFileLines.h"
#include "PasswordFileLogins.h"
#include "orlan/fuzz/FuzzTarget.h"

namespace {

using namespace orlan::data;

struct Login {
    std::string host, port, database, user;
};

// A login the line fits: its own fields, a star given the value.
Login LoginOf(const PasswordFileLine& line, const std::string& anyValue) {
    const auto value = [&](const std::string& field, bool any) { return any ? anyValue : field; };
    return {value(line.host, line.any[0]), value(line.port, line.any[1]), value(line.database, line.any[2]),
            value(line.user, line.any[3])};
}

std::optional<std::string> PasswordOf(std::string_view text, const Login& login) {
    return PasswordFromText(text, login.host, login.port, login.database, login.user);
}

// The entries (of one password) kept into the file: each login they name is
// given their password, and every other login keeps its own.
void RequireKept(std::string_view file, const std::vector<PasswordFileLine>& entries) {
    std::string after;
    if (!orlan::fuzz::Refusable([&] { after = WithLinesKept(file, entries); })) return;
    std::string entryLines;
    for (const PasswordFileLine& entry : entries) entryLines += PasswordFileLineText(entry) + "\n";
    for (const std::string anyValue : {"", "*", "fuzz"}) {
        for (const PasswordFileLine& entry : entries)
            orlan::fuzz::Require(PasswordOf(after, LoginOf(entry, anyValue)) == entry.password,
                                 "a login kept is given the password kept for it");
        for (std::size_t start = 0; start <= file.size();) {
            const std::size_t end = std::min(file.find('\n', start), file.size());
            if (const std::optional<PasswordFileLine> earlier = ParsePasswordFileLine(file.substr(start, end - start))) {
                const Login login = LoginOf(*earlier, anyValue);
                if (!PasswordOf(entryLines, login))
                    orlan::fuzz::Require(PasswordOf(after, login) == PasswordOf(file, login),
                                         "a login the kept lines do not fit keeps its password");
            }
            start = end + 1;
        }
    }
}

// What libpq would fill in, fixed whatever this process's environment.
LibpqDefaults FixedDefaults() {
    LibpqDefaults defaults;
    defaults.port = "5433";
    defaults.user = "fuzz";
    defaults.emptyPort = "5432";
    defaults.emptyUser = "owner";
    defaults.socketFolder = "/var/run/postgresql";
    return defaults;
}

void RequireNamedLogins(const std::vector<PasswordFileLine>& logins, const LibpqDefaults& defaults) {
    orlan::fuzz::Require(!logins.empty(), "a text has a login");
    for (const PasswordFileLine& login : logins) {
        orlan::fuzz::Require(!login.any[0] && !login.any[1] && !login.any[3] && !login.host.empty() &&
                                 !login.port.empty() && !login.user.empty(),
                             "a text's login names its host, port and user");
        orlan::fuzz::Require(login.host != defaults.socketFolder, "the default socket folder is looked up as localhost");
        orlan::fuzz::Require(login.any[2] == login.database.empty(), "a login naming no database serves every database");
        orlan::fuzz::Require(login.password == logins.front().password, "a text's logins share its password");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = orlan::fuzz::TextOf(data, size);
    const std::size_t lastLine = input.rfind('\n');
    const std::string_view file = lastLine == std::string_view::npos ? std::string_view() : input.substr(0, lastLine);
    const std::string_view kept = lastLine == std::string_view::npos ? input : input.substr(lastLine + 1);
    if (const std::optional<PasswordFileLine> entry = ParsePasswordFileLine(kept)) RequireKept(file, {*entry});
    const LibpqDefaults defaults = FixedDefaults();
    std::vector<PasswordFileLine> logins;
    if (orlan::fuzz::Refusable([&] { logins = UrlLogins(kept, defaults); })) {
        RequireNamedLogins(logins, defaults);
        RequireKept(file, logins);
    }
    return 0;
}
