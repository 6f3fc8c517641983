#include "orlan/data/NameIndex.h"

#include "orlan/value/Text.h"

namespace orlan::data {

void NameIndex::Add(std::string_view name, std::size_t position) {
    exact_.emplace(std::string(name), position);
    folded_.emplace(FoldCase(name), position);
}

std::optional<std::size_t> NameIndex::Find(std::string_view name) const {
    if (const auto found = exact_.find(name); found != exact_.end()) return found->second;
    if (const auto found = folded_.find(FoldCase(name)); found != folded_.end()) return found->second;
    return std::nullopt;
}

void NameIndex::Clear() {
    exact_.clear();
    folded_.clear();
}

}  // namespace orlan::data
