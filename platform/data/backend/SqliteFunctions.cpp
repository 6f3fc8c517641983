#include "SqliteFunctions.h"

#ifdef ORLAN_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <soci/sqlite3/soci-sqlite3.h>  // declares the SQLite interface in namespace sqlite_api
#endif

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/value/Text.h"

namespace orlan::data {
#ifndef ORLAN_SQLITE_EXTENSION
using namespace sqlite_api;
#endif

namespace {

std::string_view ArgumentText(const void* text, int length) {
    return {static_cast<const char*>(text), static_cast<std::size_t>(length)};
}

std::string_view ValueText(sqlite3_value* value) {
    const unsigned char* text = sqlite3_value_text(value);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(value)))
                : std::string_view();
}

int CompareTexts(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // Texts the same byte for byte are equal: index searches and sorts meet such pairs most.
    if (lengthA == lengthB && std::memcmp(a, b, static_cast<std::size_t>(lengthA)) == 0) return 0;
    return CompareTextNoCase(ArgumentText(a, lengthA), ArgumentText(b, lengthB));
}

// Date columns hold 'yyyy-mm-dd hh:mm:ss'; a day-only text is its midnight.
int CompareDateTexts(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // Two texts in the stored form compare as they are, without copies:
    // sorts and joins on date columns compare them many times a row.
    constexpr int kStoredLength = 19;
    if (lengthA == kStoredLength && lengthB == kStoredLength && static_cast<const char*>(a)[10] == ' ' &&
        static_cast<const char*>(b)[10] == ' ') {
        const int order = std::memcmp(a, b, kStoredLength);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    auto normalise = [](std::string_view text) {
        std::string s(text);
        if (s.size() > 10 && s[10] == 'T') s[10] = ' ';
        if (s.size() == 10) s += " 00:00:00";
        else if (s.size() == 16) s += ":00";
        if (s.size() > 19 && s[19] == '.' && s.find_first_not_of('0', 20) == std::string::npos) s.resize(19);
        return s;
    };
    const int order = normalise(ArgumentText(a, lengthA)).compare(normalise(ArgumentText(b, lengthB)));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void Concat(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string joined;
    for (int i = 0; i < count; ++i) joined += ValueText(values[i]);
    sqlite3_result_text(context, joined.c_str(), static_cast<int>(joined.size()), SQLITE_TRANSIENT);
}

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            points.push_back(0xDC00 + lead);  // kept apart from every real character
            ++i;
            continue;
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// LIKE on code points: % any run, _ one character, the escape character
// makes the next one literal. Iterative, remembering the last %.
bool Matches(const std::u32string& pattern, const std::u32string& text, std::optional<char32_t> escape) {
    std::size_t p = 0, t = 0;
    std::size_t starP = std::u32string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            if (escape && c == *escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == U'%') {
                starP = p++;
                starT = t;
                continue;
            } else if (c == U'_' || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::u32string::npos) return false;
        p = starP + 1;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%') ++p;
    return p == pattern.size();
}

void Like(sqlite3_context* context, int count, sqlite3_value** values) {
    // like(pattern, text [, escape])
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    std::optional<char32_t> escape;
    if (count == 3) {
        const std::u32string escapeText = CodePoints(ValueText(values[2]));
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.front();
    }
    const bool matched =
        Matches(CodePoints(FoldCase(ValueText(values[0]))), CodePoints(FoldCase(ValueText(values[1]))), escape);
    sqlite3_result_int(context, matched ? 1 : 0);
}

// An array of integers in PostgreSQL's text form, read once a statement:
// its first index and its elements.
struct IntegerArray {
    long long first = 1;
    std::vector<long long> elements;
};

std::optional<IntegerArray> ReadIntegerArray(std::string_view text) {
    IntegerArray array;
    const auto number = [&text](std::size_t& at, long long& value) {
        const std::size_t start = at;
        if (at < text.size() && text[at] == '-') ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == start || (at == start + 1 && text[start] == '-') || at - start > 18) return false;
        value = std::stoll(std::string(text.substr(start, at - start)));
        return true;
    };
    std::size_t at = 0;
    std::optional<long long> bounded;  // the last index, where the text gives the bounds
    if (!text.empty() && text[0] == '[') {
        long long last = 0;
        at = 1;
        if (!number(at, array.first) || at >= text.size() || text[at++] != ':' || !number(at, last) ||
            text.substr(at, 2) != "]=")
            return std::nullopt;
        at += 2;
        bounded = last;
    }
    const auto whole = [&]() -> std::optional<IntegerArray> {
        if (at != text.size()) return std::nullopt;
        const long long count = static_cast<long long>(array.elements.size());
        if (bounded && (count == 0 || *bounded - array.first + 1 != count)) return std::nullopt;
        return array;
    };
    if (at >= text.size() || text[at++] != '{') return std::nullopt;
    if (at < text.size() && text[at] == '}') {
        ++at;
        return whole();
    }
    for (;;) {
        long long value = 0;
        if (!number(at, value)) return std::nullopt;
        array.elements.push_back(value);
        if (at >= text.size()) return std::nullopt;
        const char next = text[at++];
        if (next == '}') return whole();
        if (next != ',') return std::nullopt;
    }
}

void IntegerArrayElement(sqlite3_context* context, int, sqlite3_value** values) {
    // integer_array_element(array, index): the array is the same for every
    // row of the statement, so it is read once and kept with it.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto* array = static_cast<IntegerArray*>(sqlite3_get_auxdata(context, 0));
    std::optional<IntegerArray> unkept;
    if (array == nullptr) {
        std::optional<IntegerArray> read = ReadIntegerArray(ValueText(values[0]));
        if (!read) {
            sqlite3_result_error(context, "malformed array literal", -1);
            return;
        }
        sqlite3_set_auxdata(context, 0, new IntegerArray(std::move(*read)),
                            [](void* kept) { delete static_cast<IntegerArray*>(kept); });
        // Short of memory SQLite lets go of it at once: this row reads it again.
        array = static_cast<IntegerArray*>(sqlite3_get_auxdata(context, 0));
        if (array == nullptr) array = &unkept.emplace(*ReadIntegerArray(ValueText(values[0])));
    }
    const long long index = sqlite3_value_int64(values[1]) - array->first;
    if (index < 0 || index >= static_cast<long long>(array->elements.size())) sqlite3_result_null(context);
    else sqlite3_result_int64(context, array->elements[static_cast<std::size_t>(index)]);
}

}  // namespace

void RegisterSqliteFunctions(SqliteHandle* handle) {
    sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, CompareTexts);
    sqlite3_create_collation(handle, "ORLANDATE", SQLITE_UTF8, nullptr, CompareDateTexts);
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "CONCAT", -1, kFlags, nullptr, Concat, nullptr, nullptr);
    sqlite3_create_function(handle, "LIKE", 2, kFlags, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(handle, "LIKE", 3, kFlags, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(handle, "orlan_integer_array_element", 2, kFlags, nullptr, IntegerArrayElement, nullptr,
                            nullptr);
}

}  // namespace orlan::data
