#include "SharedNameIndex.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ThreadState.h"

namespace orlan::data {
namespace {

// Enough for every statement shape of a run; past it the cache starts again.
constexpr std::size_t kMaxShapes = 1024;

std::size_t Combined(std::size_t hash, std::size_t value) {
    return hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

std::size_t HashOf(const std::vector<ResultColumn>& columns, std::size_t count) {
    std::size_t hash = count;
    for (std::size_t i = 0; i < count; ++i) hash = Combined(hash, std::hash<std::string_view>{}(columns[i].name));
    return hash;
}

bool SameNames(const ResultNames& shape, const std::vector<ResultColumn>& columns, std::size_t count) {
    if (shape.names.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (shape.names[i] != columns[i].name) return false;
    return true;
}

// The base columns worked out for one set of names, result types and table;
// it holds the names and the table so that neither address is reused while kept.
struct KeptBaseColumns {
    std::shared_ptr<const ResultNames> names;
    std::shared_ptr<const TableInfo> table;
    std::vector<DataTypeEnum> resultTypes;
    std::shared_ptr<const BaseColumns> base;
};

}  // namespace

std::shared_ptr<const ResultNames> SharedResultNames(const std::vector<ResultColumn>& columns, std::size_t count) {
    thread_local ThreadKept<std::unordered_multimap<std::size_t, std::shared_ptr<const ResultNames>>> shapes;
    const std::size_t hash = HashOf(columns, count);
    const auto [first, last] = shapes.equal_range(hash);
    for (auto at = first; at != last; ++at)
        if (SameNames(*at->second, columns, count)) return at->second;

    auto shape = std::make_shared<ResultNames>();
    shape->names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        shape->index.Add(columns[i].name, i);
        shape->names.push_back(columns[i].name);
    }
    if (shapes.size() >= kMaxShapes) shapes.clear();
    shapes.emplace(hash, shape);
    return shape;
}

std::shared_ptr<const BaseColumns> SharedBaseColumns(const std::shared_ptr<const ResultNames>& names,
                                                     const std::vector<ResultColumn>& columns,
                                                     const std::shared_ptr<const TableInfo>& table) {
    thread_local ThreadKept<std::unordered_multimap<std::size_t, KeptBaseColumns>> kept;
    const std::size_t count = names->names.size();
    std::size_t hash = Combined(std::hash<const void*>{}(names.get()), std::hash<const void*>{}(table.get()));
    for (std::size_t i = 0; i < count; ++i) hash = Combined(hash, static_cast<std::size_t>(columns[i].type));
    const auto [first, last] = kept.equal_range(hash);
    for (auto at = first; at != last; ++at) {
        const KeptBaseColumns& entry = at->second;
        if (entry.names != names || entry.table != table) continue;
        bool sameTypes = true;
        for (std::size_t i = 0; i < count && sameTypes; ++i) sameTypes = entry.resultTypes[i] == columns[i].type;
        if (sameTypes) return entry.base;
    }

    auto base = std::make_shared<BaseColumns>();
    KeptBaseColumns entry{names, table, {}, base};
    base->columns.reserve(count);
    base->types.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::size_t> column = table ? table->Find(columns[i].name) : std::nullopt;
        base->columns.push_back(column);
        base->types.push_back(column ? table->columns[*column].type : columns[i].type);
        entry.resultTypes.push_back(columns[i].type);
    }
    if (kept.size() >= kMaxShapes) kept.clear();
    kept.emplace(hash, std::move(entry));
    return base;
}

}  // namespace orlan::data
