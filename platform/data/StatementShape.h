#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/value/Variant.h"

namespace orlan::data {

// What a bound value of a shaped statement stands for, so that a back end
// can bind it with the meaning the literal had in the text.
enum class BoundKind : char {
    Caller = 'c',   // a "?" of the caller: as the caller's value says
    Integer = 'i',  // an integer literal within 64 bits (the value is its text)
    Decimal = 'd',  // a number literal with a point or an exponent (the value is its text)
    Text = 't',     // a quoted text literal (the value is the text)
};

// A text with its hash worked out once, to be looked up in maps of texts
// (HashedTextHash, HashedTextEqual) without hashing it again.
struct HashedText {
    std::string_view text;
    std::size_t hash = 0;
};
struct HashedTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    std::size_t operator()(const HashedText& text) const { return text.hash; }
};
struct HashedTextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const HashedText& a, std::string_view b) const { return a.text == b; }
    bool operator()(std::string_view a, const HashedText& b) const { return a == b.text; }
};

// What a statement text's shape keeps from one call to the next: all but
// the caller's values. Shared by every call of the text, so that a call
// copies none of it.
struct ShapeForm {
    std::string text;              // "?" for every parameter, the caller's and the literals'
    std::vector<BoundKind> kinds;  // one per value
    // The text with its kinds, which tell apart shapes of one text whose
    // literals differ in kind: what a back end knows a prepared statement
    // by, with its hash, worked out once.
    std::string key;
    std::size_t keyHash = 0;
};

// A statement with the literals in value positions turned into "?"
// parameters: statements that differ only in those values share one text,
// so that a back end prepares it once. Only places where a parameter means
// exactly what the literal meant are taken: the right side of a comparison
// with a column, the members of an IN list, a LIKE pattern and the values of
// INSERT ... VALUES. Everything else (select lists, ORDER BY, DDL, scripts)
// keeps its literals.
struct StatementShape {
    std::shared_ptr<const ShapeForm> form;
    // The values in the order of the "?"s: the caller's own where they are
    // all there is, else these, the literals' among them.
    const std::vector<Variant>& Values() const { return callerValues != nullptr ? *callerValues : values; }
    std::vector<Variant> values;
    const std::vector<Variant>* callerValues = nullptr;
    bool single = true;            // one statement (no ";" between statements)
    bool schemaChange = false;     // CREATE, ALTER or DROP
    bool readsOnly = false;        // a SELECT: it changes no row
    bool preparable = false;       // one SELECT, INSERT, UPDATE, DELETE or WITH statement

    const std::string& Text() const { return form->text; }
    const std::vector<BoundKind>& Kinds() const { return form->kinds; }
    // The kinds as a short text.
    std::string KindKey() const;
};

// The shape of one statement text with the caller's "?" values in order;
// it may refer to those values, which must outlive it.
StatementShape ShapeOf(std::string_view sql, const std::vector<Variant>& parameters);

}  // namespace orlan::data
