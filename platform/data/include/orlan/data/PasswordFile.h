#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orlan::data {

// A connection text kept where others read it (a setting of the user's, a
// pivot's settings) keeps no password: the password goes to the user's
// password file, which the kept text names instead, so that whatever opens
// the text later reaches a server that asks for it. The file is PostgreSQL's
// password-file layout (host:port:database:user:password a line, a : or \ in
// a field escaped by \, * matching anything), readable by its owner alone:
// libpq reads it for a URL, which names it by libpq's own passfile
// parameter; the data layer reads it for the SQL Server form, which names it
// by a "Password File" item, and hands the password to the ODBC driver.
inline constexpr const char* kPasswordFileItem = "Password File";
inline constexpr const char* kUrlPasswordFileParameter = "passfile";

// The user's password file: beside the user's settings hive.
std::filesystem::path UserPasswordFile();

// The text without its password, the password kept in the user's password
// file for the login the text makes (what it leaves out filled in as libpq,
// or the SQL Server form's driver, fills it; a line for each host of a URL
// that names several, with its port), and the file named in the text.
// The line kept goes ahead of every earlier line that would answer for its
// login, so that the password kept last for a login is the one it is given. A text without a password, and a SQLite text, come back as they
// are but for a password item left empty; a keyword text of another form
// than the SQL Server one (an ODBC text for another program's driver) loses
// its password. Raises kBadConnectionText on a text that does not read, or
// whose hosts and ports do not pair, and a RuntimeError when the file cannot
// be written.
std::string WithPasswordKeptApart(std::string_view text);

// The password a password file keeps for the login (each of its first four
// fields the value given, or *), from its first line that fits; nullopt
// when none fits, or when the file is missing, unreadable, not a regular
// file or readable by others than its owner. Lines that do not read are
// passed over, as libpq passes them over.
std::optional<std::string> PasswordFromFile(const std::filesystem::path& file, std::string_view host,
                                            std::string_view port, std::string_view database, std::string_view user);

// One line of the layout: its five fields, unescaped; nullopt for a comment,
// an empty line, or a line of fewer than five fields.
struct PasswordFileLine {
    std::string host, port, database, user, password;
    bool any[4] = {};  // the host, port, database or user field is a star alone
};
std::optional<PasswordFileLine> ParsePasswordFileLine(std::string_view line);

}  // namespace orlan::data
