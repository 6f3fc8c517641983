#include <gtest/gtest.h>

#include <algorithm>

#include "CrossTabBuilder/SalesSplitPivots.h"
#include "PivotFixture.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::InsertTestRow;

// Sets the pivot's cancel flag when the progress bar reaches a count.
class CancelAtCount : public CommonKit::clsProgressBarEvents {
public:
    CancelAtCount(clsPRJFR005& pivot, std::int32_t count) : pivot_(pivot), count_(count) {}
    void SetProgressBarWidth(std::int32_t& width) override { width_ = width; }
    void UpdateProgressBar(std::int32_t& count) override {
        if (count == count_) pivot_.pbooCancelProcessing(true);
    }
    void DisplayProgressKeyField(std::string&, std::string&) override {}
    std::int32_t width_ = -1;

private:
    clsPRJFR005& pivot_;
    std::int32_t count_;
};

class SalesSplitPivotTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        auto& connection = *db.Connection();
        for (const auto& [number, first, surname] : std::vector<std::tuple<const char*, const char*, Variant>>{
                 {"S1", "Ann", Variant("Lee")}, {"S2", "Bo", Variant("O'Neil")}, {"S3", "Cy", Variant::Null()}})
            InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant(number)},
                                                   {"First Name", Variant(first)}, {"Surname", surname}});
        for (const char* project : {"HALF", "EIGHTY", "ONE", "THREE", "NONE", "LOST"})
            InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(1L)}, {"Project Code", Variant(project)},
                                                  {"Project Title", Variant("Title " + std::string(project))}});
        Split("HALF", "S1", 50);
        Split("HALF", "S2", 50);
        Split("EIGHTY", "S1", 50);
        Split("EIGHTY", "S2", 30);
        Split("ONE", "S1", 1);
        Split("THREE", "S1", 25);
        Split("THREE", "S2", 25);
        Split("THREE", "S3", 50);
        Split("LOST", "GONE", 100);  // a sales person without an EMPLOYEE row is not seen
    }
    void Split(const char* project, const char* employee, double percentage) {
        InsertTestRow(*db.Connection(), "ProjectEmployeeRevenueCostAllocationSplits",
                      {{"prcsProjectCode", Variant(project)}, {"prcsEmployeeNumber", Variant(employee)},
                       {"prcsPercentageSplit", Variant(percentage)}});
    }
    void Criteria(const char* pivotId, const char* from = "02", const char* to = "04") {
        db.Connection()->Execute("DELETE FROM \"Main Menu\"");
        SaveCriteria(pivotId, {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant(from)},
                               {"ToFinancialYear", Variant("2024")}, {"ToPeriod", Variant(to)}});
    }
    // The rows of the pivot as "project name amount", sorted.
    std::vector<std::string> Shares(const std::string& pivotId = "PRJFR005") const {
        std::vector<std::string> shares;
        for (const auto& row : PivotRows(pivotId))
            shares.push_back(row.at("wkgpTextField5").AsString() + " " + row.at("wkgpTextField17").AsString() + " " +
                             orlan::Currency::FromDouble(orlan::CDbl(row.at("wkgpMoneyField1"))).ToString());
        std::sort(shares.begin(), shares.end());
        return shares;
    }
    // The one-second pause passes on a clock of the test's own.
    orlan::ScopedClock clock_{std::make_shared<orlan::ManualClock>(orlan::DateSerial(2024, 5, 1))};
};

TEST_F(SalesSplitPivotTest, EachShareIsRoundedOnItsOwnHalvesToEvenAndZeroSharesAreLeftOut) {
    struct Case {
        const char* project;
        double amount;
        std::vector<std::string> shares;
    };
    const Case cases[] = {
        {"HALF", 0.03, {"HALF Ann Lee 0.02", "HALF Bo O'Neil 0.02"}},
        {"HALF", 0.01, {}},
        {"HALF", -10.01, {"HALF Ann Lee -5", "HALF Bo O'Neil -5"}},
        {"HALF", 0, {}},
        {"EIGHTY", 100, {"EIGHTY Ann Lee 50", "EIGHTY Bo O'Neil 30"}},
        {"ONE", 0.40, {}},
        {"ONE", 0.60, {"ONE Ann Lee 0.01"}},
        {"THREE", 10, {"THREE  5", "THREE Ann Lee 2.5", "THREE Bo O'Neil 2.5"}},
        {"NONE", 0, {"NONE  0"}},
        {"NONE", 12.34, {"NONE  12.34"}},
        {"LOST", 7, {"LOST  7"}},
    };
    clsPRJFR005 split;
    split.pInitializePRJFR005(ContextFor("PRJFR005"));
    Criteria("PRJFR005");
    for (const Case& c : cases) {
        db.Connection()->Execute("DELETE FROM ProjectPeriodSalesAnalysis");
        AddSales(1, "2024", "03", c.project, 0, c.amount);
        const bool written = split.pGeneratePRJFR005();
        EXPECT_TRUE(written) << c.project << " " << c.amount;
        EXPECT_EQ(Shares(), c.shares) << c.project << " " << c.amount;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SalesSplitPivotTest, TheRowCarriesTheSourceColumnsInTheirPlaces) {
    AddSales(1, "2024", "02", "HALF", 0, 9);
    AddSales(1, "2024", "04", "NONE", 0, 1);
    AddSales(1, "2024", "01", "NONE", 0, 2);  // before the range
    AddSales(1, "2024", "05", "NONE", 0, 3);  // after it
    AddSales(2, "2024", "03", "NONE", 0, 4);  // another company
    db.Connection()->Execute("UPDATE ProjectPeriodSalesAnalysis SET InvoiceSalesAmount = AdjustedSalesAmount * 10, "
                             "ProjectTitle = 'Bob''s rollout'");
    clsPRJFR004 invoiced;
    invoiced.pInitializePRJFR004(ContextFor("PRJFR004"));
    Criteria("PRJFR004");
    ASSERT_TRUE(invoiced.pGeneratePRJFR004());
    EXPECT_EQ(Shares("PRJFR004"), (std::vector<std::string>{"HALF Ann Lee 45", "HALF Bo O'Neil 45", "NONE  10"}));
    const auto rows = PivotRows("PRJFR004");
    const auto& row = *std::find_if(rows.begin(), rows.end(), [](const auto& r) {
        return r.at("wkgpTextField5").AsString() == "HALF";
    });
    EXPECT_EQ(row.at("wkgpTextField1").AsString(), "2024");
    EXPECT_EQ(row.at("wkgpTextField2").AsString(), "02");
    EXPECT_EQ(row.at("wkgpTextField3").AsString(), "C1");
    EXPECT_EQ(row.at("wkgpTextField4").AsString(), "Acme");
    EXPECT_EQ(row.at("wkgpTextField6").AsString(), "Bob's rollout");
    EXPECT_EQ(row.at("wkgpTextField11").AsString(), "Consulting") << "service";
    EXPECT_EQ(row.at("wkgpTextField12").AsString(), "Ann Lee") << "employee";
    EXPECT_EQ(row.at("wkgpTextField16").AsString(), "TS") << "item type";
    EXPECT_EQ(row.at("wkgpTextField18").AsString(), "") << "employee line of business, after the name";
    EXPECT_TRUE(invoiced.pCheckPRJFR004RecordsGenerated());
    EXPECT_TRUE(PivotRows("PRJFR005").empty());
}

TEST_F(SalesSplitPivotTest, ACancelStopsAfterTheCurrentRowsSharesAndAnEmptySelectionAnswersFalse) {
    for (const char* period : {"02", "03", "04"})
        for (const char* project : {"HALF", "NONE"}) AddSales(1, "2024", period, project, 0, 10);
    Criteria("PRJFR005");
    struct Case {
        std::int32_t cancelAt;
        bool result;
        std::size_t rows;
    };
    // Six source rows: HALF gives two rows, NONE one.
    for (const Case c : {Case{3, false, 0}, Case{6, false, 9}, Case{0, true, 9}}) {
        clsPRJFR005 split;
        split.pInitializePRJFR005(ContextFor("PRJFR005"));
        auto events = std::make_shared<CancelAtCount>(split, c.cancelAt);
        auto bar = std::make_shared<CommonKit::clsProgressBar>();
        bar->SetEvents(events);
        split.pSetProgressBar(bar);
        EXPECT_EQ(split.pGeneratePRJFR005(), c.result) << c.cancelAt;
        EXPECT_EQ(events->width_, 6) << "the bar counts the selection";
        const std::size_t rows = PivotRows("PRJFR005").size();
        if (c.cancelAt == 3)
            EXPECT_TRUE(rows == 4 || rows == 5) << "three source rows' shares: " << rows;
        else
            EXPECT_EQ(rows, c.rows) << c.cancelAt;
    }

    // The flag stays set: the next generate writes one source row's shares.
    clsPRJFR005 split;
    split.pInitializePRJFR005(ContextFor("PRJFR005"));
    split.pbooCancelProcessing(true);
    EXPECT_FALSE(split.pGeneratePRJFR005());
    const std::size_t first = PivotRows("PRJFR005").size();
    EXPECT_TRUE(first == 1 || first == 2) << first;

    Criteria("PRJFR005", "07", "09");
    split.pbooCancelProcessing(false);
    EXPECT_FALSE(split.pGeneratePRJFR005()) << "nothing in the range";
    EXPECT_TRUE(PivotRows("PRJFR005").empty()) << "the earlier rows are deleted";
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SalesSplitPivotTest, ANullPercentageLosesItsRowsSharesOnlyAndNoCriteriaRowKeepsTheEarlierRows) {
    AddSales(1, "2024", "03", "HALF", 0, 10);
    AddSales(1, "2024", "03", "NONE", 0, 10);
    Criteria("PRJFR005");
    clsPRJFR005 split;
    split.pInitializePRJFR005(ContextFor("PRJFR005"));
    db.Connection()->Execute("UPDATE ProjectEmployeeRevenueCostAllocationSplits SET prcsPercentageSplit = NULL "
                             "WHERE prcsProjectCode = 'HALF'");
    EXPECT_TRUE(split.pGeneratePRJFR005());
    EXPECT_EQ(Shares(), (std::vector<std::string>{"NONE  10"}));
    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    EXPECT_FALSE(split.pGeneratePRJFR005());
    EXPECT_EQ(Shares(), (std::vector<std::string>{"NONE  10"}));
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].point, "COMCL018-GW01");
    EXPECT_EQ(log[1].point, "COMCL018-001");
}

TEST_F(SalesSplitPivotTest, AnInsertThatFailsLosesItsOwnRowsOnlyAndTheOthersAreKept) {
    // Eighty-one source rows take more than one insert; two of them give rows
    // alike, which the work table is made to refuse.
    for (int amount = 1; amount <= 80; ++amount) AddSales(1, "2024", "03", "N" + std::to_string(amount), 0, amount);
    AddSales(1, "2024", "03", "N81", 0, 1);
    db.Connection()->Execute(
        "CREATE UNIQUE INDEX IX_Test_OneRowAnAmount ON wkGenericPivotMapping (wkgpObjectID, wkgpMoneyField1)");
    Criteria("PRJFR005");
    clsPRJFR005 split;
    split.pInitializePRJFR005(ContextFor("PRJFR005"));
    split.pGeneratePRJFR005();
    const std::size_t rows = PivotRows("PRJFR005").size();
    // A PostgreSQL test database outlives the test: the index must not refuse the next test's rows.
    db.Connection()->Execute("DROP INDEX IX_Test_OneRowAnAmount");
    EXPECT_GT(rows, 0u);
    EXPECT_LT(rows, 81u);
    // The one insert refused is reported; the inserts after it still went through.
    EXPECT_EQ(ErrorLog().size(), 1u);
}

}  // namespace
}  // namespace CrossTabBuilder::testing
