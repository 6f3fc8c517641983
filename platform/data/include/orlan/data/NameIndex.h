#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orlan::data {

// Positions of names found without regard to case, as fields and columns are
// looked up: a name asked as it is spelled takes one hash look-up, another
// spelling one more after folding it. Of two names alike but for case, the
// first added is found.
class NameIndex {
public:
    void Add(std::string_view name, std::size_t position);
    std::optional<std::size_t> Find(std::string_view name) const;
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Map = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;
    Map exact_;
    Map folded_;
};

}  // namespace orlan::data
