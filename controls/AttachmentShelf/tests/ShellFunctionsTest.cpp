/*
 * Checks the folder browser and the passing of file lists through the clipboard. The clipboard is
 * kept in a temporary folder named by an environment variable, and single steps of it can be made
 * to fail. Those failures stay on until AllowAllSteps lifts them, so each one is set just before
 * the call it is meant for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AttachmentShelf/modShellFunctions.h"
#include "ShelfFixture.h"
#include "orlan/clipboard/Clipboard.h"
#include "orlan/testkit/ScopedEnvironment.h"

namespace AttachmentShelf::testing {
namespace {

using namespace modShellFunctions;
namespace clip = orlan::clipboard;

class ShellFunctionsTest : public ShelfTest {
protected:
    // The folder has to exist before its path can be put in the environment, so clipboardFolder is
    // declared before place.
    ShellFunctionsTest() : clipboardFolder("clipboard"), place("ORLAN_CLIPBOARD_DIR", clipboardFolder.Path().string()) {}
    // Failing steps are not part of the fixture's own state. The last test ends with Open still
    // failing, and this keeps that from reaching the next test.
    ~ShellFunctionsTest() override { clip::AllowAllSteps(); }

    // Puts plain text on the clipboard in the order it requires: fill and unlock the block, open,
    // empty, set, close. A failed ASSERT leaves only this helper, and the calling test runs on.
    static void PlaceText(const std::string& text) {
        const auto bytes = clip::TextBytes(text);
        auto block = clip::MemoryBlock::Allocate(bytes.size());
        std::copy(bytes.begin(), bytes.end(), block->Lock());
        block->Unlock();
        clip::Clipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        ASSERT_TRUE(clipboard.Empty() && clipboard.SetData(clip::kFormatText, block));
        clipboard.Close();
    }

    orlan::testkit::TemporaryFolder clipboardFolder;
    orlan::testkit::ScopedEnvironment place;
};

TEST_F(ShellFunctionsTest, TheFolderBrowserOpensOnTheCurrentFolderAndCancelGivesNothing) {
    ui->QueueFolder("/picked");
    EXPECT_EQ(BrowseForFolder("Please select the destination folder for the selected file(s)"), "/picked");
    EXPECT_EQ(BrowseForFolder("Again"), "");  // cancelled
    const auto shown = ui->FolderBrowsers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt, "Please select the destination folder for the selected file(s)");
    EXPECT_EQ(shown[0].startFolder, std::filesystem::current_path().string());
}

TEST_F(ShellFunctionsTest, FileListsGoThroughTheClipboardWholeAndInOrder) {
    EXPECT_EQ(GetClipboardFiles(), std::nullopt);  // nothing there
    PlaceText("just text");
    EXPECT_EQ(GetClipboardFiles(), std::nullopt);

    // The names are not in alphabetical order and one holds a space, so sorting or splitting the
    // list would show.
    const std::vector<std::string> two{"/b/second.txt", "/a/first name.txt"};
    ASSERT_TRUE(CopyFilesToClipboard(two));
    EXPECT_EQ(GetClipboardFiles(), two);
    EXPECT_FALSE(clip::IsFormatAvailable(clip::kFormatText));  // the clipboard was emptied first

    // 300 characters, more than the classic Windows path limit of 260, so a fixed buffer of that
    // size would cut it.
    const std::string longPath = "/" + std::string(299, 'n');
    ASSERT_TRUE(CopyFilesToClipboard({longPath}));
    EXPECT_EQ(GetClipboardFiles(), (std::vector<std::string>{longPath}));

    ASSERT_TRUE(CopyFilesToClipboard({}));  // a list of no file reads as Empty
    EXPECT_EQ(GetClipboardFiles(), std::nullopt);
}

TEST_F(ShellFunctionsTest, AFailedCopyLeavesTheClipboardAsItWas) {
    // A failure at any of these steps comes before the clipboard is emptied, so the old text must
    // survive.
    for (const auto step : {clip::Step::Allocate, clip::Step::Lock, clip::Step::Open}) {
        PlaceText("keep me");
        clip::FailStep(step);
        EXPECT_FALSE(CopyFilesToClipboard({"/a.txt"}));
        clip::AllowAllSteps();
        EXPECT_TRUE(clip::IsFormatAvailable(clip::kFormatText)) << static_cast<int>(step);
        EXPECT_FALSE(clip::IsFormatAvailable(clip::kFormatFileList)) << static_cast<int>(step);
    }
    // A list the clipboard refuses is answered false and nothing is placed.
    clip::FailStep(clip::Step::Set);
    EXPECT_FALSE(CopyFilesToClipboard({"/a.txt"}));
    clip::AllowAllSteps();
    EXPECT_EQ(GetClipboardFiles(), std::nullopt);

    ASSERT_TRUE(CopyFilesToClipboard({"/a.txt"}));
    // The list is really there, so the empty answer can only come from the failed opening.
    clip::FailStep(clip::Step::Open);
    EXPECT_EQ(GetClipboardFiles(), std::nullopt);  // held by another
}

}  // namespace
}  // namespace AttachmentShelf::testing
