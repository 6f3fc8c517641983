#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

namespace detail {
struct KeyFactory;
}

// A handle to an open registry key. It names the key (hive and path) and the
// rights it was opened with; every call reads the hive file afresh, so other
// processes' changes and hand edits are seen at once. A handle closes itself
// when it goes out of scope.
//
// A hive converts to the handle of its root key, so the calls take either:
//   RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC", KEY_READ, key)
//   RegOpenKeyEx(key, "ODBC.INI", KEY_READ, subkey)
class Key {
public:
    Key() = default;
    Key(Hive hive);  // implicit on purpose: a hive stands for its root key
    Key(Key&& other) noexcept;
    Key& operator=(Key&& other) noexcept;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() = default;

    bool IsOpen() const noexcept { return open_; }
    Hive GetHive() const noexcept { return hive_; }
    // The path below the hive as it was asked for, parts joined by backslashes.
    std::string Path() const;
    const std::vector<std::string>& PathParts() const noexcept { return parts_; }
    std::uint32_t Access() const noexcept { return access_; }
    bool Allows(std::uint32_t rights) const noexcept { return (access_ & rights) == rights; }

    // Releases the handle; the key itself is untouched.
    void Close() noexcept;

private:
    friend struct detail::KeyFactory;
    Key(Hive hive, std::vector<std::string> parts, std::uint32_t access);

    Hive hive_ = Hive::LocalMachine;
    std::vector<std::string> parts_;
    std::uint32_t access_ = 0;
    bool open_ = false;
};

}  // namespace orlan::registry
