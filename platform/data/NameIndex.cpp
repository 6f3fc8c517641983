#include "orlan/data/NameIndex.h"

#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

// FNV-1a: names are short, and this needs no call and no division.
std::uint64_t HashOf(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

}  // namespace

void NameIndex::Table::Add(std::string name, std::size_t position) {
    if (Find(name)) return;
    if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const std::uint64_t hash = HashOf(name);
    entries_.push_back({std::move(name), position, hash});
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(entries_.size());
}

const std::size_t* NameIndex::Table::Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = HashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
        const Entry& entry = entries_[slots_[at] - 1];
        if (entry.hash == hash && entry.name == name) return &entry.position;
    }
    return nullptr;
}

void NameIndex::Table::Rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t at = entries_[i].hash & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = static_cast<std::uint32_t>(i + 1);
    }
}

void NameIndex::Table::Clear() {
    entries_.clear();
    slots_.clear();
}

void NameIndex::Add(std::string_view name, std::size_t position) {
    exact_.Add(std::string(name), position);
    folded_.Add(FoldCase(name), position);
}

std::optional<std::size_t> NameIndex::Find(std::string_view name) const {
    if (const std::size_t* found = exact_.Find(name)) return *found;
    if (const std::size_t* found = folded_.Find(FoldCase(name))) return *found;
    return std::nullopt;
}

void NameIndex::Clear() {
    exact_.Clear();
    folded_.Clear();
}

}  // namespace orlan::data
