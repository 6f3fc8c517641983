#include <gtest/gtest.h>

#include "CrossTabBuilder/ProjectPivots.h"

#include "PivotFixture.h"
#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/testkit/TestRows.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

// What a progress bar's holder hears.
class ProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& width) override { events.push_back("width " + std::to_string(width)); }
    void UpdateProgressBar(std::int32_t& count) override { events.push_back("step " + std::to_string(count)); }
    void DisplayProgressKeyField(std::string& label, std::string& field) override {
        events.push_back(label + "|" + field);
    }
    std::vector<std::string> events;
};

class PivotFrameTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        AddSales(1, "2024", "03", "P1", 100, 80, 5, 6);
        AddSales(1, "2024", "04", "P2", 50, 40, 1, 2);
        SaveCriteria("PRJFR007", {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("01")},
                                  {"ToFinancialYear", Variant("2024")}, {"ToPeriod", Variant("12")}});
        SaveCriteria("PRJFR015", {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("04")},
                                  {"ToFinancialYear", Variant("2024")}, {"ToPeriod", Variant("04")}});
    }
};

TEST_F(PivotFrameTest, PivotsOfOneLogonKeepApartAndRegeneratingReplaces) {
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    clsPRJFR015 sales;
    sales.pInitializePRJFR015(ContextFor("PRJFR015"));

    ASSERT_TRUE(margin.pGeneratePRJFR007());
    ASSERT_TRUE(sales.pGeneratePRJFR015());
    ASSERT_TRUE(margin.pGeneratePRJFR007()) << "again";
    EXPECT_EQ(PivotRows("PRJFR007").size(), 2u) << "replaced, not doubled";
    EXPECT_EQ(PivotRows("PRJFR015").size(), 1u) << "each pivot reads its own criteria";
    EXPECT_TRUE(margin.pCheckPRJFR007RecordsGenerated());

    EXPECT_FALSE(margin.pDeletePRJFR007wkGenericPivotMapping()) << "a delete answers False also when it deleted";
    EXPECT_TRUE(PivotRows("PRJFR007").empty());
    EXPECT_FALSE(margin.pCheckPRJFR007RecordsGenerated());
    EXPECT_EQ(PivotRows("PRJFR015").size(), 1u) << "the other pivot's rows stay";
    EXPECT_TRUE(sales.pCheckPRJFR015RecordsGenerated());
    for (const auto& row : ErrorLog()) ADD_FAILURE() << row.point << ": " << row.description << "\n" << row.detail;
}

// A class that opens the component's connection itself asks for five
// minutes where it reads its source rows one by one (the sales splits and
// the forecasts); the others leave the component's default.
TEST_F(PivotFrameTest, TheClassesReadingRowByRowOpenTheConnectionWithFiveMinutes) {
    const std::pair<const char*, long> timeouts[] = {
        {"PRJFR004", 300}, {"PRJFR005", 300}, {"PRJFR019", 300}, {"PRJFR020", 300}, {"PRJFR007", 120}};
    for (const auto& [id, timeout] : timeouts) {
        SCOPED_TRACE(id);
        orlan::testkit::ForgetConnection(ThisComponent());
        OrlanShared::CallerContext own = ContextFor(id);
        own.vadoDBConnection = nullptr;
        CreatePivotClass(id)->Initialize(own);
        ASSERT_TRUE(ThisComponent().connection);
        EXPECT_EQ(ThisComponent().connection->CommandTimeout(), timeout);
    }
    orlan::testkit::ForgetConnection(ThisComponent());
}

TEST_F(PivotFrameTest, WithoutACriteriaRowTheGenerateFailsAndTheEarlierRowsStay) {
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    ASSERT_TRUE(margin.pGeneratePRJFR007());
    db.Connection()->Execute("DELETE FROM \"Main Menu\" WHERE symmObjectID = 'PRJFR007'");

    EXPECT_FALSE(margin.pGeneratePRJFR007());
    EXPECT_EQ(PivotRows("PRJFR007").size(), 2u);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL021-001");
    EXPECT_NE(log[0].description.find(":- Generating PRJFR007 Workfile."), std::string::npos) << log[0].description;
}

TEST_F(PivotFrameTest, AFailedClearingStopsTheGenerateBeforeTheInsert) {
    clsPRJFR015 sales;
    sales.pInitializePRJFR015(ContextFor("PRJFR015"));
    ASSERT_TRUE(sales.pGeneratePRJFR015());
    orlan::testkit::ScopedStatementFailure failure(CommonKit::ThisComponent().connection, 1);

    EXPECT_FALSE(sales.pGeneratePRJFR015());
    EXPECT_TRUE(failure.Failed());
    EXPECT_EQ(PivotRows("PRJFR015").size(), 1u) << "no insert after the failed clearing, which would double them";
}

TEST_F(PivotFrameTest, AFailedInsertAnswersFalseAfterTheClearing) {
    clsPRJFR015 sales;
    sales.pInitializePRJFR015(ContextFor("PRJFR015"));
    ASSERT_TRUE(sales.pGeneratePRJFR015());
    // The executor's connection: its first statement clears, its second inserts.
    orlan::testkit::ScopedStatementFailure failure(CommonKit::ThisComponent().connection, 2);

    EXPECT_FALSE(sales.pGeneratePRJFR015());
    EXPECT_TRUE(failure.Failed());
    EXPECT_TRUE(PivotRows("PRJFR015").empty()) << "cleared before the insert failed";
    EXPECT_FALSE(sales.pCheckPRJFR015RecordsGenerated());
}

TEST_F(PivotFrameTest, TheFirstProgressBarKeepsEveryEventAndNoneIsNeeded) {
    auto first = std::make_shared<CommonKit::clsProgressBar>();
    auto firstEvents = std::make_shared<ProgressRecorder>();
    first->SetEvents(firstEvents);
    auto second = std::make_shared<CommonKit::clsProgressBar>();
    auto secondEvents = std::make_shared<ProgressRecorder>();
    second->SetEvents(secondEvents);

    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    ASSERT_TRUE(margin.pGeneratePRJFR007()) << "without a bar";
    margin.pSetProgressBar(first);
    margin.pSetProgressBar(second);
    ASSERT_TRUE(margin.pGeneratePRJFR007());

    EXPECT_EQ(firstEvents->events,
              (std::vector<std::string>{"Preparing Pivot Table...|Preparing Pivot Table...",
                                        "Generating Pivot Table...|Generating Pivot Table...", "width 2", "step 1",
                                        "step 2"}));
    EXPECT_TRUE(secondEvents->events.empty());
}

}  // namespace
}  // namespace CrossTabBuilder::testing
