#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orlan::rtf::detail {

// The Unicode character of a byte of code page 1252; the five bytes the code
// page leaves undefined stand for the control characters of the same number.
char32_t FromCodePage1252(unsigned char byte);
// The byte of code page 1252 for a character above 0x7F, none when the code
// page has no such character.
std::optional<unsigned char> ToCodePage1252(char32_t character);

// The character at position in UTF-8 text, moving position past it; bytes
// that are no valid UTF-8 give U+FFFD, one byte at a time.
char32_t NextCharacter(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& out, char32_t character);

}  // namespace orlan::rtf::detail
