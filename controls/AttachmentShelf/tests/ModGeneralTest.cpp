#include <gtest/gtest.h>

#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/ModMessages.h"
#include "ShelfFixture.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/value/Format.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace AttachmentShelf::testing {
namespace {

using namespace ModGeneral;

class ModGeneralTest : public ShelfTest {};

TEST_F(ModGeneralTest, ListViewFilesAndTheSelection) {
    ListView list;
    list.Tag = " /docs ";
    list.AddItem("/docs/a.txt", "a.txt");
    list.AddItem("/docs/b.doc", " b.doc").selected = true;
    EXPECT_EQ(ListViewFiles(list, false), "/docs|a.txt|b.doc");
    EXPECT_EQ(ListViewFiles(list, true), "/docs|b.doc");
    EXPECT_EQ(CountSelectedItems(list), 1);
    EXPECT_EQ(GetSelectedFiles(list), (std::vector<std::string>{"/docs/b.doc"}));
    list.Items()[1].selected = false;
    EXPECT_EQ(GetSelectedFiles(list), std::nullopt);

    orlan::controls::DataObject data;
    EXPECT_EQ(GetDroppedFiles(data), std::nullopt);
    data.SetFiles({"/x/1", "/x/2"});
    EXPECT_EQ(GetDroppedFiles(data), (std::vector<std::string>{"/x/1", "/x/2"}));
}

// The list text has no escapes: such a name would read back as other names.
TEST_F(ModGeneralTest, ListViewFilesRefusesANameHoldingItsSeparatorOrALineBreak) {
    for (const char* name : {"two\nlines.txt", "a|b.txt", "tab\there"}) {
        ListView list;
        list.Tag = "/docs";
        list.AddItem("/docs/a.txt", "a.txt");
        list.AddItem(std::string("/docs/") + name, name);
        ui->Clear();
        EXPECT_EQ(ListViewFiles(list, false), "") << name;
        const auto messages = ui->Messages();
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_NE(messages[0].text.find("The name " + orlan::OneLineText(name) + " holds a \"|\" or a control "
                                        "character such as a line break, which a file list cannot carry.\r\n"
                                        "Error in ListViewFiles"),
                  std::string::npos)
            << messages[0].text;
        list.Items()[0].selected = true;
        EXPECT_EQ(ListViewFiles(list, true), "/docs|a.txt") << "the unselected name is not in the text";
    }
}

TEST_F(ModGeneralTest, ForceDirectoriesMakesTheMissingParentsAndReportsAFailure) {
    const std::string deep = PathOf("B/C");
    ForceDirectories(deep);
    EXPECT_TRUE(orlan::shell::FolderExists(PathOf("B")));
    EXPECT_TRUE(orlan::shell::FolderExists(deep));
    ForceDirectories(deep);  // an existing folder is left alone
    EXPECT_TRUE(ui->Messages().empty());

    Write("file");
    ForceDirectories(PathOf("file/D/E"));
    const auto messages = ui->Messages();
    ASSERT_EQ(messages.size(), 1u);  // one report, not one per level
    EXPECT_NE(messages[0].text.find("\r\nError in ForceDirectories"), std::string::npos);
}

TEST_F(ModGeneralTest, FileDescriptionGivesPathSizeAndCreation) {
    const std::string path = Write("big.txt", 1234);
    const auto created = orlan::Variant(orlan::shell::GetFile(path).created);
    const std::string when = orlan::Format(created, "Long Date") + " " + orlan::Format(created, "Long Time");
    EXPECT_EQ(GetFileDescription(path), path + "\r\n1,234 Bytes, Created " + when);
    const std::string empty = Write("empty.txt");
    const std::string second = GetFileDescription(empty);
    EXPECT_EQ(second.substr(0, empty.size() + 18), empty + "\r\n Bytes, Created ");
    EXPECT_THROW(GetFileDescription(PathOf("missing")), orlan::RuntimeError);
}

TEST(ModGeneral, ParseSelectedFileNames) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(ParseSelectedFileNames(std::string("/A\0x.txt\0y.txt", 14)), (Paths{"/A/x.txt", "/A/y.txt"}));
    EXPECT_EQ(ParseSelectedFileNames("/A/x.txt"), (Paths{"/A/x.txt"}));
    EXPECT_EQ(ParseSelectedFileNames(std::string("/A/\0x.txt\0/B/z.txt", 18)), (Paths{"/A/x.txt", "/B/z.txt"}));
    EXPECT_THROW(ParseSelectedFileNames(""), orlan::RuntimeError);
}

TEST(ModGeneral, TrimNonPrinting) {
    std::string buffer = "report.txt";
    buffer += '\0';
    buffer.resize(260, ' ');
    EXPECT_EQ(TrimNonPrinting(buffer), "report.txt");
    EXPECT_EQ(TrimNonPrinting("\t\r\n  two words \x01"), "two words");
    EXPECT_EQ(TrimNonPrinting("   "), "");
    EXPECT_EQ(TrimNonPrinting("\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9");  // UTF-8 bytes stay
}

TEST_F(ModGeneralTest, MessageBoxesAndTheControlError) {
    ui->QueueAnswer(orlan::ui::vbYes);
    EXPECT_TRUE(ModMessages::AskYesNo("Delete?"));
    EXPECT_FALSE(ModMessages::AskYesNo("Delete?"));  // No is the default
    EXPECT_TRUE(ModMessages::ShowWarning("Cannot open file"));
    EXPECT_TRUE(ModMessages::ShowErrorMessage(53, "File not found", ""));
    EXPECT_TRUE(ModMessages::ShowErrorMessage(70, "Permission denied", "Error in DoWork"));
    const auto messages = ui->Messages();
    ASSERT_EQ(messages.size(), 5u);
    for (const auto& message : messages) EXPECT_EQ(message.title, "Orlan Attachment Browser");
    EXPECT_EQ(messages[0].style, 0x124);
    EXPECT_EQ(messages[2].style, 0x30);
    EXPECT_EQ(messages[3].style, 0x10);
    EXPECT_EQ(messages[3].text, "53 File not found");
    EXPECT_EQ(messages[4].text, "70 Permission denied\r\nError in DoWork");

    try {
        ModMessages::RaiseControlError(ModMessages::kErrorPathDoesNotExist, "Path does not exist: /x");
        FAIL() << "must raise";
    } catch (const orlan::RuntimeError& error) {
        EXPECT_EQ(error.Number(), -2147221504L + 1006);
        EXPECT_EQ(error.Source(), "Orlan Attachments Browser Control");
        EXPECT_EQ(error.Description(), "Path does not exist: /x");
    }
}

}  // namespace
}  // namespace AttachmentShelf::testing
