#include <gtest/gtest.h>

#include <filesystem>

#include "AttachmentShelf/modShellFunctions.h"
#include "ShelfControlFixture.h"
#include "orlan/controls/DataObject.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace AttachmentShelf::testing {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// A host form's story: a job's attachments folder is made, filled by drop
// and paste, tidied up and emptied again.
TEST_F(ShelfControlTest, AHostFormFillsTidiesAndClearsAnAttachmentsFolder) {
    orlan::testkit::TemporaryFolder desktop("desktop");
    orlan::testkit::TemporaryFolder archive("archive");
    auto onDesktop = [&](const std::string& name, const std::string& content) {
        const std::string path = (desktop.Path() / name).string();
        std::ofstream(path) << content;
        return path;
    };

    // The form opens on a job whose folder does not exist yet.
    const std::string jobFolder = (folder.Path() / "jobs" / "J1001").string();
    ShowFolder();  // every switch on
    shelf.FilePath(jobFolder);
    ASSERT_TRUE(fs::is_directory(jobFolder));
    EXPECT_EQ(shelf.FileListAsString(), jobFolder);
    auto in = [&](const std::string& name) { return (fs::path(jobFolder) / name).string(); };

    // Two files dropped from the desktop.
    orlan::controls::DataObject drop;
    drop.SetFiles({onDesktop("quote.txt", "quote"), onDesktop("plan.txt", "plan")});
    shelf.LvwFiles_OLEDragDrop(drop);
    EXPECT_EQ(events->TakeLines(), (Strings{"AfterFileAdd " + in("quote.txt") + " quote.txt TXT File 5",
                                            "AfterFileAdd " + in("plan.txt") + " plan.txt TXT File 4"}));
    EXPECT_EQ(shelf.FileListAsString(), jobFolder + "|plan.txt|quote.txt");

    // Two more pasted; the newer quote clashes and the user keeps the old one.
    ASSERT_TRUE(modShellFunctions::CopyFilesToClipboard(
        {onDesktop("quote.txt", "newer quote"), onDesktop("photo.png", "png")}));
    ui->QueuePopUpPick("Paste");
    ui->QueueButton("No");
    shelf.LvwFiles_MouseDown(2, 0, 100, 3000);
    EXPECT_EQ(events->TakeLines(), Strings{"AfterFileAdd " + in("photo.png") + " photo.png PNG File 3"});
    EXPECT_EQ(Read(in("quote.txt")), "quote");
    EXPECT_EQ(shelf.FileListAsString(), jobFolder + "|photo.png|plan.txt|quote.txt");

    // The plan is renamed in place.
    Select({"plan.txt"});
    ui->QueuePopUpPick("Rename");
    shelf.LvwFiles_MouseDown(2, 0, 100, orlan::controls::ListView::kRowHeight * 1.5);
    ASSERT_TRUE(shelf.LvwFiles().IsEditing());
    EXPECT_TRUE(shelf.LvwFiles().EndLabelEdit("site plan.txt"));
    EXPECT_EQ(events->TakeLines(), (Strings{"BeforeFileRename plan.txt", "BeforeFileRename plan.txt"}));
    EXPECT_TRUE(fs::exists(in("site plan.txt")));

    // The photo moves out to the archive picked in the folder browser.
    shelf.Refresh();
    Select({"photo.png"});
    ui->QueuePopUpPick("Move to another folder");
    ui->QueueFolder(archive.Path().string());
    shelf.LvwFiles_MouseDown(2, 0, 100, 10);
    EXPECT_EQ(events->TakeLines(),
              (Strings{"AfterFileAdd " + (archive.Path() / "photo.png").string() + " photo.png PNG File 3",
                       "BeforeFileDelete " + in("photo.png"), "AfterFileDelete " + in("photo.png") + " photo.png"}));
    EXPECT_EQ(shelf.FileListAsString(), jobFolder + "|quote.txt|site plan.txt");

    // The job is closed: its folder is cleared after the user confirms.
    ui->QueuePopUpPick("Clear Folder");
    ui->QueueAnswer(orlan::ui::vbYes);
    shelf.LvwFiles_MouseDown(2, 0, 100, 10);
    EXPECT_EQ(events->TakeLines(),
              (Strings{"BeforeFileClear", "BeforeFileDelete " + in("quote.txt"),
                       "AfterFileDelete " + in("quote.txt") + " quote.txt", "BeforeFileDelete " + in("site plan.txt"),
                       "AfterFileDelete " + in("site plan.txt") + " site plan.txt"}));
    EXPECT_EQ(shelf.FileListAsString(), jobFolder);
    EXPECT_TRUE(fs::is_empty(jobFolder));
    EXPECT_TRUE(fs::exists(archive.Path() / "photo.png"));
}

}  // namespace
}  // namespace AttachmentShelf::testing
