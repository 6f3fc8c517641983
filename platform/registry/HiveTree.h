#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

struct HiveValue {
    std::string name;
    std::uint32_t type = REG_NONE;
    Bytes data;
};

// One key of a hive held in memory. Names compare without regard to case and
// keep the spelling they were created with; subkeys are kept in name order.
class KeyNode {
public:
    explicit KeyNode(std::string name) : name_(std::move(name)) {}
    // Takes the subkeys apart without recursion, however deep they go.
    ~KeyNode();
    KeyNode(const KeyNode&) = delete;
    KeyNode& operator=(const KeyNode&) = delete;

    const std::string& Name() const noexcept { return name_; }

    const std::vector<std::unique_ptr<KeyNode>>& Subkeys() const noexcept { return subkeys_; }
    const KeyNode* FindSubkey(std::string_view name) const;
    KeyNode* FindSubkey(std::string_view name);
    // The subkey of that name, added when missing; created tells which.
    KeyNode& SubkeyFor(std::string_view name, bool* created = nullptr);
    bool RemoveSubkey(std::string_view name);

    // The key at the path below this one, or null.
    const KeyNode* Find(const std::vector<std::string>& parts) const;
    KeyNode* Find(const std::vector<std::string>& parts);

    const std::vector<HiveValue>& Values() const noexcept { return values_; }
    const HiveValue* FindValue(std::string_view name) const;
    // Replacing a value keeps the spelling of its name.
    void SetValue(std::string_view name, std::uint32_t type, Bytes data);
    bool RemoveValue(std::string_view name);

private:
    std::string name_;
    std::vector<std::unique_ptr<KeyNode>> subkeys_;
    std::vector<HiveValue> values_;
};

// REG_DWORD data: four bytes, least significant first.
Bytes DwordBytes(std::uint32_t number);
std::uint32_t DwordOf(const Bytes& data);  // data holds four bytes

// The parts of a key path; empty parts (doubled, leading or trailing
// backslashes) are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path);

// Whether a text may name a key part or a value: no control characters, and
// for keys no backslash.
bool IsValidKeyName(std::string_view name);
bool IsValidValueName(std::string_view name);

}  // namespace orlan::registry
