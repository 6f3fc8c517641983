#include "TextSearch.h"

#include <algorithm>

#include "UnicodeCase.h"

namespace orlan {

TextSearch::TextSearch(std::string_view text, std::string_view find, CompareMethod compare)
    : text_(text), find_(find), mode_(Mode::Binary) {
    if (compare != vbTextCompare) return;
    if (unicode::IsAscii(text) && unicode::IsAscii(find)) {
        mode_ = Mode::AsciiNoCase;
        return;
    }
    mode_ = Mode::Folded;
    foldedFind_ = unicode::Fold(find);
    folded_.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        originalStarts_.push_back(at);
        foldedStarts_.push_back(folded_.size());
        at += unicode::AppendFoldedCharacter(folded_, text, at);
    }
    originalStarts_.push_back(text.size());
    foldedStarts_.push_back(folded_.size());
}

std::optional<TextMatch> TextSearch::Next(std::size_t from) const {
    switch (mode_) {
    case Mode::AsciiNoCase: return NextAsciiNoCase(from);
    case Mode::Folded: return NextFolded(from);
    case Mode::Binary: break;
    }
    const std::size_t at = text_.find(find_, from);
    if (at == std::string_view::npos) return std::nullopt;
    return TextMatch{at, find_.size()};
}

std::optional<TextMatch> TextSearch::NextAsciiNoCase(std::size_t from) const {
    if (find_.size() > text_.size()) return std::nullopt;
    for (std::size_t i = from; i + find_.size() <= text_.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < find_.size() && match; ++j)
            match = unicode::AsciiLower(text_[i + j]) == unicode::AsciiLower(find_[j]);
        if (match) return TextMatch{i, find_.size()};
    }
    return std::nullopt;
}

std::optional<TextMatch> TextSearch::NextFolded(std::size_t from) const {
    const auto first = std::lower_bound(originalStarts_.begin(), originalStarts_.end(), from);
    if (first == originalStarts_.end()) return std::nullopt;
    std::size_t at = foldedStarts_[static_cast<std::size_t>(first - originalStarts_.begin())];
    while ((at = folded_.find(foldedFind_, at)) != std::string::npos) {
        // Both ends of the match must fall between characters of the original.
        const auto begin = std::lower_bound(foldedStarts_.begin(), foldedStarts_.end(), at);
        const auto end = std::lower_bound(begin, foldedStarts_.end(), at + foldedFind_.size());
        if (*begin == at && end != foldedStarts_.end() && *end == at + foldedFind_.size()) {
            const std::size_t start = originalStarts_[static_cast<std::size_t>(begin - foldedStarts_.begin())];
            const std::size_t stop = originalStarts_[static_cast<std::size_t>(end - foldedStarts_.begin())];
            return TextMatch{start, stop - start};
        }
        ++at;
    }
    return std::nullopt;
}

}  // namespace orlan
