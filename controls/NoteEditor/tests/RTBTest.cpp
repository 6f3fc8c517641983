/*
 * Drives a note control through its properties and checks what reaches its two neighbours: the
 * text box inside it and the host around it. The box records its scroll bar calls and answers
 * typing, the host records which properties were marked changed, and RecordingEvents counts events
 * raised to the host. Tests create the host before the control, because the control is constructed
 * from it.
 */
#include <gtest/gtest.h>

#include "NoteEditor/RTB.h"
#include "orlan/rtf/RichText.h"

namespace NoteEditor {
namespace {

using orlan::controls::ControlHost;
using orlan::rtf::ScrollBar;
using orlan::rtf::ScrollBarCall;

// Differs in name and size from the box's design font, MS Sans Serif 8.5, so a test can tell which
// of the two it is looking at.
orlan::controls::Font FormFont() {
    orlan::controls::Font font;
    font.Name = "Tahoma";
    font.Size = 8;
    return font;
}

// Records any event that would reach the host.
class RecordingEvents : public RTBEvents {
public:
    void Click() override { ++raised; }
    void DblClick() override { ++raised; }
    void KeyDown(std::int16_t&, std::int16_t&) override { ++raised; }
    void KeyPress(std::int16_t&) override { ++raised; }
    void KeyUp(std::int16_t&, std::int16_t&) override { ++raised; }
    void MouseDown(std::int16_t&, std::int16_t&, float&, float&) override { ++raised; }
    void MouseMove(std::int16_t&, std::int16_t&, float&, float&) override { ++raised; }
    void MouseUp(std::int16_t&, std::int16_t&, float&, float&) override { ++raised; }
    int raised = 0;
};

TEST(RTB, ANewInstanceHasTheDefaultsAndKeepsTheBoxAsDesigned) {
    ControlHost host(FormFont());
    RTB control(host);
    control.InitProperties();
    EXPECT_EQ(control.BackColor(), 0);
    EXPECT_EQ(control.ForeColor(), 0);
    EXPECT_FALSE(control.Enabled());
    EXPECT_EQ(control.Font(), FormFont());
    EXPECT_EQ(control.BackStyle(), 0);
    EXPECT_EQ(control.BorderStyle(), 0);
    EXPECT_EQ(control.ScrollBars(), 0);
    EXPECT_FALSE(control.Locked());
    EXPECT_EQ(control.Text(), "RichTextBox1");
    const auto runs = control.Box().Content().Runs();
    ASSERT_EQ(runs.size(), 1u);
    // The Font property takes the form's font, yet the box keeps its design font: InitProperties
    // does not reformat the content.
    EXPECT_EQ(runs[0].format.font, "MS Sans Serif");
    EXPECT_EQ(runs[0].format.size, 8.5);
    // ScrollBars 0 is not applied: the design-time bar stays.
    EXPECT_TRUE(control.Box().ScrollBarCalls().empty());
    EXPECT_TRUE(control.Box().VerticalBarVisible());
    EXPECT_FALSE(host.Changed());
}

struct ScrollBarsCase {
    std::int16_t value;
    // The exact calls in order; an empty list means the bars are not touched.
    std::vector<ScrollBarCall> calls;
    bool horizontal;
    bool vertical;
};

TEST(RTB, ScrollBarsShowsTheBarsItNamesAndStoresAnyValue) {
    const ScrollBarsCase cases[] = {
        {0, {{ScrollBar::Both, false}}, false, false},
        {1, {{ScrollBar::Horizontal, true}, {ScrollBar::Vertical, false}}, true, false},
        {2, {{ScrollBar::Horizontal, false}, {ScrollBar::Vertical, true}}, false, true},
        {3, {{ScrollBar::Both, true}}, true, true},
        {5, {}, false, true},
        {-1, {}, false, true},
    };
    // A fresh control for each case starts with the vertical bar shown, which is why 5 and -1,
    // which make no calls, expect it still visible. Setting 0 is not the same as a new control's
    // 0: it hides both bars.
    for (const ScrollBarsCase& c : cases) {
        ControlHost host;
        RTB control(host);
        control.ScrollBars(c.value);
        EXPECT_EQ(control.ScrollBars(), c.value);
        EXPECT_EQ(control.Box().ScrollBarCalls(), c.calls) << c.value;
        EXPECT_EQ(control.Box().HorizontalBarVisible(), c.horizontal) << c.value;
        EXPECT_EQ(control.Box().VerticalBarVisible(), c.vertical) << c.value;
        EXPECT_EQ(host.ChangedProperties(), std::vector<std::string>{"ScrollBars"});
    }
}

TEST(RTB, EachLetMarksItsPropertyChanged) {
    ControlHost host;
    RTB control(host);
    control.BackColor(0xFF);
    control.ForeColor(0x80);
    control.Enabled(true);
    control.Font(FormFont());
    control.BackStyle(1);
    control.BorderStyle(1);
    control.Text("x");
    control.TextRTF(R"({\rtf1 y})");
    control.ScrollBars(2);
    control.Locked(true);
    // Refresh adds no name to the list below.
    control.Refresh();
    EXPECT_EQ(host.ChangedProperties(),
              (std::vector<std::string>{"BackColor", "ForeColor", "Enabled", "Font", "BackStyle", "BorderStyle", "Text",
                                        "TextRTF", "ScrollBars", "Locked"}));
    EXPECT_EQ(control.Text(), "y");
}

TEST(RTB, EnabledIsOnlyStoredWhileLockedMakesTheBoxReadOnly) {
    ControlHost host;
    RTB control(host);
    auto events = std::make_shared<RecordingEvents>();
    control.SetEvents(events);
    control.Text("Call back");
    control.Enabled(false);
    // Typing succeeds although Enabled is False; only Locked below stops it.
    EXPECT_TRUE(control.Box().TypeText(" on Monday"));
    control.Locked(true);
    EXPECT_TRUE(control.Box().Locked());
    EXPECT_FALSE(control.Box().TypeText("!"));
    EXPECT_EQ(control.Text(), "Call back on Monday");
    // What the user does in the box never reaches the host.
    EXPECT_EQ(events->raised, 0);
}

TEST(RTB, TextTakesAnyLineEndAndGivesCrLf) {
    ControlHost host;
    RTB control(host);
    control.Text("first\nsecond\rthird\r\n");
    EXPECT_EQ(control.Text(), "first\r\nsecond\r\nthird\r\n");
    // LF, CR and CR LF each count as one break, so three breaks make four paragraphs, the last one
    // empty.
    EXPECT_EQ(control.Box().Content().Paragraphs().size(), 4u);
    // Assigns its own rich text back, which must neither drop the empty last paragraph nor add
    // one.
    control.TextRTF(control.TextRTF());
    EXPECT_EQ(control.Text(), "first\r\nsecond\r\nthird\r\n");
}

TEST(RTB, TheBoxFillsTheControlOnEveryResize) {
    ControlHost host;
    {
        // The inner block ends the control's life before the host's, which makes the last resize
        // below possible.
        RTB control(host);
        EXPECT_EQ(control.Box().Width(), 4800);
        EXPECT_EQ(control.Box().Height(), 3600);
        host.Resize(6000, 1200);
        EXPECT_EQ(control.Box().Left(), 0);
        EXPECT_EQ(control.Box().Top(), 0);
        EXPECT_EQ(control.Box().Width(), 6000);
        EXPECT_EQ(control.Box().Height(), 1200);
    }
    host.Resize(10, 10);  // the control is gone; the host tells no one
}

}  // namespace
}  // namespace NoteEditor
