// The text form of property bag values: "Type:value", one line each.
#include "PropertyText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include <fmt/core.h>

#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::controls {
namespace {

// Keeps a text on one line by replacing the backslash and each byte below 0x20; the byte 1, for
// example, becomes \x01. Bytes from 0x20 up, UTF-8 included, pass through, and Unescaped reverses
// the result.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
                else out += c;
        }
    }
    return out;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash, which must exist before the switch reads
        // it.
        if (++i >= text.size()) throw detail::LineError("it ends in a lone backslash");
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'x': {
                unsigned value = 0;
                const char* first = text.data() + i + 1;
                // Reads two digits at most, so hexadecimal-looking text after them is left alone:
                // "\x0141" gives the byte 1 followed by "41". With a single digit, last stops
                // short of first + 2 and the line is refused.
                const auto [last, ec] = std::from_chars(first, first + std::min<std::size_t>(2, text.size() - i - 1), value, 16);
                if (ec != std::errc() || last != first + 2) throw detail::LineError("\\x is not followed by two hexadecimal digits");
                out += static_cast<char>(value);
                // Skips the two digits; the loop's own increment then steps past the second one.
                i += 2;
                break;
            }
            default: throw detail::LineError(fmt::format("\\{} is no escape", text[i]));
        }
    }
    return out;
}

// Within the type's range, as written; "inf" and "nan" are no values a control keeps.
template <typename T>
T Number(std::string_view text, const char* type) {
    // The whole text must be used up, so "12 " is refused, and from_chars takes no leading space
    // or plus sign either. A number too large for T, such as 70000 for a 16-bit Integer, comes
    // back with an error code. The parsing does not depend on the locale.
    T value{};
    const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool finite = true;
    // Only floating-point types can hold infinity or NaN, which from_chars would otherwise accept
    // by name.
    if constexpr (std::is_floating_point_v<T>) finite = std::isfinite(value);
    if (ec != std::errc() || last != text.data() + text.size() || text.empty() || !finite)
        throw detail::LineError(fmt::format("\"{}\" is no {}", text, type));
    return value;
}

std::string FontText(const Font& font) {
    std::string styles;
    auto add = [&](bool on, const char* style) {
        // The comma goes in front of every style but the first, so a font with none gives an empty
        // middle part.
        if (on) styles += (styles.empty() ? "" : ",") + std::string(style);
    };
    add(font.Bold, "Bold");
    add(font.Italic, "Italic");
    add(font.Underline, "Underline");
    add(font.Strikethrough, "Strikethrough");
    // The name comes last because it may contain semicolons, which are not escaped. A bold default
    // font gives "8.25;Bold;MS Sans Serif".
    return fmt::format("{};{};{}", font.Size, styles, Escaped(font.Name));
}

Font ParseFont(std::string_view text) {
    const std::size_t first = text.find(';');
    // When the first semicolon is missing, second takes over npos, so the one check below covers
    // both. Later semicolons belong to the name: "10;;A;B" is a font named "A;B" with no styles.
    const std::size_t second = first == std::string_view::npos ? first : text.find(';', first + 1);
    if (second == std::string_view::npos) throw detail::LineError("a font is written size;styles;name");
    Font font;
    font.Size = Number<double>(text.substr(0, first), "font size");
    if (!(font.Size > 0)) throw detail::LineError("a font's size must be above nought");
    for (const std::string& style : Split(text.substr(first + 1, second - first - 1), ",")) {
        // Empty pieces are passed over, so an empty style list or a stray comma is no error.
        if (style.empty()) continue;
        // Style names must match exactly, case included; "bold" is refused.
        if (style == "Bold") font.Bold = true;
        else if (style == "Italic") font.Italic = true;
        else if (style == "Underline") font.Underline = true;
        else if (style == "Strikethrough") font.Strikethrough = true;
        else throw detail::LineError(fmt::format("\"{}\" is no font style", style));
    }
    font.Name = Unescaped(text.substr(second + 1));
    return font;
}

}  // namespace

namespace detail {

// The types let through here must stay in step with those that PropertyValueText writes and
// ParseValue reads. A type added only here would be accepted into a bag and then raise an error
// when the bag is turned into text.
void CheckStorable(std::string_view name, const Variant& value) {
    switch (value.Type()) {
        case VarType::Empty:
        case VarType::Boolean:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::String: return;
        default:
            Raise(err::TypeMismatch, fmt::format("The property bag keeps no {} value (entry \"{}\")", TypeName(value), name),
                  kPropertyBagErrorSource);
    }
}

PropertyBag::Value ParseValue(std::string_view text) {
    // Only the first colon divides type from value, so "String:a:b" holds "a:b".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) throw LineError("the value has no type");
    const std::string_view type = text.substr(0, colon);
    const std::string_view value = text.substr(colon + 1);
    // Type names are compared exactly, case included, and an unknown one falls through to the
    // error at the end. Only Empty, String and the parts of a Font can have no text; "Long:" is
    // refused by Number.
    if (type == "Empty") {
        if (!value.empty()) throw LineError("an Empty value has no text");
        return Variant();
    }
    if (type == "Boolean") {
        if (value == "True") return Variant(true);
        if (value == "False") return Variant(false);
        throw LineError(fmt::format("\"{}\" is no Boolean", value));
    }
    if (type == "Integer") return Variant(Number<std::int16_t>(value, "Integer"));
    if (type == "Long") return Variant(Number<std::int32_t>(value, "Long"));
    if (type == "Single") return Variant(Number<float>(value, "Single"));
    if (type == "Double") return Variant(Number<double>(value, "Double"));
    if (type == "String") return Variant(Unescaped(value));
    if (type == "Font") return ParseFont(value);
    throw LineError(fmt::format("\"{}\" is no type a property bag keeps", type));
}

}  // namespace detail

// The font case must come first, since std::get throws if the value holds a Font and not a
// Variant. Strings are escaped here and fonts escape their name, so the result stays on one line,
// as ToText needs.
std::string PropertyValueText(const PropertyBag::Value& value) {
    if (const auto* font = std::get_if<Font>(&value)) return "Font:" + FontText(*font);
    const Variant& v = std::get<Variant>(value);
    switch (v.Type()) {
        case VarType::Empty: return "Empty:";
        case VarType::Boolean: return v.AsBoolean() ? "Boolean:True" : "Boolean:False";
        case VarType::Integer: return fmt::format("Integer:{}", v.AsInteger());
        case VarType::Long: return fmt::format("Long:{}", v.AsLong());
        case VarType::Single: return fmt::format("Single:{}", v.AsSingle());
        case VarType::Double: return fmt::format("Double:{}", v.AsDouble());
        case VarType::String: return "String:" + Escaped(v.AsString());
        // Put keeps such types out of a bag, but this function can be called with a value that
        // never went through it.
        default: Raise(err::TypeMismatch, fmt::format("The property bag keeps no {} value", TypeName(v)), kPropertyBagErrorSource);
    }
}

}  // namespace orlan::controls
