#include <gtest/gtest.h>

#include <set>

#include "AttachmentShelf/ModGeneral.h"
#include "ShelfFixture.h"
#include "orlan/shell/Associations.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/value/Format.h"

namespace AttachmentShelf::testing {
namespace {

using namespace ModGeneral;
using orlan::controls::ListItem;

class PopulateListViewTest : public ShelfTest {
protected:
    void Fill() { PopulateListView(list, large, small, folder.Path().string()); }
    const ListItem& ItemNamed(const std::string& name) {
        const ListItem* item = list.FindItem(PathOf(name));
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }

    ListView list;
    ImageList large;
    ImageList small;
};

TEST_F(PopulateListViewTest, OnePicturePerTypeOnePerProgramAndTheDefaultForUnknownTypes) {
    const std::string iconFile = Write("text.ico");
    Register("txt", "txtfile", iconFile + ",2", "/usr/bin/view \"%1\"", "[open(\"%1\")]", "System", "viewer");
    Register("ico", "icofile", "", "");
    for (int i = 0; i < 10; ++i) Write("note" + std::to_string(i) + ".txt", 10);
    const std::string first = Write("first.exe");
    const std::string second = Write("second.EXE");
    Write("README");

    Fill();
    ASSERT_EQ(list.Items().size(), 14u);
    EXPECT_EQ(list.Tag, folder.Path().string());
    EXPECT_EQ(large.Count(), 5u);  // xtxt, two programs, x, xico
    EXPECT_EQ(small.Count(), 5u);
    EXPECT_EQ(small.ImageWidth, 16);

    const auto& text = large.Item("xtxt");
    EXPECT_EQ(text.picture, (Picture{iconFile, 2}));
    EXPECT_EQ(text.tag, "/usr/bin/view \"%1\"|[open(\"%1\")]|System|viewer");
    EXPECT_EQ(small.Item("xtxt").tag, text.tag);
    EXPECT_EQ(ItemNamed("note7.txt").tag, "xtxt");
    EXPECT_EQ(ItemNamed("note7.txt").icon, "xtxt");

    for (const auto& program : {first, second}) {
        const auto& image = large.Item("x" + program);
        EXPECT_EQ(image.picture, (Picture{program, 0}));
        EXPECT_EQ(image.tag, program + "|||");
    }
    EXPECT_EQ(ItemNamed("second.EXE").icon, "x" + second);

    // No extension asks for the class "." and finds none; the default icon shows.
    EXPECT_EQ(ItemNamed("README").tag, "x");
    EXPECT_EQ(large.Item("x").picture, orlan::shell::DefaultPicture());
    EXPECT_EQ(large.Item("x").tag, "|||");
    EXPECT_EQ(large.Item("xico").picture, orlan::shell::DefaultPicture());

    EXPECT_EQ(list.Icons, &large);
    ASSERT_EQ(list.Columns().size(), 4u);
    EXPECT_EQ(list.Columns()[3].text, "Modified");
    EXPECT_DOUBLE_EQ(list.Columns()[1].width, list.Width * 0.20);
    for (const auto& item : list.Items()) EXPECT_TRUE(item.subItems.empty()) << item.text;  // icon view
}

TEST_F(PopulateListViewTest, AnIconThatCannotBeShownKeepsTheCommands) {
    const std::string iconFile = Write("icons.dll");
    struct Case {
        std::string extension;
        std::string icon;
        bool shown;
    };
    const std::vector<Case> cases{{"aa", "%1", false},
                                  {"bb", iconFile, false},
                                  {"cc", iconFile + ",x", false},
                                  {"dd", "\"" + iconFile + "\",0", false},
                                  {"ee", iconFile + ",-101", true},
                                  {"ff", PathOf("missing.dll") + ",0", false}};
    for (const auto& c : cases) {
        Register(c.extension, c.extension + "file", c.icon, "open-" + c.extension + " %1", "dde-" + c.extension);
        FileAssociation association;
        const auto picture = GetFileAssociation(PathOf("file." + c.extension), association);
        EXPECT_EQ(picture.has_value(), c.shown) << c.icon;
        EXPECT_EQ(association.TagText(), "open-" + c.extension + " %1|dde-" + c.extension + "||") << c.icon;
    }
    Write("one.aa");
    Fill();
    EXPECT_EQ(large.Item("xaa").picture, orlan::shell::DefaultPicture());
    EXPECT_EQ(large.Item("xaa").tag, "open-aa %1|dde-aa||");
}

TEST_F(PopulateListViewTest, AnEmptyFolderUnbindsTheImageLists) {
    Write("old.txt");
    list.Icons = &small;
    Fill();
    EXPECT_EQ(list.Icons, &small);  // the small list stays the bound one
    std::filesystem::remove(PathOf("old.txt"));
    Fill();
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(list.Columns().size(), 4u);
    EXPECT_EQ(large.Count(), 0u);
    EXPECT_EQ(small.Count(), 0u);
    EXPECT_EQ(list.Icons, nullptr);
    EXPECT_EQ(ListViewFiles(list, false), folder.Path().string());
}

TEST_F(PopulateListViewTest, TheReportViewFillsSizeTypeAndModified) {
    Register("txt", "txtfile", "", "view %1");
    registry.SetText(orlan::registry::HKEY_CLASSES_ROOT, "txtfile", "", "Text Document");
    Write("small.txt", 499);
    Write("data.bin", 1234567);
    list.View(orlan::controls::lvwReport);
    Fill();
    const ListItem& text = ItemNamed("small.txt");
    ASSERT_EQ(text.subItems.size(), 3u);
    EXPECT_EQ(text.SubItem(1), "0.5 KB");
    EXPECT_EQ(text.SubItem(2), "Text Document");
    const auto modified = orlan::shell::GetFile(PathOf("small.txt")).modified;
    EXPECT_EQ(text.SubItem(3), orlan::Format(orlan::Variant(modified), "General Date"));
    EXPECT_EQ(ItemNamed("data.bin").SubItem(1), "1234.6 KB");
    EXPECT_EQ(ItemNamed("data.bin").SubItem(2), "BIN File");
}

TEST(KilobyteText, ThousandsToOneDecimalWithHalvesToEven) {
    const std::vector<std::pair<unsigned long long, std::string>> cases{
        {499, "0.5 KB"}, {250, "0.2 KB"}, {350, "0.4 KB"}, {0, "0 KB"}, {12000, "12 KB"}, {1234567, "1234.6 KB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(KilobyteText(bytes), text) << bytes;
}

TEST_F(PopulateListViewTest, AFolderThatCannotBeListedIsReportedAndEmptiesTheList) {
    Write("kept.txt");
    Fill();
    ASSERT_EQ(list.Items().size(), 1u);
    for (const std::string& missing : {PathOf("gone"), std::string()}) {
        PopulateListView(list, large, small, missing);
        EXPECT_TRUE(list.Items().empty());
        EXPECT_EQ(list.Tag, "");
        EXPECT_EQ(list.Icons, nullptr);
    }
    const auto messages = ui->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "76 Path not found: " + PathOf("gone") + "\r\nError in PopulateListView");
    EXPECT_EQ(messages[0].title, "Orlan Attachment Browser");
    EXPECT_EQ(messages[0].style, 0x10);
}

}  // namespace
}  // namespace AttachmentShelf::testing
