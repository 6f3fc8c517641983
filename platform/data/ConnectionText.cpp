#include "ConnectionText.h"

#include <vector>

#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

struct Item {
    std::string key;    // lower case, trimmed
    std::string value;  // unquoted
};

std::vector<Item> Items(std::string_view text) {
    std::vector<Item> items;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t equals = text.find('=', i);
        if (equals == std::string_view::npos) break;
        Item item{LCase(Trim(std::string(text.substr(i, equals - i)))), {}};
        std::size_t j = equals + 1;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
            const char quote = text[j];
            const std::size_t close = text.find(quote, j + 1);
            item.value = std::string(text.substr(j + 1, (close == std::string_view::npos ? text.size() : close) - j - 1));
            j = close == std::string_view::npos ? text.size() : close + 1;
            const std::size_t semicolon = text.find(';', j);
            i = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
        } else {
            const std::size_t semicolon = text.find(';', j);
            const std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
            item.value = Trim(std::string(text.substr(j, end - j)));
            i = end + 1;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::string ValueOf(const std::vector<Item>& items, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        for (const Item& item : items)
            if (item.key == key) return item.value;
    return {};
}

// ODBC values with special characters go in braces.
std::string OdbcValue(const std::string& value) {
    if (value.find_first_of(";{}=") == std::string::npos && Trim(value) == value) return value;
    return "{" + Replace(value, "}", "}}") + "}";
}

ConnectionTarget FromOleDb(std::string_view text, std::string_view driver) {
    const std::vector<Item> items = Items(text);
    std::string server = ValueOf(items, {"data source", "server", "address", "addr", "network address"});
    const std::string database = ValueOf(items, {"initial catalog", "database"});
    const std::string user = ValueOf(items, {"user id", "uid"});
    const std::string password = ValueOf(items, {"password", "pwd"});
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
    return {BackendKind::Odbc, odbc};
}

}  // namespace

std::optional<ConnectionTarget> ParseConnectionText(std::string_view text, std::string_view sqlServerDriver) {
    const std::string trimmed = Trim(text);
    if (StartsWithNoCase(trimmed, "sqlite:")) return ConnectionTarget{BackendKind::Sqlite, trimmed.substr(7)};
    if (StartsWithNoCase(trimmed, "postgresql://") || StartsWithNoCase(trimmed, "postgres://"))
        return ConnectionTarget{BackendKind::PostgreSql, trimmed};
    if (ContainsNoCase(trimmed, "Provider=SQLOLEDB")) return FromOleDb(trimmed, sqlServerDriver);
    return std::nullopt;
}

std::string WithCredentials(std::string_view text, std::string_view userId, std::string_view password) {
    std::string out(text);
    if (userId.empty() && password.empty()) return out;
    if (StartsWithNoCase(out, "postgresql://") || StartsWithNoCase(out, "postgres://")) {
        const std::string separator = out.find('?') == std::string::npos ? "?" : "&";
        if (!userId.empty()) out += separator + "user=" + std::string(userId);
        if (!password.empty()) out += (userId.empty() ? separator : "&") + "password=" + std::string(password);
        return out;
    }
    if (!out.empty() && out.back() != ';') out += ';';
    if (!userId.empty()) out += "User ID=" + std::string(userId) + ";";
    if (!password.empty()) out += "Password=" + std::string(password) + ";";
    return out;
}

}  // namespace orlan::data
