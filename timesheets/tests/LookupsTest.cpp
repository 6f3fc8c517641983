#include <gtest/gtest.h>

#include <functional>

#include "ApprovalFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

using orlan::Variant;

std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(long value) { return std::to_string(value); }

struct LookupCase {
    const char* name;
    std::function<std::string()> call;
    const char* answer;
    const char* failure;     // what it answers when its statement fails
    const char* errorPoint;  // where that failure is reported; nullptr: it asks nothing
};

class LookupsTest : public ApprovalTest {
protected:
    LookupsTest() {
        Execute("UPDATE PROJECT SET EarnedRevenueMethodID = 3 WHERE \"Project Code\" = 'P1'");
        Execute("UPDATE TimesheetAppProStages SET tiasProcessIsPosted = 1 WHERE tiasProcessStageID IN (150, 199)");
        Insert("TimesheetAppProControlStages", {{"tiacProcessType", "CHG"}, {"tiacProcessStageSequence", 60},
                                                {"tiacProcessStageDescription", "Awaiting invoice review"}});
        Insert("ProjectEmployeeChargingCosting", {{"peccProjectCode", "P1"}, {"peccEmployeeNumber", "E1"},
                                                  {"peccTimeApprovalChargeProcessID", 4}});
        AddDay("E1", 1, 1, 105, {{"Hours", 8.0}});
        AddDay("E1", 2, 1, 111, {{"Hours", 10.5}});
        AddDay("E1", 3, 2, 111, {{"Hours", 12.0}});
        AddDay("E1", 4, 2, 150, {{"Hours", 8.0}});
        for (int item : {12, 3, 7, 5})
            Insert("wkTimesheetApprovalDetail",
                   {{"wktdSystemUserID", "tester"}, {"wktdSystemPID", 4242}, {"wktdWeekEndDate", kWeek},
                    {"wktdEmployeeNumber", "E1"}, {"wktdItemNumber", item}, {"wktdTodaysDate", Day(1)},
                    {"wktdMaintain", item != 5}});
        // Another logon's row is no business of this one.
        Insert("wkTimesheetApprovalDetail",
               {{"wktdSystemUserID", "tester"}, {"wktdSystemPID", 1}, {"wktdWeekEndDate", kWeek},
                {"wktdEmployeeNumber", "E1"}, {"wktdItemNumber", 9}, {"wktdTodaysDate", Day(1)}, {"wktdMaintain", true}});
    }

    std::vector<LookupCase> Cases() {
        clsTimesheetApproval& a = approval;
        const orlan::Date& week = kWeek;
        return {
            {"first stage", [&] { return Text(a.pGetFirstTimesheetStage("P1", "CHG", 1)); }, "105", "0", "COMCL007-011"},
            {"first stage of a project without the process",
             [&] { return Text(a.pGetFirstTimesheetStage("P9", "CHG", 1)); }, "0", "0", "COMCL007-011"},
            {"earned revenue method", [&] { return Text(a.pGetProjectEarnedRevenueMethod("P1")); }, "3", "0",
             "COMCL007-014"},
            {"earned revenue method not set", [&] { return Text(a.pGetProjectEarnedRevenueMethod("P2")); }, "0", "0",
             "COMCL007-014"},
            {"items the review lets change", [&] { return a.pGetDaysheetItemNoWhereClause(week, "E1"); }, "(3,7,12)",
             "()", "COMCL007-015"},
            {"no item to change", [&] { return a.pGetDaysheetItemNoWhereClause(week, "E2"); }, "()", "()",
             "COMCL007-015"},
            {"a day row the review lets change", [&] { return Text(a.pbooLockDaysheetRecord(week, "E1", 3, Day(1))); },
             "False", "True", "COMCL007-016"},
            {"a day row the review keeps", [&] { return Text(a.pbooLockDaysheetRecord(week, "E1", 5, Day(1))); },
             "True", "True", "COMCL007-016"},
            {"a day row outside the review", [&] { return Text(a.pbooLockDaysheetRecord(week, "E1", 9, Day(1))); },
             "True", "True", "COMCL007-016"},
            {"draft", [&] { return Text(a.pIsStageInDraft("CHG", 1, 105)); }, "True", "False", "COMCL007-017"},
            {"a user stage is no draft", [&] { return Text(a.pIsStageInDraft("CHG", 1, 112)); }, "False", "False",
             "COMCL007-017"},
            {"an unknown stage is no draft", [&] { return Text(a.pIsStageInDraft("CHG", 1, 999)); }, "False", "False",
             "COMCL007-017"},
            {"system-defined", [&] { return Text(a.pIsStageSystemDefined("CHG", 1, 150)); }, "True", "False",
             "COMCL007-018"},
            {"draft is not system-defined", [&] { return Text(a.pIsStageSystemDefined("CHG", 1, 105)); }, "False",
             "False", "COMCL007-018"},
            {"the supervisor approves", [&] { return a.pGetProjectTAPApproverName(Variant("P1"), "CHG", 1, 111, "E1"); },
             "Sam Super", "", "COMCL007-019"},
            {"a supervisor without a first name",
             [&] { return a.pGetProjectTAPApproverName(Variant("P1"), "CHG", 1, 111, "E3"); }, " Second", "",
             "COMCL007-019"},
            {"an employee without a supervisor",
             [&] { return a.pGetProjectTAPApproverName(Variant("P1"), "CHG", 1, 111, "S1"); }, "", "", "COMCL007-019"},
            {"the employee the stage names",
             [&] { return a.pGetProjectTAPApproverName(Variant("P1"), "CHG", 1, 112, "E1"); }, "Pat Manager", "",
             "COMCL007-019"},
            {"the customer contact the stage names",
             [&] { return a.pGetProjectTAPApproverName(Variant("P1"), "CHG", 1, 113, "E1"); }, "Cleo Client", "",
             "COMCL007-019"},
            {"a stage without an approver",
             [&] { return a.pGetProjectTAPApproverName(Variant("P1"), "CHG", 1, 150, "E1"); }, "", "", "COMCL007-019"},
            {"a project given as Null",
             [&] { return a.pGetProjectTAPApproverName(Variant::Null(), "CHG", 1, 111, "E1"); }, "", "",
             "COMCL007-019"},
            {"posted stages", [&] { return a.pGetDaysheetPostedWhereClause("CHG", 1); }, "(150,199)", "()",
             "COMCL007-020"},
            {"a process without posted stages", [&] { return a.pGetDaysheetPostedWhereClause("CHG", 2); }, "()", "()",
             "COMCL007-020"},
            {"draft and other hours", [&] { return a.pGetEmployeeWeekEndDateHours(week, "E1"); }, "8|30.5", "",
             "COMCL007-021"},
            {"a week without time", [&] { return a.pGetEmployeeWeekEndDateHours(week, "E9"); }, "0|0", "",
             "COMCL007-021"},
            {"process name", [&] { return a.pGetTimesheetApprovalProcessName("CHG", 1); }, "Standard charge", "",
             "COMCL007-022"},
            {"stage description", [&] { return a.pGetTimesheetApprovalStageDescription("CHG", 1, 112); },
             "Project manager", "", "COMCL007-023"},
            {"system-controlled stage description",
             [&] { return a.pGetSystemControlledStageDescription("CHG", 60); }, "Awaiting invoice review", "",
             "COMCL007-024"},
            {"a customer approver's name", [&] { return a.pGetTimesheetApprovalApproverName("CUSTOMER", "C1", 7, ""); },
             "Cleo Client", "", "COMCL007-025"},
            {"an employee approver's name",
             [&] { return a.pGetTimesheetApprovalApproverName("EMPLOYEE", "", 0, "PM1"); }, "Pat Manager", "",
             "COMCL007-025"},
            {"a supervisor approver is named by the stage, not here",
             [&] { return a.pGetTimesheetApprovalApproverName("SUPER", "", 0, "S1"); }, "", "", nullptr},
            {"the project's charge process", [&] { return Text(a.pGetProjectProcessID("CHG", "P1")); }, "1", "0",
             "COMCL007-026"},
            {"no cost process is known", [&] { return Text(a.pGetProjectProcessID("CST", "P1")); }, "0", "0", nullptr},
            {"an employee's own process",
             [&] { return Text(a.pGetProjectProcessIDEmployeeOverride("CHG", "P1", "E1")); }, "4", "0",
             "COMCL007-027"},
            {"no override: no fallback to the project's",
             [&] { return Text(a.pGetProjectProcessIDEmployeeOverride("CHG", "P1", "E2")); }, "0", "0",
             "COMCL007-027"},
        };
    }
};

TEST_F(LookupsTest, TheFifteenLookupsAnswerFromTheApprovalData) {
    for (const LookupCase& c : Cases()) EXPECT_EQ(c.call(), c.answer) << c.name;
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(LookupsTest, AFailedLookupIsReportedAndAnswersItsFailureValue) {
    for (const LookupCase& c : Cases()) {
        Execute("DELETE FROM OrlanErrorLog");
        {
            orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
            EXPECT_EQ(c.call(), c.failure) << c.name;
        }
        const std::vector<std::string> expected =
            c.errorPoint ? std::vector<std::string>{c.errorPoint} : std::vector<std::string>{};
        EXPECT_EQ(ErrorPoints(), expected) << c.name;
    }
}

TEST_F(LookupsTest, TheStageConstantsNeedNoInitialise) {
    const clsTimesheetApproval fresh;
    EXPECT_EQ(fresh.pChargeProcessType(), "CHG");
    EXPECT_EQ(fresh.pCostProcessType(), "CST");
    const std::vector<long> numbers = {fresh.pUserDefinedStartNumber(),      fresh.pSystemDefinedStartNumber(),
                                       fresh.pUserDefinedOffset(),           fresh.pDraftStage(),
                                       fresh.pAwaitingInvoiceGenerationStage(), fresh.pAssignedToInvoiceRunStage(),
                                       fresh.pAwaitingInvoiceReviewStage(),  fresh.pAwaitingAccrualReversalStage(),
                                       fresh.pCompletedStage()};
    EXPECT_EQ(numbers, (std::vector<long>{11, 50, 9, 5, 50, 55, 60, 70, 99}));
    EXPECT_EQ(fresh.pFilterPricesIncludeTax(), 0);
    EXPECT_FALSE(fresh.pSomeTimesheetsNotAccepted());
    EXPECT_FALSE(fresh.pSomeTimesheetsNotRejected());
}

TEST_F(LookupsTest, ClearingRemovesOnlyTheLogonsRows) {
    context.vstrSystemUserID = "o'tester";
    approval.pInitializeTimesheetApproval(context);
    for (long pid : {4242, 1})
        Insert("wkTimesheetApproval", {{"wktaSystemUserID", "o'tester"}, {"wktaSystemPID", static_cast<std::int32_t>(pid)}});
    Insert("wkTimesheetApprovalDetail", {{"wktdSystemUserID", "o'tester"}, {"wktdSystemPID", 4242},
                                         {"wktdWeekEndDate", kWeek}, {"wktdEmployeeNumber", "E1"},
                                         {"wktdItemNumber", 1}, {"wktdTodaysDate", Day(1)}});
    approval.pClearTimsheetApprovalWorkfile();
    EXPECT_EQ(Count("wkTimesheetApproval"), 1);
    EXPECT_EQ(Count("wkTimesheetApproval", "wktaSystemPID = 1"), 1);
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 5) << "the tester's rows stay";
    approval.pClearTimsheetApprovalWorkfile();  // nothing left to delete
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace HoursCapture::testing
