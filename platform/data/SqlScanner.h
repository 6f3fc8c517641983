#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::data::sql {

// A lexical token of an SQL text; comments and white space are dropped.
struct Token {
    enum Kind { Word, QuotedName, Text, Number, Symbol } kind;
    std::string_view text;  // as written, quotes included
    std::size_t offset;     // position in the SQL text
    int depth;              // parenthesis depth at the token
};

std::vector<Token> Tokenise(std::string_view sql);

bool IsSymbol(const Token& t, char c);
// A Word token of the word, without regard to case.
bool IsWord(const Token& t, const char* word);
// A quoted name, or a word that is none of the keywords found next to a value.
bool IsNameNotKeyword(const Token& t);

// The name a Word or QuotedName token stands for, without its quotes.
std::string NameOf(const Token& token);

// The last part of a name that may be qualified ("dbo.[Order Lines]" gives
// "Order Lines"), without its quotes.
std::string LastNameOf(std::string_view qualifiedName);

// The first word of the statement, upper-cased ("SELECT", "EXEC", ...).
std::string FirstKeyword(std::string_view sql);

// Whether a statement creates, alters or drops something.
bool IsSchemaChange(std::string_view sql);

// Replaces each "?" outside quotes by the back end's placeholder: "$1", "$2"
// ... (numbered) or ":p1", ":p2" ... (named). Answers the number replaced.
std::string NumberPlaceholders(std::string_view sql, bool named, int* count = nullptr);

// Splits a script into statements at top-level semicolons.
std::vector<std::string> SplitStatements(std::string_view script);

// A table of the top-level FROM clause, with its alias when it has one.
struct FromTable {
    std::string name;  // as written, quotes kept (usable in SQL)
    std::string alias; // empty when none
    std::string Qualifier() const { return alias.empty() ? name : alias; }
};
std::vector<FromTable> FromTables(std::string_view sql);
std::vector<FromTable> FromTables(const std::vector<Token>& tokens);

// Whether a query's rows stand for groups of base rows: DISTINCT, GROUP BY,
// HAVING, UNION (and the like) or an aggregate in the select list.
bool IsGroupedQuery(std::string_view sql);
bool IsGroupedQuery(const std::vector<Token>& tokens);

// Whether the query is "SELECT * FROM table WHERE 1 = 0", which gives the
// table's columns and never a row.
bool SelectsAllOfNoRows(const std::vector<Token>& tokens);

// Inserts columns at the start of the top-level select list; nullopt when the
// statement is no plain SELECT (or a SELECT DISTINCT, whose rows the columns would change).
std::optional<std::string> PrependSelectColumns(std::string_view sql, const std::string& columns);
std::optional<std::string> PrependSelectColumns(std::string_view sql, const std::vector<Token>& tokens,
                                                const std::string& columns);

// Whether the text's first word, past white space, may be `word` (without
// regard to ASCII case): false only when it certainly is not, so that callers
// skip tokenising texts that cannot be of that kind.
bool MayStartWithWord(std::string_view sql, std::string_view word);

// A name as SQL may write it: plain names unquoted (so that servers which
// fold unquoted names find them), others in double quotes.
std::string QuoteIfNeeded(std::string_view name);

}  // namespace orlan::data::sql
