/*
 * Checks that a failed renewal of planner figures is logged as a warning without spoiling the
 * transaction around it, and that a successful one logs nothing. The event log is captured in
 * memory, and the tests are skipped on databases other than PostgreSQL.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FinanceTest.h"
#include "OrlanShared/PlannerFigures.h"
#include "orlan/ui/CapturingEventLog.h"

namespace OrlanShared {
namespace {

using testing::D;

class PlannerFiguresTest : public testing::FinanceTest {
protected:
    void SetUp() override {
        if (component.connection->Dialect() != orlan::data::SqlDialect::PostgreSql)
            GTEST_SKIP() << "only PostgreSQL keeps figures the layer renews";
    }
    // Must be declared before scopedLog, which is initialised from it; members are initialised in
    // order of declaration.
    std::shared_ptr<orlan::ui::CapturingEventLog> log = std::make_shared<orlan::ui::CapturingEventLog>();
    orlan::ui::ScopedEventLog scopedLog{log};
};

TEST_F(PlannerFiguresTest, ARenewalTheDatabaseRefusesIsLoggedWithItsReasonAndTheStepsTransactionGoesOn) {
    // PostgreSQL rejects further statements in a transaction once one has failed. The row inserted
    // here survives the commit only if the renewal keeps its failure to itself.
    component.connection->BeginTrans();
    component.connection->Execute(
        "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\") "
        "VALUES (?, ?, ?, ?)",
        {D(2024, 1, 7), std::string("E1"), 1, D(2024, 1, 1)});

    // The result is true for this refused renewal and false for the one that runs in the next
    // test, so true does not mean success.
    EXPECT_TRUE(support::RenewPlannerFigures(component, "NoSuchTable", {"NoColumn"}, 5000,
                                             "Test: the planner's figures of no table"));
    component.connection->CommitTrans();

    const auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, orlan::ui::EventType::Warning);
    EXPECT_EQ(entries[0].text.rfind("Test: the planner's figures of no table were not renewed: ", 0), 0u)
        << entries[0].text;
    EXPECT_GT(entries[0].text.size(), std::string("Test: the planner's figures of no table were not renewed: ").size());
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM DAYSHEETDETAIL")), 1);
}

TEST_F(PlannerFiguresTest, ARenewalThatRunsWritesNothingAndLeavesNoFiguresBehind) {
    EXPECT_FALSE(support::RenewPlannerFigures(component, "DAYSHEETDETAIL", {"InvoiceRunID"}, 5000,
                                              "Test: the planner's figures of the lines"));
    EXPECT_TRUE(log->Entries().empty());
}

}  // namespace
}  // namespace OrlanShared
