#include "SharedNameIndex.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orlan::data {
namespace {

// Enough for every statement shape of a run; past it the cache starts again.
constexpr std::size_t kMaxShapes = 1024;

struct Shape {
    std::vector<std::string> names;
    std::shared_ptr<const NameIndex> index;
};

std::size_t HashOf(const std::vector<ResultColumn>& columns, std::size_t count) {
    std::size_t hash = count;
    for (std::size_t i = 0; i < count; ++i)
        hash ^= std::hash<std::string_view>{}(columns[i].name) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

bool SameNames(const Shape& shape, const std::vector<ResultColumn>& columns, std::size_t count) {
    if (shape.names.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (shape.names[i] != columns[i].name) return false;
    return true;
}

}  // namespace

std::shared_ptr<const NameIndex> SharedNameIndex(const std::vector<ResultColumn>& columns, std::size_t count) {
    thread_local std::unordered_multimap<std::size_t, Shape> shapes;
    const std::size_t hash = HashOf(columns, count);
    const auto [first, last] = shapes.equal_range(hash);
    for (auto at = first; at != last; ++at)
        if (SameNames(at->second, columns, count)) return at->second.index;

    auto index = std::make_shared<NameIndex>();
    Shape shape;
    shape.names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        index->Add(columns[i].name, i);
        shape.names.push_back(columns[i].name);
    }
    shape.index = index;
    if (shapes.size() >= kMaxShapes) shapes.clear();
    shapes.emplace(hash, std::move(shape));
    return index;
}

}  // namespace orlan::data
