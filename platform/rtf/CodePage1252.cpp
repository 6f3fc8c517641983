/*
 * Converts between code page 1252 bytes and Unicode, and steps through UTF-8 text one character at
 * a time. One table serves both directions: it is indexed by byte on the way in and searched on
 * the way out.
 */
#include "CodePage1252.h"

#include "orlan/value/Text.h"

namespace orlan::rtf::detail {
namespace {

// 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr char32_t kUpperControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Only 0x80 to 0x9F need the table: 0x80 gives its first entry, 0x20AC. Every other byte is its
// own code point.
char32_t FromCodePage1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kUpperControls[byte - 0x80];
    return byte;
}

// ASCII is not handled and gives none, as the table holds nothing below 0x81; callers deal with it
// first.
std::optional<unsigned char> ToCodePage1252(char32_t character) {
    if (character >= 0xA0 && character <= 0xFF) return static_cast<unsigned char>(character);
    for (unsigned i = 0; i < 32; ++i)
        if (kUpperControls[i] == character) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Position must be below text.size(), as the lead byte is read unchecked.
char32_t NextCharacter(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    // Zero marks a byte that cannot begin a character: a continuation byte, 0xC0 or 0xC1 (overlong
    // only), or 0xF8 and above.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 1) {
        ++position;
        return lead;
    }
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && position + length <= text.size();
    // Each continuation byte adds six bits: E2 82 AC goes from 0x02 over 0x82 to 0x20AC.
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[position + k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters.
    if (valid && ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
                  (code >= 0xD800 && code <= 0xDFFF)))
        valid = false;
    if (!valid) {
        // Only the lead is skipped, so a good character after a broken one survives: E2 82 41
        // gives U+FFFD twice, then A.
        ++position;
        return 0xFFFD;
    }
    position += length;
    return code;
}

void AppendUtf8(std::string& out, char32_t c) { out += Chr(static_cast<int>(c)); }

}  // namespace orlan::rtf::detail
