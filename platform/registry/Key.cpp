#include "orlan/registry/Key.h"

#include "orlan/value/Text.h"

namespace orlan::registry {

// A hive's root key is always there and, like the classic predefined keys,
// carries every right; whether its file may be written is checked at each write.
Key::Key(Hive hive) : hive_(hive), access_(KEY_ALL_ACCESS), open_(true) {}

Key::Key(Hive hive, std::vector<std::string> parts, std::uint32_t access)
    : hive_(hive), parts_(std::move(parts)), access_(access), open_(true) {}

Key::Key(Key&& other) noexcept
    : hive_(other.hive_), parts_(std::move(other.parts_)), access_(other.access_), open_(other.open_) {
    other.Close();
}

Key& Key::operator=(Key&& other) noexcept {
    if (this != &other) {
        hive_ = other.hive_;
        parts_ = std::move(other.parts_);
        access_ = other.access_;
        open_ = other.open_;
        other.Close();
    }
    return *this;
}

std::string Key::Path() const { return Join(parts_, "\\"); }

void Key::Close() noexcept {
    open_ = false;
    access_ = 0;
    parts_.clear();
}

}  // namespace orlan::registry
