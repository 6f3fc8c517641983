/*
 * Checks what InitialiseFormGrid does to a grid for each kind of grid: it applies the general
 * settings, then formats the columns by the number in their tag, then colours the row format
 * styles. A step that fails writes an error point to the log and stops where it is, while the
 * steps after it still run and the call still returns true. The tests therefore look at both the
 * grid and the error log. The fixture attaches the grid but applies no style, so each test can
 * first put the grid into a state where the style's changes show.
 */
#include <gtest/gtest.h>

#include "FormGridFixture.h"
#include "orlan/grid/GridCodes.h"

namespace TableBinder::testing {
namespace {

using orlan::grid::FormatStyle;
using orlan::grid::GridColumn;
using orlan::grid::kSystemColourBase;

class GridStylesTest : public FormGridTest {
protected:
    // The form's initialise runs here, but InitialiseFormGrid is left to the tests, because
    // columns, tags and dropdown grids have to be in place before it.
    GridStylesTest() {
        Initialise(formGrid);
        formGrid.Grid(&grid);
    }

    // A grid set up unlike every style, so that each setting the style makes shows.
    void UnstyleGrid() {
        grid.SetGroupByBoxVisible(true);
        grid.SetColumnHeaders(false);
        grid.SetRowHeight(400);
        grid.SetUseEvenOddColor(false);
        grid.SetFontFace(1, "Courier");
        grid.SetFontFace(2, "Courier");
        grid.SetEnabled(false);
        grid.SetAllowEdit(false);
        grid.SetAllowDelete(true);
        grid.SetAllowAddNew(true);
        grid.SetFrozenColumns(2);
    }

    // A column as a form designs it, with its tag and settings a style would change.
    void AddTaggedColumn(const std::string& key, const std::string& tag) {
        // The format, sort type and alignments given here differ from what the date and time
        // styles set, so a column that was passed over can be told from one that was styled.
        const int index = grid.AddColumn(key, key, orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
        grid.ChangeColumn(index, "test", [&](GridColumn& c) {
            c.tag = tag;
            c.format = "designed";
            c.wordWrap = true;
            c.sortType = orlan::grid::kSortTypeAuto;
            c.textAlignment = orlan::grid::kAlignRight;
            c.headerAlignment = orlan::grid::kAlignCenter;
        });
    }

    const GridColumn& ColumnOf(const std::string& key) const { return grid.ColumnByKey(key); }

    clsFormGrid formGrid;
    // Three separate grids, compared by address, so a column that was given another column's list
    // would show.
    orlan::grid::Grid serviceGrid, serviceItemGrid, workTypeGrid;
};

// What InitialiseFormGrid should leave on the grid for one kind, limited to the settings that
// differ between kinds.
struct GridTypeStyleCase {
    long gridType;
    bool allowEdit, allowDelete, allowAddNew, groupByBoxVisible, enabled;
};

// Besides the six named kinds, the plain numbers 0 and 7 are tried. They raise no error and get
// the common part: no permissions, no group-by box, and the grid enabled.
const GridTypeStyleCase kGridTypeStyles[] = {
    {0, false, false, false, false, true},
    {enmDATAENTRY, true, true, true, false, true},
    {enmMAINTENANCE, true, true, false, false, true},
    {enmSEARCH, false, false, false, true, true},
    {enmLIST, false, false, false, true, true},
    {enmDROPDOWN, false, false, false, false, true},
    {enmDISPLAY, false, false, false, false, false},
    {7, false, false, false, false, true},
};

TEST_F(GridStylesTest, EachKindOfGridGetsItsPermissionsOverTheCommonPart) {
    for (const GridTypeStyleCase& c : kGridTypeStyles) {
        SCOPED_TRACE(c.gridType);
        // Run before every kind, so that settings left by the previous kind cannot pass for this
        // one's.
        UnstyleGrid();
        ASSERT_TRUE(formGrid.InitialiseFormGrid(c.gridType));
        EXPECT_EQ(grid.AllowEdit(), c.allowEdit);
        EXPECT_EQ(grid.AllowDelete(), c.allowDelete);
        EXPECT_EQ(grid.AllowAddNew(), c.allowAddNew);
        EXPECT_EQ(grid.GroupByBoxVisible(), c.groupByBoxVisible);
        EXPECT_EQ(grid.Enabled(), c.enabled);

        EXPECT_TRUE(grid.ColumnHeaders());
        EXPECT_EQ(grid.RowHeight(), 285);
        EXPECT_TRUE(grid.UseEvenOddColor());
        EXPECT_EQ(grid.Font(1).faceName, "MS Sans Serif");
        EXPECT_EQ(grid.Font(2).faceName, "MS Sans Serif");
        EXPECT_EQ(grid.Font(1).size, 8.25) << "only the face name is set";
        EXPECT_EQ(grid.FrozenColumns(), 0);
    }
    // Checked once after the loop, so it covers all kinds, the numbers 0 and 7 included.
    EXPECT_TRUE(ErrorLog().empty());
}

// The style is applied in full every time and keeps nothing the form set since. A form that wants
// different settings has to make them after the last InitialiseFormGrid.
TEST_F(GridStylesTest, ASecondInitialiseOverridesWhatTheFormChangedInBetween) {
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmSEARCH));
    formGrid.AllowEdit(true);
    formGrid.GroupByBoxVisible(false);
    formGrid.FrozenColumns(1);
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmSEARCH));
    EXPECT_FALSE(grid.AllowEdit());
    EXPECT_TRUE(grid.GroupByBoxVisible());
    EXPECT_EQ(grid.FrozenColumns(), 0);
}

TEST_F(GridStylesTest, ColumnsAreFormattedByTheStyleInTheirTag) {
    // An empty tag, a blank one and a number without a style (7) leave the column as designed,
    // apart from its word wrap. Tags 1 and 3 are the calendar columns, and 2, 4 and 5 the dropdown
    // ones.
    AddTaggedColumn("Plain", "");
    AddTaggedColumn("Blank", "  ");
    AddTaggedColumn("Date", "1");
    AddTaggedColumn("Service", "2");
    AddTaggedColumn("Time", "3");
    AddTaggedColumn("ServiceItem", "4");
    AddTaggedColumn("WorkType", "5");
    AddTaggedColumn("Unknown", "7");
    // The lists must be handed over before the style is applied, since that is when each column
    // gets its list.
    formGrid.DropDownServiceGrid(&serviceGrid);
    formGrid.DropDownServiceItemGrid(&serviceItemGrid);
    formGrid.DropDownWorkTypeGrid(&workTypeGrid);
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmDATAENTRY));
    const std::string dateFormat = ThisComponent().vstrOrlanDateEntryFormat;
    // The date column is compared with this format further down. Were it empty, the comparison
    // would not show that a format had been set.
    ASSERT_FALSE(dateFormat.empty());

    for (const char* key : {"Plain", "Blank", "Date", "Service", "Time", "ServiceItem", "WorkType", "Unknown"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ColumnOf(key).wordWrap) << "every column loses its word wrap";
    }
    for (const char* key : {"Plain", "Blank", "Unknown"}) {
        SCOPED_TRACE(key);
        const GridColumn& c = ColumnOf(key);
        EXPECT_EQ(c.format, "designed");
        EXPECT_EQ(c.editType, orlan::grid::kEditTextBox);
        EXPECT_EQ(c.sortType, orlan::grid::kSortTypeAuto);
        EXPECT_EQ(c.textAlignment, orlan::grid::kAlignRight);
        EXPECT_EQ(c.dropDown, nullptr);
    }

    struct DateOrTime {
        const char* key;
        std::string format;
    };
    for (const DateOrTime& d : {DateOrTime{"Date", dateFormat}, DateOrTime{"Time", "hh:nn"}}) {
        SCOPED_TRACE(d.key);
        const GridColumn& c = ColumnOf(d.key);
        EXPECT_EQ(c.format, d.format);
        EXPECT_EQ(c.editType, orlan::grid::kEditCalendar);
        EXPECT_EQ(c.sortType, orlan::grid::kSortTypeDate);
        EXPECT_EQ(c.textAlignment, orlan::grid::kAlignLeft);
        EXPECT_EQ(c.headerAlignment, orlan::grid::kAlignLeft);
    }

    struct DropDown {
        const char* key;
        const orlan::grid::Grid* list;
        long sortType;
    };
    // The dropdown style sets the edit type, the list and the sort type only, so format and
    // alignments stay as designed. The service column sorts by number and the other two as text.
    for (const DropDown& d : {DropDown{"Service", &serviceGrid, orlan::grid::kSortTypeNumeric},
                              DropDown{"ServiceItem", &serviceItemGrid, orlan::grid::kSortTypeText},
                              DropDown{"WorkType", &workTypeGrid, orlan::grid::kSortTypeText}}) {
        SCOPED_TRACE(d.key);
        const GridColumn& c = ColumnOf(d.key);
        EXPECT_EQ(c.editType, orlan::grid::kEditDropDown);
        EXPECT_EQ(c.dropDown, d.list);
        EXPECT_EQ(c.sortType, d.sortType);
        EXPECT_EQ(c.format, "designed");
        EXPECT_EQ(c.textAlignment, orlan::grid::kAlignRight);
        EXPECT_EQ(c.headerAlignment, orlan::grid::kAlignCenter);
    }

    // Without the dropdown grids handed over, the columns edit as dropdowns without a list.
    clsFormGrid bare;
    // This object takes over the grid whose columns still have their lists from before. Since it
    // was given none, the style has to clear them.
    bare.Grid(&grid);
    ASSERT_TRUE(bare.InitialiseFormGrid(enmDATAENTRY));
    for (const char* key : {"Service", "ServiceItem", "WorkType"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ColumnOf(key).editType, orlan::grid::kEditDropDown);
        EXPECT_EQ(ColumnOf(key).dropDown, nullptr);
    }
    // Takes the fixture's grid away from this object before it goes out of scope.
    bare.Grid(nullptr);
    EXPECT_TRUE(ErrorLog().empty());
}

// The columns are styled in order, so the one before the bad tag is finished and the one after it
// is never reached. The bad column itself has already lost its word wrap, because that is removed
// before the tag is read.
TEST_F(GridStylesTest, ATagThatIsNoNumberEndsTheColumnStepAndTheRowStepStillRuns) {
    AddTaggedColumn("Before", "3");
    AddTaggedColumn("Bad", "abc");
    AddTaggedColumn("After", "3");
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmLIST)) << "a failing style step is reported, not returned";

    EXPECT_EQ(ColumnOf("Before").format, "hh:nn");
    EXPECT_FALSE(ColumnOf("Bad").wordWrap);
    EXPECT_EQ(ColumnOf("After").format, "designed");
    EXPECT_TRUE(ColumnOf("After").wordWrap);
    // This colour is set by the row step, which shows that it ran after the column step had
    // failed.
    EXPECT_EQ(grid.FormatStyleByKey("SelectedRow").backColor, kSystemColourBase + 13);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL062-009"}));
    EXPECT_NE(ErrorLog().front().description.find(":-  Error Setting Grid column format."), std::string::npos);
}

// Gives every format style colours of its own, so that where a colour came from shows.
void NumberStyleColours(orlan::grid::Grid& grid) {
    // Positions count from 1. The style at position 2, for example, gets 201 as its back colour
    // and 202 as its fore colour.
    for (int position = 1; position <= grid.FormatStyleCount(); ++position) {
        const std::string key = grid.FormatStyleAt(position).key;
        grid.SetFormatStyleColours(key, position * 100 + 1, position * 100 + 2);
    }
}

TEST_F(GridStylesTest, RowFormatStylesTakeTheirColours) {
    NumberStyleColours(grid);
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmMAINTENANCE));
    // A number such as 202 means the colour was left alone, and any other value was set by the
    // style. OddRow and EvenRow change their back colour only, SelectedRow changes both, and the
    // other three keep what they had.
    const std::vector<FormatStyle> expected = {
        {"Default", 101, 102},
        {"OddRow", 0xFFFFFF, 202},
        {"EvenRow", kSystemColourBase + 24, 302},
        {"RowGroup", 401, 402},
        {"PreviewRow", 501, 502},
        {"SelectedRow", kSystemColourBase + 13, kSystemColourBase + 14},
    };
    for (const FormatStyle& style : expected) EXPECT_EQ(grid.FormatStyleByKey(style.key), style);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(GridStylesTest, AGridLackingAFormatStyleStopsTheRowStepThere) {
    NumberStyleColours(grid);
    // Removed after the numbering, so PreviewRow and SelectedRow keep the colours of positions 5
    // and 6. The row step needs RowGroup to be there even though it leaves that style's colours
    // unchanged.
    grid.RemoveFormatStyle("RowGroup");
    grid.SetRowHeight(400);
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmMAINTENANCE));

    EXPECT_EQ(grid.RowHeight(), 285);
    EXPECT_EQ(grid.FormatStyleByKey("OddRow").backColor, 0xFFFFFF);
    EXPECT_EQ(grid.FormatStyleByKey("EvenRow").backColor, kSystemColourBase + 24);
    EXPECT_EQ(grid.FormatStyleByKey("PreviewRow"), (FormatStyle{"PreviewRow", 501, 502})) << "after it: unchanged";
    EXPECT_EQ(grid.FormatStyleByKey("SelectedRow"), (FormatStyle{"SelectedRow", 601, 602}));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL062-010"}));
}

// Enabled is set in the middle of the general settings: the even and odd colours come before it
// and the frozen columns after it. That makes visible how far the step got.
TEST_F(GridStylesTest, AGridThatRefusesASettingReportsTheStepAndTheNextStepsRun) {
    AddTaggedColumn("Time", "3");
    grid.SetFrozenColumns(2);
    grid.RefuseWhen([](std::string_view member) { return member == "Enabled"; });
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmDATAENTRY));
    EXPECT_TRUE(grid.UseEvenOddColor()) << "settings before the refused one stay";
    EXPECT_EQ(grid.FrozenColumns(), 2) << "the rest of the step is left out";
    // The column step still ran after the refusal.
    EXPECT_EQ(ColumnOf("Time").format, "hh:nn");
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL062-008"}));
}

}  // namespace
}  // namespace TableBinder::testing
