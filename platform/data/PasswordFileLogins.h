#pragma once

// The login a password is kept and looked up under: the one the connection
// made from the text logs in as, with what the text leaves out filled in as
// libpq (or the ODBC driver) fills it, so that a line kept for one login
// never answers for another.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConnectionText.h"
#include "orlan/data/PasswordFile.h"

namespace orlan::data {

// What libpq takes for what a URL leaves out or gives empty.
struct LibpqDefaults {
    // For an item the text leaves out: libpq's environment (PGHOST,
    // PGHOSTADDR, PGPORT, PGUSER), else its own default (no host or host
    // address, port 5432, the effective user).
    std::string host, hostaddr, port, user;
    // For an item given empty, or an empty item of a list.
    std::string emptyPort;  // 5432
    std::string emptyUser;  // the effective user; empty when it has no name
    // Where a login that names no host connects; libpq looks a login there
    // up under localhost.
    std::string socketFolder;
};

// libpq's defaults as they stand in this process.
LibpqDefaults CurrentLibpqDefaults();

// The host libpq looks a login up under: localhost for no host at all and
// for its default socket folder, any other host as it is.
std::string LookedUpHost(std::string_view host, const LibpqDefaults& defaults);

// A URL's logins as libpq makes them: one a host, with its port (a single
// port serves every host), the database (* where the text names none: a
// login's password serves every database of its server) and the user, each
// with the password libpq would give (the query's over the user info's).
// Raises kBadConnectionText on a text libpq does not read, and on hosts,
// host addresses and ports that do not pair, and on a login with no user
// where the effective user has no name.
std::vector<PasswordFileLine> UrlLogins(std::string_view url, const LibpqDefaults& defaults);

// The SQL Server form's login through the driver: the server's name apart
// from a port written after a comma, else the port the driver connects to
// (SQL Server's 1433); the database * where none is named, the user as
// written. PostgreSQL's driver leaves what the text leaves out to libpq,
// which fills it as for a URL. The password is left empty.
PasswordFileLine SqlServerFormLogin(const SqlServerFormTarget& target, std::string_view driver);

// The password the file keeps for the SQL Server form's login, else that of
// a line kept before such lines named their port (the server as written,
// any port), so that a text kept then still opens.
std::optional<std::string> SqlServerFormPassword(const std::filesystem::path& file, const SqlServerFormTarget& target,
                                                 std::string_view driver);

}  // namespace orlan::data
