#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/value/Text.h"

namespace orlan {

// Where a match lies in the searched text, in bytes.
struct TextMatch {
    std::size_t at = 0;
    std::size_t length = 0;
};

// Finds one text in another, byte for byte or without regard to case.
// Without regard to case a match covers whole characters of the searched
// text whose folded form equals the folded text sought, so "SS" finds "ß"
// but "s" finds no half of it; the match can then differ in length from the
// text sought. ASCII texts take a fast path without folding.
class TextSearch {
public:
    TextSearch(std::string_view text, std::string_view find, CompareMethod compare);

    // The first match that begins at or after byte `from`.
    std::optional<TextMatch> Next(std::size_t from) const;

private:
    enum class Mode { Binary, AsciiNoCase, Folded };

    std::optional<TextMatch> NextAsciiNoCase(std::size_t from) const;
    std::optional<TextMatch> NextFolded(std::size_t from) const;

    std::string_view text_;
    std::string_view find_;
    Mode mode_;
    // Folded mode: the folded texts, and where each character of the searched
    // text begins in it and in the original (each with the end at the back).
    std::string folded_;
    std::string foldedFind_;
    std::vector<std::size_t> foldedStarts_;
    std::vector<std::size_t> originalStarts_;
};

}  // namespace orlan
