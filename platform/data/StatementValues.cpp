/*
 * Pairs the "?" marks of a statement with its values by order, and works out from the tokens
 * around a value which column it belongs to. ReplaceMarks does the filling for ShownStatement,
 * which makes text for people to read and tolerates a count that does not match; WrittenStatement
 * fills the marks itself and insists on an exact match. UnstorableStatementValue changes nothing
 * and uses the same column search to name the value it refuses. The search walks backwards and
 * relies on token depths, where a parenthesis carries the depth outside its group and the contents
 * stand one deeper.
 */
#include "StatementValues.h"

#include <algorithm>

#include "SqlScanner.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/WrittenStatement.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

using sql::IsNameNotKeyword;
using sql::IsSymbol;
using sql::IsWord;
using sql::Token;

// The opening parenthesis of the group the token at `at` stands in; npos at the top level.
std::size_t GroupOpening(const std::vector<Token>& tokens, std::size_t at) {
    // In "f(a, b)" the "(" has depth 0 and b has depth 1. Groups already closed beside the token
    // open at its own depth or deeper, so the first "(" one level up is the enclosing one.
    for (std::size_t i = at; i-- > 0;)
        if (IsSymbol(tokens[i], '(') && tokens[i].depth == tokens[at].depth - 1) return i;
    return std::string::npos;
}

// The opening of the parenthesis that closes at `close`.
std::size_t OpeningOf(const std::vector<Token>& tokens, std::size_t close) {
    for (std::size_t i = close; i-- > 0;)
        if (IsSymbol(tokens[i], '(') && tokens[i].depth == tokens[close].depth) return i;
    return std::string::npos;
}

// The first row's opening of the VALUES list a row opening at `opening` is in: "VALUES (...), (...)".
std::size_t FirstRowOpening(const std::vector<Token>& tokens, std::size_t opening) {
    // In "VALUES (1, 2), (3, 4)" the opening before 3 follows "," and ")", so the walk moves to
    // the opening before 1, which follows VALUES and ends the loop. The test for 2 keeps both
    // look-backs inside the vector.
    while (opening >= 2 && IsSymbol(tokens[opening - 1], ',') && IsSymbol(tokens[opening - 2], ')')) {
        const std::size_t earlier = OpeningOf(tokens, opening - 2);
        if (earlier == std::string::npos) break;
        opening = earlier;
    }
    return opening;
}

// The member'th name of the column list before VALUES ("INSERT INTO t (a, b) VALUES").
std::string InsertColumn(const std::vector<Token>& tokens, std::size_t values, std::size_t member) {
    // `values` is the index of the word VALUES. In "INSERT INTO t VALUES (1)" no ")" stands before
    // it, so there is no column list to name from.
    if (values == 0 || !IsSymbol(tokens[values - 1], ')')) return {};
    const std::size_t close = values - 1;
    const std::size_t open = OpeningOf(tokens, close);
    if (open == std::string::npos) return {};
    std::size_t count = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        // Only commas directly in the list advance the count. For member 1 of "(a, b)" the comma
        // raises it to 1 and b is returned; a member past the end gives "".
        if (IsSymbol(tokens[i], ',') && tokens[i].depth == tokens[open].depth + 1) {
            ++count;
        } else if (count == member && tokens[i].depth == tokens[open].depth + 1 && IsNameNotKeyword(tokens[i])) {
            return sql::NameOf(tokens[i]);
        }
    }
    return {};
}

// The column the value at the token is compared with or written to: "name =
// value" (and the other comparisons), "name LIKE value", a member of INSERT's
// VALUES; "" when the statement shows none.
std::string ColumnOfValueAt(const std::vector<Token>& tokens, std::size_t at) {
    std::size_t first = at;
    // N'...' is read as a word N and a text literal that touch. Stepping over the prefix makes
    // `before` the token in front of the whole value.
    if (first > 0 && IsWord(tokens[first - 1], "N") && tokens[first - 1].offset + 1 == tokens[at].offset) --first;
    if (first == 0) return {};
    const Token& before = tokens[first - 1];
    if (IsWord(before, "LIKE")) {
        std::size_t name = first - 1;
        // In "name NOT LIKE value" the column stands one word further back.
        if (name > 0 && IsWord(tokens[name - 1], "NOT")) --name;
        return name > 0 && IsNameNotKeyword(tokens[name - 1]) ? sql::NameOf(tokens[name - 1]) : std::string();
    }
    if (IsSymbol(before, '=') || IsSymbol(before, '<') || IsSymbol(before, '>')) {
        std::size_t op = first - 1;
        // Operators of two characters arrive as two symbols: for "a <> ?" the token before the
        // mark is ">", and "<" must be passed too before a is reached.
        if (op > 0 && (IsSymbol(tokens[op - 1], '<') || IsSymbol(tokens[op - 1], '>') || IsSymbol(tokens[op - 1], '!')))
            --op;
        return op > 0 && IsNameNotKeyword(tokens[op - 1]) ? sql::NameOf(tokens[op - 1]) : std::string();
    }
    const std::size_t opening = tokens[at].depth > 0 ? GroupOpening(tokens, at) : std::string::npos;
    if (opening == std::string::npos) return {};
    // Commas inside nested calls are deeper and do not count: in "VALUES (?, f(1, 2), ?)" the last
    // mark is member 2, counted from 0.
    std::size_t member = 0;
    for (std::size_t i = opening + 1; i < at; ++i)
        if (IsSymbol(tokens[i], ',') && tokens[i].depth == tokens[at].depth) ++member;
    const std::size_t firstRow = FirstRowOpening(tokens, opening);
    // An IN list or the arguments of a function also reach this point; only a row of VALUES has
    // columns to match by position.
    if (firstRow == 0 || !IsWord(tokens[firstRow - 1], "VALUES")) return {};
    return InsertColumn(tokens, firstRow - 1, member);
}

std::string FieldOf(const std::vector<Token>& tokens, std::size_t at, const std::string& otherwise) {
    const std::string column = ColumnOfValueAt(tokens, at);
    return column.empty() ? otherwise : "column " + column;
}

bool SpeaksOfPassword(const std::string& column) {
    return ContainsNoCase(column, "password") || ContainsNoCase(column, "pwd");
}

std::string ShownLiteral(const Variant& value) {
    switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Error: return "NULL";
    case VarType::Boolean: return value.AsBoolean() ? "1" : "0";
    case VarType::Date: {
        // A date no back end keeps is shown all the same: the report of its refusal must not fail.
        const Date date = value.AsDate();
        if (!IsValidSerial(date.Serial())) return "'" + DateForMessage(date) + "'";
        return "'" + (date.TimePart().IsZero() ? IsoDate(date) : IsoDateTime(date)) + "'";
    }
    case VarType::String: {
        // Doubled quotes keep the value one literal, so it's is shown as 'it''s'. A NUL becomes
        // the two visible characters \0, since it could cut the shown text short.
        std::string text = Replace(Replace(value.AsString(), "'", "''"), std::string(1, '\0'), "\\0");
        return "'" + text + "'";
    }
    default: return CStr(value);
    }
}

}  // namespace

// Filling stops at the shorter of marks and values, and `replaced` tells the caller how far it
// came. With the single value 5, "a = ? AND b = ?" becomes "a = 5 AND b = ?" and `replaced` is 1.
// What `literal` returns goes in as it stands, so it must bring its own quotes.
std::string ReplaceMarks(std::string_view sql, const std::vector<Variant>& values, const MarkLiteral& literal,
                         std::size_t& replaced) {
    replaced = 0;
    if (values.empty()) return std::string(sql);
    const std::vector<Token> tokens = sql::Tokenise(sql);
    std::string text;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < tokens.size() && replaced < values.size(); ++i) {
        if (!IsSymbol(tokens[i], '?')) continue;
        text.append(sql.substr(copied, tokens[i].offset - copied));
        text += literal(values[replaced], ColumnOfValueAt(tokens, i));
        ++replaced;
        copied = tokens[i].offset + 1;
    }
    text.append(sql.substr(copied));
    return text;
}

std::string ShownStatement(std::string_view sql, const std::vector<Variant>& values) {
    std::size_t shownValues = 0;
    std::string shown = ReplaceMarks(
        sql, values,
        [](const Variant& value, const std::string& column) {
            return SpeaksOfPassword(column) ? std::string("'********'") : ShownLiteral(value);
        },
        shownValues);
    // Values without a mark are listed in a trailing SQL comment: "SELECT 1" with 5 and 6 is shown
    // as "SELECT 1 -- with 5, 6".
    for (std::size_t extra = shownValues; extra < values.size(); ++extra)
        shown += (extra == shownValues ? " -- with " : ", ") + ShownLiteral(values[extra]);
    return shown;
}

std::string WrittenStatement(const Statement& statement, const std::function<std::string(const Variant&)>& literalOf) {
    static constexpr const char* kUnpaired = "The statement has not as many marks as values.";
    const std::string_view sql = statement.sql;
    const std::vector<Variant>& values = statement.parameters;
    std::string written;
    std::size_t copied = 0;
    std::size_t next = 0;
    for (const Token& token : sql::Tokenise(sql)) {
        if (!IsSymbol(token, '?')) continue;
        // Checked before the value is read, as `next` would otherwise index past the end. The test
        // after the loop catches the opposite case, values left without a mark.
        if (next == values.size()) Raise(err::InvalidProcedureCall, kUnpaired);
        written.append(sql.substr(copied, token.offset - copied));
        written += literalOf(values[next++]);
        copied = token.offset + 1;
    }
    if (next != values.size()) Raise(err::InvalidProcedureCall, kUnpaired);
    written.append(sql.substr(copied));
    return written;
}

std::optional<Refusal> UnstorableStatementValue(std::string_view sql, const std::vector<Variant>& parameters) {
    // The usual statement holds nothing to refuse: it costs one pass over its values and its text.
    const auto unstorable = [](const Variant& value) { return UnstorableValue(value, "").has_value(); };
    const auto refused = std::find_if(parameters.begin(), parameters.end(), unstorable);
    const std::size_t nul = sql.find('\0');
    // Returning here spares the usual statement the tokenising, which is needed only to name what
    // is refused.
    if (refused == parameters.end() && nul == std::string_view::npos) return std::nullopt;

    const std::vector<Token> tokens = sql::Tokenise(sql);
    if (refused != parameters.end()) {
        const auto mark = static_cast<std::size_t>(refused - parameters.begin());
        std::size_t seen = 0;
        std::string field = "parameter " + std::to_string(mark + 1);
        // `seen` rises only at a "?", because the right side of && runs for nothing else. With
        // `mark` 1 the second mark matches; if the text has too few marks, the name "parameter 2"
        // stays.
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (IsSymbol(tokens[i], '?') && seen++ == mark) {
                field = FieldOf(tokens, i, field);
                break;
            }
        return UnstorableValue(*refused, field);
    }
    // No parameter was refused, so `nul` is a real position here. The literal whose span holds it
    // is looked for, to name its column.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::Text || nul < t.offset || nul >= t.offset + t.text.size()) continue;
        return UnstorableValue(Variant(t.text), FieldOf(tokens, i, "the text literal at position " + std::to_string(t.offset + 1)));
    }
    // The NUL lies outside every text literal, so no column can be named and its position, counted
    // from 1, must do.
    return Refusal{"The statement text holds a NUL character at position " + std::to_string(nul + 1) +
                       ", which the database cannot take.",
                   "22021"};
}

}  // namespace orlan::data
