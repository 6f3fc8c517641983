/*
 * Writes values into property bags and reads them back, directly, through a file and from
 * hand-written text. One bag holding each storable kind serves several tests as their common
 * sample. Around it the tests pin down the rules that saved files rest on: names match without
 * regard to case, values equal to their default are left out, and a wrong kind, a malformed line
 * or a failed save raises an error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "orlan/controls/PropertyBag.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::controls {
namespace {

Font Heading() {
    Font font;
    // A font is stored as size;styles;name, so a semicolon in the name tests that everything after
    // the second separator is taken as the name.
    font.Name = "Gill Sans; Ünicode";
    font.Size = 10.5;
    font.Bold = font.Strikethrough = true;
    return font;
}

PropertyBag EveryKind() {
    PropertyBag bag;
    bag.WriteProperty("Enabled", true);
    bag.WriteProperty("BackStyle", std::int16_t{-2});
    bag.WriteProperty("BackColor", std::int32_t{-2147483633});
    bag.WriteProperty("Ratio", 0.1);
    bag.WriteProperty("Scale", 1.5f);
    bag.WriteProperty("Nothing", Variant());
    // Line ends, a tab, a backslash, separators and a control character: the stored form has one
    // entry to a line, so these must come back unchanged without splitting it.
    bag.WriteProperty("Text", "line one\r\nline two\twith \\ and = and # and é\x01");
    bag.WriteProperty("Empty", "");
    // The default differs from the heading font; an equal one would leave the entry out.
    bag.WriteFont("Font", Heading(), Font{});
    return bag;
}

TEST(PropertyBag, KeepsEveryKindOfValueInOrderThroughItsFile) {
    const PropertyBag bag = EveryKind();
    testkit::TemporaryFolder folder("bag");
    const auto file = folder.Path() / "form.bag";
    bag.SaveToFile(file);
    const PropertyBag loaded = PropertyBag::LoadFromFile(file);

    ASSERT_EQ(loaded.Entries().size(), bag.Entries().size());
    for (std::size_t i = 0; i < bag.Entries().size(); ++i) {
        EXPECT_EQ(loaded.Entries()[i].name, bag.Entries()[i].name);
        EXPECT_EQ(PropertyValueText(loaded.Entries()[i].value), PropertyValueText(bag.Entries()[i].value));
    }
    // 0.1 has no exact binary form, so the file must carry enough digits to give back the
    // identical Double.
    EXPECT_TRUE(loaded.ReadProperty("Ratio").Identical(Variant(0.1)));
    EXPECT_TRUE(loaded.ReadProperty("BackStyle").Identical(Variant(std::int16_t{-2})));
    EXPECT_EQ(loaded.ReadString("text", ""), "line one\r\nline two\twith \\ and = and # and é\x01");
    EXPECT_EQ(loaded.ReadFont("Font", Font{}), Heading());
    // An entry that holds Empty is still an entry, so the default 5 is not used.
    EXPECT_TRUE(loaded.ReadProperty("Nothing", 5).IsEmpty());
}

TEST(PropertyBag, ReadsDefaultsForMissingEntriesAndLeavesOutValuesEqualToTheirDefaults) {
    PropertyBag bag;
    bag.WriteProperty("Text", "old");
    bag.WriteProperty("Locked", true);
    bag.WriteProperty("Text", "RichTextBox1", "RichTextBox1");  // removes the earlier entry
    bag.WriteProperty("Locked", false, false);
    // Numbers are compared across their types: a Long 0 equals an Integer default of 0 and is not
    // stored.
    bag.WriteProperty("BackColor", std::int32_t{0}, std::int16_t{0});
    bag.WriteFont("Font", Font{}, Font{});
    // Empty text differs from this default, so it is stored, and reading it later gives "" and not
    // the reader's "x".
    bag.WriteProperty("Caption", "", "RichTextBox1");
    bag.WriteProperty("Number", "0", 0);  // a text is never its number's default
    ASSERT_EQ(bag.Entries().size(), 2u);
    EXPECT_EQ(bag.Entries()[0].name, "Caption");
    EXPECT_EQ(bag.Entries()[1].name, "Number");

    EXPECT_EQ(bag.ReadString("Text", "RichTextBox1"), "RichTextBox1");
    // Nothing was stored, so the reader's own default counts. A control has to read with the
    // default it wrote with, or a left-out value changes.
    EXPECT_EQ(bag.ReadLong("BackColor", 7), 7);
    EXPECT_EQ(bag.ReadFont("Font", Heading()), Heading());
    EXPECT_EQ(bag.ReadString("CAPTION", "x"), "");
}

TEST(PropertyBag, AnEntryWrittenAgainKeepsItsPlace) {
    PropertyBag bag;
    bag.WriteProperty("A", 1);
    bag.WriteProperty("B", 2);
    // Replaces the value of "A" in place; the entry keeps its first spelling and its position
    // ahead of "B".
    bag.WriteProperty("a", 3);
    ASSERT_EQ(bag.Entries().size(), 2u);
    EXPECT_EQ(bag.Entries()[0].name, "A");
    EXPECT_EQ(bag.ReadLong("A", 0), 3);
}

TEST(PropertyBag, AnEntryOfTheWrongKindRaisesNamingIt) {
    PropertyBag bag = EveryKind();
    EXPECT_RAISES(bag.ReadLong("Text", 0), err::TypeMismatch);
    EXPECT_RAISES(bag.ReadBoolean("Font", false), err::TypeMismatch);
    EXPECT_RAISES(bag.ReadFont("Enabled", Font{}), err::TypeMismatch);
    // The entry holds -2147483633, far below the Integer minimum of -32768.
    EXPECT_RAISES(bag.ReadInteger("BackColor", 0), err::TypeMismatch);
    try {
        // That this raises is checked above; here the description must quote the entry's name.
        bag.ReadLong("Text", 0);
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description().find("\"Text\""), std::string::npos) << e.Description();
    }
    EXPECT_RAISES(bag.WriteProperty("When", Date()), err::TypeMismatch);
    // The equals sign ends the name in a stored line, so a name cannot contain one.
    EXPECT_RAISES(bag.WriteProperty("Bad=Name", 1), orlan::err::InvalidProcedureCall);
    EXPECT_RAISES(bag.WriteProperty("", 1), orlan::err::InvalidProcedureCall);
}

TEST(PropertyBag, RefusesFilesItCannotReadNamingTheLine) {
    // Each pair is a text to refuse and a fragment its error description must contain. The numbers
    // lie just past what a careless conversion would let through: 40000 exceeds the Integer
    // maximum of 32767, 4294967297 would wrap to 1 in 32 bits, and 1e39 is beyond the largest
    // Single, about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"A=Long:1\nno equals sign\n", "Line 2"},
        {"A=Long\n", "has no type"},
        {"A=Long:12x\n", "\"12x\" is no Long"},
        {"A=Integer:40000\n", "is no Integer"},
        {"A=Long:4294967297\n", "\"4294967297\" is no Long"},
        {"A=Single:1e39\n", "is no Single"},
        {"A=Double:nan\n", "\"nan\" is no Double"},
        {"A=Double:-inf\n", "is no Double"},
        {"A=Font:inf;;Arial\n", "\"inf\" is no font size"},
        {"A=Boolean:yes\n", "is no Boolean"},
        {"A=Date:2024-01-01\n", "is no type"},
        {"A=String:bad \\q escape\n", "\\q is no escape"},
        {"A=String:ends \\\n", "lone backslash"},
        {"A=Font:8;Bold\n", "size;styles;name"},
        {"A=Font:8;Heavy;Arial\n", "no font style"},
        {"A=Long:1\na=Long:2\n", "there twice"},
        {"=Long:1\n", "cannot name"},
    };
    for (const auto& [text, problem] : cases) {
        try {
            PropertyBag::FromText(text);
            // Reached only when the text was accepted; the loop still goes on to the remaining
            // cases.
            ADD_FAILURE() << "read " << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::InvalidFileFormat) << text;
            EXPECT_NE(e.Description().find(problem), std::string::npos) << e.Description();
        }
    }
    // Comment lines, blank lines and carriage returns before the line end are all accepted.
    const PropertyBag commented = PropertyBag::FromText("# a form\r\n\r\nA=Long:1\r\n");
    EXPECT_EQ(commented.ReadLong("A", 0), 1);
}

TEST(PropertyBag, AFileThatIsNotThereOrCannotBeWrittenRaises) {
    testkit::TemporaryFolder folder("bag");
    EXPECT_RAISES(PropertyBag::LoadFromFile(folder.Path() / "none.bag"), err::FileNotFound);
    EXPECT_RAISES(EveryKind().SaveToFile(folder.Path() / "no folder" / "form.bag"), err::PathFileAccessError);

    // A failed save leaves the file that was there as it was.
    const auto file = folder.Path() / "form.bag";
    EveryKind().SaveToFile(file);
    // Takes write permission from the folder and not from the file, so no new file can be created
    // beside the old one.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A privileged user can write regardless of the permission bits, and the save would then
    // succeed, so the check runs only where writing is really refused.
    if (::access(folder.Path().c_str(), W_OK) != 0) {
        PropertyBag other;
        other.WriteProperty("A", 1);
        EXPECT_RAISES(other.SaveToFile(file), err::PathFileAccessError);
        EXPECT_EQ(PropertyBag::LoadFromFile(file).Entries().size(), EveryKind().Entries().size());
    }
    // Without this the folder's contents could not be deleted.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace orlan::controls
