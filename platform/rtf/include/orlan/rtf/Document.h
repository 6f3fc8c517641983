#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::rtf {

// A colour of the colour table: red, green and blue, 0 to 255 each.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// How a run of text looks. No colour means the automatic (window text) colour.
struct CharacterFormat {
    std::string font = "Times New Roman";
    double size = 12;  // points, in half-point steps
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    std::optional<Colour> colour;
    bool operator==(const CharacterFormat&) const = default;
};

// Text of one format. A tab is '\t', a line break inside the paragraph '\n'.
struct Run {
    std::string text;  // UTF-8
    CharacterFormat format;
    bool operator==(const Run&) const = default;
};

struct Paragraph {
    std::vector<Run> runs;
    std::string Text() const;
    bool operator==(const Paragraph&) const = default;
};

// The content of a rich text: paragraphs of runs, and nothing else (no
// paragraph formatting, tables, pictures or styles).
class Document {
public:
    Document() = default;

    // Plain text split into paragraphs at CR LF, LF or CR, each one run in
    // the format given. An empty text gives an empty document.
    static Document FromPlainText(std::string_view text, const CharacterFormat& format);

    // The paragraphs joined by CR LF; a line break inside a paragraph is a
    // CR LF too.
    std::string PlainText() const;

    // Adds the text to the last paragraph (starting one when there is none),
    // merging it into the last run when the format is the same. Empty text
    // adds nothing.
    void Append(std::string_view text, const CharacterFormat& format);
    void AddParagraph() { paragraphs_.emplace_back(); }

    const std::vector<Paragraph>& Paragraphs() const { return paragraphs_; }
    std::vector<Paragraph>& Paragraphs() { return paragraphs_; }
    bool Empty() const { return paragraphs_.empty(); }
    // Every run of every paragraph, in order.
    std::vector<Run> Runs() const;

    bool operator==(const Document&) const = default;

private:
    std::vector<Paragraph> paragraphs_;
};

}  // namespace orlan::rtf
