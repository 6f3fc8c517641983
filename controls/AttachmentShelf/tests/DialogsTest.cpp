#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/frmConfirmReplace.h"
#include "AttachmentShelf/frmProperties.h"
#include "ShelfFixture.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/value/Format.h"
#include "orlan/value/RuntimeError.h"

namespace AttachmentShelf::testing {
namespace {

using orlan::controls::Picture;

class ShelfDialogsTest : public ShelfTest {};

TEST_F(ShelfDialogsTest, ConfirmMapsTheButtonsAndStartsFromZeroEachTime) {
    const std::string source = Write("in.txt", 3);
    const std::string target = Write("out.txt", 5);
    frmConfirmReplace form;
    ui->QueueEnter();
    ui->QueueEscape();
    ui->QueueClose();
    ui->QueueButton("Yes to All");
    ui->QueueButton("No");
    ui->QueueButton("No to All");
    for (const long expected : {1L, 5L, 0L, 3L, 2L, 4L}) EXPECT_EQ(form.Confirm(source, target), expected);

    const auto shown = ui->Choices();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].choice.title, "Confirm File Replacement");
    EXPECT_EQ(shown[0].choice.lines,
              (std::vector<std::string>{"Replace", ModGeneral::GetFileDescription(target), "with ",
                                        ModGeneral::GetFileDescription(source)}));
    EXPECT_EQ(form.LblFileDest(), ModGeneral::GetFileDescription(target));

    // A file that cannot be described goes to the caller, after the code was reset.
    EXPECT_THROW(form.Confirm(PathOf("missing"), target), orlan::RuntimeError);
    EXPECT_EQ(form.ResultCode(), 0);
}

TEST_F(ShelfDialogsTest, ShowScreenShowsEveryFieldAndTheAttributes) {
    const std::string path = Write(".report.final.txt", 1234);
    chmod(path.c_str(), 0444);
    frmProperties form;
    EXPECT_FALSE(form.ShowScreen(path, Picture{"text.ico", 1}));
    ASSERT_TRUE(form.Screen().has_value());
    const PropertiesScreen& screen = *form.Screen();
    const auto file = orlan::shell::GetFile(path);
    EXPECT_EQ(screen.caption, "Properties for .report.final.txt");
    EXPECT_EQ(screen.icon, (Picture{"text.ico", 1}));
    EXPECT_EQ(screen.name, ".report.final.txt");
    EXPECT_EQ(screen.type, "TXT File");
    EXPECT_EQ(screen.location, path);
    EXPECT_EQ(screen.size, "1,234 Bytes");
    EXPECT_EQ(screen.accessed, orlan::Format(orlan::Variant(file.accessed), "Long Date"));
    EXPECT_EQ(screen.modified, orlan::Format(orlan::Variant(file.modified), "Long Date") + " " +
                                   orlan::Format(orlan::Variant(file.modified), "Long Time"));
    EXPECT_EQ(screen.readOnly, geteuid() != 0);
    EXPECT_TRUE(screen.hidden);
    EXPECT_FALSE(screen.archive);
    EXPECT_FALSE(screen.system);

    const auto shown = ui->Choices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].choice.title, screen.caption);
    EXPECT_EQ(shown[0].choice.buttons, (std::vector<std::string>{"Ok"}));
    const std::string attributes = shown[0].choice.lines.back();
    EXPECT_EQ(attributes, std::string("Attributes: [") + (geteuid() != 0 ? "x" : " ") +
                              "] Read Only  [ ] Archive  [x] Hidden  [ ] System");
    EXPECT_EQ(shown[0].choice.lines[4], "Size: 1,234 Bytes");

    // Without an icon given, the type's own (here none); an empty file and no extension.
    EXPECT_FALSE(form.ShowScreen(Write("plain")));
    EXPECT_EQ(form.Screen()->caption, "Properties for plain.");
    EXPECT_EQ(form.Screen()->size, " Bytes");
    EXPECT_EQ(form.Screen()->icon, std::nullopt);
}

TEST_F(ShelfDialogsTest, ShowScreenOfAMissingFileReportsAndShowsNoWindow) {
    frmProperties form;
    EXPECT_FALSE(form.ShowScreen(PathOf("gone.txt")));
    EXPECT_FALSE(form.Screen().has_value());
    EXPECT_TRUE(ui->Choices().empty());
    const auto messages = ui->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "53 File not found: " + PathOf("gone.txt") + "\r\nError in FileProperties.ShowScreen");
    EXPECT_EQ(messages[0].title, "Orlan Attachment Browser");
}

}  // namespace
}  // namespace AttachmentShelf::testing
