#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orlan/controls/Font.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Variant.h"

namespace orlan::controls {

// The source and numbers of the errors a property bag raises.
inline constexpr const char* kPropertyBagErrorSource = "PropertyBag";
namespace err {
constexpr long TypeMismatch = ::orlan::err::TypeMismatch;  // an entry that holds no value of the kind read
constexpr long FileNotFound = 53;
constexpr long PathFileAccessError = ::orlan::err::PathFileAccessError;  // the file could not be written or read
constexpr long InvalidFileFormat = 321;   // a line of the file cannot be read
}  // namespace err

// The settings a form keeps for a hosted control: named entries, in the order
// written. Names compare without regard to case.
//
// Saved as a text file of UTF-8 lines, one entry a line:
//     Name=Type:value
// where Type is Boolean (True or False), Integer, Long, Single, Double,
// String or Font. A String's backslash, CR, LF and tab are written \\, \r,
// \n and \t. A Font's value is "size;styles;name", styles being Bold, Italic,
// Underline and Strikethrough joined by commas (none: empty). Blank lines and
// lines that begin with # are comments.
class PropertyBag {
public:
    using Value = std::variant<Variant, Font>;
    struct Entry {
        std::string name;
        Value value;
    };

    // The entry's value, or the default when there is none.
    Variant ReadProperty(std::string_view name, const Variant& defaultValue = {}) const;
    // The same, converted; an entry that does not convert raises TypeMismatch
    // naming the entry.
    bool ReadBoolean(std::string_view name, bool defaultValue) const;
    std::int16_t ReadInteger(std::string_view name, std::int16_t defaultValue) const;
    std::int32_t ReadLong(std::string_view name, std::int32_t defaultValue) const;
    std::string ReadString(std::string_view name, std::string_view defaultValue) const;
    Font ReadFont(std::string_view name, const Font& defaultValue) const;

    // Writes the entry (replacing one of the same name in its place).
    void WriteProperty(std::string_view name, const Variant& value);
    // Leaves the entry out (and removes an earlier one) when the value equals
    // the default.
    void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue);
    void WriteFont(std::string_view name, const Font& value, const Font& defaultValue);

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& Entries() const { return entries_; }

    // The file's text, and back; a line that cannot be read raises
    // InvalidFileFormat naming the line.
    std::string ToText() const;
    static PropertyBag FromText(std::string_view text);

    // Saving puts the file in place whole or not at all.
    void SaveToFile(const std::filesystem::path& file) const;
    static PropertyBag LoadFromFile(const std::filesystem::path& file);

private:
    const Entry* Find(std::string_view name) const;
    void Put(std::string_view name, Value value);
    void Remove(std::string_view name);

    std::vector<Entry> entries_;
};

// An entry's value as the file writes it, type first ("Long:255").
std::string PropertyValueText(const PropertyBag::Value& value);

}  // namespace orlan::controls
