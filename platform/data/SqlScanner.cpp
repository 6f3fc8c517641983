#include "SqlScanner.h"

#include <algorithm>
#include <cctype>

#include "orlan/value/Text.h"

namespace orlan::data::sql {
namespace {

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || static_cast<unsigned char>(c) >= 0x80; }
bool IsWordChar(char c) { return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }

// Index past a quoted run starting at `at` whose closing quote may be doubled.
std::size_t SkipQuoted(std::string_view s, std::size_t at, char close) {
    std::size_t i = at + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (i + 1 < s.size() && s[i + 1] == close && close != ']') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

bool IsClauseWord(const std::string& upper) {
    static const char* const kWords[] = {"WHERE", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "JOIN", "ON", "ORDER",
                                         "GROUP", "HAVING", "UNION", "OUTER", "WITH", "SET", "VALUES", "FOR"};
    for (const char* w : kWords)
        if (upper == w) return true;
    return false;
}

}  // namespace

std::vector<Token> Tokenise(std::string_view s) {
    std::vector<Token> tokens;
    tokens.reserve(s.size() / 5 + 4);
    int depth = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else if (c == '\'') {
            const std::size_t end = SkipQuoted(s, i, '\'');
            tokens.push_back({Token::Text, s.substr(i, end - i), i, depth});
            i = end;
        } else if (c == '"' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : c;
            const std::size_t end = SkipQuoted(s, i, close);
            tokens.push_back({Token::QuotedName, s.substr(i, end - i), i, depth});
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            std::size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            tokens.push_back({Token::Number, s.substr(i, j - i), i, depth});
            i = j;
        } else if (IsWordStart(c)) {
            std::size_t j = i;
            while (j < s.size() && IsWordChar(s[j])) ++j;
            tokens.push_back({Token::Word, s.substr(i, j - i), i, depth});
            i = j;
        } else {
            if (c == ')') --depth;
            tokens.push_back({Token::Symbol, s.substr(i, 1), i, depth});
            if (c == '(') ++depth;
            ++i;
        }
    }
    return tokens;
}

bool IsSymbol(const Token& t, char c) { return t.kind == Token::Symbol && t.text.size() == 1 && t.text[0] == c; }

bool IsWord(const Token& t, const char* word) { return t.kind == Token::Word && EqualsNoCase(t.text, word); }

bool IsNameNotKeyword(const Token& t) {
    if (t.kind == Token::QuotedName) return true;
    if (t.kind != Token::Word) return false;
    static const char* const kNotNames[] = {"AND", "OR", "NOT", "WHERE", "ON", "WHEN", "THEN", "ELSE", "SELECT",
                                            "SET", "HAVING", "IS", "NULL", "CASE", "IN", "LIKE", "BETWEEN"};
    for (const char* word : kNotNames)
        if (EqualsNoCase(t.text, word)) return false;
    return true;
}

std::string NameOf(const Token& token) {
    if (token.kind != Token::QuotedName) return std::string(token.text);
    std::string_view inner = token.text.substr(1, token.text.size() >= 2 ? token.text.size() - 2 : 0);
    const char close = token.text.front() == '[' ? ']' : token.text.front();
    std::string name;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        name += inner[i];
        if (inner[i] == close && i + 1 < inner.size() && inner[i + 1] == close) ++i;
    }
    return name;
}

std::string LastNameOf(std::string_view qualifiedName) {
    const std::vector<Token> tokens = Tokenise(qualifiedName);
    return tokens.empty() ? std::string(qualifiedName) : NameOf(tokens.back());
}

std::string FirstKeyword(std::string_view sql) {
    for (const Token& t : Tokenise(sql)) {
        if (t.kind == Token::Word) return UCase(t.text);
        if (!(t.kind == Token::Symbol && t.text == "(")) return {};
    }
    return {};
}

bool IsSchemaChange(std::string_view sql) {
    const std::string keyword = FirstKeyword(sql);
    return keyword == "CREATE" || keyword == "ALTER" || keyword == "DROP";
}

std::string NumberPlaceholders(std::string_view sql, bool named, int* count) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    std::size_t copied = 0;
    for (const Token& t : Tokenise(sql)) {
        if (t.kind == Token::Symbol && t.text == "?") {
            out.append(sql.substr(copied, t.offset - copied));
            out += named ? ":p" : "$";
            out += std::to_string(++n);
            copied = t.offset + 1;
        }
    }
    out.append(sql.substr(copied));
    if (count) *count = n;
    return out;
}

std::vector<std::string> SplitStatements(std::string_view script) {
    std::vector<std::string> statements;
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        const std::string text = Trim(std::string(script.substr(start, end - start)));
        if (!Tokenise(text).empty()) statements.push_back(text);  // skip comment-only pieces
    };
    for (const Token& t : Tokenise(script)) {
        if (t.kind == Token::Symbol && t.text == ";" && t.depth == 0) {
            flush(t.offset);
            start = t.offset + 1;
        }
    }
    flush(script.size());
    return statements;
}

std::vector<FromTable> FromTables(std::string_view sql) { return FromTables(Tokenise(sql)); }

std::vector<FromTable> FromTables(const std::vector<Token>& tokens) {
    std::vector<FromTable> tables;
    std::size_t i = 0;
    while (i < tokens.size() && !(tokens[i].kind == Token::Word && tokens[i].depth == 0 && UCase(tokens[i].text) == "FROM"))
        ++i;
    if (i == tokens.size()) return tables;
    ++i;
    bool expectTable = true;
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.depth != 0) continue;
        const std::string upper = t.kind == Token::Word ? UCase(t.text) : std::string();
        if (t.kind == Token::Word && (upper == "WHERE" || upper == "ORDER" || upper == "GROUP" ||
                                      upper == "HAVING" || upper == "UNION"))
            break;
        if (t.kind == Token::Symbol && t.text == ",") {
            expectTable = true;
            continue;
        }
        if (upper == "JOIN") {
            expectTable = true;
            continue;
        }
        if (!expectTable || (t.kind != Token::Word && t.kind != Token::QuotedName) || IsClauseWord(upper)) continue;
        FromTable table;
        table.name = std::string(t.text);
        // schema.table
        while (i + 2 < tokens.size() && tokens[i + 1].kind == Token::Symbol && tokens[i + 1].text == "." &&
               (tokens[i + 2].kind == Token::Word || tokens[i + 2].kind == Token::QuotedName)) {
            table.name += "." + std::string(tokens[i + 2].text);
            i += 2;
        }
        std::size_t next = i + 1;
        if (next < tokens.size() && tokens[next].kind == Token::Word && UCase(tokens[next].text) == "AS") ++next;
        if (next < tokens.size() && (tokens[next].kind == Token::Word || tokens[next].kind == Token::QuotedName) &&
            tokens[next].depth == 0 && !IsClauseWord(UCase(tokens[next].text))) {
            table.alias = std::string(tokens[next].text);
            i = next;
        }
        tables.push_back(std::move(table));
        expectTable = false;
    }
    return tables;
}

bool IsGroupedQuery(std::string_view sql) { return IsGroupedQuery(Tokenise(sql)); }

bool IsGroupedQuery(const std::vector<Token>& tokens) {
    static const char* const kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
    bool inSelectList = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.depth != 0 || t.kind != Token::Word) continue;
        const std::string word = UCase(t.text);
        if (word == "SELECT") {
            inSelectList = true;
            if (i + 1 < tokens.size() && tokens[i + 1].kind == Token::Word) {
                const std::string next = UCase(tokens[i + 1].text);
                if (next == "DISTINCT" || next == "DISTINCTROW") return true;
            }
        } else if (word == "FROM") {
            inSelectList = false;
        } else if (word == "GROUP" || word == "HAVING" || word == "UNION" || word == "INTERSECT" || word == "EXCEPT") {
            return true;
        } else if (inSelectList && i + 1 < tokens.size() && tokens[i + 1].text == "(") {
            for (const char* aggregate : kAggregates)
                if (word == aggregate) return true;
        }
    }
    return false;
}

bool SelectsAllOfNoRows(const std::vector<Token>& tokens) {
    std::size_t count = tokens.size();
    if (count > 0 && tokens[count - 1].kind == Token::Symbol && tokens[count - 1].text == ";") --count;
    if (count != 8) return false;
    auto is = [&](std::size_t i, Token::Kind kind, std::string_view text) {
        return tokens[i].kind == kind && UCase(tokens[i].text) == text;
    };
    const bool named = tokens[3].kind == Token::Word || tokens[3].kind == Token::QuotedName;
    return is(0, Token::Word, "SELECT") && is(1, Token::Symbol, "*") && is(2, Token::Word, "FROM") && named &&
           is(4, Token::Word, "WHERE") && is(5, Token::Number, "1") && is(6, Token::Symbol, "=") &&
           is(7, Token::Number, "0");
}

std::optional<std::string> PrependSelectColumns(std::string_view sql, const std::string& columns) {
    return PrependSelectColumns(sql, Tokenise(sql), columns);
}

std::optional<std::string> PrependSelectColumns(std::string_view sql, const std::vector<Token>& tokens,
                                                const std::string& columns) {
    if (tokens.empty() || tokens[0].kind != Token::Word || UCase(tokens[0].text) != "SELECT") return std::nullopt;
    std::size_t insertAt = tokens[0].offset + tokens[0].text.size();
    if (tokens.size() > 1 && tokens[1].kind == Token::Word) {
        const std::string second = UCase(tokens[1].text);
        if (second == "DISTINCT" || second == "DISTINCTROW") return std::nullopt;
        if (second == "ALL") insertAt = tokens[1].offset + tokens[1].text.size();
    }
    std::string out(sql.substr(0, insertAt));
    out += " " + columns + ",";
    out.append(sql.substr(insertAt));
    return out;
}

bool MayStartWithWord(std::string_view sql, std::string_view word) {
    std::size_t at = 0;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    if (at == sql.size()) return false;
    const char first = sql[at];
    if (first == '-' || first == '/' || first == '(') return true;  // a comment or bracket first: look closer
    if (sql.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(sql[at + i])) != std::toupper(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

std::string QuoteIfNeeded(std::string_view name) {
    const bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
                       std::all_of(name.begin(), name.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    return plain ? std::string(name) : "\"" + Replace(name, "\"", "\"\"") + "\"";
}

}  // namespace orlan::data::sql
