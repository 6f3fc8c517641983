#include <functional>

#include "FormGridFixture.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {
namespace {

using orlan::Variant;

enum class Failures { Ignored, ToTheCaller };

struct ColumnCase {
    const char* member;
    Failures failures;
    std::function<void(clsFormGrid&, const std::string&)> let;  // none for a get alone
    std::function<Variant(const clsFormGrid&, const std::string&)> get;
    Variant empty;  // what the get answers when it fails and ignores it
    Variant set;    // what the get answers after the let
};

// Every member by key, each let with a value other than the column's own.
const ColumnCase kColumnCases[] = {
    {"ColumnVisible", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnVisible(k, false); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnVisible(k)); }, Variant(false), Variant(false)},
    {"ColumnSelectable", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnSelectable(k, false); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnSelectable(k)); }, Variant(false), Variant(false)},
    {"ColumnEditType", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnEditType(k, 4L); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(static_cast<std::int32_t>(f.ColumnEditType(k))); }, Variant(0), Variant(4)},
    {"ColumnDataField", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnDataField(k, "Minutes"); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnDataField(k)); }, Variant(""), Variant("Minutes")},
    {"ColumnSortType", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnSortType(k, 3L); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(static_cast<std::int32_t>(f.ColumnSortType(k))); }, Variant(0), Variant(3)},
    {"ColumnFormat", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnFormat(k, "hh:nn"); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnFormat(k)); }, Variant(""), Variant("hh:nn")},
    {"ColumnHeaderAlignment", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnHeaderAlignment(k, 3); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(static_cast<std::int32_t>(f.ColumnHeaderAlignment(k))); }, Variant(0), Variant(3)},
    {"ColumnIndex", Failures::Ignored, nullptr,
     [](const clsFormGrid& f, const std::string& k) { return f.ColumnIndex(k); }, Variant(), Variant(std::int16_t{2})},
    {"ColumnValue", Failures::Ignored, [](clsFormGrid& f, const std::string& k) { f.ColumnValue(k, Variant(90)); },
     [](const clsFormGrid& f, const std::string& k) { return f.ColumnValue(k); }, Variant(), Variant(90)},
    {"ColumnPosition", Failures::ToTheCaller, [](clsFormGrid& f, const std::string& k) { f.ColumnPosition(k, std::int16_t{1}); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnPosition(k)); }, Variant(), Variant(std::int16_t{1})},
    {"ColumnWidth", Failures::ToTheCaller, [](clsFormGrid& f, const std::string& k) { f.ColumnWidth(k, 2500); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnWidth(k)); }, Variant(), Variant(2500)},
    {"ColumnCaption", Failures::ToTheCaller, [](clsFormGrid& f, const std::string& k) { f.ColumnCaption(k, "Mins"); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(f.ColumnCaption(k)); }, Variant(), Variant("Mins")},
    {"ColumnTextAlign", Failures::ToTheCaller, [](clsFormGrid& f, const std::string& k) { f.ColumnTextAlign(k, 2); },
     [](const clsFormGrid& f, const std::string& k) { return Variant(static_cast<std::int32_t>(f.ColumnTextAlign(k))); }, Variant(), Variant(2)},
};

class ColumnPropertiesTest : public ServiceUnitsGridTest {
protected:
    ColumnPropertiesTest() { LayOutServiceUnits(); }

    void LoadServiceUnits() {
        ServiceUnitsGridTest::LoadServiceUnits(enmDATAENTRY);
        grid.SetRow(1);
    }
};

TEST_F(ColumnPropertiesTest, EachMemberSetsAndReadsItsColumn) {
    for (const ColumnCase& c : kColumnCases) {
        SCOPED_TRACE(c.member);
        grid.RemoveAllColumns();
        AddColumn("ServiceUnit", orlan::grid::kEditTextBox);
        AddColumn("Minutes", orlan::grid::kEditTextBox);
        AddColumn("Description", orlan::grid::kEditTextBox);
        LoadServiceUnits();
        if (c.let) c.let(formGrid, "minutes");  // keys without regard to case
        EXPECT_EQ(c.get(formGrid, "Minutes"), c.set);
    }
}

TEST_F(ColumnPropertiesTest, WithoutAGridOrAColumnOfTheKeyOnlyTheRaisingMembersFail) {
    for (const bool attached : {false, true}) {
        if (attached) LoadServiceUnits();
        for (const ColumnCase& c : kColumnCases) {
            SCOPED_TRACE(std::string(c.member) + (attached ? " unknown key" : " no grid"));
            const std::string key = attached ? "NoSuchKey" : "Minutes";
            const long error = attached ? orlan::grid::kNoSuchColumn : 91;
            if (c.failures == Failures::Ignored) {
                if (c.let) {
                    EXPECT_NO_THROW(c.let(formGrid, key));
                }
                EXPECT_EQ(c.get(formGrid, key), c.empty);
            } else {
                if (c.let) {
                    EXPECT_RAISES(c.let(formGrid, key), error);
                }
                EXPECT_RAISES(c.get(formGrid, key), error);
            }
        }
        EXPECT_EQ(formGrid.ColumnKey(1), attached ? "ServiceUnit" : "");
        EXPECT_EQ(formGrid.ActiveColumnKey(), attached ? "ServiceUnit" : "");
        EXPECT_NO_THROW(formGrid.ColumnAggregate("NoSuchKey", 1L, "0.00", "Total "));
    }
}

TEST_F(ColumnPropertiesTest, AValueTheGridRefusesChangesNothingAndReachesOnlyTheRaisingMembersCaller) {
    LoadServiceUnits();
    for (const ColumnCase& c : kColumnCases) {
        if (!c.let) continue;
        SCOPED_TRACE(c.member);
        const Variant before = c.get(formGrid, "Minutes");
        grid.RefuseWhen([](std::string_view) { return true; });
        if (c.failures == Failures::Ignored) {
            EXPECT_NO_THROW(c.let(formGrid, "Minutes"));
        } else {
            EXPECT_RAISES(c.let(formGrid, "Minutes"), orlan::grid::kGridRefused);
        }
        grid.RefuseWhen(nullptr);
        EXPECT_EQ(c.get(formGrid, "Minutes"), before);
    }
}

TEST_F(ColumnPropertiesTest, ABlankKeyLeavesTheGridAlone) {
    LoadServiceUnits();
    std::vector<std::string> asked;
    grid.RefuseWhen([&](std::string_view member) {
        asked.emplace_back(member);
        return false;
    });
    for (const std::string blank : {"", "   "}) {
        EXPECT_EQ(formGrid.ColumnValue(blank), Variant());
        EXPECT_EQ(formGrid.ColumnIndex(blank), Variant());
        formGrid.ColumnValue(blank, Variant("X"));
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(orlan::CStr(grid.CurrentValue(1)), "DAY");
}

TEST_F(ColumnPropertiesTest, IndexesAndKeysTranslateAndTheActiveKeyFollowsAMovedColumn) {
    AddColumn("Rate", orlan::grid::kEditTextBox);
    formGrid.Grid(&grid);
    for (std::int16_t index = 1; index <= 4; ++index) {
        const std::string key = formGrid.ColumnKey(index);
        const Variant found = formGrid.ColumnIndex(key);
        EXPECT_EQ(found.Type(), orlan::VarType::Integer);
        EXPECT_EQ(found, Variant(index));
    }
    EXPECT_EQ(formGrid.ColumnKey(0), "");
    EXPECT_EQ(formGrid.ColumnKey(5), "");

    grid.SetCol(4);
    formGrid.ColumnPosition("Rate", std::int16_t{1});  // the current cell moves with its column
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(formGrid.ActiveColumnKey(), "Rate");
    EXPECT_EQ(formGrid.ColumnPosition("Rate"), 1);
    EXPECT_EQ(formGrid.ColumnPosition("ServiceUnit"), 2);
}

TEST_F(ColumnPropertiesTest, AHiddenColumnCannotBeSelectedAndShowingItMakesItSelectableAgain) {
    formGrid.Grid(&grid);
    formGrid.ColumnVisible("Minutes", false);
    EXPECT_FALSE(grid.ColumnByKey("Minutes").visible);
    EXPECT_FALSE(formGrid.ColumnSelectable("Minutes"));
    formGrid.ColumnVisible("Minutes", true);
    EXPECT_TRUE(formGrid.ColumnVisible("Minutes"));
    EXPECT_TRUE(formGrid.ColumnSelectable("Minutes"));
}

TEST_F(ColumnPropertiesTest, TheTotalsThreeStepsStandAlone) {
    formGrid.Grid(&grid);
    grid.RefuseWhen([](std::string_view member) { return member == "Column.TotalFormat"; });
    formGrid.ColumnAggregate("Minutes", 2L, "#,##0", "Total ");
    grid.RefuseWhen(nullptr);
    const orlan::grid::GridColumn& minutes = grid.ColumnByKey("Minutes");
    EXPECT_EQ(minutes.aggregateFunction, 2);
    EXPECT_EQ(minutes.totalFormat, "");
    EXPECT_EQ(minutes.totalPrefix, "Total ");
}

TEST_F(ColumnPropertiesTest, TheCurrentRowsValueIsReadAndChangedByKey) {
    LoadServiceUnits();
    EXPECT_EQ(orlan::CStr(formGrid.ColumnValue("ServiceUnit")), "DAY");
    EXPECT_EQ(orlan::CLng(formGrid.ColumnValue("MINUTES")), 480);
    formGrid.ColumnValue("Minutes", Variant(450));
    EXPECT_EQ(orlan::CLng(grid.CurrentValue(2)), 450);
    EXPECT_EQ(formGrid.ColumnValue("NoSuchKey"), Variant());
}

}  // namespace
}  // namespace TableBinder::testing
