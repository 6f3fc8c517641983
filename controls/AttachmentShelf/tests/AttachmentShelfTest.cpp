#include <gtest/gtest.h>

#include <filesystem>

#include "AttachmentShelf/ModMessages.h"
#include "AttachmentShelf/frmProperties.h"
#include "AttachmentShelf/modShellFunctions.h"
#include "ShelfControlFixture.h"
#include "orlan/controls/PropertyBag.h"
#include "orlan/value/RuntimeError.h"

namespace AttachmentShelf::testing {
namespace {

using namespace orlan::controls;
using Strings = std::vector<std::string>;

TEST_F(ShelfControlTest, AMissingFolderFailsWith1006UnlessItMayBeCreated) {
    Write("kept.txt");
    shelf.FilePath(Folder());
    host.ClearChanged();
    const std::string missing = (folder.Path() / "new" / "deeper").string();
    try {
        shelf.FilePath(missing);
        FAIL() << "no error";
    } catch (const orlan::RuntimeError& error) {
        EXPECT_EQ(error.Number(), ModMessages::kObjectErrorBase + 1006);
        EXPECT_EQ(error.Description(), "Path does not exist: " + missing);
        EXPECT_EQ(error.Source(), "Orlan Attachments Browser Control");
    }
    EXPECT_EQ(shelf.FilePath(), Folder());
    EXPECT_EQ(Names(), Strings{"kept.txt"});
    EXPECT_FALSE(host.Changed());
    EXPECT_FALSE(std::filesystem::exists(missing));

    shelf.AllowDirectoryCreate(true);
    shelf.FilePath(missing);
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(shelf.FileListAsString(), missing);
    EXPECT_EQ(host.ChangedProperties(), (Strings{"AllowDirectoryCreate", "FilePath"}));
    EXPECT_TRUE(shelf.Refresh());
}

TEST_F(ShelfControlTest, TheListTextsNameTheFolderThenTheFilesAndCannotBeSet) {
    Write("a.txt");
    Write("b.txt");
    shelf.FilePath(Folder());
    EXPECT_EQ(shelf.FileListAsString(), Folder() + "|a.txt|b.txt");
    Select({"b.txt"});
    EXPECT_EQ(shelf.SelectedFileListAsString(), Folder() + "|b.txt");

    using Let = void (AttachmentShelf::*)(const std::string&);
    for (Let let : {Let{&AttachmentShelf::FileListAsString}, Let{&AttachmentShelf::SelectedFileListAsString}}) {
        try {
            (shelf.*let)(std::string("x"));
            FAIL() << "no error";
        } catch (const orlan::RuntimeError& error) {
            EXPECT_EQ(error.Number(), 383);
        }
    }
    // The text last read is what the form saves.
    PropertyBag bag;
    shelf.WriteProperties(bag);
    EXPECT_EQ(bag.ReadString("FileListAsString", ""), Folder() + "|a.txt|b.txt");
}

TEST_F(ShelfControlTest, ThePropertyBagKeepsOnlyWhatDiffersFromTheDefaultsAndLoadingListsNothing) {
    PropertyBag fresh;
    shelf.WriteProperties(fresh);
    EXPECT_TRUE(fresh.Entries().empty()) << fresh.ToText();
    EXPECT_TRUE(shelf.Enabled());
    EXPECT_FALSE(shelf.AllowOpen() || shelf.AllowClear() || shelf.AllowDelete() || shelf.AllowFileDrop() ||
                 shelf.AllowDirectoryCreate() || shelf.AllowFileRename());

    Write("a.txt");
    shelf.Enabled(false);
    shelf.AllowDelete(true);
    shelf.AllowClear(true);
    shelf.FilePath(Folder());
    PropertyBag saved;
    shelf.WriteProperties(saved);
    Strings names;
    for (const auto& entry : saved.Entries()) names.push_back(entry.name);
    EXPECT_EQ(names, (Strings{"Enabled", "FilePath", "AllowDelete", "AllowClear"}));

    ControlHost otherForm;
    AttachmentShelf loaded(otherForm);
    loaded.ReadProperties(PropertyBag::FromText(saved.ToText()));
    EXPECT_EQ(loaded.FilePath(), Folder());
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_TRUE(loaded.AllowDelete() && loaded.AllowClear());
    EXPECT_FALSE(loaded.AllowOpen());
    EXPECT_TRUE(loaded.LvwFiles().Items().empty()) << "loading lists nothing";
    EXPECT_TRUE(loaded.Refresh());
    EXPECT_EQ(loaded.LvwFiles().Items().size(), 1u);

    // Enabled disables nothing.
    ui->QueueAnswer(orlan::ui::vbYes);
    loaded.LvwFiles().Items()[0].selected = true;
    EXPECT_TRUE(loaded.DeleteSelectedFiles());
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.txt")));
}

TEST_F(ShelfControlTest, ColumnClicksPickTheSortColumnAndASecondClickFlipsTheOrder) {
    struct Click {
        std::string caption;
        int sortKey;
        ListSortOrder order;
    };
    const Click clicks[] = {
        {"Size", 1, lvwAscending},     {"Size", 1, lvwDescending}, {"Name", 0, lvwDescending},
        {"Other", 0, lvwDescending},   {"Other", 0, lvwAscending}, {"Modified", 3, lvwAscending},
        {"Type", 2, lvwAscending},
    };
    Write("big.txt", 5000);
    Write("small.txt", 300);
    Write("mid.txt", 2000);
    shelf.FilePath(Folder());
    shelf.MenuView_Click(3);  // detail: the size column is filled
    for (const Click& click : clicks) {
        shelf.LvwFiles_ColumnClick(click.caption);
        EXPECT_EQ(shelf.LvwFiles().SortKey(), click.sortKey) << click.caption;
        EXPECT_EQ(shelf.LvwFiles().SortOrder(), click.order) << click.caption;
    }
    shelf.LvwFiles_ColumnClick("Size");
    shelf.LvwFiles_ColumnClick("Size");
    // Sizes sort as text, descending: "5 KB", "2 KB", "0.3 KB".
    EXPECT_EQ(Names(), (Strings{"big.txt", "mid.txt", "small.txt"}));
}

TEST_F(ShelfControlTest, ViewsSwapTheImageListBehindTheIconViewAndDetailReadsTheFolderAgain) {
    Write("a.txt");
    shelf.FilePath(Folder());
    auto& list = shelf.LvwFiles();
    shelf.MenuView_Click(1);
    EXPECT_EQ(list.View(), lvwIcon);
    EXPECT_EQ(list.Icons, &shelf.ImgListIconsSmall());
    EXPECT_EQ(list.Items()[0].icon, "xtxt");
    shelf.MenuView_Click(0);
    EXPECT_EQ(list.View(), lvwIcon);
    EXPECT_EQ(list.Icons, &shelf.ImgLstIcons());
    shelf.MenuView_Click(2);
    EXPECT_EQ(list.View(), lvwList);

    Write("b.txt");
    shelf.MenuView_Click(3);
    EXPECT_EQ(list.View(), lvwReport);
    EXPECT_EQ(Names(), (Strings{"a.txt", "b.txt"}));
    EXPECT_EQ(list.Items()[0].SubItem(2), "TXT File");
}

TEST_F(ShelfControlTest, ArrangeReadsTheFolderAgainAndSortsTypeBeforeSize) {
    shelf.FilePath(Folder());
    const int sortKeys[] = {0, 2, 1, 3};
    for (int index = 0; index < 4; ++index) {
        Write("added" + std::to_string(index) + ".txt");
        shelf.MenuArrange_Click(index);
        EXPECT_EQ(shelf.LvwFiles().View(), lvwReport);
        EXPECT_EQ(shelf.LvwFiles().SortKey(), sortKeys[index]) << index;
        EXPECT_EQ(shelf.LvwFiles().Items().size(), static_cast<std::size_t>(index + 1));
    }
}

TEST_F(ShelfControlTest, TheRightButtonPopsUpTheListOrTheItemMenuWithItsEnableRules) {
    Write("a.txt");
    ShowFolder();
    auto enabled = [&](std::size_t popUp, std::size_t entry) { return ui->PopUps().at(popUp).entries.at(entry).enabled; };

    shelf.LvwFiles_MouseDown(2, 0, 100, 5000);  // below the one row, nothing selected
    ASSERT_EQ(ui->PopUps().size(), 1u);
    EXPECT_EQ(ui->PopUps()[0].entries[0].caption, "View");
    EXPECT_FALSE(enabled(0, 5)) << "Copy";
    EXPECT_FALSE(enabled(0, 6)) << "Paste: the clipboard holds no file list";

    Select({"a.txt"});
    ASSERT_TRUE(modShellFunctions::CopyFilesToClipboard({PathOf("a.txt")}));
    ui->QueuePopUpPick("View");
    ui->QueuePopUpPick("Detail");
    shelf.LvwFiles_MouseDown(2, 0, 100, 5000);
    EXPECT_TRUE(enabled(1, 5));
    EXPECT_TRUE(enabled(1, 6));
    EXPECT_EQ(ui->PopUps()[2].entries[3].caption, "Detail");
    EXPECT_EQ(shelf.LvwFiles().View(), lvwReport);

    Select({"a.txt"});  // the detail view listed the folder again
    shelf.LvwFiles_MouseDown(2, 0, 100, 10);  // on the item
    EXPECT_EQ(ui->PopUps()[3].entries[0].caption, "Open");
    EXPECT_TRUE(enabled(3, 8)) << "Copy to Clipboard";
    Select({});
    ui->QueuePopUpPick("Copy to Clipboard");
    EXPECT_THROW(shelf.LvwFiles_MouseDown(2, 0, 100, 10), std::logic_error) << "disabled with nothing selected";

    shelf.LvwFiles_MouseDown(1, 0, 100, 10);
    EXPECT_EQ(ui->PopUps().size(), 5u) << "the left button pops up nothing";
}

TEST_F(ShelfControlTest, TheDeleteKeyDeletesTheSelectionAfterAskingAndOtherKeysDoNothing) {
    Write("a.txt");
    Write("b.txt");
    ShowFolder();
    Select({"a.txt"});
    shelf.LvwFiles_KeyDown(45, 0);
    EXPECT_TRUE(ui->Messages().empty());
    ui->QueueAnswer(orlan::ui::vbNo);
    shelf.LvwFiles_KeyDown(46, 1);
    EXPECT_EQ(Names(), (Strings{"a.txt", "b.txt"}));
    ui->QueueAnswer(orlan::ui::vbYes);
    shelf.LvwFiles_KeyDown(46, 0);
    EXPECT_EQ(MessageTexts(), (Strings{"Are you certain you wish to delete the selected file?",
                                       "Are you certain you wish to delete the selected file?"}));
    EXPECT_EQ(Names(), Strings{"b.txt"});
}

TEST_F(ShelfControlTest, TheListFillsTheControlOnEveryResize) {
    host.Resize(7200, 1800);
    EXPECT_EQ(shelf.LvwFiles().Width, 7200);
    EXPECT_EQ(shelf.LvwFiles().Height, 1800);
}

TEST_F(ShelfControlTest, ThePropertiesEntryShowsTheSelectedFileWithItsLargeIcon) {
    Write("a.txt", 12);
    ShowFolder();
    EXPECT_EQ(shelf.PropertiesWindow(), nullptr);
    Select({"a.txt"});
    shelf.MenuRightClickItem_Click(5);
    ASSERT_NE(shelf.PropertiesWindow(), nullptr);
    ASSERT_TRUE(shelf.PropertiesWindow()->Screen().has_value());
    EXPECT_EQ(shelf.PropertiesWindow()->Screen()->name, "a.txt");
}

}  // namespace
}  // namespace AttachmentShelf::testing
