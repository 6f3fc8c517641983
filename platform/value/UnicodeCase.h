#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Unicode case rules over ICU, kept out of the public headers. Bytes that are
// no valid UTF-8 stay as they are in every answer.
namespace orlan::unicode {

bool IsAscii(std::string_view s);

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends the full case folding of the character that begins at byte `at`
// (or the invalid bytes there, unchanged) and answers how many bytes it read.
// Folding is the same with or without context, so the folding of a text is
// the folding of its characters one after another.
std::size_t AppendFoldedCharacter(std::string& out, std::string_view s, std::size_t at);

// Full case folding, upper case and lower case by the root locale's rules.
std::string Fold(std::string_view s);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

}  // namespace orlan::unicode
