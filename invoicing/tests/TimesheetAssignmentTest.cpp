// Filling a time-and-materials run: the lines each filter field selects,
// the lines never taken, the stage move with its previous stage, and an
// assignment that fails changing nothing.
#include <gmock/gmock.h>

#include "TimesheetSelectionFixture.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/value/Clock.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;
using Keys = std::vector<std::string>;

class TimesheetAssignmentTest : public TimesheetSelectionTest {
protected:
    // The storage can be chosen so that the race test below can run the same lines on a file,
    // which a second connection can open.
    explicit TimesheetAssignmentTest(
        orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory)
        : TimesheetSelectionTest(storage) {}
    // Four lines waiting for invoicing, and four that no run may take.
    void AddLines() const {
        // The plain line: project P1, quote Q1, billable, charged as TM, at stage 150 and billed
        // on its work date. The lines after it are told apart by what they change from this.
        AddLine("E1", 1, 1);
        AddLine("E2", 1, 2, {{"Project Code", "P2"}, {"CustomerQuoteNumber", "Q2"}, {"Billable", false},
                             {"ServiceChargeBasis", "AC"}, {"BillingDateOverride", D(2024, 2, 10)}});
        // A line without a quote is still taken by an unrestricted filter.
        AddLine("E3", 1, 3, {{"CustomerQuoteNumber", Variant::Null()}});
        AddLine("E1", 2, 4, {{"Project Code", "P2"}, {"CustomerQuoteNumber", "Q2"}, {"ServiceID", "~~~~~~~~"}});
        // From here on each line breaks one condition for being taken: it is in run 2 already, it
        // is on an invoice, it stands at stage 111 instead of 150, or its project belongs to
        // company 2.
        AddLine("E1", 3, 1, {{"InvoiceRunID", 2}, {"InvoiceRunType", "TM Service Invoice"}});
        AddLine("E1", 4, 1, {{"InvoiceNumber", "00000009"}});
        AddLine("E2", 2, 1, {{"TimeApprovalChargeStageID", 111}});
        AddLine("E3", 2, 1, {{"ProjectCompanyID", 2}});
    }
};

TEST_F(TimesheetAssignmentTest, EachFilterFieldSelectsItsLines) {
    // Keys are employee, item and work date, in that order of sorting. That is why E1's second
    // line, worked on the 4th, comes before E2's from the 2nd. The comparisons depend on the
    // order.
    const Keys all = {"E1/1/2024-01-01", "E1/2/2024-01-04", "E2/1/2024-01-02", "E3/1/2024-01-03"};
    const Keys onP1 = {"E1/1/2024-01-01", "E3/1/2024-01-03"};
    const Keys onP2 = {"E1/2/2024-01-04", "E2/1/2024-01-02"};
    const struct {
        const char* name;
        // Laid over the fixture's default filter, so a case names only the fields it restricts.
        // Where an analysis is switched on, it replaces the code: the customer analysis case also
        // names C1, which alone would give P1's lines, yet MINING selects those of P2. Switched on
        // without a code, it restricts nothing.
        Row filter;
        // An empty list means that the build succeeds and takes nothing. The billing date cases
        // leave only E2's line, since its date was moved to 10 February and the others are billed
        // in January; starting on the 10th itself still finds it, so the first day counts.
        Keys expected;
    } cases[] = {
        {"nothing restricted", {}, all},
        {"customer code", {{"From Customer Code", "C2"}}, onP2},
        {"a customer code with a quote in it", {{"From Customer Code", "C'2"}}, {}},
        {"customer analysis", {{"CustomerAnalysis", true}, {"CustomerAnalysis1", "MINING"}, {"From Customer Code", "C1"}},
         onP2},
        {"customer analysis without a code", {{"CustomerAnalysis", true}}, all},
        {"project code", {{"FromProjectCode", "P1"}}, onP1},
        {"project analysis", {{"ProjectAnalysis", true}, {"ProjectAnalysis1", "WEST"}}, onP2},
        {"profit centre", {{"FromProfitCentre", "PC2"}}, {"E2/1/2024-01-02"}},
        {"employee analysis", {{"EmployeeAnalysis", true}, {"ConsolidatedEmployeeAnalysis2", "SENIOR"}},
         {"E1/1/2024-01-01", "E1/2/2024-01-04"}},
        {"employee code", {{"FromEmployeeCode", "E3"}}, {"E3/1/2024-01-03"}},
        {"project category", {{"FromProjectCategory", "CAT2"}}, onP2},
        {"charge basis", {{"FromProjectType", "AC"}}, {"E2/1/2024-01-02"}},
        {"billing dates",
         {{"UseBillingDate", true}, {"BillingDateFrom", D(2024, 2, 1)}, {"BillingDateTo", D(2024, 2, 29)}},
         {"E2/1/2024-01-02"}},
        {"billing dates without an end", {{"UseBillingDate", true}, {"BillingDateFrom", D(2024, 2, 10)}},
         {"E2/1/2024-01-02"}},
        {"work dates, both days counted", {{"BeginDate", D(2024, 1, 3)}, {"EndDate", D(2024, 1, 4)}},
         {"E1/2/2024-01-04", "E3/1/2024-01-03"}},
        {"work dates without a start", {{"BeginDate", Variant::Null()}, {"EndDate", D(2024, 1, 2)}},
         {"E1/1/2024-01-01", "E2/1/2024-01-02"}},
        {"billable", {{"BillingType", "Billable"}}, {"E1/1/2024-01-01", "E1/2/2024-01-04", "E3/1/2024-01-03"}},
        {"non billable", {{"BillingType", "Non Billable"}}, {"E2/1/2024-01-02"}},
        {"quote", {{"QuoteNumber", "Q2"}}, onP2},
        {"charge process", {{"tacpProjectProcessID", 1}}, all},
        {"another charge process", {{"tacpProjectProcessID", 2}}, {}},
        {"approving employee", {{"tacpApproverType", "EMPLOYEE"}, {"tacpApproverEmployeeNumber", "PM1"}}, onP1},
        {"approving employee unnamed", {{"tacpApproverType", "EMPLOYEE"}}, all},
        {"approving contact",
         {{"tacpApproverType", "CUSTOMER"}, {"tacpApproverTypeCode", "C1"}, {"tacpApproverCustomerContact", 7}},
         onP2},
        {"approving contact unnamed", {{"tacpApproverType", "CUSTOMER"}, {"tacpApproverTypeCode", "C1"}}, all},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The build before has put its lines into run 1 and moved them on, so the next case needs
        // fresh lines at stage 150 and filter 1 as its only filter.
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute("DELETE FROM TimesheetAppProFilter");
        AddLines();
        AddFilter(1, test.filter);
        EXPECT_TRUE(Build());
        EXPECT_EQ(AssignedKeys(), test.expected);
    }
    // Checked once for all the cases, including the customer code with a quote mark in it, which
    // must not break the statement it is used in.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAssignmentTest, AssignedLinesMoveOnAndRememberTheStageTheyCameFrom) {
    AddLines();
    AddFilter(1);
    ASSERT_TRUE(Build());
    for (const Values& line : RowsOf("SELECT * FROM DAYSHEETDETAIL WHERE InvoiceRunID = 1")) {
        EXPECT_EQ(orlan::CStr(line.at("InvoiceRunType")), "TM Service Invoice");
        EXPECT_EQ(orlan::CLng(line.at("TimeApprovalChargeStageID")), 155);
        EXPECT_EQ(orlan::CLng(line.at("PreviousTimeApprovalChargeStageID")), 150);
    }
    // The previous stage is set on the assigned lines and on no others, so it shows exactly which
    // lines were moved.
    EXPECT_EQ(LineKeys("PreviousTimeApprovalChargeStageID IS NOT NULL"), AssignedKeys());
    // The lines no run may take are as they were.
    EXPECT_EQ(StageOf("E2", 2, 1), 111);
    EXPECT_EQ(AssignedKeys(2), Keys{"E1/3/2024-01-01"});
    // Of the eight lines, four joined run 1 and one was in run 2 already, which leaves these three
    // in no run.
    EXPECT_EQ(LineKeys("InvoiceRunID IS NULL"), (Keys{"E1/4/2024-01-01", "E2/2/2024-01-01", "E3/2/2024-01-01"}));
}

TEST_F(TimesheetAssignmentTest, LinesOfOneStageMoveWhereTheFirstProjectAmongThemGoes) {
    // P2 skips stage 155: from 150 its lines would go on to 160, P1's to 155.
    Execute("DELETE FROM ProjectTimesheetAppProStages WHERE ptasProjectCode = 'P2' AND ptasProcessStageID = 155");
    // The next stage is found once for all the lines that share a stage, from the first project
    // among them. With P1 first, both lines go to 155 although P2 has no such stage; with P2
    // alone, they go from 150 to 160.
    const struct {
        std::vector<const char*> projects;
        long expected;
    } tests[] = {{{"P1", "P2"}, 155}, {{"P2", "P2"}, 160}};
    for (const auto& test : tests) {
        SCOPED_TRACE(test.projects[0]);
        Execute("DELETE FROM DAYSHEETDETAIL");
        AddFilter(1);
        int item = 0;
        // The quote is left out because the default, Q1, belongs to P1 and these lines may be on
        // P2.
        for (const char* project : test.projects)
            AddLine("E1", ++item, 1, {{"Project Code", project}, {"CustomerQuoteNumber", Variant::Null()}});
        ASSERT_TRUE(Build());
        EXPECT_EQ(AssignedKeys().size(), test.projects.size());
        // Comparing keys rather than a count shows that the very lines assigned are the ones at
        // the expected stage.
        EXPECT_EQ(LineKeys("TimeApprovalChargeStageID = " + std::to_string(test.expected) +
                           " AND PreviousTimeApprovalChargeStageID = 150"),
                  AssignedKeys());
        Execute("DELETE FROM TimesheetAppProFilter");
    }
}

// Lines the run already holds at 155 or 160 stay where they are when it is filled again. Only the
// new line goes from 150 to 155, which makes five lines in the run.
TEST_F(TimesheetAssignmentTest, ASecondBuildMovesOnlyTheLinesItAdds) {
    AddLines();
    AddFilter(1);
    ASSERT_TRUE(Build());
    // The first line went on to review meanwhile; a new line waits.
    Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 160 WHERE \"Employee Number\" = 'E1' "
            "AND \"Item Number\" = 1");
    AddLine("E3", 4, 5);
    ASSERT_TRUE(Build());
    EXPECT_EQ(StageOf("E1", 1, 1), 160);
    EXPECT_EQ(StageOf("E3", 1, 3), 155);
    EXPECT_EQ(StageOf("E3", 4, 5), 155);
    EXPECT_EQ(AssignedKeys().size(), 5u);
    // A second run finds nothing left to take.
    AddRun(2);
    // The run has to have a record first, since filling one that does not exist fails. It succeeds
    // here with nothing to take, and the only line in it is the one it held from the start.
    ASSERT_TRUE(Build(true, 2));
    EXPECT_EQ(AssignedKeys(2), Keys{"E1/3/2024-01-01"});
}

TEST_F(TimesheetAssignmentTest, ARebuildWithoutTheFilterAssignsNothingAndLeavesTheRunRecord) {
    AddLines();
    AddFilter(1);
    AddLine("E3", 4, 5, {{"InvoiceRunID", 1}, {"TimeApprovalChargeStageID", 155},
                         {"PreviousTimeApprovalChargeStageID", 150}});
    // With the first argument false the filter is not applied, though filter 1 exists and four
    // lines would match it. Only the line already in the run is laid out.
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(AssignedKeys(), Keys{"E3/4/2024-01-05"});
    EXPECT_EQ(DetailKeys(), Keys{"E3/4/2024-01-05"});
    // The record was added without an update time, so a null here shows that the rebuild did not
    // write to it.
    EXPECT_TRUE(Scalar("SELECT inrcLastUpdatedDateTime FROM InvoiceRunControl WHERE inrcInvoiceRunID = 1").IsNull());
}

TEST_F(TimesheetAssignmentTest, AFilterThatIsNotThereAssignsNothingButTheRunsLinesStillMove) {
    // A quarter of a day past midnight, so 06:00 on 1 February 2024. The clock is held there so
    // that the stored update time can be compared exactly.
    const orlan::Date now(D(2024, 2, 1).Serial() + 0.25);
    orlan::ScopedClock clock(std::make_shared<orlan::ManualClock>(now));
    AddLines();
    // Filter 1 belongs to another user and filter 2 to another process type, so neither is found
    // for this user's invoicing.
    AddFilter(1, {{"tacpSystemUserID", "someone else"}});
    AddFilter(2, {{"tacpProcessType", "ORD"}});
    // Already in the run but still at stage 150, so it has a move to make even though no line is
    // added.
    AddLine("E3", 4, 5, {{"InvoiceRunID", 1}});
    ASSERT_TRUE(Build(true, 1, 1));
    ASSERT_TRUE(Build(true, 1, 2));
    EXPECT_EQ(AssignedKeys(), Keys{"E3/4/2024-01-05"});
    EXPECT_EQ(StageOf("E3", 4, 5), 155);
    // Unlike a rebuild without the filter, these builds do stamp the run with the user and the
    // time, although they assign nothing. The status stays as it was.
    const Values run = RowsOf("SELECT * FROM InvoiceRunControl WHERE inrcInvoiceRunID = 1").at(0);
    EXPECT_EQ(orlan::CStr(run.at("inrcLastUpdatedBySystemUserID")), "tester");
    EXPECT_EQ(orlan::CDate(run.at("inrcLastUpdatedDateTime")), now);
    EXPECT_EQ(orlan::CStr(run.at("inrcStatus")), "10");
}

TEST_F(TimesheetAssignmentTest, ALineWithoutANextStageKeepsItsStageAndIsReported) {
    AddLines();
    AddFilter(1);
    // The line stands at a stage its process does not have.
    AddLine("E3", 4, 5, {{"InvoiceRunID", 1}, {"TimeApprovalChargeStageID", 777}});
    // One line that cannot move does not fail the build: the others still go on to 155, and this
    // one is left in the run at its own stage, with no previous stage recorded.
    ASSERT_TRUE(Build());
    EXPECT_EQ(StageOf("E3", 4, 5), 777);
    EXPECT_TRUE(Scalar("SELECT PreviousTimeApprovalChargeStageID FROM DAYSHEETDETAIL WHERE \"Item Number\" = 4 "
                       "AND \"Employee Number\" = 'E3'")
                    .IsNull());
    EXPECT_EQ(StageOf("E1", 1, 1), 155);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL011-004");
    // The log names the line in full, by employee, week, item and day, so that it can be found
    // among the others.
    EXPECT_THAT(log[0].description, ::testing::HasSubstr("employee E3, week ending 2024-01-07, item 4, day 2024-01-05"));
}

TEST_F(TimesheetAssignmentTest, ARunThatDoesNotExistTakesNoLines) {
    AddLines();
    AddFilter(1);
    // Run 5 has no record. The build returns false, takes no line and lays none out, then both
    // logs the failure and tells the user.
    EXPECT_FALSE(Build(true, 5));
    EXPECT_TRUE(AssignedKeys(5).empty());
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL011-003"});
    const auto messages = host.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error assigning Timesheets to Invoice Run - please contact Orlan support");
    EXPECT_EQ(messages[0].title, "Orlan");
    // The style is masked because it may carry other flags, such as buttons, beside the critical
    // one.
    EXPECT_EQ(messages[0].style & orlan::ui::vbCritical, orlan::ui::vbCritical);
}

// Makes the n-th statement that moves lines' stage fail.
class StageMoveFailure : public orlan::data::StatementWatcher {
public:
    explicit StageMoveFailure(int failing) : failing_(failing) {}
    // Only statements that update the lines and name the previous stage are counted; all others
    // pass. With failing set to 2, the first such move goes through, the second is refused and
    // later ones pass again.
    bool Allow(std::string_view sql) override {
        if (sql.starts_with("UPDATE DAYSHEETDETAIL") && sql.find("PreviousTimeApprovalChargeStageID") != sql.npos)
            return ++seen_ != failing_;
        return true;
    }

private:
    int failing_;
    int seen_ = 0;
};

TEST_F(TimesheetAssignmentTest, AnAssignmentThatFailsPartWayChangesNothing) {
    AddLines();
    AddFilter(1);
    // A line the run holds at another stage: its stage moves first, then the new lines' stage.
    AddLine("E3", 4, 5, {{"InvoiceRunID", 1}, {"TimeApprovalChargeStageID", 111}});
    db.Connection()->SetStatementWatcher(std::make_shared<StageMoveFailure>(2));
    EXPECT_FALSE(Build());
    db.Connection()->SetStatementWatcher(nullptr);
    EXPECT_EQ(AssignedKeys(), Keys{"E3/4/2024-01-05"});
    // The first move had already succeeded, so finding 111 again shows that it was undone together
    // with the assignment.
    EXPECT_EQ(StageOf("E3", 4, 5), 111);
    // Seven lines stand at 150 as at the start: the four waiting, the one in run 2, the one on an
    // invoice and the one for company 2. The other two stand at 111.
    EXPECT_EQ(LineKeys("TimeApprovalChargeStageID = 150").size(), 7u);
    EXPECT_EQ(Count("DAYSHEETDETAIL", "PreviousTimeApprovalChargeStageID IS NOT NULL"), 0);
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL011-004"});
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Error assigning Timesheets to Invoice Run - please contact Orlan support"});
    // Nothing is left half done: the next build takes the lines whole.
    ASSERT_TRUE(Build());
    EXPECT_EQ(AssignedKeys().size(), 5u);
    // A line moves one stage in a build. This one goes from 111 to 150 and is not carried on to
    // 155 with the lines that started at 150.
    EXPECT_EQ(StageOf("E3", 4, 5), 150);
}

// Another user's run takes a line the moment before the assignment's own
// statement goes, after the lines waiting were read; the line keeps its
// stage there (as one without a next stage does).
class OtherRunTakesALine : public orlan::data::StatementWatcher {
public:
    explicit OtherRunTakesALine(orlan::data::ConnectionPtr other) : other_(std::move(other)) {}
    bool Allow(std::string_view sql) override {
        // The flag is set before the other connection writes, so the line is taken once, just
        // ahead of the first assignment statement. The watched statement itself is then allowed to
        // run.
        if (!taken_ && sql.starts_with("UPDATE DAYSHEETDETAIL SET InvoiceRunID")) {
            taken_ = true;
            other_->Execute(
                "UPDATE DAYSHEETDETAIL SET InvoiceRunID = 2, InvoiceRunType = 'TM Service Invoice' WHERE \"Employee Number\" = 'E2' AND \"Item Number\" = 1");
        }
        return true;
    }

private:
    orlan::data::ConnectionPtr other_;
    bool taken_ = false;
};

class TimesheetAssignmentRaceTest : public TimesheetAssignmentTest {
protected:
    TimesheetAssignmentRaceTest() : TimesheetAssignmentTest(orlan::testkit::TestDatabase::SqliteStorage::File) {}
};

TEST_F(TimesheetAssignmentRaceTest, ALineAnotherRunTookAfterTheLinesWereReadIsNotTakenAgain) {
    AddLines();
    AddFilter(1);
    // Run 2 gets a record of its own, so the line is lost to a run that exists.
    AddRun(2);
    db.Connection()->SetStatementWatcher(std::make_shared<OtherRunTakesALine>(db.OpenConnection()));
    ASSERT_TRUE(Build());
    db.Connection()->SetStatementWatcher(nullptr);
    // The line was waiting when the lines were read, but the assignment must look again at whether
    // it is free when it writes. Three of the four lines are left for this run.
    EXPECT_EQ(AssignedKeys(), (Keys{"E1/1/2024-01-01", "E1/2/2024-01-04", "E3/1/2024-01-03"}));
    EXPECT_EQ(AssignedKeys(2), (Keys{"E1/3/2024-01-01", "E2/1/2024-01-02"}));
    // Not moved on by this run either.
    EXPECT_EQ(StageOf("E2", 1, 2), 150);
    EXPECT_EQ(DetailKeys(), AssignedKeys());
}

}  // namespace
}  // namespace BillingEngine::testing
