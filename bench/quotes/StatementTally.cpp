/*
 * Counts statements under a shortened text in which literals are blanked, so that statements
 * differing just in their values fall together. Allow adds to the counts as statements come in,
 * and Print turns them into figures per quote.
 */
#include "StatementTally.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace orlan::bench {

namespace {

// The text with quoted strings and numbers as "?", cut to its first part.
std::string ShapeOf(std::string_view sql) {
    std::string shape;
    // The limit applies to the shape, not the statement, so a long literal uses up one character.
    // Statements whose shapes agree that far are counted as one.
    for (std::size_t i = 0; i < sql.size() && shape.size() < 110; ++i) {
        const char c = sql[i];
        if (c == '\'') {
            // A doubled quote is an escaped one and does not end the string: 'it''s' gives a
            // single ?.
            for (++i; i < sql.size() && !(sql[i] == '\'' && (i + 1 == sql.size() || sql[i + 1] != '\'')); ++i)
                if (sql[i] == '\'') ++i;
            shape += '?';
        } else if (std::isdigit(static_cast<unsigned char>(c)) &&
                   (shape.empty() || !std::isalnum(static_cast<unsigned char>(shape.back())))) {
            while (i + 1 < sql.size() && (std::isdigit(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '.')) ++i;
            // A digit straight after a letter or digit stays, so Table1 keeps its 1, while 12.50
            // becomes one ?.
            shape += '?';
        } else {
            shape += c;
        }
    }
    return shape;
}

}  // namespace

bool StatementTally::Allow(std::string_view sql) {
    const std::lock_guard lock(mutex_);
    ++byShape_[ShapeOf(sql)];
    return true;
}

void StatementTally::Print(int quotes) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::pair<long, std::string>> shapes;
    std::map<std::string, long> byWord;
    long total = 0;
    for (const auto& [shape, count] : byShape_) {
        shapes.emplace_back(count, shape);
        byWord[shape.substr(0, shape.find(' '))] += count;
        total += count;
    }
    // Sorting through reverse iterators puts the highest counts first.
    std::sort(shapes.rbegin(), shapes.rend());
    std::printf("statements a quote: %.2f", static_cast<double>(total) / quotes);
    for (const auto& [word, count] : byWord) std::printf(", %s %.2f", word.c_str(), static_cast<double>(count) / quotes);
    std::printf("\n");
    for (std::size_t i = 0; i < shapes.size() && i < 40; ++i)
        std::printf("  %8.3f  %s\n", static_cast<double>(shapes[i].first) / quotes, shapes[i].second.c_str());
}

}  // namespace orlan::bench
