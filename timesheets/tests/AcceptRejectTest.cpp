/*
 * Runs the accept and reject of timesheet day rows against a test database and reads back the
 * stages, the two answers about ticks not carried out, and the error log. The usual path is day
 * rows, then Build for the review's work tables, ticks on wkTimesheetApprovalDetail,
 * pSetupAcceptRejectFlags to roll the ticks up into wkTimesheetApproval, and
 * pAcceptRejectTimesheets to move the day rows. That order matters: a tick made after the roll-up
 * does not reach the summary row that chooses what is moved. Tests that change data between two of
 * these steps play the part of other users or of a failing server. The last three tests cover
 * pUpdateTimesheetApprovalWorkfileWork, which recounts work units and rebuilds the summary.
 */
#include <gtest/gtest.h>

#include "ApprovalFixture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/DeadlockRetry.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

using orlan::Variant;

class AcceptRejectTest : public ApprovalTest {
protected:
    AcceptRejectTest() { AddFilter(1); }

    // Ticks one detail row of the built review.
    void Tick(const std::string& employee, int item, bool accept, bool reject) {
        // The WHERE names no day, so an item with rows on several days has all of them ticked.
        // Both flags are written each time, so a later call for the same item replaces the earlier
        // tick. The summary rows are not touched here; pSetupAcceptRejectFlags must follow.
        Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = " + std::string(accept ? "1" : "0") +
                ", wktdReject = " + (reject ? "1" : "0") + " WHERE wktdEmployeeNumber = '" + employee +
                "' AND wktdItemNumber = " + std::to_string(item));
    }
    // Serves the tests that change nothing between the review and the move. A failed ASSERT_TRUE
    // leaves only this helper, not the calling test, whose expectations still run and then fail on
    // unmoved stages.
    void BuildTickAndMove(const std::vector<std::tuple<const char*, int, bool, bool>>& ticks) {
        ASSERT_TRUE(Build());
        for (const auto& [employee, item, accept, reject] : ticks) Tick(employee, item, accept, reject);
        approval.pSetupAcceptRejectFlags();
        approval.pAcceptRejectTimesheets();
    }
};

TEST_F(AcceptRejectTest, AcceptedRowsMoveToTheNextStageAndRejectedOnesBack) {
    // The arguments are employee, item number, day and starting stage; StageOf takes the first
    // three to find the same row again.
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 112);
    AddDay("E3", 1, 3, 113);  // the next stage is a system one
    AddDay("E3", 2, 4, 112);  // not ticked
    BuildTickAndMove({{"E1", 1, true, false}, {"E1", 2, false, true}, {"E3", 1, true, false}});
    EXPECT_EQ(StageOf("E1", 1, 1), 112);
    EXPECT_EQ(StageOf("E1", 2, 2), 111);
    EXPECT_EQ(StageOf("E3", 1, 3), 150);
    EXPECT_EQ(StageOf("E3", 2, 4), 112);
    // The unticked row of E3 stayed where it was, yet neither answer is raised: they concern
    // ticked rows only.
    EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
    EXPECT_FALSE(approval.pSomeTimesheetsNotRejected());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AcceptRejectTest, AStageTheProjectSkipsIsPassedOverAndItsLastStageStays) {
    // P1 loses its stage 112, so an accept from 111 must land on 113. P2 keeps nothing above 111,
    // which makes 111 its last stage.
    Execute("DELETE FROM ProjectTimesheetAppProStages WHERE ptasProjectCode = 'P1' AND ptasProcessStageID = 112");
    Execute("DELETE FROM ProjectTimesheetAppProStages WHERE ptasProjectCode = 'P2' AND ptasProcessStageID > 111");
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 111, {{"Project Code", "P2"}});
    BuildTickAndMove({{"E1", 1, true, false}, {"E1", 2, true, false}});
    EXPECT_EQ(StageOf("E1", 1, 1), 113);
    EXPECT_EQ(StageOf("E1", 2, 2), 111);
    // An accepted row already on its project's last stage counts as carried out, although its
    // stage did not change.
    EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
}

// A row moves only while its stored stage is still the one the review recorded. Items 1 and 3
// change stage after Build and item 2 disappears; item 4 is untouched and shows that the others do
// not hold it back.
TEST_F(AcceptRejectTest, ARowMovedOrDeletedMeanwhileIsLeftAndOnlyAMovedOneIsTold) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 111);
    AddDay("E1", 3, 3, 112);
    AddDay("E1", 4, 4, 111);
    ASSERT_TRUE(Build());
    Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 112 WHERE \"Item Number\" = 1");  // another approver
    Execute("DELETE FROM DAYSHEETDETAIL WHERE \"Item Number\" = 2");
    // Item 3 was reviewed at 112, and a reject from there would also give 111. The stage alone
    // therefore cannot show that the row was left; the answer of pSomeTimesheetsNotRejected does.
    Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 111 WHERE \"Item Number\" = 3");
    for (int item : {1, 2, 4}) Tick("E1", item, true, false);
    Tick("E1", 3, false, true);
    approval.pSetupAcceptRejectFlags();
    approval.pAcceptRejectTimesheets();
    EXPECT_EQ(StageOf("E1", 1, 1), 112);  // left where the other approver put it
    EXPECT_EQ(Count("DAYSHEETDETAIL", "\"Item Number\" = 2"), 0);
    EXPECT_EQ(StageOf("E1", 3, 3), 111);
    EXPECT_EQ(StageOf("E1", 4, 4), 112);
    EXPECT_TRUE(approval.pSomeTimesheetsNotAccepted());
    EXPECT_TRUE(approval.pSomeTimesheetsNotRejected());

    // The flags start again with every call.
    approval.pAcceptRejectTimesheets();
    EXPECT_TRUE(approval.pSomeTimesheetsNotAccepted());  // row 4 has moved on since the review
    // With every tick cleared and rolled up again, the next call has nothing to move, so both
    // answers must drop back to False instead of keeping those of the call before.
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 0, wktdReject = 0");
    approval.pSetupAcceptRejectFlags();
    approval.pAcceptRejectTimesheets();
    EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
    EXPECT_FALSE(approval.pSomeTimesheetsNotRejected());
}

TEST_F(AcceptRejectTest, AWeekOfManyRowsMovesWholeAndARowDeletedAmongThemIsNotTold) {
    // More rows of one employee-week than one statement moves.
    for (int item = 1; item <= 20; ++item)
        for (int day = 1; day <= 7; ++day) AddDay("E1", item, day, 111);
    ASSERT_TRUE(Build());
    // Takes away the seven day rows of item 5 after the review was built, so their detail rows are
    // still there and are ticked below with the rest.
    Execute("DELETE FROM DAYSHEETDETAIL WHERE \"Item Number\" = 5");
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1");
    approval.pSetupAcceptRejectFlags();
    approval.pAcceptRejectTimesheets();
    // 20 items of 7 days make 140 rows; less the 7 deleted, 133 must have moved. The count of zero
    // below shows that no part of the week stayed behind at 111.
    EXPECT_EQ(Count("DAYSHEETDETAIL", "TimeApprovalChargeStageID = 112"), 133);
    EXPECT_EQ(Count("DAYSHEETDETAIL", "TimeApprovalChargeStageID <> 112"), 0);
    EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
}

// One state of the week's control row at the time of the move, with the stage and the answer
// expected from rejecting a row at 111.
struct DraftCase {
    const char* name;
    Variant openFlag;  // Empty: the week has no control row
    long expectedStage;
    bool notRejected;
};

TEST_F(AcceptRejectTest, ARowGoesBackToDraftOnlyWhileItsWeekIsOpen) {
    const DraftCase cases[] = {
        {"an open week", true, 105, false},
        {"a closed week", false, 111, true},
        {"a week whose flag is empty", Variant::Null(), 111, true},
        {"a week without its control row", Variant(), 111, true},
    };
    AddDay("E1", 1, 1, 111);
    for (const auto& c : cases) {
        // The first case takes the row to 105, so each pass puts it back to 111 before a new
        // review is built.
        Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 111");
        Execute("DELETE FROM WeekEndTimeControl WHERE wetcEmployeeNumber = 'E1'");
        // Every review is built with the week open, whatever the case. The outcome then depends on
        // the flag as it stands at the move, not as it stood at Build.
        Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", "E1"}, {"wetcWeekEndDate", kWeek}, {"wetcCompanyID", 1},
                                      {"wetcOpenFlag", true}});
        ASSERT_TRUE(Build()) << c.name;
        Tick("E1", 1, false, true);
        approval.pSetupAcceptRejectFlags();
        // The week changes after the review was built.
        if (c.openFlag.IsEmpty())
            Execute("DELETE FROM WeekEndTimeControl WHERE wetcEmployeeNumber = 'E1'");
        else
            db.Connection()->Execute("UPDATE WeekEndTimeControl SET wetcOpenFlag = ? WHERE wetcEmployeeNumber = 'E1'",
                                     {c.openFlag});
        approval.pAcceptRejectTimesheets();
        EXPECT_EQ(StageOf("E1", 1, 1), c.expectedStage) << c.name;
        EXPECT_EQ(approval.pSomeTimesheetsNotRejected(), c.notRejected) << c.name;
    }
    // A reject held back by a closed week is told through pSomeTimesheetsNotRejected alone and
    // logs no error.
    EXPECT_TRUE(ErrorLog().empty());
}

// The accept runs first and takes the row from 111 to 112. The reject then finds it off its
// reviewed stage of 111 and leaves it, which is why only the reject is told as not carried out.
TEST_F(AcceptRejectTest, ARowTickedBothWaysMovesOnAndIsThenLeftByTheReject) {
    AddDay("E1", 1, 1, 111);
    BuildTickAndMove({{"E1", 1, true, true}});
    EXPECT_EQ(StageOf("E1", 1, 1), 112);
    EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
    EXPECT_TRUE(approval.pSomeTimesheetsNotRejected());
}

TEST_F(AcceptRejectTest, OnlyTheRolledUpFlagsChooseTheSummaryRowsAndOnlyTickedRowsMove) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 111);
    AddDay("E2", 1, 1, 111);
    ASSERT_TRUE(Build());
    Tick("E1", 1, true, false);
    approval.pSetupAcceptRejectFlags();  // E1: some accepted (Null); E2: none (False)
    Tick("E2", 1, true, false);          // too late: E2's summary row stays False
    approval.pAcceptRejectTimesheets();
    EXPECT_EQ(StageOf("E1", 1, 1), 112);
    // E1's summary row is chosen because one of its rows is ticked, but that does not carry the
    // unticked item 2 along.
    EXPECT_EQ(StageOf("E1", 2, 2), 111);
    EXPECT_EQ(StageOf("E2", 1, 1), 111);
}

TEST_F(AcceptRejectTest, AStageTheProcessDoesNotKnowMovesNothingAndIsReportedOnce) {
    AddDay("E1", 1, 1, 111);
    AddDay("E3", 1, 1, 112, {{"Project Code", "P2"}});
    ASSERT_TRUE(Build());
    Tick("E1", 1, true, false);
    Tick("E3", 1, true, false);
    approval.pSetupAcceptRejectFlags();
    // The stage is changed in the detail, the summary and the day row alike. If they differed, the
    // row could be passed over as moved meanwhile and the stage look-up would not be put to the
    // test.
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdStageID = 198 WHERE wktdEmployeeNumber = 'E3'");
    Execute("UPDATE wkTimesheetApproval SET wktaStageID = 198 WHERE wktaEmployeeNumber = 'E3'");
    Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 198 WHERE \"Employee Number\" = 'E3'");
    approval.pAcceptRejectTimesheets();
    // E1's own accept was valid and would have given 112, but one unknown stage stops the whole
    // call, not just the rows that have it.
    EXPECT_EQ(StageOf("E1", 1, 1), 111);
    EXPECT_EQ(StageOf("E3", 1, 1), 198);
    // An ASSERT, because the lines below read the first log entry and need it to exist.
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL007-008"});
    EXPECT_EQ(ErrorLog()[0].number, 0);
    EXPECT_EQ(ErrorLog()[0].description, "COMCL007-008:- Error Determining Timesheet Approval Stage.\r\n");
}

TEST_F(AcceptRejectTest, AFailureAtAnyStatementLeavesEveryStageAsItWas) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 112);
    AddDay("E2", 1, 3, 111);
    AddDay("E3", 1, 4, 112, {{"Project Code", "P2"}});
    ASSERT_TRUE(Build());
    Tick("E1", 1, true, false);
    Tick("E1", 2, false, true);
    Tick("E2", 1, false, true);  // back to draft: its week is open
    Tick("E3", 1, true, false);
    approval.pSetupAcceptRejectFlags();
    // Both lists follow the order of the stages lambda: E1 item 1 accepted, E1 item 2 rejected, E2
    // rejected to draft, E3 accepted.
    const std::vector<long> before = {111, 112, 111, 112};
    const std::vector<long> after = {112, 111, 105, 113};
    auto stages = [&] {
        return std::vector<long>{StageOf("E1", 1, 1), StageOf("E1", 2, 2), StageOf("E2", 1, 3), StageOf("E3", 1, 4)};
    };
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(),
        [&] {
            // The run that succeeds moves all four rows, so the starting stages are restored here:
            // 111 for item 1 of E1 and E2, 112 for the other two. The ticks and summary flags need
            // no reset, as the move leaves them in place.
            Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 111 WHERE \"Item Number\" = 1 "
                    "AND \"Employee Number\" IN ('E1', 'E2')");
            Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 112 WHERE NOT (\"Item Number\" = 1 "
                    "AND \"Employee Number\" IN ('E1', 'E2'))");
            Execute("DELETE FROM OrlanErrorLog");
        },
        [&] { approval.pAcceptRejectTimesheets(); },
        [&](long k) {
            // k is 0 for the run in which no statement fails; it proves that the same set-up does
            // move all four rows.
            if (k == 0) {
                EXPECT_EQ(stages(), after);
                EXPECT_TRUE(ErrorLog().empty());
                return;
            }
            EXPECT_EQ(stages(), before) << "a failure at statement " << k;
            // Nothing moved: the call does not answer that every tick was carried out.
            EXPECT_TRUE(approval.pSomeTimesheetsNotAccepted()) << "a failure at statement " << k;
            EXPECT_TRUE(approval.pSomeTimesheetsNotRejected()) << "a failure at statement " << k;
            const std::vector<std::string> points = ErrorPoints();
            // The summary rows' read fails before anything starts; a stage
            // look-up reports its own failure, then that no stage was found.
            const bool reported = points == std::vector<std::string>{"COMCL007-007"} ||
                                  points == std::vector<std::string>{"COMMD015-003", "COMCL007-008"};
            EXPECT_TRUE(reported) << "a failure at statement " << k << ": " << ::testing::PrintToString(points);
        });
    // Guards against a run that sends hardly any statements, in which the checks above would pass
    // without testing much.
    EXPECT_GT(statements, 10);
}

// The server ends a move as a deadlock's victim: the move goes again from the
// start and is done; ended so every time, it is told as another logon's work
// in progress, the step named, and nothing moved.
TEST_F(AcceptRejectTest, AMoveTheServerEndsAsADeadlocksVictimGoesAgainAndIsToldOnlyWhenItNeverFinishes) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 112);
    // The count is how often the update is failed, 0 standing for every time.
    for (const long victimTimes : {1L, 0L}) {
        SCOPED_TRACE(victimTimes == 0 ? "every time" : "once");
        Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 111 WHERE \"Item Number\" = 1");
        Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 112 WHERE \"Item Number\" = 2");
        Execute("DELETE FROM OrlanErrorLog");
        ASSERT_TRUE(Build());
        Tick("E1", 1, true, false);
        Tick("E1", 2, false, true);
        approval.pSetupAcceptRejectFlags();
        // Armed only now, since the resets above start with the same words and would be failed
        // too. It ends with each pass, so the next pass can reset the rows. 40P01 is PostgreSQL's
        // SQLSTATE for a detected deadlock.
        orlan::testkit::ScopedFailingStatements victim(db.Connection(), "UPDATE DAYSHEETDETAIL SET",
                                                       victimTimes, "40P01");
        approval.pAcceptRejectTimesheets();
        if (victimTimes == 1) {
            EXPECT_EQ(victim.Failed(), 1);
            EXPECT_EQ(StageOf("E1", 1, 1), 112);
            EXPECT_EQ(StageOf("E1", 2, 2), 111);
            EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
            EXPECT_TRUE(ErrorLog().empty());
            continue;
        }
        // One failed update per try: the first one ends the try, and the whole move is begun again
        // until the tries run out.
        EXPECT_EQ(victim.Failed(), OrlanShared::kMostDeadlockTries);
        EXPECT_EQ(StageOf("E1", 1, 1), 111);
        EXPECT_EQ(StageOf("E1", 2, 2), 112);
        EXPECT_TRUE(approval.pSomeTimesheetsNotAccepted());
        EXPECT_TRUE(approval.pSomeTimesheetsNotRejected());
        ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL007-007"});
        EXPECT_EQ(ErrorLog()[0].description,
                  "COMCL007-007:- Error updating Timesheet stage.\r\n" +
                      OrlanShared::WorkInProgressElsewhereMessage(messages::kAcceptRejectStep));
    }
}

TEST_F(AcceptRejectTest, WorkIsCountedAgainAndTheSummaryRebuiltWithoutFlags) {
    AddDay("E1", 1, 1, 111, {{"Hours", 2.0}, {"HoursRemaining", 1.0}});
    AddDay("E1", 2, 2, 111, {{"Hours", 3.0}});
    ASSERT_TRUE(Build());
    Tick("E1", 1, true, false);
    approval.pSetupAcceptRejectFlags();
    // Only the work table is changed; the day row still says 2 hours. The recount must therefore
    // start from the detail row's hours.
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdActualWorkHours = 4 WHERE wktdItemNumber = 1");
    approval.pServiceUOMMinutes(15);
    EXPECT_TRUE(approval.pUpdateTimesheetApprovalWorkfileWork());
    const std::vector<Values> rows = RowsOf("SELECT * FROM wkTimesheetApprovalDetail ORDER BY wktdItemNumber");
    // In units of 15 minutes, 4 hours are 4 * 60 / 15 = 16 and the 1 remaining hour is 4. Item 2
    // has 3 hours, so 12, and its missing remaining hours stay Null instead of becoming 0.
    EXPECT_EQ(orlan::CDbl(rows[0].at("wktdActualWork")), 16);
    EXPECT_EQ(orlan::CDbl(rows[0].at("wktdRemainingWork")), 4);
    EXPECT_EQ(orlan::CDbl(rows[1].at("wktdActualWork")), 12);
    EXPECT_TRUE(rows[1].at("wktdRemainingWork").IsNull());
    const std::vector<Values> summary = RowsOf("SELECT * FROM wkTimesheetApproval");
    ASSERT_EQ(summary.size(), 1u);
    // The summary adds up the recounted rows: 16 + 12 = 28 units and 4 + 3 = 7 hours.
    EXPECT_EQ(orlan::CDbl(summary[0].at("wktaActualWork")), 28);
    EXPECT_EQ(orlan::CDbl(summary[0].at("wktaActualWorkHours")), 7);
    // Item 1 is still ticked, so a roll-up would have given Null for partly accepted. After this
    // rebuild pSetupAcceptRejectFlags has to run again before a move can find the row.
    EXPECT_FALSE(orlan::CBool(summary[0].at("wktaAccept")));  // not rolled up again
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AcceptRejectTest, ASummaryThatCannotBeRebuiltIsAFailure) {
    AddDay("E1", 1, 1, 111);
    ASSERT_TRUE(Build());
    long statements = 0;
    {
        // Position 0 fails nothing and only counts the statements sent. The block ends the
        // counting before the real failure is armed with that count.
        orlan::testkit::ScopedStatementFailure counting(db.Connection(), 0);
        EXPECT_TRUE(approval.pUpdateTimesheetApprovalWorkfileWork());
        statements = counting.Sent();
    }
    // The summary's insert is the last statement.
    orlan::testkit::ScopedStatementFailure failure(db.Connection(), statements);
    // The second call sends the same statements as the first, so the counted number falls on its
    // last one. Recounted detail rows without a rebuilt summary must not pass as success.
    EXPECT_FALSE(approval.pUpdateTimesheetApprovalWorkfileWork());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL007-004"});
}

TEST_F(AcceptRejectTest, WorkIsNotCountedWithoutRowsOrInAUnitOfNoTime) {
    AddDay("E1", 1, 1, 111);
    ASSERT_TRUE(Build());
    // The unit's minutes are the divisor of the count: 0 has no result and -15 would give negative
    // work. Both are refused before any row changes, with one log entry for each call.
    for (double minutes : {0.0, -15.0}) {
        approval.pServiceUOMMinutes(minutes);
        EXPECT_FALSE(approval.pUpdateTimesheetApprovalWorkfileWork()) << minutes;
        EXPECT_EQ(Count("wkTimesheetApproval"), 1) << "nothing changed";
        EXPECT_EQ(orlan::CDbl(Scalar("SELECT wktdActualWork FROM wkTimesheetApprovalDetail")), 8);
    }
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL007-029", "COMCL007-029"}));
    EXPECT_NE(ErrorLog()[0].description.find("must hold more than 0 minutes"), std::string::npos);

    approval.pServiceUOMMinutes(60);
    // With no detail rows a rebuild would leave the summary empty, so the call answers False and
    // keeps the row that is there.
    Execute("DELETE FROM wkTimesheetApprovalDetail");
    EXPECT_FALSE(approval.pUpdateTimesheetApprovalWorkfileWork());
    EXPECT_EQ(Count("wkTimesheetApproval"), 1) << "the summary rows are kept";
}

}  // namespace
}  // namespace HoursCapture::testing
