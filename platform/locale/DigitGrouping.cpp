#include "DigitGrouping.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "orlan/value/Text.h"

namespace orlan::locale {
namespace {

struct GroupSizes {
    std::vector<std::size_t> sizes;  // from the decimal point leftwards
    bool repeatLast = false;
};

std::optional<GroupSizes> ParseGrouping(std::string_view text) {
    GroupSizes grouping;
    if (Trim(text).empty()) return grouping;
    for (const auto& piece : Split(text, ";")) {
        const std::string trimmed = Trim(piece);
        int size = -1;
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), size);
        if (error != std::errc{} || end != trimmed.data() + trimmed.size() || size < 0 || size > 9)
            return std::nullopt;
        grouping.sizes.push_back(static_cast<std::size_t>(size));
    }
    // A closing 0 repeats the size before it; a 0 anywhere else ends grouping.
    if (grouping.sizes.size() > 1 && grouping.sizes.back() == 0) {
        grouping.sizes.pop_back();
        grouping.repeatLast = true;
    }
    const auto zero = std::find(grouping.sizes.begin(), grouping.sizes.end(), 0u);
    if (zero != grouping.sizes.end()) {
        grouping.sizes.erase(zero, grouping.sizes.end());
        grouping.repeatLast = false;
    }
    return grouping;
}

}  // namespace

std::string GroupDigits(std::string_view digits, std::string_view grouping, std::string_view separator) {
    static const GroupSizes kByThrees{{3}, true};
    const auto parsed = ParseGrouping(grouping);
    const GroupSizes& groups = parsed ? *parsed : kByThrees;
    if (groups.sizes.empty()) return std::string(digits);

    std::vector<std::string_view> pieces;  // from the right
    std::size_t end = digits.size();
    std::size_t next = 0;
    std::size_t size = 0;
    while (end > 0) {
        if (next < groups.sizes.size()) size = groups.sizes[next++];
        else if (!groups.repeatLast) size = end;
        const std::size_t take = std::min(size, end);
        pieces.push_back(digits.substr(end - take, take));
        end -= take;
    }

    std::string text;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (!text.empty()) text += separator;
        text += *piece;
    }
    return text;
}

}  // namespace orlan::locale
