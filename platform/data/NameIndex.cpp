#include "orlan/data/NameIndex.h"

#include <array>
#include <cstring>

#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

std::uint64_t Word(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The last 1 to 8 bytes of a name as one number, read in whole words.
std::uint64_t Tail(const char* at, std::size_t count) {
    if (count >= 4) {
        std::uint32_t first = 0, last = 0;
        std::memcpy(&first, at, 4);
        std::memcpy(&last, at + count - 4, 4);
        return first | static_cast<std::uint64_t>(last) << 32;
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])); };
    return byte(0) | byte(count / 2) << 8 | byte(count - 1) << 16;
}

// Eight bytes a step, mixed once at the end: field names are asked for far
// more often than they are added, and most are longer than a word.
std::uint64_t HashOf(std::string_view name) {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
    std::uint64_t hash = (name.size() + 1) * kMultiplier;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        hash = (hash ^ Word(name.data() + at)) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (at < name.size()) hash = (hash ^ Tail(name.data() + at, name.size() - at)) * kMultiplier;
    hash ^= hash >> 32;
    hash *= kMultiplier;
    return hash ^ (hash >> 29);
}

// A short ASCII name, as most are, folds without an allocation: folding
// ASCII is lowering its letters.
constexpr std::size_t kShortName = 64;

bool FoldShortAscii(std::string_view name, std::array<char, kShortName>& folded) {
    if (name.size() > folded.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) return false;
        folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : static_cast<char>(c);
    }
    return true;
}

}  // namespace

void NameIndex::Table::Add(std::string name, std::size_t position) {
    if (Find(name)) return;
    if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const std::uint64_t hash = HashOf(name);
    entries_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()), position});
    names_ += name;
    Place(hash, entries_.size() - 1);
}

void NameIndex::Table::Place(std::uint64_t hash, std::size_t entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = (hash >> 32) << 32 | (entry + 1);
}

const std::size_t* NameIndex::Table::Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = HashOf(name);
    const std::uint64_t tag = hash >> 32;
    const std::size_t mask = slots_.size() - 1;
    // A slot's tag tells most other names apart without reading their entry.
    for (std::size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
        if (slots_[at] >> 32 != tag) continue;
        const Entry& entry = entries_[(slots_[at] & 0xffffffffU) - 1];
        if (entry.length == name.size() && std::memcmp(names_.data() + entry.offset, name.data(), name.size()) == 0)
            return &entry.position;
    }
    return nullptr;
}

void NameIndex::Table::Rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        Place(HashOf(std::string_view(names_).substr(entry.offset, entry.length)), i);
    }
}

void NameIndex::Table::Clear() {
    entries_.clear();
    names_.clear();
    slots_.clear();
}

void NameIndex::Add(std::string_view name, std::size_t position) {
    exact_.Add(std::string(name), position);
    folded_.Add(FoldCase(name), position);
}

std::optional<std::size_t> NameIndex::Find(std::string_view name) const {
    if (const std::size_t* found = exact_.Find(name)) return *found;
    std::array<char, kShortName> buffer;
    const std::size_t* found = FoldShortAscii(name, buffer) ? folded_.Find(std::string_view(buffer.data(), name.size()))
                                                            : folded_.Find(FoldCase(name));
    if (found) return *found;
    return std::nullopt;
}

void NameIndex::Clear() {
    exact_.Clear();
    folded_.Clear();
}

}  // namespace orlan::data
