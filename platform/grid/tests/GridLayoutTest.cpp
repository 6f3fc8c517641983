#include <gtest/gtest.h>

#include <fstream>

#include "GridFixtures.h"
#include "orlan/grid/GridLayout.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::grid {
namespace {

class GridLayoutFiles : public ::testing::Test {
protected:
    GridLayoutFiles() : folder("grid-layout") {
        testing::AddWorkColumns(grid);
        grid.ChangeColumn(1, "Column", [](GridColumn& c) {
            c.tag = "2";
            c.format = "";
            c.editType = kEditDropDown;
            c.sortType = kSortTypeText;
            c.wordWrap = true;
        });
        grid.ChangeColumn(3, "Column", [](GridColumn& c) {
            c.format = "0.00";
            c.textAlignment = kAlignRight;
            c.headerAlignment = kAlignCenter;
            c.aggregateFunction = 3;
            c.totalFormat = "#,##0.00";
            c.totalPrefix = "Total: ";
            c.nullBehaviour = 1;
        });
        grid.ChangeColumn(2, "Column", [](GridColumn& c) {
            c.visible = false;
            c.selectable = false;
        });
        grid.SetColumnWidth(3, 800);
        grid.MoveColumn(3, 1);
        grid.AddGroup(1, kSortDescending);
        grid.AddSortKey(3, kSortAscending);
        grid.SetFormatStyleColours("EvenRow", static_cast<long>(0x80000018u), 0);
        grid.SetFontFace(1, "Arial");
        grid.SetRowHeight(300);
        grid.SetAllowDelete(true);
        grid.SetGroupByBoxVisible(true);
        grid.SetFrozenColumns(1);
        grid.SetConnectionString("postgresql://orlan:TopSecret42@db/firm");
        grid.SetRecordSource("SELECT * FROM Customer");
    }

    std::string Write(const std::string& name, const std::string& content) {
        const std::string file = (folder.Path() / name).string();
        std::ofstream(file) << content;
        return file;
    }

    testkit::TemporaryFolder folder;
    Grid grid;
};

TEST_F(GridLayoutFiles, ALayoutComesBackWithEverySettingAndKeepsNoConnectionOrSource) {
    const std::string file = (folder.Path() / "Orders.lyt").string();
    grid.SaveLayout(file);

    Grid loaded;
    loaded.AddColumn("Old", "Old", kEditNone, kColumnKindNormal);
    bool rebind = true;
    loaded.LoadLayout(file, rebind, std::nullopt);
    const GridLayout want = grid.Layout(), got = loaded.Layout();
    ASSERT_EQ(got.columns.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const GridColumn &a = want.columns[i], &b = got.columns[i];
        EXPECT_TRUE(a.key == b.key && a.caption == b.caption && a.dataField == b.dataField && a.tag == b.tag &&
                    a.format == b.format && a.editType == b.editType && a.sortType == b.sortType &&
                    a.textAlignment == b.textAlignment && a.headerAlignment == b.headerAlignment &&
                    a.width == b.width && a.visible == b.visible && a.selectable == b.selectable &&
                    a.wordWrap == b.wordWrap && a.aggregateFunction == b.aggregateFunction &&
                    a.totalFormat == b.totalFormat && a.totalPrefix == b.totalPrefix &&
                    a.nullBehaviour == b.nullBehaviour && a.columnKind == b.columnKind)
            << a.key;
    }
    EXPECT_EQ(got.positions, want.positions);
    EXPECT_EQ(got.sortKeys, want.sortKeys);
    EXPECT_EQ(got.groups, want.groups);
    EXPECT_EQ(got.styles, want.styles);
    EXPECT_EQ(got.fonts[0], want.fonts[0]);
    EXPECT_EQ(got.rowHeight, 300);
    EXPECT_TRUE(got.allowDelete && got.groupByBoxVisible);
    EXPECT_EQ(got.frozenColumns, 1);

    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("TopSecret42"), std::string::npos);
    EXPECT_EQ(text.find("SELECT"), std::string::npos);
    EXPECT_TRUE(loaded.ConnectionString().empty());
}

TEST_F(GridLayoutFiles, AFileThatDoesNotReadRaisesAndChangesNothing) {
    const std::string good = R"(<GridLayout version="1"><Columns><Column key="A" position="1"/></Columns></GridLayout>)";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not XML", "<GridLayout version=\"1\"><Columns>"},
        {"another document", "<Plan/>"},
        {"a version not known", R"(<GridLayout version="2"/>)"},
        {"a width that is no number", R"(<GridLayout version="1"><Columns><Column key="A" position="1" width="wide"/></Columns></GridLayout>)"},
        {"a key twice", R"(<GridLayout version="1"><Columns><Column key="A" position="1"/><Column key="a" position="2"/></Columns></GridLayout>)"},
        {"positions with a gap", R"(<GridLayout version="1"><Columns><Column key="A" position="1"/><Column key="B" position="3"/></Columns></GridLayout>)"},
        {"a sort key without its column", R"(<GridLayout version="1"><Columns><Column key="A" position="1"/></Columns><SortKeys><Key column="B" order="1"/></SortKeys></GridLayout>)"},
        {"a flag neither true nor false", R"(<GridLayout version="1"><Settings allowEdit="maybe"/></GridLayout>)"},
    };
    const GridLayout before = grid.Layout();
    for (const auto& [name, content] : cases) {
        bool rebind = false;
        try {
            grid.LoadLayout(Write("bad.lyt", content), rebind, std::nullopt);
            ADD_FAILURE() << name << " was loaded";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), kBadLayoutFile) << name;
        }
        EXPECT_EQ(grid.ColumnCount(), 3) << name;
        EXPECT_EQ(grid.Layout().positions, before.positions) << name;
        EXPECT_EQ(grid.RowHeight(), 300) << name;
    }
    bool rebind = false;
    EXPECT_THROW(grid.LoadLayout((folder.Path() / "missing.lyt").string(), rebind, std::nullopt), RuntimeError);
    grid.LoadLayout(Write("good.lyt", good), rebind, std::nullopt);
    EXPECT_EQ(grid.ColumnCount(), 1);
}

TEST_F(GridLayoutFiles, TheLayoutTextListsColumnsByPositionThenSortGroupsAndRowHeight) {
    EXPECT_EQ(LayoutText(grid.Layout()),
              "Pos  Key                  Caption                   Width Visible Format           Tag\n"
              "1    Hours                Hours                       800 yes     0.00             \n"
              "2    Customer             Customer                   1200 yes                      2\n"
              "3    Project              Project                    1200 no                       \n"
              "Sort: Hours ascending\n"
              "Groups: Customer descending\n"
              "Row height: 300\n");
}

}  // namespace
}  // namespace orlan::grid
