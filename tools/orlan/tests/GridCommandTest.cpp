#include <gtest/gtest.h>

#include <fstream>

#include "RunOrlan.h"
#include "orlan/clipboard/Clipboard.h"
#include "orlan/grid/GridLayout.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

TEST(GridCommand, ShowPrintsALayoutFileAndRefusesOneThatDoesNotRead) {
    const testkit::TemporaryFolder folder("grid-command");
    grid::Grid layoutGrid;
    layoutGrid.AddColumn("Customer", "Customer", grid::kEditTextBox, grid::kColumnKindNormal);
    layoutGrid.AddColumn("Work date", "WorkDate", grid::kEditCalendar, grid::kColumnKindNormal);
    layoutGrid.ChangeColumn(2, "Column", [](grid::GridColumn& c) {
        c.format = "dd/mm/yyyy";
        c.tag = "1";
    });
    layoutGrid.AddGroup(1, grid::kSortAscending);
    const std::string file = (folder.Path() / "Timesheet.lyt").string();
    layoutGrid.SaveLayout(file);

    const Finished shown = RunOrlan({"grid", "show", file});
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("2    WorkDate             Work date                  1200 yes     dd/mm/yyyy       1\n"),
              std::string::npos)
        << shown.output;
    EXPECT_NE(shown.output.find("Groups: Customer ascending\n"), std::string::npos) << shown.output;

    std::ofstream(folder.Path() / "bad.lyt") << "<GridLayout";
    const Finished bad = RunOrlan({"grid", "show", (folder.Path() / "bad.lyt").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("does not read"), std::string::npos) << bad.output;
}

TEST(GridCommand, ClipboardPrintsTheTextOnTheUsersClipboard) {
    const testkit::TemporaryFolder folder("clipboard-command");
    const testkit::ScopedEnvironment place("ORLAN_CLIPBOARD_DIR", folder.Path().string());
    const std::vector<unsigned char> bytes = clipboard::TextBytes("Acme\t12.50");
    auto block = clipboard::MemoryBlock::Allocate(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block->Lock());
    block->Unlock();
    clipboard::Clipboard board;
    ASSERT_TRUE(board.Open() && board.Empty() && board.SetData(clipboard::kFormatText, block));

    const Finished held = RunOrlan({"clipboard"});
    EXPECT_EQ(held.exitCode, 1) << held.output;
    ASSERT_TRUE(board.Close());
    const Finished shown = RunOrlan({"clipboard"});
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("Text (11 bytes):\nAcme\t12.50\n"), std::string::npos) << shown.output;
}

}  // namespace
}  // namespace orlan::host
