// Reads the subset of RTF described in RichText.h into a document, reading
// past everything else.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>

#include <fmt/core.h>

#include "CodePage1252.h"
#include "orlan/rtf/RichText.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::rtf {
namespace {

using detail::AppendUtf8;
using detail::FromCodePage1252;

// Where the characters of a group go: into the document, nowhere, into a font's name, or to the
// colour table, where only semicolons count.
enum class Destination { Text, Skip, FontTable, ColourTable };

// Destinations whose text is not the document's.
constexpr std::string_view kSkippedDestinations[] = {
    "stylesheet", "info", "pict", "object", "objdata", "fldinst", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
    "filetbl", "pntext", "pntxta", "pntxtb", "listtext", "nonshppict", "shp", "xe", "tc", "txe", "template",
    "annotation", "atnid", "atnauthor", "bkmkstart", "bkmkend", "docvar", "userprops"};

// Control words that stand for one character.
const std::map<std::string_view, char32_t> kSymbolWords = {
    {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"tab", U'\t'},
    {"line", U'\n'}, {"cell", U'\t'}};

// As many groups may be open at once; one more opening brace is refused, which bounds the stack of
// saved states whatever the input.
constexpr std::size_t kMaximumDepth = 2000;
// A control word has at most 32 letters and a signed 32-bit parameter; the
// classic range of -32768 to 32767 is too narrow for what word processors
// write (revision ids, picture sizes).
constexpr std::size_t kLongestControlWord = 32;
// 2^31, the magnitude of the smallest 32-bit number. The largest positive one is one less, so
// 2147483648 is accepted only with a minus sign.
constexpr std::int64_t kLargestMagnitude = std::int64_t{1} << 31;
// Font sizes are in half points, so this is 12 points.
constexpr int kDefaultHalfPoints = 24;

// What a group inherits from the group around it and gives up at its closing brace. An opening
// brace pushes a copy, so changes made inside a group never reach the outer one.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;  // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    int colour = 0;
    int unicodeSkip = 1;

    void ResetCharacterFormat() {
        font = -1;
        halfPoints = kDefaultHalfPoints;
        bold = italic = underline = strikeThrough = false;
        colour = 0;
    }
};

// Whatever the process's locale, RTF's letters and digits are ASCII.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Does not return. The offset counts bytes from the start of the input, leading white space
// included.
[[noreturn]] void Refuse(const std::string& problem, std::size_t offset) {
    Raise(kInvalidRichText, fmt::format("The rich text cannot be read: {} (at byte {})", problem, offset),
          kRichTextErrorSource);
}

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    Document Read() {
        while (pos_ < in_.size() && IsSpace(in_[pos_])) ++pos_;
        // Also ensures that the first byte handled below is an opening brace, so that State() has
        // a group to return for everything after it.
        if (!IsRichText(in_)) Refuse("it does not begin with {\\rtf", pos_);
        while (pos_ < in_.size()) {
            // The outermost group has closed. Trailing white space and null bytes are let pass;
            // anything else is refused.
            if (stack_.empty() && started_) {
                const char c = in_[pos_];
                if (c == '}') Refuse("a closing brace without an open group", pos_);
                if (!IsSpace(c) && c != '\0')
                    Refuse("text after the end of the document", pos_);
                ++pos_;
                continue;
            }
            const char c = in_[pos_];
            if (c == '{') {
                if (stack_.size() >= kMaximumDepth) Refuse("groups nested too deep", pos_);
                // The outermost group starts from the defaults, an inner one from a copy of its
                // parent.
                stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
                started_ = true;
                fallback_ = 0;
                ++pos_;
            } else if (c == '}') {
                CloseGroup();
                ++pos_;
            } else if (c == '\\') {
                ++pos_;
                Control();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the file only wrap the source; they are not text and do not count
                // as fallback characters.
                ++pos_;
            } else {
                ++pos_;
                // A raw byte is read as code page 1252; no control word changes that.
                Character(FromCodePage1252(static_cast<unsigned char>(c)));
            }
        }
        if (!stack_.empty())
            Refuse(fmt::format("the document ends inside {} open group{}", stack_.size(), stack_.size() == 1 ? "" : "s"),
                   in_.size());
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void CloseGroup() {
        // The last name in a font entry may lack its semicolon. This has to run before the pop,
        // while the state still says FontTable; a skipped group inside an entry leaves the name to
        // go on after it.
        if (State().destination == Destination::FontTable && !fontName_.empty()) EndFontName();
        stack_.pop_back();
        fallback_ = 0;
        // A high surrogate cannot be completed from beyond the closing brace.
        pendingHigh_ = 0;
    }

    // Called with pos_ just past the backslash. A letter begins a control word with an optional
    // number; any other character is a symbol of its own.
    void Control() {
        if (pos_ >= in_.size()) Refuse("it ends after a backslash", pos_);
        const char c = in_[pos_];
        if (IsLetter(c)) {
            const std::size_t start = pos_;
            while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
            const std::string_view word = in_.substr(start, pos_ - start);
            if (word.size() > kLongestControlWord)
                Refuse(fmt::format("the control word \\{}... is longer than {} letters", word.substr(0, kLongestControlWord),
                                   kLongestControlWord),
                       start - 1);
            // A minus sign belongs to the word only before a digit.
            const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1]);
            if (negative) ++pos_;
            const std::size_t digits = pos_;
            // Counted on past the largest magnitude, so that the whole parameter is refused.
            std::int64_t magnitude = 0;
            while (pos_ < in_.size() && IsDigit(in_[pos_])) {
                // Growth stops once the value is past 2^31, so it stays near ten times that and
                // cannot overflow 64 bits, however many digits follow.
                if (magnitude <= kLargestMagnitude) magnitude = magnitude * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            const bool hasParameter = pos_ > digits;
            const std::int64_t value = negative ? -magnitude : magnitude;
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                Refuse(fmt::format("the parameter of \\{} is {}{}, beyond the 32 bits a parameter has", word,
                                   negative ? "-" : "", Shown(in_.substr(digits, pos_ - digits))),
                       start - 1);
            // One space ends the control word and belongs to it; a second one is text.
            if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
            Word(word, hasParameter, static_cast<std::int32_t>(value), start - 1);
            return;
        }
        ++pos_;
        switch (c) {
            case '\'': {
                if (pos_ + 2 > in_.size() || !IsHexDigit(in_[pos_]) ||
                    !IsHexDigit(in_[pos_ + 1]))
                    Refuse("\\' is not followed by two hexadecimal digits", pos_ - 2);
                // Both digits were checked above, so the conversion cannot throw.
                const auto byte = static_cast<unsigned char>(std::stoi(std::string(in_.substr(pos_, 2)), nullptr, 16));
                pos_ += 2;
                Character(FromCodePage1252(byte));
                break;
            }
            case '\\':
            case '{':
            case '}': Character(static_cast<unsigned char>(c)); break;
            case '*':
                // Holds until the group closes. As Word ignores nearly everything in a skipped
                // group, even a destination known here is skipped when it follows \*.
                State().destination = Destination::Skip;
                break;
            case '~': Character(0xA0); break;
            case '_': Character(U'-'); break;
            case '\r':
            // A backslash at a line end means \par. Of CR LF only the CR is used up here; Read
            // then passes over the LF.
            case '\n': Word("par", false, 0, pos_ - 2); break;
            default:
                // \- (optional hyphen), \| and the other symbols add nothing.
                if (fallback_ > 0) --fallback_;
                break;
        }
    }

    // A number is quoted as far as it reads: a fault in a text should not flood the message.
    static std::string Shown(std::string_view digits) {
        return digits.size() > 24 ? std::string(digits.substr(0, 24)) + "..." : std::string(digits);
    }

    void Word(std::string_view word, bool hasParameter, std::int32_t parameter, std::size_t offset) {
        // Handled before the fallback and skip checks, because the data may contain braces and
        // backslashes that would upset the group count. The delimiting space is already consumed,
        // so pos_ stands at the first data byte.
        if (word == "bin") {
            // Binary data: its bytes are not read as RTF, wherever they stand.
            if (!hasParameter || parameter < 0 || static_cast<std::size_t>(parameter) > in_.size() - pos_)
                Refuse("\\bin data runs past the end", offset);
            pos_ += static_cast<std::size_t>(parameter);
            return;
        }
        if (fallback_ > 0 && word != "u") {
            --fallback_;
            return;
        }
        GroupState& state = State();
        if (state.destination == Destination::Skip) return;
        if (word == "fonttbl") {
            state.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            state.destination = Destination::ColourTable;
            colourGiven_ = false;
            colour_ = {};
            return;
        }
        if (std::ranges::find(kSkippedDestinations, word) != std::end(kSkippedDestinations)) {
            state.destination = Destination::Skip;
            return;
        }
        if (word == "u") {
            if (!hasParameter) return;
            // A signed 16-bit number; one beyond that is no character.
            if (parameter < -32768 || parameter > 65535) Unicode(0xFFFD);
            else Unicode(static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter));
            fallback_ = state.unicodeSkip;
            return;
        }
        if (word == "uc") {
            state.unicodeSkip = std::max(0, parameter);
            return;
        }
        if (state.destination == Destination::FontTable) {
            // The number is kept until EndFontName stores the name under it.
            if (word == "f" && hasParameter) fontNumber_ = parameter;
            return;
        }
        if (state.destination == Destination::ColourTable) {
            // Clamped, so a component such as 300 counts as 255. For words other than the three
            // components the value is not used.
            const auto component = static_cast<std::uint8_t>(std::clamp(parameter, 0, 255));
            if (word == "red") colour_.red = component;
            else if (word == "green") colour_.green = component;
            else if (word == "blue") colour_.blue = component;
            else return;
            colourGiven_ = true;
            return;
        }
        // A toggle without a number means on: \b and \b1 switch bold on, \b0 switches it off.
        const bool on = !hasParameter || parameter != 0;
        if (word == "deff") {
            // Looked up when text is appended, so a \deff ahead of the font table works.
            defaultFont_ = parameter;
        } else if (word == "f") {
            state.font = hasParameter ? parameter : -1;
        } else if (word == "fs") {
            // A size that is missing, zero or negative falls back to 12 points.
            state.halfPoints = hasParameter && parameter > 0 ? parameter : kDefaultHalfPoints;
        } else if (word == "b") {
            state.bold = on;
        } else if (word == "i") {
            state.italic = on;
        } else if (word == "ul") {
            state.underline = on;
        } else if (word == "ulnone") {
            state.underline = false;
        } else if (word == "strike") {
            state.strikeThrough = on;
        } else if (word == "cf") {
            state.colour = parameter;
        } else if (word == "plain") {
            state.ResetCharacterFormat();
        } else if (word == "par" || word == "row") {
            EndParagraph();
        } else if (const auto symbol = kSymbolWords.find(word); symbol != kSymbolWords.end()) {
            // Goes to Text directly: Emit would drop the line feed of \line as a control
            // character.
            Text(symbol->second);
        }
        // Every other control word is read past.
    }

    void Unicode(char32_t code) {
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (pendingHigh_ != 0) Emit(0xFFFD);
            pendingHigh_ = code;
            return;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            if (pendingHigh_ == 0) {
                Emit(0xFFFD);
                return;
            }
            code = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (code - 0xDC00);
            pendingHigh_ = 0;
        }
        Emit(code);
    }

    // A character of the input, \'hh or an escaped symbol.
    void Character(char32_t code) {
        // Counts the input's characters, not bytes: an escape like \'80 is one.
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        Emit(code);
    }

    // A character, to the destination of its group.
    void Emit(char32_t code) {
        switch (State().destination) {
            case Destination::Skip: return;
            case Destination::FontTable:
                if (code == U';') EndFontName();
                else if (code >= 0x20) AppendUtf8(fontName_, code);
                return;
            case Destination::ColourTable:
                if (code == U';') {
                    // An entry without any component is stored as none but still takes its place,
                    // so that the numbers used by \cf stay right.
                    colours_.push_back(colourGiven_ ? std::optional<Colour>(colour_) : std::nullopt);
                    colour_ = {};
                    colourGiven_ = false;
                }
                return;
            case Destination::Text:
                // Control characters other than the tab are no text.
                if (code < 0x20 && code != U'\t') return;
                Text(code);
                return;
        }
    }

    void Text(char32_t code) {
        if (State().destination != Destination::Text) return;
        if (pendingHigh_ != 0) {
            // A high half that never met its low one becomes U+FFFD ahead of this character. It is
            // cleared before the nested call, which would otherwise call itself again.
            pendingHigh_ = 0;
            Text(0xFFFD);
        }
        std::string text;
        AppendUtf8(text, code);
        // A paragraph is added with its first character, not at the preceding \par, so a \par at
        // the very end leaves no empty paragraph behind.
        if (!paragraphOpen_) {
            document_.AddParagraph();
            paragraphOpen_ = true;
        }
        document_.Append(text, Format());
    }

    void EndParagraph() {
        // With nothing written since the last \par this one stands for an empty paragraph:
        // "a\par\par b" gives "a", an empty one and "b".
        if (!paragraphOpen_) document_.AddParagraph();
        paragraphOpen_ = false;
    }

    void EndFontName() {
        // The buffer is emptied here so that the next entry starts afresh; spaces at both ends of
        // the name are dropped.
        std::string name = fontName_;
        fontName_.clear();
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        fonts_[fontNumber_] = name;
    }

    // Builds the format from the current group at the moment text is appended, so fonts and
    // colours must have been read before the text that uses them.
    CharacterFormat Format() const {
        const GroupState& state = stack_.back();
        CharacterFormat format;
        auto font = fonts_.find(state.font < 0 ? defaultFont_ : state.font);
        // A number missing from the font table gets the default font; if that is missing too, the
        // format keeps its initial font name.
        if (font == fonts_.end()) font = fonts_.find(defaultFont_);
        if (font != fonts_.end()) format.font = font->second;
        format.size = state.halfPoints / 2.0;
        format.bold = state.bold;
        format.italic = state.italic;
        format.underline = state.underline;
        format.strikeThrough = state.strikeThrough;
        // Index 0 and numbers beyond the table leave the colour as it is. With
        // "{\colortbl;\red255;}" entry 0 is none and \cf1 gives red.
        if (state.colour > 0 && static_cast<std::size_t>(state.colour) < colours_.size())
            format.colour = colours_[static_cast<std::size_t>(state.colour)];
        return format;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    bool started_ = false;
    std::vector<GroupState> stack_;
    Document document_;
    bool paragraphOpen_ = false;
    int fallback_ = 0;  // \u fallback characters still to skip
    char32_t pendingHigh_ = 0;
    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = 0;
    std::string fontName_;
    std::vector<std::optional<Colour>> colours_;
    Colour colour_;
    bool colourGiven_ = false;
};

}  // namespace

// Tests only the opening, after white space; the version digit and the rest are left to ReadRtf.
// Empty text gives false.
bool IsRichText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    return text.substr(i, 5) == "{\\rtf";
}

// Raises kInvalidRichText for input it refuses; no partial document is returned.
Document ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace orlan::rtf
