#pragma once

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

// A statement with the literals in value positions turned into "?"
// parameters: statements that differ only in those values share one text,
// so that a back end prepares it once. Only places where a parameter means
// exactly what the literal meant are taken: the right side of a comparison
// with a column, the members of an IN list, a LIKE pattern and the values of
// INSERT ... VALUES. Everything else (select lists, ORDER BY, DDL, scripts)
// keeps its literals.
struct StatementShape {
    std::string text;              // "?" for every parameter, the caller's and the literals'
    std::vector<Variant> values;   // in the order of the "?"s
    std::vector<BoundKind> kinds;  // one per value
    bool single = true;            // one statement (no ";" between statements)
    bool schemaChange = false;     // CREATE, ALTER or DROP
    bool readsOnly = false;        // a SELECT: it changes no row
    bool preparable = false;       // one SELECT, INSERT, UPDATE, DELETE or WITH statement

    // The kinds as a short text, to tell apart shapes of one text whose
    // literals differ in kind.
    std::string KindKey() const;
};

// The shape of one statement text with the caller's "?" values in order.
StatementShape ShapeOf(std::string_view sql, const std::vector<Variant>& parameters);

}  // namespace orlan::data
