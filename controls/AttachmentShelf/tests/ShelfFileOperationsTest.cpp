/*
 * Drives the shelf control's open, clear, delete, move, copy, rename, drop and add operations on
 * real files in temporary folders. The usual path is to write files, list them with ShowFolder or
 * FilePath, select some, queue the user's answers and then call the shelf. The answers have to be
 * queued before the call, because the scripted interface hands them out while the operation runs.
 * Results are then read from four places: the return value, the recorded messages, the recorded
 * event lines and the files on disk. The recordings add up within a test, so they are cleared
 * wherever a later step is checked alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "ShelfControlFixture.h"
#include "orlan/controls/DataObject.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace AttachmentShelf::testing {
namespace {

using namespace orlan::controls;
using orlan::ui::vbNo;
using orlan::ui::vbYes;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

class ShelfFileOperationsTest : public ShelfControlTest {
protected:
    ShelfFileOperationsTest() : outside("outside") {}

    // Writes a file the shelf does not hold yet and returns its full path. The content "new"
    // differs from the run of "a" that Write produces, so a later Read tells a copied file from
    // the one it was to replace.
    std::string Outside(const std::string& name, const std::string& content = "new") const {
        const std::string path = (outside.Path() / name).string();
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    orlan::testkit::TemporaryFolder outside;
};

TEST_F(ShelfFileOperationsTest, ASwitchThatIsOffWarnsAndChangesNothing) {
    struct Case {
        std::string operation;
        std::function<bool(AttachmentShelf&)> run;
        std::string warning;
    };
    const Case cases[] = {
        {"OpenSelectedFile", [](AttachmentShelf& s) { return s.OpenSelectedFile(); }, "Cannot open file"},
        {"Clear", [](AttachmentShelf& s) { return s.Clear(false); }, "Cannot clear file(s)"},
        {"DeleteSelectedFiles", [](AttachmentShelf& s) { return s.DeleteSelectedFiles(false); }, "Cannot delete file(s)"},
        {"MoveFilesFromControl", [](AttachmentShelf& s) { return s.MoveFilesFromControl(); }, "Cannot delete file(s)"},
        {"MoveFilesToControl", [](AttachmentShelf& s) { return s.MoveFilesToControl(); }, "Move not Allowed"},
        {"RenameSelectedFile", [](AttachmentShelf& s) { return s.RenameSelectedFile(); }, "Cannot rename file"},
    };
    Write("a.txt");
    // FilePath lists the folder and leaves the switches off, whereas ShowFolder would turn them
    // on.
    shelf.FilePath(Folder());
    for (const Case& c : cases) {
        // Each case must find exactly one message, so those of the case before are dropped.
        ui->Clear();
        // With a file selected, the refusal can only come from the switch and not from an empty
        // selection.
        Select({"a.txt"});
        EXPECT_FALSE(c.run(shelf)) << c.operation;
        ASSERT_EQ(ui->Messages().size(), 1u) << c.operation;
        EXPECT_EQ(ui->Messages()[0].text, c.warning);
        EXPECT_EQ(ui->Messages()[0].title, "Orlan Attachment Browser");
    }
    // Both moves were refused before any folder or file dialog was shown.
    EXPECT_TRUE(ui->FolderBrowsers().empty() && ui->OpenFileDialogs().empty());
    EXPECT_TRUE(events->lines.empty());
    EXPECT_EQ(Names(), Strings{"a.txt"});

    // Label editing is cancelled at once, and a drop is refused.
    EXPECT_FALSE(shelf.LvwFiles().StartLabelEdit());
    DataObject data;
    data.SetFiles({Outside("dropped.txt")});
    // Both effects are offered, so vbDropEffectNone afterwards must have been set by the handler.
    data.Effect = vbDropEffectCopy | vbDropEffectMove;
    shelf.LvwFiles_OLEDragOver(data);
    EXPECT_EQ(data.Effect, vbDropEffectNone);
    // The drop is sent although the drag was refused: the drop handler has to check the switch
    // itself.
    shelf.LvwFiles_OLEDragDrop(data);
    EXPECT_EQ(Names(), Strings{"a.txt"});
    EXPECT_FALSE(fs::exists(PathOf("dropped.txt")));
}

TEST_F(ShelfFileOperationsTest, DeleteCancelsAtAnyValueButOpenAndRenameOnlyAtMinusOne) {
    // The type needs a command that starts, or the open with cancel value 1 would answer False for
    // another reason.
    Register("txt", "txtfile", "", "/bin/true %1");
    Write("a.txt");
    Write("b.txt");
    ShowFolder();

    events->cancel["BeforeFileDelete"] = 1;
    Select({"a.txt", "b.txt"});
    // The answer is True even though the event cancelled both files; it does not tell whether
    // anything was deleted.
    EXPECT_TRUE(shelf.DeleteSelectedFiles(false));
    EXPECT_EQ(Names(), (Strings{"a.txt", "b.txt"}));
    EXPECT_EQ(events->Count("AfterFileDelete"), 0);

    events->cancel["BeforeFileClear"] = 2;
    EXPECT_FALSE(shelf.Clear(false));
    // The two calls come from the delete above, one per selected file. The cancelled clear stops
    // before it asks about single files, otherwise the count would be 4.
    EXPECT_EQ(events->Count("BeforeFileDelete"), 2);

    events->cancel["BeforeFileOpen"] = 1;
    Select({"a.txt"});
    EXPECT_TRUE(shelf.OpenSelectedFile()) << "1 does not cancel an open";
    events->cancel["BeforeFileOpen"] = -1;
    EXPECT_FALSE(shelf.OpenSelectedFile());

    events->cancel["BeforeFileRename"] = 1;
    events->lines.clear();
    EXPECT_TRUE(shelf.RenameSelectedFile()) << "1 does not cancel the rename method";
    // The edit's own start then takes any value as its cancel flag.
    EXPECT_FALSE(shelf.LvwFiles().IsEditing());
    // The first line comes from RenameSelectedFile, which goes on at 1, and the second from the
    // start of the label edit, which stops at 1. Hence True is answered while no edit is open.
    EXPECT_EQ(events->lines, (Strings{"BeforeFileRename a.txt", "BeforeFileRename a.txt"}));
    events->cancel["BeforeFileRename"] = -1;
    // At -1 the method itself stops, so this time the answer is False.
    EXPECT_FALSE(shelf.RenameSelectedFile());
}

TEST_F(ShelfFileOperationsTest, DeleteAsksWithTheCountAndClearDeletesEveryListedFile) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) Write(name);
    ShowFolder();
    Select({"a.txt", "b.txt", "c.txt"});
    ui->QueueAnswer(vbNo);
    EXPECT_FALSE(shelf.DeleteSelectedFiles());
    // An empty selection still asks, with a count of 0, and a Yes to it answers True without
    // deleting anything.
    Select({});
    ui->QueueAnswer(vbYes);
    EXPECT_TRUE(shelf.DeleteSelectedFiles());
    EXPECT_EQ(MessageTexts(), (Strings{"Are you certain you wish to delete the 3 selected files?",
                                       "Are you certain you wish to delete the 0 selected files?"}));
    EXPECT_EQ(Names().size(), 4u);

    Write("later.txt");  // not listed: a clear leaves it
    // Drops the two delete questions, so that MessageTexts holds the clear's question alone.
    ui->Clear();
    ui->QueueAnswer(vbYes);
    EXPECT_TRUE(shelf.Clear());
    EXPECT_EQ(MessageTexts(), Strings{"Are you certain you wish to delete all the files in this folder?"});
    EXPECT_EQ(events->Count("BeforeFileClear"), 1);
    EXPECT_EQ(events->Count("AfterFileDelete"), 4);
    // The last event names d.txt, the last file in the list.
    EXPECT_EQ(events->lines.back(), "AfterFileDelete " + PathOf("d.txt") + " d.txt");
    EXPECT_EQ(Names(), Strings{"later.txt"}) << "refreshed";
}

TEST_F(ShelfFileOperationsTest, TheReplaceAnswersDecideWhichClashingFilesAreCopiedIn) {
    struct Case {
        std::vector<std::string> buttons;  // "" closes the window
        long added;
        bool firstReplaced;
        bool secondReplaced;
        std::size_t listed;  // the third file is reached unless the window ends the loop
    };
    // In the first case one.txt is replaced, two.txt is skipped and three.txt goes in unasked: 2
    // files added, 3 listed. With Cancel the loop ends at one.txt, so nothing is added and
    // three.txt never arrives, which leaves 2 listed.
    const Case cases[] = {
        {{"Yes", "No"}, 2, true, false, 3},   // the third file does not clash
        {{"No", "Yes"}, 2, false, true, 3},
        {{"Yes to All"}, 3, true, true, 3},
        {{"No to All"}, 1, false, false, 3},
        {{"Cancel"}, 0, false, false, 2},
        {{""}, 0, false, false, 2},
    };
    for (const Case& c : cases) {
        const std::string label = c.buttons.front().empty() ? "closed" : c.buttons.front();
        // Every case starts from the same state: both clashing files hold "aaa" again, and the
        // three.txt that an earlier case may have copied in is removed.
        Write("one.txt", 3);
        Write("two.txt", 3);
        fs::remove(PathOf("three.txt"));
        ShowFolder();
        ui->Clear();
        events->lines.clear();
        for (const auto& button : c.buttons) {
            if (button.empty())
                ui->QueueClose();
            else
                ui->QueueButton(button);
        }
        // The order of this list decides which clash takes which button: one.txt gets the first
        // answer and two.txt the second.
        ui->QueueOpenFiles({Outside("one.txt"), Outside("two.txt"), Outside("three.txt")});
        EXPECT_TRUE(shelf.CopyFilesToControl()) << label << ": a Cancel still answers True";
        EXPECT_EQ(events->Count("AfterFileAdd"), c.added) << label;
        EXPECT_EQ(Read(PathOf("one.txt")), c.firstReplaced ? "new" : "aaa") << label;
        EXPECT_EQ(Read(PathOf("two.txt")), c.secondReplaced ? "new" : "aaa") << label;
        // An "All" answer is given once and covers the second clash too, so one queued button is
        // enough there.
        EXPECT_EQ(ui->Choices().size(), c.buttons.size()) << label << ": asked once per clash until All";
        EXPECT_EQ(Names().size(), c.listed) << label << ": refreshed";
    }
    EXPECT_EQ(ui->OpenFileDialogs().back().request.title, "Please Select File(s)");
    EXPECT_EQ(ui->OpenFileDialogs().back().request.flags, 0x81204);
}

TEST_F(ShelfFileOperationsTest, AfterFileAddNamesTheNewFileAndSilentReplaces) {
    Write("one.txt", 3);
    ShowFolder();
    // The last argument is the silent one: one.txt clashes, yet it is replaced without a question.
    EXPECT_TRUE(shelf.CopyOrMoveFiles(true, {Outside("one.txt", "12345")}, Folder(), true));
    EXPECT_TRUE(ui->Choices().empty());
    // The event carries the full path, the name, the type text and the size. The size 5 is that of
    // "12345", not of the 3 bytes it replaced.
    EXPECT_EQ(events->lines, Strings{"AfterFileAdd " + PathOf("one.txt") + " one.txt TXT File 5"});
    EXPECT_EQ(Read(PathOf("one.txt")), "12345");

    // An error ends the loop, is shown even when silent, and answers False.
    ui->Clear();
    EXPECT_FALSE(shelf.CopyOrMoveFiles(true, {(outside.Path() / "missing.txt").string()}, Folder(), true));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->Messages()[0].text.find("(Error in CopyOrMoveFiles)"), std::string::npos);
}

TEST_F(ShelfFileOperationsTest, AMoveOutDeletesOnlyTheFilesItsCopyPlaced) {
    Write("one.txt", 3);
    Write("two.txt", 3);
    Write("three.txt", 3);
    ShowFolder();
    const std::string kept = Outside("two.txt", "theirs");
    Outside("three.txt", "theirs");
    Select({"one.txt", "two.txt", "three.txt"});
    ui->QueueFolder(outside.Path().string());
    // Only two.txt and three.txt clash in the destination, so one.txt is moved without a question.
    // Whichever of the two gets No and whichever gets Cancel, neither is copied and both must
    // stay.
    ui->QueueButton("No");
    ui->QueueButton("Cancel");
    EXPECT_TRUE(shelf.MoveFilesFromControl());
    EXPECT_EQ(Names(), (Strings{"three.txt", "two.txt"})) << "skipped and cancelled files stay";
    EXPECT_EQ(Read(kept), "theirs");
    EXPECT_EQ(Read((outside.Path() / "one.txt").string()), "aaa");
    // One file was copied, so one is deleted; the delete goes by what was placed and not by the
    // selection.
    EXPECT_EQ(events->Count("AfterFileDelete"), 1);
    EXPECT_EQ(ui->FolderBrowsers()[0].prompt, "Please select the destination folder for the selected file(s)");

    // Moving a file onto itself is refused, and then nothing is deleted.
    Select({"two.txt"});
    ui->QueueFolder(Folder());
    // The file clashes with itself, and even a Yes must not carry the move on to its delete step,
    // which would remove the only copy.
    ui->QueueButton("Yes");
    EXPECT_FALSE(shelf.MoveFilesFromControl());
    EXPECT_EQ(Read(PathOf("two.txt")), "aaa");
}

TEST_F(ShelfFileOperationsTest, AMoveInReplacesTheOldFileInOneStep) {
    Write("one.txt", 3);
    ShowFolder();
    const std::string source = Outside("one.txt", "moved");
    ui->QueueOpenFiles({source});
    ui->QueueButton("Yes");
    EXPECT_TRUE(shelf.MoveFilesToControl());
    EXPECT_EQ(Read(PathOf("one.txt")), "moved");
    // The source is gone and its content is in the folder, so this was a move and not a copy.
    EXPECT_FALSE(fs::exists(source));

    // A failed move (the source is gone) leaves the old file.
    ui->QueueOpenFiles({source});
    EXPECT_FALSE(shelf.MoveFilesToControl());
    EXPECT_EQ(Read(PathOf("one.txt")), "moved");
}

// A program that writes each argument it gets on a line of a file.
class OpenCommandTest : public ShelfFileOperationsTest {
protected:
    OpenCommandTest() : programFolder("program") {
        // The space in the program's name makes the quotes around it in the registered command
        // matter.
        program = (programFolder.Path() / "record args").string();
        record = (programFolder.Path() / "args.txt").string();
        // The script collects its arguments in a ".part" file and renames it when done. The record
        // thus appears under its final name only when it is complete, and a test cannot read half
        // of it.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                               << ".part'\nmv '" << record << ".part' '" << record << "'\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    // The opened program runs beside the test, so its record is polled for: 200 rounds of 25 ms,
    // at most about 5 seconds. The loop ends as soon as the file exists.
    std::string WaitForRecord() const {
        for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return Read(record);
    }

    orlan::testkit::TemporaryFolder programFolder;
    std::string program;
    std::string record;
};

TEST_F(OpenCommandTest, ThePathStaysOneArgumentWhateverItHolds) {
    Register("txt", "txtfile", "", "\"" + program + "\" --view \"%1\" %* --end");
    // A shell would split this name at its spaces and at the semicolon and would run the part in
    // $( ). The quotes inside it would also end a quoted "%1" early.
    const std::string name = "my \"quoted\" notes; $(rm -rf x).txt";
    Write(name);
    ShowFolder();
    Select({name});
    shelf.LvwFiles_DblClick();
    // One line per argument: the whole path is on a single line, and %* has added no argument
    // between it and --end.
    EXPECT_EQ(WaitForRecord(), "--view\n" + PathOf(name) + "\n--end\n");
    EXPECT_EQ(events->lines, Strings{"BeforeFileOpen " + name});
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(OpenCommandTest, ADdeTypeRaisesItsEventAndATypeWithoutCommandDoesNothing) {
    Register("doc", "docfile", "", "\"" + program + "\" /dde", "[open(\"%1\")]", "System", "writer");
    Write("a.doc");
    Write("b.zzz");
    ShowFolder();
    Select({"a.doc"});
    EXPECT_TRUE(shelf.OpenSelectedFile());
    // The event joins the command, the DDE command with %1 filled in, the application and the
    // topic with "|". The application comes before the topic, the reverse of the order Register
    // takes them in.
    EXPECT_EQ(events->lines, (Strings{"BeforeFileOpen a.doc", "OpenFileViaDDE \"" + program + "\" /dde|[open(\"" +
                                                                   PathOf("a.doc") + "\")]|writer|System"}));
    Select({"b.zzz"});
    events->lines.clear();
    EXPECT_FALSE(shelf.OpenSelectedFile());
    EXPECT_TRUE(events->lines.empty());
    EXPECT_TRUE(ui->Messages().empty());
    // Gives a program started by mistake time to leave its record before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record)) << "nothing started";

    // A program that cannot be started is reported.
    Register("doc", "docfile", "", "/nonexistent/viewer %1");
    shelf.Refresh();
    Select({"a.doc"});
    EXPECT_FALSE(shelf.OpenSelectedFile());
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->Messages()[0].text.find("Error while opening file"), std::string::npos);
}

TEST_F(ShelfFileOperationsTest, RenameRefusesExistingNamesAndNamesOutsideTheFolder) {
    Write("a.txt", 1);
    Write("b.txt", 2);
    ShowFolder();
    Select({"a.txt", "b.txt"});
    // With two files selected the method refuses before any edit starts.
    EXPECT_FALSE(shelf.RenameSelectedFile());
    EXPECT_EQ(MessageTexts(), Strings{"Cannot rename if more than one file selected"});

    // One name that is taken, two that lead to another folder, one with each kind of separator,
    // and the two special folder names.
    for (const std::string refused : {"b.txt", "../a.txt", "sub\\a.txt", ".", ".."}) {
        ui->Clear();
        Select({"a.txt"});
        // Starting the edit succeeds each time, since the new name is judged only when the edit
        // ends.
        ASSERT_TRUE(shelf.RenameSelectedFile());
        EXPECT_FALSE(shelf.LvwFiles().EndLabelEdit(refused)) << refused;
        ASSERT_EQ(ui->Messages().size(), 1u) << refused;
        // The mask keeps the icon bits of the style, so the check does not depend on which buttons
        // are shown.
        EXPECT_EQ(ui->Messages()[0].style & 0x70, orlan::ui::vbCritical) << refused;
        // The two files differ in length, "a" and "aa", so an overwrite in either direction would
        // show.
        EXPECT_EQ(Read(PathOf("a.txt")), "a") << refused;
        EXPECT_EQ(Read(PathOf("b.txt")), "aa") << refused;
        EXPECT_EQ(shelf.LvwFiles().SelectedItem()->text, "a.txt") << refused;
    }
    Select({"a.txt"});
    ASSERT_TRUE(shelf.RenameSelectedFile());
    EXPECT_TRUE(shelf.LvwFiles().EndLabelEdit("c.txt"));
    // The item's key is the file's full path, and it follows the rename at once, without a
    // refresh.
    EXPECT_EQ(shelf.LvwFiles().SelectedItem()->key, PathOf("c.txt"));
    EXPECT_EQ(Read(PathOf("c.txt")), "a");
    EXPECT_FALSE(fs::exists(PathOf("a.txt")));
}

TEST_F(ShelfFileOperationsTest, ADropCopiesWhenAllowedAndOffersOnlyCopy) {
    ShowFolder();
    DataObject text;
    // Copy is offered, but the data holds text and no files, so the effect must be taken back.
    text.SetFormat(vbCFText);
    text.Effect = vbDropEffectCopy;
    shelf.LvwFiles_OLEDragOver(text);
    EXPECT_EQ(text.Effect, vbDropEffectNone) << "no file list";

    DataObject data;
    const std::string source = Outside("dropped.txt");
    data.SetFiles({source});
    data.Effect = vbDropEffectCopy | vbDropEffectMove;
    shelf.LvwFiles_OLEDragOver(data);
    EXPECT_EQ(data.Effect, vbDropEffectCopy);
    // The drop arrives with Move as its effect, and the source must still be there afterwards.
    data.Effect = vbDropEffectMove;
    shelf.LvwFiles_OLEDragDrop(data);
    EXPECT_EQ(Names(), Strings{"dropped.txt"});
    EXPECT_TRUE(fs::exists(source)) << "a drop always copies";
    EXPECT_EQ(events->Count("BeforeFileDrop"), 0);
}

TEST_F(ShelfFileOperationsTest, AddFileCopiesIntoTheListedFolderByNameOnly) {
    ui->Clear();
    EXPECT_FALSE(shelf.AddFile(Outside("early.txt"))) << "no folder listed";
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->Messages()[0].text.find("Error in AddFile"), std::string::npos);
    // An empty folder joined to the name would give "/early.txt", so the root is checked for a
    // stray copy.
    EXPECT_FALSE(fs::exists(fs::path("/") / "early.txt"));

    Write("one.txt", 3);
    // The switches are still off here: AddFile does not depend on them, replaces without asking
    // and raises no event.
    shelf.FilePath(Folder());
    EXPECT_TRUE(shelf.AddFile(Outside("one.txt", "replaced")));
    EXPECT_EQ(Read(PathOf("one.txt")), "replaced");
    // Where a backslash is an ordinary character, this is one file whose whole name is
    // "c:\docs\two.txt". AddFile keeps what follows the last backslash, so the copy is named
    // two.txt.
    const std::string windowsStyle = Outside("c:\\docs\\two.txt");
    EXPECT_TRUE(shelf.AddFile(windowsStyle));
    EXPECT_TRUE(fs::exists(PathOf("two.txt")));
    EXPECT_EQ(Names(), Strings{"one.txt"}) << "not refreshed";
    EXPECT_TRUE(events->lines.empty());
}

}  // namespace
}  // namespace AttachmentShelf::testing
