#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/rtf/Document.h"

namespace orlan::rtf {

// The bars of a ShowScrollBar call, numbered as the window API numbers them.
enum class ScrollBar { Horizontal = 0, Vertical = 1, Both = 3 };

struct ScrollBarCall {
    ScrollBar bar;
    bool show;
    bool operator==(const ScrollBarCall&) const = default;
};

// What the box was designed with.
struct RichTextBoxDesign {
    CharacterFormat format;    // of plain text put in the box
    std::string text;          // the content, in that format
    bool horizontalBar = false;
    bool verticalBar = false;
    bool locked = false;
};

// A rich-text edit box without a window: its content, as plain text and as
// rich text, its read-only switch, its two scroll bars (every show and hide
// call kept in order), its tooltip text, its place and size. It draws nothing.
class RichTextBox {
public:
    explicit RichTextBox(const RichTextBoxDesign& design = {});

    const Document& Content() const { return content_; }

    // The paragraphs joined by CR LF.
    std::string Text() const { return content_.PlainText(); }
    // Replaces the whole content; CR LF, LF and CR each end a paragraph. The
    // text takes the box's design format.
    void Text(std::string_view text);

    std::string TextRTF() const;
    // Replaces the whole content with the rich text. Text that is not rich
    // text at all is taken as plain text, as the edit control does; rich text
    // that cannot be read raises (see ReadRtf) and leaves the content as it was.
    void TextRTF(std::string_view rtf);

    bool Locked() const { return locked_; }
    void Locked(bool locked) { locked_ = locked; }

    // What the user types goes to the end of the content, in the format of
    // the text before it; a locked box refuses it (False).
    bool TypeText(std::string_view text);

    // Shows or hides the bars; every call is recorded.
    void ShowScrollBar(ScrollBar bar, bool show);
    bool HorizontalBarVisible() const { return horizontalBar_; }
    bool VerticalBarVisible() const { return verticalBar_; }
    const std::vector<ScrollBarCall>& ScrollBarCalls() const { return scrollBarCalls_; }

    const std::string& ToolTipText() const { return toolTipText_; }
    void ToolTipText(std::string text) { toolTipText_ = std::move(text); }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Width(double width) { width_ = width; }
    void Height(double height) { height_ = height; }
    void Move(double left, double top, double width, double height);

private:
    CharacterFormat format_;
    Document content_;
    bool locked_;
    bool horizontalBar_;
    bool verticalBar_;
    std::vector<ScrollBarCall> scrollBarCalls_;
    std::string toolTipText_;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace orlan::rtf
