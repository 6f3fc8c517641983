/*
 * Carries the state of a note control through a property bag and checks what comes out the other
 * side. Reloaded does the round trip in memory; one test also goes through a file on disk, and
 * others build the bag by hand to load entries that a plain save would not give. Text and box
 * content are compared separately, since equal plain text can still differ in formatting.
 */
#include <gtest/gtest.h>

#include "NoteEditor/RTB.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace NoteEditor {
namespace {

using orlan::controls::ControlHost;
using orlan::controls::PropertyBag;

std::vector<std::string> Names(const PropertyBag& bag) {
    std::vector<std::string> names;
    for (const auto& entry : bag.Entries()) names.push_back(entry.name);
    return names;
}

// Saves the control and loads the bag into a new one on another form.
struct Reloaded {
    // Members are built in the order declared: control takes host as it is built, and is destroyed
    // before it.
    ControlHost host;
    RTB control{host};
    PropertyBag bag;
    explicit Reloaded(const RTB& from) {
        from.WriteProperties(bag);
        control.ReadProperties(bag);
    }
};

TEST(RTBPropertyBag, ANewControlSavesOnlyItsRichText) {
    ControlHost host;
    RTB control(host);
    control.InitProperties();
    PropertyBag bag;
    control.WriteProperties(bag);
    // "RichTextBox1" is the Text entry's default, so it is left out.
    EXPECT_EQ(Names(bag), std::vector<std::string>{"TextRTF"});
    Reloaded again(control);
    EXPECT_EQ(again.control.Text(), "RichTextBox1");
    EXPECT_EQ(again.control.Box().Content(), control.Box().Content());
}

TEST(RTBPropertyBag, FormattingSurvivesSavingAndLoading) {
    ControlHost host;
    RTB control(host);
    control.TextRTF(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 Pay {\b now}, {\i please}\par thanks})");
    Reloaded again(control);
    EXPECT_EQ(again.control.Text(), "Pay now, please\r\nthanks");
    EXPECT_EQ(again.control.Box().Content(), control.Box().Content());
    // Bold ends the first run: run 0 is "Pay " and run 1 is "now". The assertion stops the test
    // before index 1 is used on a shorter list.
    ASSERT_GE(again.control.Box().Content().Runs().size(), 2u);
    EXPECT_TRUE(again.control.Box().Content().Runs()[1].format.bold);
}

TEST(RTBPropertyBag, AnEmptyTextIsWrittenAndComesBackEmpty) {
    ControlHost host;
    RTB control(host);
    control.Text("");
    PropertyBag bag;
    control.WriteProperties(bag);
    // An empty text is not the default, "RichTextBox1", so it needs an entry of its own; left out,
    // it would look the same as an unchanged text.
    ASSERT_TRUE(bag.Contains("Text"));
    // The fallback "?" tells an entry holding an empty text from a missing one.
    EXPECT_EQ(bag.ReadString("Text", "?"), "");
    Reloaded again(control);
    EXPECT_EQ(again.control.Text(), "");
}

TEST(RTBPropertyBag, AnOlderFormsTooltipEntryStillLoadsAsTheTooltip) {
    PropertyBag older;
    older.WriteProperty("Text", "Ring the client\r\nback");
    // Plain words without an RTF header: the load takes them as the tooltip and leaves the text to
    // the "Text" entry.
    older.WriteProperty("TextRTF", "Notes of the call");
    older.WriteProperty("ScrollBars", std::int16_t{2});
    ControlHost host;
    RTB control(host);
    control.ReadProperties(older);
    EXPECT_EQ(control.Text(), "Ring the client\r\nback");
    EXPECT_EQ(control.Box().ToolTipText(), "Notes of the call");
    EXPECT_EQ(control.ScrollBars(), 2);
    EXPECT_EQ(control.Box().ScrollBarCalls().back(), (orlan::rtf::ScrollBarCall{orlan::rtf::ScrollBar::Vertical, true}));
    EXPECT_FALSE(host.Changed());
}

TEST(RTBPropertyBag, EveryValueSurvivesTheFormsFileInTheEntriesOrder) {
    ControlHost host;
    RTB control(host);
    // The colours, flags and styles set here differ from those of a new control, which are 0 and
    // False, so none is left out as a default.
    control.BackColor(0x00C0FFFF);
    control.ForeColor(0x00800000);
    control.Enabled(true);
    orlan::controls::Font font;
    font.Name = "Verdana";
    font.Size = 9.75;
    font.Italic = true;
    control.Font(font);
    control.BackStyle(1);
    control.BorderStyle(1);
    control.TextRTF(R"({\rtf1 {\ul Due} Friday})");
    control.ScrollBars(5);
    control.Locked(true);

    PropertyBag bag;
    control.WriteProperties(bag);
    EXPECT_EQ(Names(bag), (std::vector<std::string>{"BackColor", "ForeColor", "Enabled", "Font", "BackStyle",
                                                     "BorderStyle", "Text", "TextRTF", "ScrollBars", "Locked"}));
    orlan::testkit::TemporaryFolder folder("rtb");
    bag.SaveToFile(folder.Path() / "note.bag");

    ControlHost form;
    RTB loaded(form);
    loaded.ReadProperties(PropertyBag::LoadFromFile(folder.Path() / "note.bag"));
    EXPECT_EQ(loaded.BackColor(), 0x00C0FFFF);
    EXPECT_EQ(loaded.ForeColor(), 0x00800000);
    EXPECT_TRUE(loaded.Enabled());
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_EQ(loaded.BackStyle(), 1);
    EXPECT_EQ(loaded.BorderStyle(), 1);
    EXPECT_EQ(loaded.Box().Content(), control.Box().Content());
    EXPECT_EQ(loaded.ScrollBars(), 5);
    // 5 names no bars, so it is stored without a call on the box.
    EXPECT_TRUE(loaded.Box().ScrollBarCalls().empty());
    EXPECT_TRUE(loaded.Locked());
    EXPECT_FALSE(loaded.Box().TypeText("x"));
}

TEST(RTBPropertyBag, AnUnreadableEntryLeavesTheControlAsItWas) {
    ControlHost host;
    RTB control(host);
    control.Text("Kept");
    control.BackColor(42);
    const std::pair<const char*, orlan::Variant> bad[] = {{"TextRTF", orlan::Variant(R"({\rtf1 {\b unbalanced})")},
                                                          {"Locked", orlan::Variant("perhaps")},
                                                          {"BackColor", orlan::Variant("red")}};
    // The same control goes through all three cases, so a change left by one would show in the
    // next. "Locked" comes last in the order of reading: by then "Replaced" and 7 have been read,
    // so nothing may be applied until every entry is known to be readable.
    for (const auto& [name, value] : bad) {
        PropertyBag bag;
        bag.WriteProperty("Text", "Replaced");
        bag.WriteProperty("BackColor", 7);
        bag.WriteProperty(name, value);
        try {
            control.ReadProperties(bag);
            ADD_FAILURE() << name;
        } catch (const orlan::RuntimeError& e) {
            EXPECT_NE(e.Description().find(name), std::string::npos) << e.Description();
        }
        EXPECT_EQ(control.Text(), "Kept");
        EXPECT_EQ(control.BackColor(), 42);
    }
}

}  // namespace
}  // namespace NoteEditor
