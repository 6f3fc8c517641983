#include "StatementShape.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include <algorithm>
#include <charconv>

#include "SqlScanner.h"
#include "ThreadState.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

using sql::Token;

using sql::IsNameNotKeyword;
using sql::IsSymbol;
using sql::IsWord;

// A literal's value and kind; false when it cannot be bound exactly.
bool ReadLiteral(std::string_view text, bool negative, Token::Kind kind, Variant& value, BoundKind& bound) {
    if (kind == Token::Text) {
        if (text.size() < 2 || text.back() != '\'') return false;  // unclosed
        value = Variant(Replace(text.substr(1, text.size() - 2), "''", "'"));
        bound = BoundKind::Text;
        return true;
    }
    const std::string number = (negative ? "-" : "") + std::string(text);
    if (number.find_first_of(".eE") == std::string::npos) {
        long long whole = 0;
        const auto read = std::from_chars(number.data(), number.data() + number.size(), whole);
        if (read.ec != std::errc() || read.ptr != number.data() + number.size()) return false;
        value = Variant(number);  // a Variant would hold a wide integer as a double
        bound = BoundKind::Integer;
        return true;
    }
    double check = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), check);
    if (read.ec != std::errc() || read.ptr != number.data() + number.size()) return false;
    value = Variant(number);
    bound = BoundKind::Decimal;
    return true;
}

// Whether what follows a literal ends its operand (no operator takes it further).
bool EndsOperand(const std::vector<Token>& tokens, std::size_t next) {
    if (next >= tokens.size()) return true;
    const Token& t = tokens[next];
    if (t.kind == Token::Word) return !IsWord(t, "COLLATE") && !IsWord(t, "ESCAPE");
    return IsSymbol(t, ')') || IsSymbol(t, ',') || IsSymbol(t, ';');
}

// The parenthesis groups that hold only values: IN ( ... ) and VALUES ( ... ).
class ValueLists {
public:
    void Open(const std::vector<Token>& tokens, std::size_t at) {
        bool list = false;
        if (at > 0 && IsWord(tokens[at - 1], "IN")) list = true;
        if (at > 0 && IsWord(tokens[at - 1], "VALUES")) {
            list = true;
            valuesDepth_ = tokens[at].depth;
        }
        // The rows after the first of a VALUES clause: "VALUES (...), (...)".
        if (at > 0 && IsSymbol(tokens[at - 1], ',') && tokens[at].depth == valuesDepth_) list = true;
        open_.push_back(list);
    }
    void Close() {
        if (!open_.empty()) open_.pop_back();
    }
    bool Inside() const { return !open_.empty() && open_.back(); }

private:
    std::vector<bool> open_;
    int valuesDepth_ = -1;
};

// Whether the literal at `first` (its sign or N prefix included) stands where a parameter means the same.
bool IsValuePosition(const std::vector<Token>& tokens, std::size_t first, std::size_t next, const ValueLists& lists) {
    if (first == 0 || !EndsOperand(tokens, next)) return false;
    const Token& before = tokens[first - 1];
    // A list the text never closes ends with the text: its last literal keeps its place.
    if ((IsSymbol(before, '(') || IsSymbol(before, ',')) && lists.Inside())
        return next < tokens.size() && (IsSymbol(tokens[next], ',') || IsSymbol(tokens[next], ')'));
    if (IsWord(before, "LIKE")) return true;
    // column = literal, and <>, <, >, <=, >=, !=
    std::size_t op = first - 1;
    if (!(IsSymbol(tokens[op], '=') || IsSymbol(tokens[op], '<') || IsSymbol(tokens[op], '>'))) return false;
    if (op > 0 && (IsSymbol(tokens[op - 1], '<') || IsSymbol(tokens[op - 1], '>') || IsSymbol(tokens[op - 1], '!')) &&
        tokens[op - 1].offset + 1 == tokens[op].offset)
        --op;
    return op > 0 && IsNameNotKeyword(tokens[op - 1]);
}

bool IsShapedStatement(const std::string& keyword) {
    return keyword == "SELECT" || keyword == "INSERT" || keyword == "UPDATE" || keyword == "DELETE" || keyword == "WITH";
}

}  // namespace

static std::string KindText(const std::vector<BoundKind>& kinds) {
    std::string key;
    key.reserve(kinds.size());
    for (BoundKind kind : kinds) key += static_cast<char>(kind);
    return key;
}

std::string StatementShape::KindKey() const { return KindText(Kinds()); }

static StatementShape ShapeOfText(std::string_view sql, const std::vector<Variant>& parameters) {
    const std::vector<Token> tokens = sql::Tokenise(sql);
    StatementShape shape;
    auto form = std::make_shared<ShapeForm>();
    std::string& text = form->text;
    std::vector<BoundKind>& kinds = form->kinds;
    std::size_t firstWord = 0;
    while (firstWord < tokens.size() && IsSymbol(tokens[firstWord], '(')) ++firstWord;
    const std::string keyword = firstWord < tokens.size() && tokens[firstWord].kind == Token::Word
                                    ? UCase(tokens[firstWord].text) : std::string();
    shape.schemaChange = keyword == "CREATE" || keyword == "ALTER" || keyword == "DROP";
    shape.readsOnly = keyword == "SELECT";
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (IsSymbol(tokens[i], ';') && tokens[i].depth == 0 && i + 1 < tokens.size()) shape.single = false;

    shape.preparable = shape.single && IsShapedStatement(keyword);
    const bool shaped = shape.preparable;
    std::size_t copied = 0;
    std::size_t nextCaller = 0;
    ValueLists lists;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (IsSymbol(t, '?')) {
            text.append(sql.substr(copied, t.offset + 1 - copied));
            copied = t.offset + 1;
            shape.values.push_back(nextCaller < parameters.size() ? parameters[nextCaller] : Variant::Null());
            kinds.push_back(BoundKind::Caller);
            ++nextCaller;
            continue;
        }
        if (IsSymbol(t, '(')) lists.Open(tokens, i);
        if (IsSymbol(t, ')')) lists.Close();
        if (!shaped || (t.kind != Token::Number && t.kind != Token::Text)) continue;

        // The literal may carry a unary sign or an N prefix before it.
        std::size_t first = i;
        bool negative = false;
        if (t.kind == Token::Number && i > 0 && IsSymbol(tokens[i - 1], '-') && i > 1 &&
            (tokens[i - 2].kind == Token::Symbol || tokens[i - 2].kind == Token::Word) && !IsSymbol(tokens[i - 2], ')') &&
            !(tokens[i - 2].kind == Token::Word && IsNameNotKeyword(tokens[i - 2]))) {
            first = i - 1;
            negative = true;
        } else if (t.kind == Token::Text && i > 0 && IsWord(tokens[i - 1], "N") && tokens[i - 1].offset + 1 == t.offset) {
            first = i - 1;
        }
        Variant value;
        BoundKind kind;
        if (!IsValuePosition(tokens, first, i + 1, lists) || !ReadLiteral(t.text, negative, t.kind, value, kind)) continue;
        text.append(sql.substr(copied, tokens[first].offset - copied));
        text += '?';
        copied = t.offset + t.text.size();
        shape.values.push_back(std::move(value));
        kinds.push_back(kind);
    }
    text.append(sql.substr(copied));
    form->key = text + '\x1f' + KindText(kinds);
    form->keyHash = std::hash<std::string_view>{}(form->key);
    shape.form = std::move(form);
    return shape;
}

namespace {

using KeptShapes = std::unordered_map<std::string, StatementShape, HashedTextHash, HashedTextEqual>;

// A kept shape with the caller's values of this call in its caller places.
StatementShape WithCallerValues(const StatementShape& kept, const std::vector<Variant>& parameters) {
    StatementShape shape = kept;  // the form shared, the literals' values copied
    const std::vector<BoundKind>& kinds = shape.Kinds();
    // Only the caller's values (a recordset's insert of many rows): bound where they are.
    if (shape.values.empty() && parameters.size() == kinds.size()) {
        shape.callerValues = &parameters;
        return shape;
    }
    shape.values.resize(kinds.size());
    std::size_t nextCaller = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != BoundKind::Caller) continue;
        shape.values[i] = nextCaller < parameters.size() ? parameters[nextCaller] : Variant::Null();
        ++nextCaller;
    }
    return shape;
}

}  // namespace

// Statements run again and again keep their shapes: each text is read once
// per thread. Texts with only the caller's values (a recordset's inserts, a
// posting's steps taking turns) stay few and are kept apart from texts with
// literals, which are many (each with its own key values) and make room for
// one another.
StatementShape ShapeOf(std::string_view sql, const std::vector<Variant>& parameters) {
    constexpr std::size_t kShapesKept = 256;
    constexpr std::size_t kLiteralShapesKept = 512;
    thread_local ThreadKept<KeptShapes> kept;
    thread_local ThreadKept<KeptShapes> keptWithLiterals;
    // Hashed once for both keepers.
    const HashedText text{sql, HashedTextHash{}(sql)};
    if (const auto found = kept.find(text); found != kept.end()) return WithCallerValues(found->second, parameters);
    if (const auto found = keptWithLiterals.find(text); found != keptWithLiterals.end())
        return WithCallerValues(found->second, parameters);
    StatementShape shape = ShapeOfText(sql, parameters);
    if (sql.empty()) return shape;
    const bool onlyCallers = std::all_of(shape.Kinds().begin(), shape.Kinds().end(),
                                         [](BoundKind kind) { return kind == BoundKind::Caller; });
    KeptShapes& keeper = onlyCallers ? kept : keptWithLiterals;
    if (keeper.size() >= (onlyCallers ? kShapesKept : kLiteralShapesKept)) keeper.clear();
    StatementShape keptShape = shape;
    // The caller's values are not kept: each call brings its own. A shape of
    // only the caller's values keeps none.
    if (onlyCallers) keptShape.values.clear();
    for (std::size_t i = 0; i < keptShape.values.size(); ++i)
        if (keptShape.Kinds()[i] == BoundKind::Caller) keptShape.values[i] = Variant::Null();
    keeper.emplace(std::string(sql), std::move(keptShape));
    return shape;
}

}  // namespace orlan::data
