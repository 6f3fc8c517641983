#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "orlan/ui/Dialogs.h"
#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::ui {
namespace {

ButtonChoice ReplaceChoice() {
    return ButtonChoice{"Confirm", {"Replace a", "with b"}, {"Yes", "Yes to All", "No", "Cancel"}, 0, 3};
}

TEST(Dialogs, ScriptedButtonsAnswerByKeyCaptionAndCloseBox) {
    auto scripted = std::make_shared<ScriptedUserInterface>();
    ScopedUserInterface installed(scripted);
    scripted->QueueEnter();
    scripted->QueueEscape();
    scripted->QueueClose();
    scripted->QueueButton("No");
    EXPECT_EQ(ChooseButton(ReplaceChoice()), 1);
    EXPECT_EQ(ChooseButton(ReplaceChoice()), 4);
    EXPECT_EQ(ChooseButton(ReplaceChoice()), 0);
    EXPECT_EQ(ChooseButton(ReplaceChoice()), 3);
    EXPECT_EQ(ChooseButton(ReplaceChoice()), 1);  // an empty queue presses the default
    ASSERT_EQ(scripted->Choices().size(), 5u);
    EXPECT_EQ(scripted->Choices()[0].choice.lines[1], "with b");

    scripted->QueueButton("Maybe");
    EXPECT_THROW(ChooseButton(ReplaceChoice()), std::logic_error);
    ButtonChoice noCancel = ReplaceChoice();
    noCancel.cancelButton.reset();
    scripted->QueueEscape();
    EXPECT_THROW(ChooseButton(noCancel), std::logic_error);
}

TEST(Dialogs, OpenFileGivesTheClassicFileNameTextAndRaisesOnCancel) {
    auto scripted = std::make_shared<ScriptedUserInterface>();
    ScopedUserInterface installed(scripted);
    const OpenFileRequest request{"Please Select File(s)", "All Files (*.*)|*.*|", 0x81204, true};
    scripted->QueueOpenFiles({"/in/a.txt"});
    scripted->QueueOpenFiles({"/in/a.txt", "/in/b.txt"});
    scripted->QueueOpenFilesCancel();
    EXPECT_EQ(ShowOpenFileDialog(request), "/in/a.txt");
    EXPECT_EQ(ShowOpenFileDialog(request), std::string("/in\0a.txt\0b.txt", 15));
    try {
        ShowOpenFileDialog(request);
        FAIL() << "a cancel must raise";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), kErrorDialogCancelled);
    }
    ASSERT_EQ(scripted->OpenFileDialogs().size(), 3u);
    EXPECT_EQ(scripted->OpenFileDialogs()[0].request.flags, 0x81204);
    EXPECT_THROW(ShowOpenFileDialog(request), RuntimeError);  // nothing queued: cancelled
}

TEST(Dialogs, FolderBrowserShowsItsStartFolderAndCancelGivesEmptyText) {
    auto scripted = std::make_shared<ScriptedUserInterface>();
    ScopedUserInterface installed(scripted);
    scripted->QueueFolder("/out");
    scripted->QueueFolderCancel();
    EXPECT_EQ(BrowseForFolder("Pick", "/start"), "/out");
    EXPECT_EQ(BrowseForFolder("Pick", "/start"), "");
    ASSERT_EQ(scripted->FolderBrowsers().size(), 2u);
    EXPECT_EQ(scripted->FolderBrowsers()[0].startFolder, "/start");
}

TEST(Dialogs, TheDefaultFormPressesTheDefaultButtonAndCancelsTheRest) {
    ScopedUserInterface installed(nullptr);
    EXPECT_EQ(ChooseButton(ReplaceChoice()), 1);
    EXPECT_EQ(BrowseForFolder("Pick", "/start"), "");
    EXPECT_THROW(ShowOpenFileDialog({"Pick", "", 0, true}), RuntimeError);
}

TEST(Dialogs, TerminalFormsReadTheirAnswers) {
    struct Case {
        std::string input;
        int answer;
    };
    for (const Case& c : std::vector<Case>{{"\n", 1}, {"esc\n", 4}, {"", 0}, {"2\n", 2}, {"no\n", 3}, {"x\n9\nCancel\n", 4}}) {
        std::istringstream in(c.input);
        std::ostringstream out;
        TerminalUserInterface terminal(out, in);
        EXPECT_EQ(terminal.ChooseButton(ReplaceChoice()), c.answer) << c.input;
        EXPECT_NE(out.str().find("Replace a\nwith b\n* 1. Yes"), std::string::npos);
    }
    std::istringstream in("/a\n/b\n\n\n/picked\n");
    std::ostringstream out;
    TerminalUserInterface terminal(out, in);
    EXPECT_EQ(terminal.OpenFiles({"Pick", "", 0, true}), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(terminal.BrowseForFolder("Where?", "/start"), "/start");
    EXPECT_EQ(terminal.BrowseForFolder("Where?", "/start"), "/picked");
    EXPECT_EQ(terminal.BrowseForFolder("Where?", "/start"), "");  // end of input cancels
    EXPECT_EQ(terminal.OpenFiles({"Pick", "", 0, true}), std::nullopt);

    std::istringstream none("/a\n");
    TerminalUserInterface unattended(out, none, false);
    EXPECT_EQ(unattended.ChooseButton(ReplaceChoice()), 1);
    EXPECT_EQ(unattended.OpenFiles({"Pick", "", 0, true}), std::nullopt);
    EXPECT_EQ(unattended.BrowseForFolder("Where?", "/start"), "");
}

}  // namespace
}  // namespace orlan::ui
