// Writes a document as rich text of the subset in RichText.h: a font and a
// colour table, then each paragraph's runs as groups of their own.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/core.h>

#include "CodePage1252.h"
#include "orlan/rtf/RichText.h"

namespace orlan::rtf {
namespace {

using detail::NextCharacter;
using detail::ToCodePage1252;

// Characters beyond ASCII go as \'hh when code page 1252 has them and as \u
// otherwise, with "?" for readers that know no \u.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = NextCharacter(text, i);
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == U'\t') {
            out += "\\tab ";
        } else if (c == U'\n') {
            out += "\\line ";
        } else if (c < 0x20) {
            // Other control characters have no place in a note's text.
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const auto byte = ToCodePage1252(c)) {
            out += fmt::format("\\'{:02x}", *byte);
        } else {
            auto unit = [&](char32_t u) { out += fmt::format("\\u{}?", static_cast<std::int16_t>(static_cast<std::uint16_t>(u))); };
            if (c > 0xFFFF) {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit(c);
            }
        }
    }
}

template <typename T>
std::size_t IndexOf(std::vector<T>& list, const T& value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) return static_cast<std::size_t>(found - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

}  // namespace

std::string WriteRtf(const Document& document) {
    std::vector<std::string> fonts;
    std::vector<Colour> colours;
    std::string body;
    for (const Paragraph& paragraph : document.Paragraphs()) {
        for (const Run& run : paragraph.runs) {
            if (run.text.empty()) continue;
            const CharacterFormat& format = run.format;
            body += fmt::format("{{\\f{}\\fs{}", IndexOf(fonts, format.font), std::lround(format.size * 2));
            if (format.bold) body += "\\b";
            if (format.italic) body += "\\i";
            if (format.underline) body += "\\ul";
            if (format.strikeThrough) body += "\\strike";
            if (format.colour) body += fmt::format("\\cf{}", IndexOf(colours, *format.colour) + 1);
            body += ' ';
            AppendEscaped(body, run.text);
            body += '}';
        }
        body += "\\par\n";
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        std::string name = fonts[i];
        // A semicolon would end the name in the table.
        std::erase(name, ';');
        out += fmt::format("{{\\f{}\\fnil ", i);
        AppendEscaped(out, name);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (const Colour& colour : colours) out += fmt::format("\\red{}\\green{}\\blue{};", colour.red, colour.green, colour.blue);
    out += "}\n\\uc1\\pard\\plain\n" + body + "}\n";
    return out;
}

}  // namespace orlan::rtf
