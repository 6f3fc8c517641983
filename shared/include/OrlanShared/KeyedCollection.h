#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orlan/value/Variant.h"

namespace OrlanShared {

// A collection of values under text keys, as the business rules keep them:
// keys compare without regard to case and one key holds one item. Items
// keep the order they were added in.
class KeyedCollection {
public:
    // Adds an item under a key; a key the collection holds already raises
    // error 457 and changes nothing.
    void Add(const orlan::Variant& item, std::string_view key);
    // The item under a key; a key the collection does not hold raises error 5.
    const orlan::Variant& Item(std::string_view key) const;
    bool Contains(std::string_view key) const;
    long Count() const { return static_cast<long>(items_.size()); }

private:
    const std::pair<std::string, orlan::Variant>* Find(std::string_view key) const;

    std::vector<std::pair<std::string, orlan::Variant>> items_;
};

}  // namespace OrlanShared
