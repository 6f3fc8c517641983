#include "OrlanShared/KeyedCollection.h"

#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace OrlanShared {

namespace {
constexpr long kKeyAlreadyAssociated = 457;
}

const std::pair<std::string, orlan::Variant>* KeyedCollection::Find(std::string_view key) const {
    for (const auto& entry : items_)
        if (orlan::EqualsNoCase(entry.first, key)) return &entry;
    return nullptr;
}

void KeyedCollection::Add(const orlan::Variant& item, std::string_view key) {
    if (Find(key)) orlan::Raise(kKeyAlreadyAssociated, "This key is already associated with an element of this collection");
    items_.emplace_back(std::string(key), item);
}

const orlan::Variant& KeyedCollection::Item(std::string_view key) const {
    const auto* entry = Find(key);
    if (!entry) orlan::Raise(orlan::err::InvalidProcedureCall);
    return entry->second;
}

bool KeyedCollection::Contains(std::string_view key) const { return Find(key) != nullptr; }

}  // namespace OrlanShared
