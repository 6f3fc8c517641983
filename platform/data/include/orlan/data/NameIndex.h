#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Names by their hash, probed in a table of twice their number or more:
    // a look-up takes a few comparisons and no division, as fields are
    // looked up far more often than indexes are built.
    class Table {
    public:
        // Keeps the first position given for a name.
        void Add(std::string name, std::size_t position);
        const std::size_t* Find(std::string_view name) const;
        void Clear();

    private:
        struct Entry {
            std::uint32_t offset;  // of the name in names_
            std::uint32_t length;
            std::size_t position;
        };
        void Rehash(std::size_t slots);
        void Place(std::uint64_t hash, std::size_t entry);

        std::string names_;  // every name, one after another, so that a look-up reads one place
        std::vector<Entry> entries_;
        // The hash's high half above an entry's index + 1; 0 is empty.
        std::vector<std::uint64_t> slots_;
    };
    Table exact_;
    Table folded_;
};

}  // namespace orlan::data
