/*
 * Holds text as paragraphs of formatted runs and converts it from and to plain text. Building goes
 * through Append, which extends the last paragraph and merges runs of equal format.
 */
#include "orlan/rtf/Document.h"

namespace orlan::rtf {

std::string Paragraph::Text() const {
    std::string text;
    for (const Run& run : runs) text += run.text;
    return text;
}

// A line end separates paragraphs, so "a\r\n" gives two, the second empty, while empty text gives
// none.
Document Document::FromPlainText(std::string_view text, const CharacterFormat& format) {
    Document document;
    if (text.empty()) return document;
    document.AddParagraph();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one line end; without this step it would add two paragraphs.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            document.AddParagraph();
            continue;
        }
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        document.Append(text.substr(i, end - i), format);
        // The loop's own increment then lands on the line end itself.
        i = end - 1;
    }
    return document;
}

std::string Document::PlainText() const {
    std::string text;
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        if (p > 0) text += "\r\n";
        for (const char c : paragraphs_[p].Text()) {
            // A line break within a paragraph is written like a paragraph end, so the two cannot
            // be told apart in plain text.
            if (c == '\n') text += "\r\n";
            else text += c;
        }
    }
    return text;
}

// Text is taken as it stands: a line end in it does not begin a paragraph.
void Document::Append(std::string_view text, const CharacterFormat& format) {
    if (text.empty()) return;
    if (paragraphs_.empty()) AddParagraph();
    std::vector<Run>& runs = paragraphs_.back().runs;
    if (!runs.empty() && runs.back().format == format) runs.back().text += text;
    else runs.push_back(Run{std::string(text), format});
}

// Paragraph borders are lost in this flat list.
std::vector<Run> Document::Runs() const {
    std::vector<Run> all;
    for (const Paragraph& paragraph : paragraphs_) all.insert(all.end(), paragraph.runs.begin(), paragraph.runs.end());
    return all;
}

}  // namespace orlan::rtf
