#include "HiveTree.h"

#include <algorithm>
#include <utility>

#include "orlan/value/Text.h"

namespace orlan::registry {
namespace {

bool NameBefore(std::string_view a, std::string_view b) { return LCase(a) < LCase(b); }

bool HasControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace

KeyNode::~KeyNode() {
    std::vector<std::unique_ptr<KeyNode>> pending = std::move(subkeys_);
    while (!pending.empty()) {
        std::unique_ptr<KeyNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& subkey : node->subkeys_) pending.push_back(std::move(subkey));
        node->subkeys_.clear();
    }
}

const KeyNode* KeyNode::FindSubkey(std::string_view name) const {
    for (const auto& subkey : subkeys_)
        if (EqualsNoCase(subkey->Name(), name)) return subkey.get();
    return nullptr;
}

KeyNode* KeyNode::FindSubkey(std::string_view name) {
    return const_cast<KeyNode*>(std::as_const(*this).FindSubkey(name));
}

KeyNode& KeyNode::SubkeyFor(std::string_view name, bool* created) {
    KeyNode* existing = FindSubkey(name);
    if (created) *created = existing == nullptr;
    if (existing) return *existing;
    const auto place = std::find_if(subkeys_.begin(), subkeys_.end(), [&](const auto& subkey) {
        return NameBefore(name, subkey->Name());
    });
    return **subkeys_.insert(place, std::make_unique<KeyNode>(std::string(name)));
}

bool KeyNode::RemoveSubkey(std::string_view name) {
    const auto found = std::find_if(subkeys_.begin(), subkeys_.end(), [&](const auto& subkey) {
        return EqualsNoCase(subkey->Name(), name);
    });
    if (found == subkeys_.end()) return false;
    subkeys_.erase(found);
    return true;
}

const KeyNode* KeyNode::Find(const std::vector<std::string>& parts) const {
    const KeyNode* node = this;
    for (const auto& part : parts) {
        node = node->FindSubkey(part);
        if (!node) return nullptr;
    }
    return node;
}

KeyNode* KeyNode::Find(const std::vector<std::string>& parts) {
    return const_cast<KeyNode*>(std::as_const(*this).Find(parts));
}

const HiveValue* KeyNode::FindValue(std::string_view name) const {
    for (const auto& value : values_)
        if (EqualsNoCase(value.name, name)) return &value;
    return nullptr;
}

void KeyNode::SetValue(std::string_view name, std::uint32_t type, Bytes data) {
    for (auto& value : values_) {
        if (EqualsNoCase(value.name, name)) {
            value.type = type;
            value.data = std::move(data);
            return;
        }
    }
    values_.push_back(HiveValue{std::string(name), type, std::move(data)});
}

bool KeyNode::RemoveValue(std::string_view name) {
    const auto found = std::find_if(values_.begin(), values_.end(),
                                    [&](const HiveValue& value) { return EqualsNoCase(value.name, name); });
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

Bytes DwordBytes(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
}

std::uint32_t DwordOf(const Bytes& data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsValidKeyName(std::string_view name) {
    return !name.empty() && name.find('\\') == std::string_view::npos && !HasControlCharacter(name);
}

bool IsValidValueName(std::string_view name) { return !HasControlCharacter(name); }

}  // namespace orlan::registry
