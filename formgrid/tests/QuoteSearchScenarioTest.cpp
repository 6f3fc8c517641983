// A user's quote search form on the sample firm, opened, arranged, closed and
// opened again.
#include "GridPreferencesFixture.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleGridPreferences.h"

namespace TableBinder::testing {
namespace {

class QuoteSearchScenarioTest : public orlan::testkit::ComponentTest {
protected:
    QuoteSearchScenarioTest() {
        orlan::testkit::ForgetConnection(ThisComponent());
        orlan::sample::BuildSampleFirm(*db.Connection());
    }

    // The quote search form opening: its grid laid out, styled, given the user's settings and the quotes.
    void OpenQuoteSearch(clsFormGrid& form, orlan::grid::Grid& onGrid) {
        connectionText = context.vstrDatabaseConnection;
        form.pInitializeFormGrid(connectionText, context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                                 context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                                 context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber,
                                 context.vstrOrlanBuildDate, 1, "AUD", nullptr);
        form.Grid(&onGrid);
        form.CallingFormName(orlan::sample::kQuoteSearchForm);
        form.GridControlName(orlan::sample::kQuoteSearchGrid);
        for (const char* key : orlan::sample::kQuoteSearchColumns)
            AddColumnTo(onGrid, key, true);
        ASSERT_TRUE(form.InitialiseFormGrid(enmSEARCH));
        ASSERT_TRUE(form.LoadFormGridRecordset(std::string(orlan::sample::kQuoteSearchStatement)));
    }

    std::string connectionText;

    static std::vector<std::string> OpenGroups(const orlan::grid::Grid& g) {
        std::vector<std::string> open;
        for (long row = 1; row <= g.RowCount(); ++row)
            if (g.IsGroupRow(row) && g.IsExpanded(row)) open.push_back(g.GetRowData(row).groupCaption);
        return open;
    }
};

TEST_F(QuoteSearchScenarioTest, TheQuoteSearchGridIsFoundAsTheUserLeftIt) {
    context.vstrSystemUserID = "SALES01";
    const std::string customer = orlan::sample::SavedOpenQuoteCustomer();
    {
        orlan::grid::Grid grid;
        clsFormGrid form;
        OpenQuoteSearch(form, grid);
        // Nothing saved for this user yet: the quotes (and the forecast pivots' order) as the form lays them out.
        EXPECT_EQ(grid.RowCount(), 11);
        EXPECT_TRUE(grid.Groups().empty());

        form.GroupByBoxVisible(true);
        grid.AddGroup(grid.IndexOfKey("CustomerCode"), orlan::grid::kSortAscending);
        for (long row = 1; row <= grid.RowCount(); ++row)
            if (grid.IsGroupRow(row) && grid.GetRowData(row).groupCaption == customer) grid.SetExpanded(row, true);
        form.ColumnWidth("QuoteDescription", 800);
    }  // the form closes

    orlan::grid::Grid grid;
    clsFormGrid form;
    OpenQuoteSearch(form, grid);
    EXPECT_EQ(grid.Groups(), (std::vector<orlan::grid::SortKey>{{"CustomerCode", orlan::grid::kSortAscending}}));
    EXPECT_EQ(OpenGroups(grid), std::vector<std::string>{customer});
    EXPECT_EQ(form.ColumnWidth("QuoteDescription"), 800);
    EXPECT_EQ(form.ColumnWidth("QuoteNumber"), 1200);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(QuoteSearchScenarioTest, TheSampleUsersSavedSettingsOpenTheGridGroupedAndOpened) {
    context.vstrSystemUserID = orlan::sample::kQuoteSearchUser;
    orlan::grid::Grid grid;
    clsFormGrid form;
    OpenQuoteSearch(form, grid);
    EXPECT_EQ(grid.Groups(), (std::vector<orlan::grid::SortKey>{{"CustomerCode", orlan::grid::kSortAscending}}));
    EXPECT_EQ(OpenGroups(grid), std::vector<std::string>{orlan::sample::SavedOpenQuoteCustomer()});
    EXPECT_EQ(form.ColumnWidth("QuoteDescription"), 3000);
    EXPECT_EQ(grid.RowHeight(), 300);
    EXPECT_TRUE(grid.UseEvenOddColor());
}

}  // namespace
}  // namespace TableBinder::testing
