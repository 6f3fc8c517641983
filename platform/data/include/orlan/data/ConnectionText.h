#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::data {

// Connection texts come in three forms, and one parser reads them all:
//   sqlite:PATH                                  the path as written, no items
//   postgresql://user:password@host:port/db?k=v  a URL; user, password and the
//                                                query's items percent-decoded
//   Provider=SQLOLEDB.1;User ID=u;Password="a;b" keywords; blanks around = are
//                                                allowed, values may be quoted
//                                                ("" or '' inside) or braced
//                                                ({...} with }} inside)
// In the keyword form a word without = is no item and is passed over. A text
// that does not read raises kBadConnectionText; the description never holds
// any part of the text, which may carry a password.
inline constexpr long kBadConnectionText = -2147217805;
// Credentials given for a database that has no users.
inline constexpr long kCredentialsRefused = 3001;

enum class ConnectionTextForm { Sqlite, Url, Keywords };

struct ConnectionItem {
    std::string key;          // as written, trimmed
    std::string value;        // unquoted, decoded
    bool inUserInfo = false;  // a URL's user or password, written before the @
};

struct ConnectionText {
    ConnectionTextForm form = ConnectionTextForm::Keywords;
    std::string sqlitePath;             // Sqlite
    std::string urlScheme;              // Url: "postgresql://" as written
    std::string urlHostAndPath;         // Url: host, port and database as written
    std::vector<ConnectionItem> items;  // Url: user and password first, then the query
};

ConnectionText ParseConnectionItems(std::string_view text);
// The text again, every value quoted (keywords) or percent-encoded (URL) as it needs.
std::string FormatConnectionText(const ConnectionText& text);

// The first item under any of the keys (compared without regard to case), or null.
const ConnectionItem* FindConnectionItem(const ConnectionText& text, std::initializer_list<std::string_view> keys);

// The text with its own user and password replaced by the given ones. A
// given user replaces the pair (an empty password then drops the text's own);
// a password alone keeps the text's user. A SQLite text takes no credentials
// and raises kCredentialsRefused.
std::string WithCredentials(std::string_view text, std::string_view userId, std::string_view password);

// The text without any password, to be kept where others can read it (a user
// setting); the user stays. Raises kBadConnectionText on a text that does not read.
std::string WithoutPasswords(std::string_view text);

// Any text that may hold connection texts (a message, a log line), with the
// value of every password item and every URL's password replaced whole by
// asterisks, whatever its quoting. A value whose quote never closes is masked
// to the end of the text; an unquoted value runs on over words that hold no =.
std::string MaskConnectionPasswords(std::string_view text);

// What a back end said about a connection text, with the passwords masked as
// above and every literal copy of the text's passwords and of the given one
// (from kShortestMaskedCopy characters on) masked as well.
std::string MaskConnectionSecrets(std::string_view message, std::string_view connectionText,
                                  std::string_view password = {});

inline constexpr const char* kPasswordMask = "********";
// The keys of a connection text that hold its password.
inline constexpr std::string_view kPasswordKeys[] = {"password", "pwd"};
inline constexpr std::size_t kShortestMaskedCopy = 4;

}  // namespace orlan::data
