#include "ConnectionText.h"

#include <algorithm>

#include "PasswordFileLogins.h"
#include "orlan/data/Errors.h"
#include "orlan/data/PasswordFile.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr std::string_view kUrlSchemes[] = {"postgresql://", "postgres://"};
constexpr std::string_view kSqliteScheme = "sqlite:";
constexpr std::string_view kUserKeys[] = {"user id", "uid", "user"};

[[noreturn]] void Bad(const char* why) {
    Raise(kBadConnectionText, std::string("The connection text cannot be read: ") + why + ".", kConnectionSource);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII only: a key is compared byte by byte, whatever else the text holds.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
template <typename Keys>
bool KeyIsOneOf(std::string_view key, const Keys& keys) {
    return std::any_of(std::begin(keys), std::end(keys), [&](std::string_view k) { return SameKey(key, k); });
}

// The first item under any of the keys, the keys taken in their order.
template <typename Keys>
const ConnectionItem* FindItem(const ConnectionText& text, const Keys& keys) {
    for (const std::string_view key : keys)
        for (const ConnectionItem& item : text.items)
            if (SameKey(item.key, key)) return &item;
    return nullptr;
}
bool StartsWithKey(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameKey(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// One value of the keyword form, read from where the = left off.
struct LexedValue {
    std::string value;
    std::size_t begin = 0;  // first character of the value, its quote or brace included
    std::size_t end = 0;    // one past the value, its closing mark included
    bool enclosed = false;  // quoted or braced
    bool closed = true;     // the closing mark was found
};

char ClosingMark(char opening) { return opening == '{' ? '}' : opening; }

// A quoted or braced value ends at its closing mark, which doubled stands for
// itself; a plain value ends at the first terminator, blanks trimmed.
LexedValue ReadValue(std::string_view text, std::size_t at, std::string_view terminators) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    LexedValue lexed;
    lexed.begin = at;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'' || text[at] == '{')) {
        const char close = ClosingMark(text[at]);
        lexed.enclosed = true;
        lexed.closed = false;
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] != close) {
                lexed.value += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == close) {
                lexed.value += close;
                ++i;
            } else {
                lexed.closed = true;
                lexed.end = i + 1;
                return lexed;
            }
        }
        lexed.end = text.size();
        return lexed;
    }
    const std::size_t stop = text.find_first_of(terminators, at);
    lexed.end = stop == std::string_view::npos ? text.size() : stop;
    lexed.value = std::string(TrimBlanks(text.substr(at, lexed.end - at)));
    return lexed;
}

std::vector<ConnectionItem> KeywordItems(std::string_view text) {
    std::vector<ConnectionItem> items;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t semicolon = std::min(text.find(';', i), text.size());
        const std::size_t equals = text.find('=', i);
        if (equals == std::string_view::npos || equals > semicolon) {
            i = semicolon + 1;  // empty, or a word without =
            continue;
        }
        const std::string_view key = TrimBlanks(text.substr(i, equals - i));
        if (key.empty()) Bad("an item has no name before its =");
        const LexedValue lexed = ReadValue(text, equals + 1, ";");
        i = lexed.end;
        if (lexed.enclosed) {
            if (!lexed.closed) Bad("a quote or brace is never closed");
            while (i < text.size() && IsBlank(text[i])) ++i;
            if (i < text.size() && text[i] != ';') Bad("something follows a quoted or braced value before the next ;");
        }
        ++i;
        items.push_back({std::string(key), lexed.value, false});
    }
    return items;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) Bad("a % in the URL is not followed by two hexadecimal digits");
        if (high == 0 && low == 0) Bad("the URL holds an encoded NUL character");
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}


std::size_t UrlSchemeLength(std::string_view text) {
    for (const std::string_view scheme : kUrlSchemes)
        if (StartsWithKey(text, scheme)) return scheme.size();
    return 0;
}

// scheme://[user[:password]@]host[:port][/database][?key=value&...]
ConnectionText ParseUrl(std::string_view text, std::size_t schemeLength) {
    ConnectionText parsed;
    parsed.form = ConnectionTextForm::Url;
    parsed.urlScheme = std::string(text.substr(0, schemeLength));
    const std::string_view rest = text.substr(schemeLength);
    const std::size_t queryAt = std::min(rest.find('?'), rest.size());
    const std::size_t authorityEnd = std::min(rest.find('/'), queryAt);
    // A password may hold an unencoded @: the host follows the last one.
    const std::size_t at = rest.substr(0, authorityEnd).rfind('@');
    // An empty user information ("postgresql://@host") names no user.
    if (at != std::string_view::npos && at > 0) {
        const std::string_view userInfo = rest.substr(0, at);
        const std::size_t colon = userInfo.find(':');
        parsed.items.push_back({"user", PercentDecoded(userInfo.substr(0, colon)), true});
        if (colon != std::string_view::npos)
            parsed.items.push_back({"password", PercentDecoded(userInfo.substr(colon + 1)), true});
    }
    const std::size_t hostAt = at == std::string_view::npos ? 0 : at + 1;
    parsed.urlHostAndPath = std::string(rest.substr(hostAt, queryAt - hostAt));
    PercentDecoded(parsed.urlHostAndPath);  // only to check its escapes
    std::size_t i = queryAt + 1;
    while (i < rest.size()) {
        const std::size_t end = std::min(rest.find('&', i), rest.size());
        const std::string_view parameter = rest.substr(i, end - i);
        i = end + 1;
        if (parameter.empty()) continue;
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos) Bad("a URL parameter has no =");
        if (equals == 0) Bad("a URL parameter has no name before its =");
        parsed.items.push_back({PercentDecoded(parameter.substr(0, equals)), PercentDecoded(parameter.substr(equals + 1))});
    }
    return parsed;
}

// Values that the plain form would misread go in double quotes.
std::string KeywordValue(const std::string& value) {
    const bool plain = value.find_first_of(";\"'{}") == std::string::npos && TrimBlanks(value) == value;
    return plain ? value : "\"" + Replace(value, "\"", "\"\"") + "\"";
}

std::string FormatUrl(const ConnectionText& text) {
    std::string userInfo;
    std::string query;
    for (const ConnectionItem& item : text.items) {
        if (item.inUserInfo)
            userInfo += (KeyIsOneOf(item.key, kPasswordKeys) ? ":" : "") + PercentEncoded(item.value);
        else
            query += (query.empty() ? "?" : "&") + PercentEncoded(item.key) + "=" + PercentEncoded(item.value);
    }
    return text.urlScheme + (userInfo.empty() ? "" : userInfo + "@") + text.urlHostAndPath + query;
}

template <typename Keys>
void RemoveItems(ConnectionText& text, const Keys& keys) {
    std::erase_if(text.items, [&](const ConnectionItem& item) { return KeyIsOneOf(item.key, keys); });
}

// Where a password value stands in a text, to be masked.
struct Span {
    std::size_t begin;
    std::size_t end;
};

// A plain password runs on over ;-separated words that hold no =, since such
// a word is most likely the rest of a password with a ; in it.
std::size_t PlainValueEnd(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (true) {
        end = text.find_first_of(";\r\n", end);
        if (end == std::string_view::npos) return text.size();
        if (text[end] != ';') return end;
        const std::size_t next = std::min(text.find_first_of(";\r\n", end + 1), text.size());
        const std::string_view word = TrimBlanks(text.substr(end + 1, next - end - 1));
        if (word.empty() || word.find('=') != std::string_view::npos) return end;
        end = next;
        if (end >= text.size()) return end;
    }
}

// A URL whose user info has a password (a : before the first @): the
// password runs to the last @ of the URL, taken to end at the next blank or
// line end, since a password written unencoded may hold @, / or ? itself.
void AddUrlPasswords(std::string_view text, std::vector<Span>& spans) {
    for (std::size_t scheme = text.find("://"); scheme != std::string_view::npos; scheme = text.find("://", scheme + 3)) {
        const std::size_t start = scheme + 3;
        const std::size_t colon = text.find(':', start);
        const std::size_t firstAt = text.find('@', start);
        const std::size_t urlEnd = std::min(text.find_first_of(" \t\r\n", start), text.size());
        if (colon == std::string_view::npos || firstAt == std::string_view::npos || colon > firstAt || firstAt > urlEnd)
            continue;
        spans.push_back({colon + 1, text.substr(0, urlEnd).rfind('@')});
    }
}

void AddItemPasswords(std::string_view text, std::vector<Span>& spans) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && IsWordCharacter(text[i - 1])) continue;
        std::size_t after = 0;
        for (const std::string_view key : kPasswordKeys)
            if (StartsWithKey(text.substr(i), key)) after = i + key.size();
        if (after == 0) continue;
        while (after < text.size() && IsBlank(text[after])) ++after;
        if (after >= text.size() || text[after] != '=') continue;
        // A URL's query item is percent-encoded and ends at the next &.
        if (i > 0 && (text[i - 1] == '?' || text[i - 1] == '&')) {
            const std::size_t end = std::min(text.find_first_of("& \t\r\n'\"", after + 1), text.size());
            spans.push_back({after + 1, end});
            continue;
        }
        const LexedValue lexed = ReadValue(text, after + 1, ";\r\n");
        if (!lexed.closed) spans.push_back({lexed.begin, text.size()});
        else if (lexed.enclosed) spans.push_back({lexed.begin, lexed.end});
        else spans.push_back({lexed.begin, PlainValueEnd(text, lexed.begin)});
    }
}

std::string ReplaceSpans(std::string_view text, std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    std::string out;
    std::size_t copied = 0;
    for (const Span& span : spans) {
        // Blanks at the end of a plain value stay; an empty value is left as it is.
        std::size_t end = span.end;
        while (end > span.begin && IsBlank(text[end - 1])) --end;
        if (end <= span.begin || end <= copied) continue;
        const std::size_t begin = std::max(span.begin, copied);
        out.append(text.substr(copied, begin - copied));
        out += kPasswordMask;
        copied = end;
    }
    out.append(text.substr(copied));
    return out;
}

// ODBC values with special characters go in braces.
std::string OdbcValue(const std::string& value) {
    if (value.find_first_of(";{}=") == std::string::npos && Trim(value) == value) return value;
    return "{" + Replace(value, "}", "}}") + "}";
}

bool IsOleDbForSqlServer(const ConnectionText& text) {
    constexpr std::string_view kProvider[] = {"provider"};
    const ConnectionItem* provider = FindItem(text, kProvider);
    return provider && StartsWithKey(provider->value, "SQLOLEDB");
}

template <typename Keys>
std::string ValueOf(const ConnectionText& text, const Keys& keys) {
    const ConnectionItem* item = FindItem(text, keys);
    return item ? item->value : std::string();
}

ConnectionTarget FromOleDb(const ConnectionText& items, std::string_view driver) {
    const SqlServerFormTarget target = SqlServerFormTargetOf(items);
    std::string server = target.server;
    const std::string& database = target.database;
    const std::string& user = target.user;
    std::string password = ValueOf(items, kPasswordKeys);
    // A text kept apart from its password names the file that keeps it.
    constexpr std::string_view kPasswordFileKeys[] = {kPasswordFileItem};
    if (const std::string file = ValueOf(items, kPasswordFileKeys); password.empty() && !file.empty())
        password = SqlServerFormPassword(file, target, driver).value_or("");
    std::string port;
    // Another ODBC driver than SQL Server's (tests reach PostgreSQL) takes the port apart.
    if (!ContainsNoCase(driver, "SQL Server")) {
        if (const std::size_t comma = server.rfind(','); comma != std::string::npos) {
            port = Trim(server.substr(comma + 1));
            server = Trim(server.substr(0, comma));
        }
    }
    std::string odbc = "DRIVER={" + std::string(driver) + "};SERVER=" + OdbcValue(server) + ";";
    if (!port.empty()) odbc += "PORT=" + OdbcValue(port) + ";";
    odbc += "DATABASE=" + OdbcValue(database) + ";UID=" + OdbcValue(user) + ";PWD=" + OdbcValue(password) + ";";
    // PostgreSQL's driver as the data layer expects a driver to be: no
    // communication log of its own, Booleans as Booleans, line ends kept as
    // they are, and a failing statement undoing itself alone; the values
    // bound are put into the statement by the driver, quoted as literals, so
    // that a statement travels with its savepoint in one round trip (prepared
    // on the server, the savepoint takes a round trip of its own: a tenth of
    // the time over ODBC); over TCP a server gone silent is noticed within
    // about a minute, as on the URL (SQL Server's driver probes every half
    // minute of itself); and it speaks UTF-8 to the server whatever
    // PGCLIENTENCODING says (in another encoding it cannot pass every text):
    // the driver takes the encoding its connection settings set over the
    // environment's.
    if (ContainsNoCase(driver, "PostgreSQL"))
        odbc += "CommLog=0;Debug=0;BoolsAsChar=0;LFConversion=0;Protocol=7.4-2;UseServerSidePrepare=0;"
                "pqopt={keepalives_idle=30 keepalives_interval=10 keepalives_count=3 tcp_user_timeout=60000};"
                "ConnSettings={SET client_encoding TO 'UTF8'};";
    return {BackendKind::Odbc, odbc};
}

}  // namespace

SqlServerFormTarget SqlServerFormTargetOf(const ConnectionText& text) {
    constexpr std::string_view kServerKeys[] = {"data source", "server", "address", "addr", "network address"};
    constexpr std::string_view kDatabaseKeys[] = {"initial catalog", "database"};
    return {ValueOf(text, kServerKeys), ValueOf(text, kDatabaseKeys), ValueOf(text, kUserKeys)};
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        if (IsWordCharacter(c) || c == '-' || c == '.' || c == '~') {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

ConnectionText ParseConnectionItems(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) Bad("it holds a NUL character");
    const std::string_view trimmed = TrimBlanks(text);
    if (StartsWithKey(trimmed, kSqliteScheme)) {
        ConnectionText parsed;
        parsed.form = ConnectionTextForm::Sqlite;
        parsed.sqlitePath = std::string(trimmed.substr(kSqliteScheme.size()));
        if (parsed.sqlitePath.empty()) Bad("it names no database file after sqlite:");
        return parsed;
    }
    if (const std::size_t scheme = UrlSchemeLength(trimmed); scheme > 0) return ParseUrl(trimmed, scheme);
    ConnectionText parsed;
    parsed.items = KeywordItems(text);
    return parsed;
}

std::optional<ConnectionTarget> ParseConnectionText(std::string_view text, std::string_view sqlServerDriver) {
    const ConnectionText parsed = ParseConnectionItems(text);
    switch (parsed.form) {
    case ConnectionTextForm::Sqlite: return ConnectionTarget{BackendKind::Sqlite, parsed.sqlitePath};
    case ConnectionTextForm::Url: return ConnectionTarget{BackendKind::PostgreSql, std::string(TrimBlanks(text))};
    case ConnectionTextForm::Keywords: break;
    }
    if (IsOleDbForSqlServer(parsed)) return FromOleDb(parsed, sqlServerDriver);
    return std::nullopt;
}

std::string UnknownConnectionTextDescription(std::string_view text) {
    // Written so that no part of it reads as a password item when the
    // message is masked again on its way.
    static constexpr const char* kForms =
        "The forms accepted: sqlite:PATH (a SQLite database file); postgresql://USER@HOST:PORT/DATABASE (a "
        "PostgreSQL server; host and port may be left out, and a password follows the user after a colon); "
        "Provider=SQLOLEDB;Data Source=SERVER;Initial Catalog=DATABASE;User ID=USER with the password as a Password "
        "item (SQL Server).";
    const std::string trimmed(TrimBlanks(text));
    if (trimmed.empty())
        return std::string("The connection text is empty (a data source that cannot be looked up gives none). ") + kForms;
    // A text that may hold a password is quoted nowhere, not even in part: a
    // URL's user information may hold one that no mask can tell the end of.
    const std::size_t scheme = trimmed.find("://");
    const bool userInformation = scheme != std::string::npos && trimmed.find('@', scheme) != std::string::npos;
    const bool quotable = !userInformation && MaskConnectionPasswords(trimmed) == trimmed;
    const std::string named = quotable ? "The connection text \"" + trimmed + "\"" : "The connection text";
    std::string why = named + " is in no form this system opens.";
    const ConnectionText parsed = ParseConnectionItems(trimmed);
    if (scheme != std::string::npos && scheme > 0) {
        why = named + " names " + trimmed.substr(0, scheme) + ", a back end this system does not have.";
    } else if (const ConnectionItem* provider = FindConnectionItem(parsed, {"provider"})) {
        why = named + " names the provider " + provider->value + ", which this system does not have.";
    }
    std::string hint;
    // A URL is no file, and the suggestion repeats the text: only one that may be quoted.
    const bool looksLikeAFile = quotable && scheme == std::string::npos && trimmed.find('=') == std::string::npos &&
                                (trimmed.find('/') != std::string::npos || trimmed.ends_with(".db") ||
                                 trimmed.ends_with(".sqlite") || trimmed.ends_with(".sqlite3"));
    if (looksLikeAFile) hint = " For a SQLite file, write sqlite:" + trimmed + ".";
    return why + " " + kForms + hint;
}

std::string FormatConnectionText(const ConnectionText& text) {
    switch (text.form) {
    case ConnectionTextForm::Sqlite: return std::string(kSqliteScheme) + text.sqlitePath;
    case ConnectionTextForm::Url: return FormatUrl(text);
    case ConnectionTextForm::Keywords: break;
    }
    std::string out;
    for (const ConnectionItem& item : text.items) out += (out.empty() ? "" : ";") + item.key + "=" + KeywordValue(item.value);
    // A first key that reads as a URL or a SQLite path (a word without = stood
    // before it) would turn the items into another form: an empty item first keeps them items.
    const std::string_view begin = TrimBlanks(out);
    if (StartsWithKey(begin, kSqliteScheme) || UrlSchemeLength(begin) > 0) out.insert(0, ";");
    return out;
}

const ConnectionItem* FindConnectionItem(const ConnectionText& text, std::initializer_list<std::string_view> keys) {
    return FindItem(text, keys);
}

std::string WithCredentials(std::string_view text, std::string_view userId, std::string_view password) {
    if (userId.empty() && password.empty()) return std::string(text);
    ConnectionText parsed = ParseConnectionItems(text);
    if (parsed.form == ConnectionTextForm::Sqlite)
        Raise(kCredentialsRefused, "A SQLite database has no users: open it without a user ID or password.",
              kConnectionSource);
    const bool url = parsed.form == ConnectionTextForm::Url;
    if (!userId.empty()) {
        RemoveItems(parsed, kUserKeys);
        RemoveItems(parsed, kPasswordKeys);
        parsed.items.insert(parsed.items.begin(), {url ? "user" : "User ID", std::string(userId), url});
    } else {
        RemoveItems(parsed, kPasswordKeys);
    }
    if (!password.empty()) {
        // Right after the user of a URL's user info, which may be empty.
        auto place = parsed.items.begin();
        if (url && (place == parsed.items.end() || !place->inUserInfo))
            place = parsed.items.insert(place, {"user", "", true});
        if (url) ++place;
        else place = parsed.items.end();
        parsed.items.insert(place, {url ? "password" : "Password", std::string(password), url});
    }
    return FormatConnectionText(parsed);
}

std::string WithoutPasswords(std::string_view text) {
    ConnectionText parsed = ParseConnectionItems(text);
    // A second @ leaves it open where a URL's password ends: better no text than a leaked piece.
    if (parsed.form == ConnectionTextForm::Url && parsed.urlHostAndPath.find('@') != std::string::npos)
        Bad("its user information is ambiguous");
    RemoveItems(parsed, kPasswordKeys);
    return FormatConnectionText(parsed);
}

std::string MaskConnectionPasswords(std::string_view text) {
    std::vector<Span> spans;
    AddUrlPasswords(text, spans);
    AddItemPasswords(text, spans);
    return ReplaceSpans(text, std::move(spans));
}

std::string MaskConnectionSecrets(std::string_view message, std::string_view connectionText, std::string_view password) {
    std::vector<std::string> secrets;
    if (!password.empty()) secrets.emplace_back(password);
    try {
        const ConnectionText parsed = ParseConnectionItems(connectionText);
        for (const ConnectionItem& item : parsed.items)
            if (KeyIsOneOf(item.key, kPasswordKeys)) secrets.push_back(item.value);
    } catch (const RuntimeError&) {
        // A text that does not read has had its say; its password items are still masked below.
    }
    std::string masked = MaskConnectionPasswords(message);
    for (const std::string& secret : secrets)
        if (secret.size() >= kShortestMaskedCopy) masked = Replace(masked, secret, kPasswordMask);
    return masked;
}

}  // namespace orlan::data
