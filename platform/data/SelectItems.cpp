#include "SelectItems.h"

#include "orlan/value/Text.h"

namespace orlan::data::sql {
namespace {

using Tokens = std::vector<Token>;

bool IsValueKeepingFunction(const std::string& upper) {
    return upper == "MIN" || upper == "MAX" || upper == "COALESCE" || upper == "IFNULL" || upper == "NULLIF";
}

bool IsName(const Token& t) { return t.kind == Token::Word || t.kind == Token::QuotedName; }

// Splits the select list (after SELECT [DISTINCT|ALL], before the FROM at the
// same depth) into items; answers where the list's SELECT stood.
std::vector<Tokens> SelectListItems(const Tokens& tokens, std::size_t selectAt) {
    const int depth = tokens[selectAt].depth;
    std::size_t i = selectAt + 1;
    if (i < tokens.size() && tokens[i].kind == Token::Word) {
        const std::string word = UCase(tokens[i].text);
        if (word == "DISTINCT" || word == "DISTINCTROW" || word == "ALL") ++i;
    }
    std::vector<Tokens> items(1);
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.depth < depth) break;
        if (t.depth == depth && t.kind == Token::Word) {
            const std::string word = UCase(t.text);
            if (word == "FROM" || word == "WHERE" || word == "GROUP" || word == "ORDER" || word == "UNION") break;
        }
        if (t.depth == depth && t.kind == Token::Symbol && t.text == ",") {
            items.emplace_back();
            continue;
        }
        items.back().push_back(t);
    }
    return items;
}

// Drops a trailing alias ("... AS name" or "... name").
Tokens WithoutAlias(Tokens item) {
    if (item.size() >= 3 && item[item.size() - 2].kind == Token::Word && UCase(item[item.size() - 2].text) == "AS")
        item.resize(item.size() - 2);
    else if (item.size() >= 2 && IsName(item.back()) && (IsName(item[item.size() - 2]) || item[item.size() - 2].text == ")"))
        item.pop_back();
    return item;
}

// Nested scalar subqueries are followed this deep, no further.
constexpr int kMostNesting = 16;

std::vector<std::optional<ValueSource>> SourcesOf(std::string_view sql, int nesting);

// A column reference: name, or qualifier . name.
std::optional<ValueSource> ColumnReference(const Tokens& tokens, std::size_t from, std::size_t to,
                                           const std::vector<FromTable>& tables) {
    if (to - from == 1 && IsName(tokens[from])) return ValueSource{"", NameOf(tokens[from]), tables};
    if (to - from == 3 && IsName(tokens[from]) && tokens[from + 1].text == "." && IsName(tokens[from + 2]))
        return ValueSource{NameOf(tokens[from]), NameOf(tokens[from + 2]), tables};
    return std::nullopt;
}

std::optional<ValueSource> SourceOf(std::string_view sql, const Tokens& expression, const std::vector<FromTable>& tables,
                                    int nesting) {
    if (expression.empty() || nesting > kMostNesting) return std::nullopt;
    if (auto column = ColumnReference(expression, 0, expression.size(), tables)) return column;
    const Token& first = expression.front();
    // FUNCTION ( first argument , ... )
    if (first.kind == Token::Word && IsValueKeepingFunction(UCase(first.text)) && expression.size() >= 4 &&
        expression[1].text == "(" && expression.back().text == ")") {
        std::size_t end = 2;
        while (end < expression.size() - 1 && !(expression[end].depth == first.depth + 1 && expression[end].text == ","))
            ++end;
        return SourceOf(sql, Tokens(expression.begin() + 2, expression.begin() + static_cast<long>(end)), tables,
                        nesting + 1);
    }
    // ( SELECT item FROM ... )
    if (first.text == "(" && expression.size() > 3 && expression[1].kind == Token::Word &&
        UCase(expression[1].text) == "SELECT" && expression.back().text == ")") {
        const std::size_t start = expression[1].offset;
        const std::string inner(sql.substr(start, expression.back().offset - start));
        const auto sources = SourcesOf(inner, nesting + 1);
        return sources.size() == 1 ? sources.front() : std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::optional<ValueSource>> SourcesOf(std::string_view sql, int nesting) {
    const Tokens tokens = Tokenise(sql);
    if (tokens.empty() || tokens[0].kind != Token::Word || UCase(tokens[0].text) != "SELECT") return {};
    const std::vector<FromTable> tables = FromTables(sql);
    std::vector<std::optional<ValueSource>> sources;
    for (const Tokens& item : SelectListItems(tokens, 0)) {
        if (!item.empty() && item.back().text == "*") return {};
        sources.push_back(SourceOf(sql, WithoutAlias(item), tables, nesting));
    }
    return sources;
}

}  // namespace

std::vector<std::optional<ValueSource>> ValueSourcesOfSelectItems(std::string_view sql) { return SourcesOf(sql, 0); }

}  // namespace orlan::data::sql
