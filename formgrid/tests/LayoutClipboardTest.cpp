/*
 * Tests how clsFormGrid saves and loads layout files and copies rows and cells, and how
 * clsClipboard, which does the clipboard work, reports its failures. Layouts go to a temporary
 * folder and are read back into a second grid. The clipboard is pointed at a folder of its own
 * through an environment variable, so tests do not touch one another's text. Single clipboard
 * steps are made to fail with FailStep, and AllowAllSteps has to follow before the next case.
 */
#include <filesystem>
#include <set>

#include "FormGridFixture.h"
#include "TableBinder/clsClipboard.h"
#include "orlan/clipboard/Clipboard.h"
#include "orlan/grid/GridCodes.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {
namespace {

namespace clip = orlan::clipboard;
using Step = clip::Step;

// A clipboard and a folder of the test's own, every clipboard step working.
class LayoutClipboardTest : public ServiceUnitsGridTest {
protected:
    LayoutClipboardTest()
        : folder("formgrid-layout"),
          clipboardFolder("formgrid-clipboard"),
          ownClipboard("ORLAN_CLIPBOARD_DIR", clipboardFolder.Path().string()) {
        LayOutServiceUnits();
    }
    // Which steps fail is state kept outside the fixture. Resetting it here keeps a test that
    // stops early from passing its failures on to the next one.
    ~LayoutClipboardTest() override { clip::AllowAllSteps(); }

    void LoadServiceUnits() { ServiceUnitsGridTest::LoadServiceUnits(enmLIST); }

    std::string ClipboardText() { return orlan::CStr(clsClipboard().GetText()); }

    // Keep this order: members are initialised as declared, and ownClipboard needs the path of
    // clipboardFolder, which must exist by then.
    orlan::testkit::TemporaryFolder folder;
    orlan::testkit::TemporaryFolder clipboardFolder;
    orlan::testkit::ScopedEnvironment ownClipboard;
};

TEST_F(LayoutClipboardTest, TheLayoutFileIsTheNameGivenWithLytAddedAlways) {
    formGrid.Grid(&grid);
    const std::string orders = (folder.Path() / "Orders").string();
    formGrid.SaveCurrentLayout(orders);
    // A name that already ends in ".lyt" gets a second one, so callers should pass the name
    // without it, to load as well as to save.
    formGrid.SaveCurrentLayout(orders + ".lyt");
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"Orders.lyt", "Orders.lyt.lyt"}));

    // A file that is not there changes nothing and raises nothing.
    EXPECT_NO_THROW(formGrid.LoadLayout((folder.Path() / "Missing").string()));
    EXPECT_EQ(grid.ColumnCount(), 3);
    clsFormGrid noGrid;
    EXPECT_NO_THROW(noGrid.SaveCurrentLayout(orders));
}

// Changes width, column order, grouping and sorting, saves them, and loads the file into a grid
// that has no columns. The columns themselves must therefore come from the file as well.
TEST_F(LayoutClipboardTest, ALayoutSavedFromOneGridArrangesAFreshOne) {
    LoadServiceUnits();
    grid.SetColumnWidth(3, 2500);
    grid.MoveColumn(3, 1);
    grid.AddGroup(2, orlan::grid::kSortDescending);
    grid.AddSortKey(1, orlan::grid::kSortAscending);
    const std::string name = (folder.Path() / "Units").string();
    formGrid.SaveCurrentLayout(name);

    orlan::grid::Grid fresh;
    clsFormGrid freshFormGrid;
    freshFormGrid.Grid(&fresh);
    freshFormGrid.LoadLayout(name, true, "  ");
    ASSERT_EQ(fresh.ColumnCount(), 3);
    for (int position = 1; position <= 3; ++position) {
        SCOPED_TRACE(position);
        // Compared by position and not by index, because moving a column changes where it stands
        // and the order is part of what was saved.
        const orlan::grid::GridColumn& saved = grid.Column(grid.IndexAtPosition(position));
        const orlan::grid::GridColumn& loaded = fresh.Column(fresh.IndexAtPosition(position));
        EXPECT_EQ(loaded.key, saved.key);
        EXPECT_EQ(loaded.width, saved.width);
    }
    EXPECT_EQ(fresh.SortKeys(), grid.SortKeys());
    EXPECT_EQ(fresh.Groups(), grid.Groups());
    EXPECT_EQ(fresh.LayoutDatabaseName(), std::nullopt) << "a blank database name goes over as Null";

    // Loading again onto the grid that is already arranged replaces the database name.
    freshFormGrid.LoadLayout(name, false, "Orlan");
    EXPECT_EQ(fresh.LayoutDatabaseName(), std::optional<std::string>("Orlan"));
}

TEST_F(LayoutClipboardTest, CopiesPlaceTheSelectedRowsOrTheCurrentCellAndNothingBlank) {
    // Done before the rows are loaded, so that the grid picks up the Null.
    db.Connection()->Execute("UPDATE ServiceUnits SET Description = NULL WHERE ServiceUnit = 'WEEK'");
    LoadServiceUnits();
    // A known text to start from: if a copy with nothing to give emptied the clipboard, "before"
    // would be gone. SetText answers false when it succeeds and an error value when it fails.
    ASSERT_EQ(clsClipboard().SetText("before"), orlan::Variant(false));

    formGrid.CopySelectedRowsToClipboard();
    EXPECT_EQ(ClipboardText(), "before") << "nothing selected";
    grid.SetRow(3);
    grid.SetCol(3);
    formGrid.CopyActiveColumnToClipboard();
    EXPECT_EQ(ClipboardText(), "before") << "a Null cell";

    grid.SelectRow(1);
    grid.SelectRow(3);
    formGrid.CopySelectedRowsToClipboard();
    EXPECT_EQ(ClipboardText(), grid.SelectedRowsText());
    EXPECT_NE(ClipboardText().find("WEEK"), std::string::npos);

    // Rows 1 and 3 are still selected, yet only the current cell is copied.
    grid.SetRow(2);
    grid.SetCol(2);
    formGrid.CopyActiveColumnToClipboard();
    EXPECT_EQ(ClipboardText(), "60");
    EXPECT_EQ(formGrid.GetTextFromClipboard(), orlan::Variant("60"));
}

// Several steps can fail in one case, but a single error comes back, that of the failing step that
// ran last.
struct ClipboardStepCase {
    std::vector<Step> failing;
    std::int32_t error;  // 0: none
};

TEST_F(LayoutClipboardTest, SetTextAnswersTheLastFailingStep) {
    // Closing comes after emptying, so its error replaces the earlier one. Freeing is tried only
    // when the clipboard has not taken the block, so a failing Free gives no error alone but does
    // after a failing Set or Lock.
    const ClipboardStepCase cases[] = {
        {{}, 0},
        {{Step::Allocate}, clsClipboard::kCannotAlloc},
        {{Step::Lock}, clsClipboard::kCannotLock},
        {{Step::Open}, clsClipboard::kCannotOpen},
        {{Step::Empty}, clsClipboard::kCannotEmpty},
        {{Step::Set}, clsClipboard::kCannotSetData},
        {{Step::Close}, clsClipboard::kCannotClose},
        {{Step::Free}, 0},  // the clipboard took the block: nothing to free
        {{Step::Empty, Step::Close}, clsClipboard::kCannotClose},
        {{Step::Set, Step::Free}, clsClipboard::kCannotFree},
        {{Step::Lock, Step::Free}, clsClipboard::kCannotFree},
    };
    for (const ClipboardStepCase& c : cases) {
        SCOPED_TRACE(c.error);
        for (const Step step : c.failing) clip::FailStep(step);
        const orlan::Variant result = clsClipboard().SetText("text");
        // Reset before the checks, so that the next case starts with every step working.
        clip::AllowAllSteps();
        if (c.error == 0)
            EXPECT_EQ(result, orlan::Variant(false));
        else
            EXPECT_TRUE(result.IsError() && result.ErrorNumber() == c.error) << orlan::TypeName(result);
    }
}

TEST_F(LayoutClipboardTest, GetTextAnswersTheLastFailingStep) {
    // Opening, emptying and closing without setting anything leaves a clipboard that holds no
    // text.
    clip::Clipboard emptied;  // a clipboard holding no text
    ASSERT_TRUE(emptied.Open() && emptied.Empty() && emptied.Close());
    EXPECT_EQ(clsClipboard().GetText().ErrorNumber(), clsClipboard::kFormatNotAvailable);
    EXPECT_EQ(formGrid.GetTextFromClipboard().ErrorNumber(), clsClipboard::kFormatNotAvailable);

    ASSERT_EQ(clsClipboard().SetText("text"), orlan::Variant(false));
    const ClipboardStepCase cases[] = {
        {{Step::FormatTest}, clsClipboard::kFormatNotAvailable},
        {{Step::Open}, clsClipboard::kCannotOpen},
        {{Step::Get}, clsClipboard::kCannotGetData},
        {{Step::Lock}, clsClipboard::kCannotLock},
        {{Step::Close}, clsClipboard::kCannotClose},
        {{Step::Get, Step::Close}, clsClipboard::kCannotClose},
    };
    for (const ClipboardStepCase& c : cases) {
        SCOPED_TRACE(c.error);
        for (const Step step : c.failing) clip::FailStep(step);
        const orlan::Variant result = clsClipboard().GetText();
        clip::AllowAllSteps();
        EXPECT_TRUE(result.IsError() && result.ErrorNumber() == c.error) << orlan::TypeName(result);
    }
    // The text set at the start is still there, so neither the failed reads nor the successful one
    // removes it.
    EXPECT_EQ(clsClipboard().GetText(), orlan::Variant("text"));
}

// The empty string must come back as text and not as the error for a missing format.
TEST_F(LayoutClipboardTest, AnyTextMakesTheRoundTrip) {
    std::string longText;
    while (longText.size() < 40000) longText += "Zoë's line\t12,5€\r\n";
    // In UTF-8 the line takes 21 bytes, so the loop ends at 40005. The cut to 40000 removes
    // exactly the last "€" and line end, so no character is split.
    longText.resize(40000);
    for (const std::string& text : {std::string(), longText}) {
        ASSERT_EQ(clsClipboard().SetText(text), orlan::Variant(false));
        EXPECT_EQ(clsClipboard().GetText().AsString(), text);
    }
}

// Numbers 1 to 9 each have their own text, and those just outside, 0, 10 and -1, share the unknown
// one.
TEST_F(LayoutClipboardTest, ErrorTextNamesEachStep) {
    const std::pair<std::int32_t, const char*> texts[] = {
        {0, "Unknown error"},
        {1, "Clipboard format not available"},
        {2, "Cannot open clipboard"},
        {3, "Cannot get clipboard data"},
        {4, "Cannot global lock data"},
        {5, "Cannot close clipboard"},
        {6, "Cannot global alloc"},
        {7, "Cannot empty clipboard"},
        {8, "Cannot set clipboard data"},
        {9, "Cannot global free"},
        {10, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& [number, text] : texts) EXPECT_EQ(clsClipboard().ErrorText(number), text) << number;
    // 40000 is beyond 32767, the largest 16-bit integer, and raises error 6 where 10 and -1 still
    // get a text.
    EXPECT_RAISES(clsClipboard().ErrorText(40000), 6);
}

}  // namespace
}  // namespace TableBinder::testing
