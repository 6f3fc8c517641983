/*
 * Reads RTF in one pass into pages of paragraphs, bold runs, fonts and page settings. A stack of
 * group states decides where text goes: an opening brace copies the current state and a closing
 * one drops it, so bold or a skipped picture ends with its group. Text passes through put, which
 * discards it, adds it to a font name, or adds it to the paragraph and, in bold, to the bold run.
 * Other control words are passed over without effect.
 */
#include "RtfReader.h"

#include <cctype>
#include <stdexcept>

namespace orlan::report::testing {
namespace {

// The lead byte carries the top bits and each following byte six more: U+2713 becomes E2 9C 93.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

struct GroupState {
    bool bold = false;
    bool skip = false;      // a picture's data
    bool fontTable = false;
};

}  // namespace

ReadRtf ParseRtf(const std::string& text) {
    if (!text.starts_with("{\\rtf1")) throw std::runtime_error("not RTF");
    ReadRtf read;
    read.pages.emplace_back();
    // One state lies beneath the document's own group, so groups.back() stays valid after the
    // document's last brace. Only a surplus closing brace empties the stack and ends the loop.
    std::vector<GroupState> groups(1);
    std::string paragraph, bold, fontName;
    unsigned highSurrogate = 0;
    // Called where a bold group closes, at \b0 and at \par, so bold text running over two
    // paragraphs gives two entries.
    auto endBold = [&] {
        if (!bold.empty()) read.boldTexts.push_back(bold);
        bold.clear();
    };
    auto put = [&](const std::string& characters) {
        GroupState& state = groups.back();
        if (state.skip) return;
        if (state.fontTable) {
            fontName += characters;
            return;
        }
        paragraph += characters;
        if (state.bold) bold += characters;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{') {
            groups.push_back(groups.back());
            ++i;
        } else if (c == '}') {
            // This must come before the pop, while the state still says bold. A group nested in a
            // bold one inherits it, so its end splits the run as well.
            if (groups.back().bold) endBold();
            groups.pop_back();
            if (groups.empty()) break;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // Line breaks in the file are not text; paragraphs come from \par.
            ++i;
        } else if (c != '\\') {
            // A semicolon ends a font's name: "Arial;" adds "Arial" to the fonts.
            if (groups.back().fontTable && c == ';') {
                read.fonts.push_back(fontName);
                fontName.clear();
            } else {
                put(std::string(1, c));
            }
            ++i;
        } else {
            ++i;
            // A backslash before a non-letter is a control symbol: \{ puts the brace itself, and
            // \'e9 puts the byte E9 from its two hex digits.
            if (i < text.size() && !std::isalpha(static_cast<unsigned char>(text[i]))) {
                const char symbol = text[i++];
                if (symbol == '\'') {
                    put(std::string(1, static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16))));
                    i += 2;
                } else {
                    put(std::string(1, symbol));
                }
                continue;
            }
            std::string word;
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) word += text[i++];
            std::string digits;
            if (i < text.size() && (text[i] == '-' || std::isdigit(static_cast<unsigned char>(text[i])))) {
                digits += text[i++];
                while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
            }
            // One space after a control word only delimits it; a second one is text.
            if (i < text.size() && text[i] == ' ') ++i;
            // A word without a number counts as 1, so \b turns bold on and \landscape is stored as
            // 1.
            const long parameter = digits.empty() ? 1 : std::stol(digits);
            GroupState& state = groups.back();
            if (word == "par") {
                endBold();
                // The paragraph goes to the page that is current at its \par, not the one where
                // its text began.
                read.pages.back().push_back(paragraph);
                paragraph.clear();
            } else if (word == "page") {
                read.pages.emplace_back();
            } else if (word == "tab") {
                put("\t");
            } else if (word == "line") {
                put("\n");
            } else if (word == "b") {
                if (state.bold && parameter == 0) endBold();
                state.bold = parameter != 0;
            } else if (word == "plain") {
                state.bold = false;
            } else if (word == "pict") {
                state.skip = true;
                ++read.pictures;
            } else if (word == "fonttbl") {
                state.fontTable = true;
            } else if (word == "colortbl") {
                // Without the skip, the semicolons between the colours would run into the first
                // paragraph.
                state.skip = true;
            } else if (word == "u") {
                unsigned code = static_cast<unsigned>(parameter < 0 ? parameter + 0x10000 : parameter);
                if (code >= 0xD800 && code < 0xDC00) {
                    highSurrogate = code;
                } else {
                    // A high surrogate puts nothing until its partner comes. In hex, D83D and DE00
                    // give 10000 + (3D << 10) + 200 = 1F600.
                    if (code >= 0xDC00 && code < 0xE000) code = 0x10000 + ((highSurrogate - 0xD800) << 10) + (code - 0xDC00);
                    std::string utf8;
                    AppendUtf8(utf8, code);
                    put(utf8);
                }
                if (i < text.size() && text[i] == '?') ++i;  // the stand-in for readers without Unicode
            } else if (word == "paperw" || word == "paperh" || word == "margl" || word == "margr" || word == "margt" ||
                       word == "margb" || word == "landscape") {
                read.settings[word] = parameter;
            }
        }
    }
    return read;
}

}  // namespace orlan::report::testing
