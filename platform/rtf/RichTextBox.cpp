/*
 * Models a rich text box without drawing it: its content is one Document, replaced through Text or
 * TextRTF and extended through TypeText. The lock stops only TypeText; the setters replace the
 * content regardless.
 */
#include "orlan/rtf/RichTextBox.h"

#include "orlan/rtf/RichText.h"

namespace orlan::rtf {

RichTextBox::RichTextBox(const RichTextBoxDesign& design)
    : format_(design.format),
      content_(Document::FromPlainText(design.text, design.format)),
      locked_(design.locked),
      horizontalBar_(design.horizontalBar),
      verticalBar_(design.verticalBar) {}

void RichTextBox::Text(std::string_view text) { content_ = Document::FromPlainText(text, format_); }

std::string RichTextBox::TextRTF() const { return WriteRtf(content_); }

// Text without the RTF opening is taken as plain text in the box's own format. If ReadRtf raises,
// the assignment does not happen and the old content stays.
void RichTextBox::TextRTF(std::string_view rtf) {
    if (!IsRichText(rtf)) {
        Text(rtf);
        return;
    }
    content_ = ReadRtf(rtf);
}

bool RichTextBox::TypeText(std::string_view text) {
    if (locked_) return false;
    const std::vector<Run> runs = content_.Runs();
    // Typing carries on in the format of the last run, and in the box's own format while there is
    // none.
    const CharacterFormat format = runs.empty() ? format_ : runs.back().format;
    Document typed = Document::FromPlainText(text, format);
    for (std::size_t p = 0; p < typed.Paragraphs().size(); ++p) {
        // The first typed paragraph continues the last existing one: typing "x\r\ny" after "a"
        // gives "ax" and "y".
        if (p > 0) content_.AddParagraph();
        for (const Run& run : typed.Paragraphs()[p].runs) content_.Append(run.text, run.format);
    }
    return true;
}

void RichTextBox::ShowScrollBar(ScrollBar bar, bool show) {
    scrollBarCalls_.push_back({bar, show});
    // Tested by exclusion, so a value that is neither Horizontal nor Vertical sets both bars.
    if (bar != ScrollBar::Vertical) horizontalBar_ = show;
    if (bar != ScrollBar::Horizontal) verticalBar_ = show;
}

void RichTextBox::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

}  // namespace orlan::rtf
