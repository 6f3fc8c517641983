/*
 * Checks that a rich-text box keeps its text, formats, lock and scroll bars right when content is
 * set, typed or refused. Each test builds its own box from Design(), so no state passes between
 * tests. Inside a test the steps build on one another, and later checks depend on what earlier
 * calls left in the box.
 */
#include <gtest/gtest.h>

#include "orlan/rtf/RichText.h"
#include "orlan/rtf/RichTextBox.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::rtf {
namespace {

RichTextBoxDesign Design() {
    RichTextBoxDesign design;
    design.format.font = "Arial";
    design.format.size = 9;
    design.text = "Note";
    return design;
}

struct PlainCase {
    const char* set;
    const char* get;
    std::size_t paragraphs;
};

TEST(RichTextBox, PlainTextSplitsAtAnyLineEndAndComesBackWithCrLf) {
    // A line end separates paragraphs, so a trailing one leaves an empty paragraph behind it:
    // "a\r\n" gives two. CR LF counts once, so "\r\r\n" is two line ends and three paragraphs.
    const PlainCase cases[] = {{"a\r\nb", "a\r\nb", 2}, {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd", 4}, {"a\r\n", "a\r\n", 2},
                               {"\n\n", "\r\n\r\n", 3},     {"", "", 0},                          {"one line", "one line", 1},
                               {"\r\r\n", "\r\n\r\n", 3}};
    RichTextBox box(Design());
    for (const PlainCase& c : cases) {
        box.Text(c.set);
        EXPECT_EQ(box.Text(), c.get) << c.set;
        EXPECT_EQ(box.Content().Paragraphs().size(), c.paragraphs) << c.set;
        for (const auto& run : box.Content().Runs()) EXPECT_EQ(run.format, Design().format);
    }
}

TEST(RichTextBox, RichTextReplacesTheContentAndPlainTextGoesInAsText) {
    RichTextBox box(Design());
    box.TextRTF(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 plain {\b bold}\par next})");
    EXPECT_EQ(box.Text(), "plain bold\r\nnext");
    ASSERT_EQ(box.Content().Runs().size(), 3u);
    EXPECT_TRUE(box.Content().Runs()[1].format.bold);
    EXPECT_EQ(ReadRtf(box.TextRTF()), box.Content());

    box.TextRTF("just words");
    EXPECT_EQ(box.Text(), "just words");

    // The group is never closed, so the read raises; the old words must still be there afterwards.
    EXPECT_RAISES(box.TextRTF(R"({\rtf1 unfinished)"), kInvalidRichText);
    EXPECT_EQ(box.Text(), "just words");
}

TEST(RichTextBox, TypingGoesToTheEndInTheLastFormatUnlessLocked) {
    RichTextBox box(Design());
    box.TextRTF(R"({\rtf1 {\b Bold}})");
    EXPECT_TRUE(box.TypeText(" more\nline"));
    EXPECT_EQ(box.Text(), "Bold more\r\nline");
    for (const auto& run : box.Content().Runs()) EXPECT_TRUE(run.format.bold);
    box.Locked(true);
    EXPECT_FALSE(box.TypeText("x"));
    EXPECT_EQ(box.Text(), "Bold more\r\nline");
}

TEST(RichTextBox, ScrollBarCallsAreRecordedAndSetTheBars) {
    RichTextBoxDesign design = Design();
    design.verticalBar = true;
    RichTextBox box(design);
    EXPECT_TRUE(box.VerticalBarVisible());
    EXPECT_FALSE(box.HorizontalBarVisible());
    box.ShowScrollBar(ScrollBar::Both, true);
    box.ShowScrollBar(ScrollBar::Vertical, false);
    EXPECT_TRUE(box.HorizontalBarVisible());
    EXPECT_FALSE(box.VerticalBarVisible());
    // The bar the design shows from the start is not in the list, since it came from no
    // ShowScrollBar call.
    EXPECT_EQ(box.ScrollBarCalls(),
              (std::vector<ScrollBarCall>{{ScrollBar::Both, true}, {ScrollBar::Vertical, false}}));
}

}  // namespace
}  // namespace orlan::rtf
