// The rollback of the current period (2024/02): the chain of procedures, in
// order and with each call's values, what the progress bar shows, which
// failures stop it and which only make it answer False, the timesheet day
// rows it hands back, and the reopening of the period before.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "CommonKit/clsProgressBar.h"
#include "CycleCloser/CycleCloser.h"
#include "PeriodEndFixture.h"
#include "TableSnapshot.h"
#include "orlan/data/Procedures.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/RuntimeError.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;
using orlan::data::ProcedureDefinition;

// The order is part of the expectation: the tests compare the recorded names with this list, or
// with its first few entries when a step fails. The names leave out the common prefix, and a step
// added to the chain needs its place here.
const char* const kRollbackProcedures[] = {
    "RollbackDebtorPrepayments_Archive", "RollbackCreditorPrepayments_Archive",
    "RollbackTimesheetDetails_ClearTimesheetDetails", "RollbackInvoiceDetails", "RollbackDebtorAccruals",
    "RollbackDebtorPrepayments", "RollbackCreditorInvoiceDetails", "RollbackCreditorAccruals",
    "RollbackCreditorPrepayments", "RollbackSalesFiles", "RollbackEmployeeDailyPerformanceFiles",
    "ResetFinancialPeriodFlags"};
constexpr const char* kPrefix = "spORLAN_SYSMD068_";

// One recorded call, its name without the prefix. The arguments stay a list of pairs and not a
// map, so that their order can be compared as well as their values.
struct RollbackCall {
    std::string name;
    std::vector<std::pair<std::string, Variant>> arguments;  // in the order sent
    Variant Value(const std::string& name) const {
        for (const auto& [argument, value] : arguments)
            if (argument == name) return value;
        // An argument that was not sent gives a default Variant instead of an exception; comparing
        // ArgumentNames is what shows that it was missing.
        return Variant();
    }
};

// What the progress bar was asked to show, in order.
class ProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    // The three kinds of event go into one list as plain text, such as "width 2" or "at 1", so a
    // test sees how they interleave and not just that each occurred.
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override { seen.push_back("width " + std::to_string(lngMaxRecords)); }
    void UpdateProgressBar(std::int32_t& lngCount) override { seen.push_back("at " + std::to_string(lngCount)); }
    void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) override {
        // Label and key are joined with nothing between them, so an expected entry is the whole
        // text, whichever of the two carried it.
        seen.push_back(strKeyFieldLabel + strKeyField);
    }
    std::vector<std::string> seen;
};

// Wraps each rollback procedure in a recorder that notes the call, can refuse it, and otherwise
// runs the real body. The tests thus see the chain from outside while the data still changes as it
// would in use.
class RollbackTest : public PeriodEndTest {
protected:
    RollbackTest() {
        AddPostingMasters();
        // Every procedure of the family is watched, and runs as it is.
        for (const char* operation : kRollbackProcedures) {
            // The definition is held by value, because registering under the same name below
            // replaces the entry it was found in. The wrapper and the list for the destructor both
            // need the real body after that.
            const ProcedureDefinition original = *orlan::data::FindProcedure(std::string(kPrefix) + operation);
            originals.push_back(original);
            // Name and parameters stay as they were, so the caller notices no difference. The
            // wrapper captures this fixture by pointer and must not stay registered after the
            // fixture is gone.
            orlan::data::RegisterProcedure(
                {original.name, original.parameters, [this, original](orlan::data::ProcedureContext& call) {
                     // The prefix is cut by its length: "spORLAN_SYSMD068_RollbackSalesFiles" is
                     // recorded as "RollbackSalesFiles", the form used in the list above and in
                     // the failing set.
                     RollbackCall seen{original.name.substr(std::string(kPrefix).size()), {}};
                     // Arguments are matched to parameter names by position, so both lists have to
                     // run in the same order.
                     for (std::size_t i = 0; i < original.parameters.size(); ++i)
                         seen.arguments.emplace_back(original.parameters[i].name, call.Arguments()[i]);
                     // The call is noted before it can be refused, which is why a failing step
                     // still appears in the names and counts as run.
                     calls.push_back(seen);
                     // The refusal comes in place of the real body, so the failing step itself
                     // changes nothing. Whatever has to be undone afterwards is the work of the
                     // steps before it.
                     if (failing.count(seen.name)) throw orlan::RuntimeError(5, "test", "refused");
                     original.body(call);
                 }});
        }
    }
    ~RollbackTest() override {
        // The registry outlives a single test, so the real definitions are put back before the
        // calls and failing members the wrappers use are destroyed.
        for (const ProcedureDefinition& original : originals) orlan::data::RegisterProcedure(original);
    }

    // Neighbouring calls of the same procedure are folded into one name, because the timesheet
    // step is called once for each day row: two rows still read as one step. A procedure called
    // again later in the chain would show as a second entry.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RollbackCall& call : calls)
            if (names.empty() || names.back() != call.name) names.push_back(call.name);
        return names;
    }
    // Unlike Names, this keeps repeats, so its size is the number of calls made, for the timesheet
    // step the number of day rows tried.
    std::vector<RollbackCall> CallsOf(const std::string& name) const {
        std::vector<RollbackCall> found;
        for (const RollbackCall& call : calls)
            if (call.name == name) found.push_back(call);
        return found;
    }
    // The rollback ID is fixed at 7, the value the archive check looks for.
    bool Rollback(bool openPrior = false, orlan::Date when = D(2024, 3, 5)) {
        return periodEnd.pRollbackCurrentFinancialYearPeriod(openPrior, 7, when);
    }

    std::vector<ProcedureDefinition> originals;
    std::vector<RollbackCall> calls;
    // Names without the prefix whose next calls are refused. It is read at each call, so a test
    // can change it between two rollbacks.
    std::set<std::string> failing;
};

std::vector<std::string> ArgumentNames(const RollbackCall& call) {
    std::vector<std::string> names;
    for (const auto& [name, value] : call.arguments) names.push_back(name);
    return names;
}

TEST_F(RollbackTest, TheChainRunsEveryProcedureInOrderWithTheValuesOfItsSet) {
    // One posted day is needed for the timesheet step to be called at all; without it that name
    // would be missing from the chain.
    AddPostingLine(D(2024, 2, 6), {{"HoursPostedToSales", true}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    // The time is added to the day as a fraction of the serial date, with 50 seconds on it so that
    // cutting to the minute makes a visible difference.
    const orlan::Date when(D(2024, 3, 5).Serial() + orlan::TimeSerial(14, 35, 50).Serial());
    ASSERT_TRUE(Rollback(false, when));
    EXPECT_TRUE(ErrorLog().empty());

    EXPECT_EQ(Names(), std::vector<std::string>(std::begin(kRollbackProcedures), std::end(kRollbackProcedures)));
    // The procedures take four different sets of parameters, and even the names for the same thing
    // differ: the archives say "@vstrFinancialYear" where the others say "@strCurrentYear". Names
    // and order are both compared.
    const std::vector<std::string> archive{"@SystemUserId", "@SystemPID", "@vstrFinancialYear", "@vstrFinancialPeriod",
                                           "@vdteFinancialPeriodStartDate", "@vdteFinancialPeriodEndDate",
                                           "@vstrPreviousFinancialYear", "@vstrPreviousFinancialPeriod",
                                           "@vintRollbackID", "@vdteRollbackDateTime"};
    const std::vector<std::string> period{"@SystemUserId", "@SystemPID", "@strCurrentYear", "@strCurrentPeriod"};
    std::vector<std::string> dates = period;
    dates.insert(dates.end(), {"@dteCurrentPeriodStartDate", "@dteCurrentPeriodEndDate"});
    const std::vector<std::string> row{"@SystemUserId", "@SystemPID",     "@dteWeekEndDate",
                                       "@strEmployeeNumber", "@intItemNumber", "@dteTodaysDate"};
    for (const RollbackCall& call : calls) {
        // The set is chosen by a part of the name: 2 archives, 1 timesheet step, 2 that end in
        // "InvoiceDetails", and the other 7 with the plain period set. A new procedure whose name
        // fits no pattern is expected to take the plain set.
        const std::vector<std::string>& expected = call.name.find("_Archive") != std::string::npos ? archive
                                                   : call.name.find("ClearTimesheet") != std::string::npos ? row
                                                   : call.name.find("InvoiceDetails") != std::string::npos ? dates
                                                                                                           : period;
        EXPECT_EQ(ArgumentNames(call), expected) << call.name;
        EXPECT_EQ(orlan::CStr(call.Value("@SystemUserId")), context.vstrSystemUserID) << call.name;
        EXPECT_EQ(orlan::CLng(call.Value("@SystemPID")), context.vlngPID) << call.name;
        // The archives and the row step have no arguments of these names, so the check is limited
        // to the two sets that do.
        if (expected == period || expected == dates) {
            EXPECT_EQ(orlan::CStr(call.Value("@strCurrentYear")), "2024");
            EXPECT_EQ(orlan::CStr(call.Value("@strCurrentPeriod")), "02");
        }
        if (expected == dates) {
            EXPECT_EQ(orlan::CDate(call.Value("@dteCurrentPeriodStartDate")), D(2024, 2, 1));
            EXPECT_EQ(orlan::CDate(call.Value("@dteCurrentPeriodEndDate")), D(2024, 2, 29));
        }
    }
    // The archives also receive the period before, here 2024/01, joined to "202401" for the
    // comparison.
    const RollbackCall archiveCall = CallsOf("RollbackCreditorPrepayments_Archive").at(0);
    EXPECT_EQ(orlan::CStr(archiveCall.Value("@vstrPreviousFinancialYear")) +
                  orlan::CStr(archiveCall.Value("@vstrPreviousFinancialPeriod")),
              "202401");
    EXPECT_EQ(orlan::CLng(archiveCall.Value("@vintRollbackID")), 7);
    // 14:35:50 was passed in and 14:35:00 is sent: the seconds are dropped, not rounded up to
    // 14:36.
    EXPECT_EQ(orlan::CDate(archiveCall.Value("@vdteRollbackDateTime")),
              orlan::Date(D(2024, 3, 5).Serial() + orlan::TimeSerial(14, 35, 0).Serial()))
        << "cut to the minute, the day as it was";
    const RollbackCall rowCall = CallsOf("RollbackTimesheetDetails_ClearTimesheetDetails").at(0);
    // The day and its week end go out separately: 6 February 2024 is a Tuesday, and its week ends
    // on Sunday the 11th.
    EXPECT_EQ(orlan::CDate(rowCall.Value("@dteTodaysDate")), D(2024, 2, 6));
    EXPECT_EQ(orlan::CDate(rowCall.Value("@dteWeekEndDate")), D(2024, 2, 11));
    EXPECT_EQ(orlan::CStr(rowCall.Value("@strEmployeeNumber")), "E1");
}

TEST_F(RollbackTest, TheProgressBarShowsEachStepAndTheTimesheetsItHandsBack) {
    AddPostingLine(D(2024, 2, 6), {{"HoursPostedToSales", true}});
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    auto recorder = std::make_shared<ProgressRecorder>();
    // The recorder has to be attached, and the bar handed over, before the rollback starts, or the
    // first texts would be lost.
    bar->SetEvents(recorder);
    periodEnd.pSetProgressBar(bar);
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    ASSERT_TRUE(Rollback());

    // The two archive steps show a text and no bar. The timesheet step sets its width to the
    // number of day rows, here 1, and then shows one text and one count for the row.
    std::vector<std::string> expected{"Archive Manual Debtor Prepayments, Please Wait...",
                                      "Archive Manual Creditor Prepayments, Please Wait...",
                                      "Rolling back Timesheets, Please Wait...", "width 1",
                                      "Rolling back Timesheets (" +
                                          orlan::FormatDate(D(2024, 2, 11), context.vstrOrlanDateEntryFormat) +
                                          ",'E1'), Please Wait...",
                                      "at 1"};
    // The other nine steps each show their text, set a width of 2 and move to 1 as they begin.
    for (const char* text :
         {"Rolling back Debtor Invoices, Please Wait...", "Rolling back Debtor Accruals, Please Wait...",
          "Rolling back Debtor Prepayments, Please Wait...", "Rolling back Creditor Invoices, Please Wait...",
          "Rolling back Creditor Accruals, Please Wait...", "Rolling back Creditor Prepayments, Please Wait...",
          "Rolling back Sales, Please Wait...", "Rolling back Employee Daily Performance, Please Wait...",
          "Rolling back Financial Period, Please Wait..."})
        expected.insert(expected.end(), {text, "width 2", "at 1"});
    // The count reaches 2 once, after the last step. With the 6 entries at the start and 3 for
    // each of the nine steps, that makes 34 in all.
    expected.push_back("at 2");
    EXPECT_EQ(recorder->seen, expected);
}

TEST_F(RollbackTest, ARollbackBeforeTheSetUpOrOfAnUndeterminedPeriodIsRefusedUntouched) {
    // Without a set-up there is no period to roll back, and the refusal is silent: no message is
    // shown.
    EXPECT_FALSE(Rollback()) << "before the set-up";
    EXPECT_TRUE(Shown().empty());

    // The set-up has read 2024/02 as current and keeps it. The rollback is refused all the same,
    // because it asks the database again before it starts.
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    // Another logon closed the period meanwhile: the database cannot call it current.
    ClosePeriod("2024", "02");
    EXPECT_FALSE(Rollback());
    // Each entry holds the text and the kind of message, separated by a bar. The user is told, but
    // nothing goes to the error log, since no statement failed.
    EXPECT_EQ(Shown(), std::vector<std::string>{"ERROR:- Unable to determine Current Year and Period|critical"})
        << "shown whatever the display flag";
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ErrorLog().empty());
}

// The current period, its year's periods and the period before it are
// look-ups the rollback needs: one that fails (reported) refuses the rollback
// before any procedure runs, where going on would roll back the period found
// in a calendar type it did not read or reopen a period it did not find.
TEST_F(RollbackTest, ALookUpOfThePeriodThatFailsRefusesTheRollbackUntouched) {
    // Each case names a piece of the statement to fail, the error point expected for it, and
    // whether that statement belongs to the set-up or to the rollback's own check.
    const struct {
        const char* fragment;
        const char* point;
        bool duringSetUp;
    } cases[] = {
        {"SELECT FinancialCalendarTypes.CalendarType", "COMCL002-001", true},
        {"SELECT FinancialCalendar.FinancialPeriod", "COMCL002-065", true},
        {"FROM FinancialPeriodProcessing WHERE CompanyID = ? AND CalendarType", "COMMD013-SP01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        // The log is emptied for each case so that a point found below belongs to this case. The
        // calls are not cleared, because they have to stay empty through all three.
        Execute("DELETE FROM OrlanErrorLog");
        // The third look-up is made by the rollback, so the set-up has to succeed first, outside
        // the block in which statements fail.
        if (!c.duringSetUp) {
            ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
        }
        {
            orlan::testkit::ScopedFailingStatements failing(db.Connection(), c.fragment);
            if (c.duringSetUp) {
                EXPECT_FALSE(periodEnd.pSetupCurrentPeriodDetails());
            }
            EXPECT_FALSE(Rollback());
            // Shows that the fragment matched a statement that really ran, so the refusal can be
            // put down to the failing look-up.
            EXPECT_GT(failing.Failed(), 0);
        }
        EXPECT_TRUE(calls.empty());
        const std::vector<std::string> points = ErrorPoints();
        // The point is searched for and not compared with the whole list, since other levels may
        // report the same failure too.
        EXPECT_NE(std::find(points.begin(), points.end(), c.point), points.end());
        // The statements work again here, yet the rollback is still refused: a failed set-up
        // leaves no period behind, and only a new set-up can supply one.
        if (c.duringSetUp) {
            EXPECT_FALSE(Rollback()) << "the period stays unread";
        }
        EXPECT_TRUE(calls.empty());
    }
    // The same object recovers after a good set-up, which shows that the refusals came from the
    // look-ups and not from the data.
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_TRUE(Rollback());
    EXPECT_FALSE(calls.empty());
}

TEST_F(RollbackTest, AFailingProcedureIsReportedStopsTheChainAndUndoesTheWholeRollback) {
    // Two posted days, so that the timesheet step makes two calls when it gets through and one
    // when its first call is refused.
    AddPostingLine(D(2024, 2, 6), {{"HoursPostedToSales", true}});
    AddPostingLine(D(2024, 2, 7), {{"HoursPostedToSales", true}});
    Execute("UPDATE FinancialPeriodProcessing SET TimesheetPostedDate = '2024-03-01' WHERE FinancialPeriod = '02'");
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    // Taken once for all cases: every failed rollback has to lead back to this state, so any
    // change left over from one case would also show in the next.
    const auto before = SnapshotTables(db.Connection(), {"DAYSHEETDETAIL", "FinancialPeriodProcessing"});
    struct Case {
        const char* failing;
        std::size_t stepsRun;  // the failing one included
        const char* point;
    };
    // The number is the step's position in kRollbackProcedures, counted from 1: RollbackSalesFiles
    // is tenth, so ten names are expected, its own being the last.
    const Case cases[] = {
        {"RollbackDebtorPrepayments_Archive", 1, "COMCL002-SP19"},
        {"RollbackTimesheetDetails_ClearTimesheetDetails", 3, "COMCL002-SPR12"},
        // After the timesheet rows were handed back.
        {"RollbackSalesFiles", 10, "COMCL002-SPR9"},
        {"ResetFinancialPeriodFlags", 12, "COMCL002-SPR10"},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM OrlanErrorLog");
        // Calls of the case before would lengthen the list of names, so they are dropped before
        // each run.
        calls.clear();
        failing = {c.failing};
        EXPECT_FALSE(Rollback()) << c.failing;
        EXPECT_EQ(Names(), std::vector<std::string>(std::begin(kRollbackProcedures),
                                                    std::begin(kRollbackProcedures) + c.stepsRun))
            << c.failing << ": nothing after the failing step ran";
        // After 1 step no row was tried; at step 3 the first row is refused and the second never
        // sent, which makes 1 call; at steps 10 and 12 both rows had gone through, which makes 2.
        EXPECT_EQ(CallsOf("RollbackTimesheetDetails_ClearTimesheetDetails").size(), c.stepsRun > 3 ? 2u : c.stepsRun == 3 ? 1u : 0u)
            << c.failing;
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{c.point}) << c.failing;
        EXPECT_THAT(ErrorLog().at(0).description, ::testing::HasSubstr("Error Executing '" + std::string(kPrefix)));
        ExpectSameTables(before, SnapshotTables(db.Connection(), {"DAYSHEETDETAIL", "FinancialPeriodProcessing"}),
                         std::string(c.failing) + ": every step before it undone");
    }
    // With nothing refused, the same object completes the rollback without a new set-up. Both days
    // were still posted after the four undone attempts and are cleared now, leaving a count of 0.
    failing.clear();
    EXPECT_TRUE(Rollback());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE HoursPostedToSales <> 0"), 0);
}

TEST_F(RollbackTest, ATimesheetStepThatCannotReadItsRowsStopsTheChain) {
    AddPostingLine(D(2024, 2, 6), {{"HoursPostedToSales", true}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    {
        // The step picks its rows by this column, so the reading fails before there is any row to
        // pass to the procedure. That is why the timesheet procedure is missing from the names
        // below and the error point differs from that of a refused call.
        MissingColumn gone(*this, "DAYSHEETDETAIL", "HoursPostedToSales");
        EXPECT_FALSE(Rollback());
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"RollbackDebtorPrepayments_Archive",
                                                 "RollbackCreditorPrepayments_Archive"}));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL002-004"});
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_THAT(ErrorLog()[0].description, ::testing::HasSubstr(":- Error rolling back Timesheets."));
    EXPECT_THAT(ErrorLog()[0].description, ::testing::HasSubstr("contact Orlan Support for assistance."));
}

// The period before is reopened by its row of the default calendar type:
// when the type cannot be read (reported), the row is not named by "NORMAL"
// in its place, and the whole rollback is undone.
TEST_F(RollbackTest, APriorPeriodWhoseCalendarTypeCannotBeReadUndoesTheRollback) {
    AddPostingLine(D(2024, 2, 6), {{"HoursPostedToSales", true}});
    // The set-up reads the calendar type with the same statement that is made to fail below, so it
    // has to be finished before that block begins.
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    const auto before = SnapshotTables(db.Connection(), {"DAYSHEETDETAIL", "FinancialPeriodProcessing"});
    {
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), "SELECT FinancialCalendarTypes.CalendarType");
        EXPECT_FALSE(Rollback(true));
        // The type is read once during this rollback, when the period before is to be reopened. By
        // then the other steps have done their work, and all of it has to be undone.
        EXPECT_EQ(failing.Failed(), 1);
    }
    // The look-up's own report comes first, then that of the reopening step that could not go on
    // without it.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL002-001", "COMCL002-015"}));
    ExpectSameTables(before, SnapshotTables(db.Connection(), {"DAYSHEETDETAIL", "FinancialPeriodProcessing"}),
                     "every step undone");
    // Once the type can be read, the same request goes through on the data the failed attempt
    // left.
    EXPECT_TRUE(Rollback(true));
}

TEST_F(RollbackTest, OnlyThePeriodsPostedDaysInAPostedChargeStageAreHandedBack) {
    struct Case {
        const char* name;
        orlan::Date day;
        Row changes;
        bool handedBack;
    };
    // Each case starts from a posted line and changes one thing about it. The last two lie in the
    // same week, Monday 29 January to Sunday 4 February 2024: 2 February is handed back and 30
    // January is not, so the day's own date decides and not its week.
    const std::vector<Case> cases{
        {"posted stage", D(2024, 2, 6), {}, true},
        {"sequence 49", D(2024, 2, 6), {{"TimeApprovalChargeStageID", 49}}, false},
        {"cost process", D(2024, 2, 6), {{"TimeApprovalChargeProcessID", 2}}, false},
        {"stage not posted", D(2024, 2, 6), {{"TimeApprovalChargeStageID", kUnpostedStage}}, false},
        {"hours not posted", D(2024, 2, 6), {{"HoursPostedToSales", false}}, false},
        {"week begun in January, inside", D(2024, 2, 2), {}, true},
        {"week begun in January, outside", D(2024, 1, 30), {}, false},
    };
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    for (const Case& c : cases) {
        // Each case needs a table with just its own line, since the counts below would otherwise
        // include lines the cases before left posted.
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute("DELETE FROM DAYSHEETHEADER");
        // The case's own changes are added after the default. For "hours not posted" the column is
        // therefore listed twice, true and then false, and the case relies on the later value
        // counting.
        Row changes{{"HoursPostedToSales", true}};
        for (const auto& change : c.changes) changes.push_back(change);
        AddPostingLine(c.day, orlan::testkit::WithChanges(changes, {}));
        calls.clear();
        // A rollback that finds no day row to hand back still succeeds; an empty selection is not
        // a failure.
        EXPECT_TRUE(Rollback()) << c.name;
        EXPECT_EQ(CallsOf("RollbackTimesheetDetails_ClearTimesheetDetails").size(), c.handedBack ? 1u : 0u) << c.name;
        // This goes by the text of the case's name, so renaming that case means changing it here
        // too.
        const bool postedBefore = std::string(c.name) != "hours not posted";
        // One posted line is left when it was posted and not handed back, as for "cost process".
        // It is 0 when the line was handed back, and also for "hours not posted", which had
        // nothing to clear.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE HoursPostedToSales <> 0"),
                  postedBefore && !c.handedBack ? 1 : 0)
            << c.name;
    }
}

TEST_F(RollbackTest, TheDayRowLosesItsPostingAndThePeriodsMarksOnly) {
    // The line carries debtor and creditor marks of the period being rolled back, 2024/02, and a
    // reversal mark of 2024/01. A procedure that cleared marks without looking at their period
    // would lose the reversal as well.
    AddPostingLine(D(2024, 2, 6),
                   {{"HoursPostedToSales", true},
                    {"DebtorAccrualReference", "TA202402"}, {"DebtorAccrualFinancialYear", "2024"},
                    {"DebtorAccrualFinancialPeriod", "02"}, {"DebtorAccrualItemNumber", 1},
                    {"DebtorAccrualRevenueAmount", 750.0}, {"DebtorAccrualDateCreated", D(2024, 3, 1)},
                    {"CreditorAccrualReference", "CA202402"}, {"CreditorAccrualFinancialYear", "2024"},
                    {"CreditorAccrualFinancialPeriod", "02"}, {"CreditorAccrualItemNumber", 1},
                    {"CreditorAccrualCostAmount", 300.0},
                    // A reversal of an earlier period stays.
                    {"DebtorReverseAccrualReference", "RV202401"}, {"DebtorReverseAccrualFinancialYear", "2024"},
                    {"DebtorReverseAccrualFinancialPeriod", "01"}, {"DebtorReverseAccrualItemNumber", 4},
                    {"InvoiceNumber", "INV1"}, {"InvoiceRunID", 1}, {"InvoiceRunType", "TM Service Invoice"},
                    {"TimeApprovalChargeStageID", kCompletedStage}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    ASSERT_TRUE(Rollback());
    const auto line = orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM DAYSHEETDETAIL").at(0);
    EXPECT_FALSE(orlan::CBool(line.at("HoursPostedToSales")));
    // The marks have to be null again, not empty text or zero, since that is how a line that was
    // never accrued looks.
    for (const char* column : {"DebtorAccrualReference", "DebtorAccrualFinancialYear", "DebtorAccrualItemNumber",
                               "DebtorAccrualRevenueAmount", "DebtorAccrualDateCreated", "CreditorAccrualReference",
                               "CreditorAccrualCostAmount"})
        EXPECT_TRUE(line.at(column).IsNull()) << column;
    // The stage is worked out again from what is left on the line: the invoice is still there but
    // the posting is gone, so the line falls back from kCompletedStage to kInvoicedStage.
    EXPECT_EQ(orlan::CStr(line.at("DebtorReverseAccrualReference")), "RV202401");
    EXPECT_EQ(orlan::CLng(line.at("TimeApprovalChargeStageID")), kInvoicedStage)
        << "invoiced but no longer posted: awaiting the accrual's reversal";
}

// The day row's stage cannot be read: the row is not left at its posted stage
// while the rollback says it rolled back. The rollback fails and is undone
// whole, and the look-up's own report, told inside the undone transaction on
// the procedure's component, reaches the error log beside the step's.
TEST_F(RollbackTest, AStageLookUpThatFailsFailsTheRollbackAndItsReportOutlivesTheUndoing) {
    // The line is invoiced and at the completed stage, so clearing its posting means finding a new
    // stage for it, and that is the look-up made to fail.
    AddPostingLine(D(2024, 2, 6), {{"HoursPostedToSales", true}, {"InvoiceNumber", "INV1"}, {"InvoiceRunID", 1},
                                   {"InvoiceRunType", "TM Service Invoice"},
                                   {"TimeApprovalChargeStageID", kCompletedStage}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    const auto before = SnapshotTables(db.Connection(), {"DAYSHEETDETAIL", "FinancialPeriodProcessing"});
    {
        orlan::testkit::ScopedFailingStatements failing(
            db.Connection(), "SELECT tiasProcessStageID FROM TimesheetAppProStages WHERE tiasProcessStageSequence");
        EXPECT_FALSE(Rollback());
        // One failed look-up is enough: the rollback stops there and does not try again.
        EXPECT_EQ(failing.Failed(), 1);
    }
    // The rows are written as the transaction ends, one component's after another's.
    EXPECT_THAT(ErrorPoints(), ::testing::UnorderedElementsAre("COMMD015-002", "COMCL002-SPR12"));
    ExpectSameTables(before, SnapshotTables(db.Connection(), {"DAYSHEETDETAIL", "FinancialPeriodProcessing"}),
                     "the whole rollback undone");
    // Nothing of the failed attempt is in the way: the same object rolls back the same line once
    // the look-up works.
    ASSERT_TRUE(Rollback());
    // The query reads a column and not a count; with a single line in the table its one value is
    // that line's stage.
    EXPECT_EQ(Count("SELECT TimeApprovalChargeStageID FROM DAYSHEETDETAIL"), kInvoicedStage);
}

TEST_F(RollbackTest, ThePriorPeriodOfTheCompanyIsReopenedWhenAsked) {
    struct Case {
        const char* year;
        const char* period;
        const char* priorYear;
        const char* priorPeriod;
    };
    // One case has the period before in the same year, 2024/06 before 07, the other in the year
    // before, 2023/12 before 2024/01.
    for (const Case& c : {Case{"2024", "07", "2024", "06"}, Case{"2024", "01", "2023", "12"}}) {
        Execute("DELETE FROM FinancialPeriodProcessing");
        // Company 2 gets the same two periods as company 1, so that a reopening that ignored the
        // company would be noticed.
        for (const int company : {1, 2}) {
            AddPeriodRow(c.priorYear, c.priorPeriod, {{"CompanyID", company}});
            // The update picks its rows by company alone, so it has to run while the prior period
            // is the company's only row. After the next row is added it would close the current
            // period too.
            Execute(std::string("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = '2024-03-01', "
                                "PeriodClosedTime = '1899-12-30 10:00:00', PeriodClosedSystemUserID = 'ann', "
                                "AdjustmentsOpen = 0 WHERE CompanyID = ") + std::to_string(company));
            AddPeriodRow(c.year, c.period, {{"CompanyID", company}});
        }
        // The same company, year and period under another calendar type, also closed. It is added
        // after the update, so it carries a closed date but not the user "ann".
        AddPeriodRow(c.priorYear, c.priorPeriod, {{"CalendarType", "THIRTEEN"}, {"PeriodClosedDate", D(2024, 3, 1)}});
        ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
        ASSERT_EQ(periodEnd.pCurrentFinancialPeriod(), c.period);
        EXPECT_TRUE(Rollback(true)) << c.period;
        // Looks up one row by its full key; at(0) throws if the row is gone, so a deleted row
        // fails the test and does not pass as reopened.
        const auto prior = [&](int company, const char* type) {
            return orlan::testkit::ReadRows(
                       db.Connection(),
                       "SELECT * FROM FinancialPeriodProcessing WHERE CompanyID = " + std::to_string(company) +
                           " AND CalendarType = '" + type + "' AND FinancialYear = '" + c.priorYear +
                           "' AND FinancialPeriod = '" + c.priorPeriod + "'")
                .at(0);
        };
        const auto mine = prior(1, "NORMAL");
        // Reopening has to undo all four changes the update made: adjustments are open again, and
        // the closed date, time and user are null.
        EXPECT_TRUE(orlan::CBool(mine.at("AdjustmentsOpen"))) << c.period;
        for (const char* column : {"PeriodClosedDate", "PeriodClosedTime", "PeriodClosedSystemUserID"})
            EXPECT_TRUE(mine.at(column).IsNull()) << c.period << " " << column;
        EXPECT_EQ(orlan::CStr(prior(2, "NORMAL").at("PeriodClosedSystemUserID")), "ann") << "another company's";
        EXPECT_FALSE(prior(1, "THIRTEEN").at("PeriodClosedDate").IsNull()) << "another calendar type's";
        // The object still holds the period it rolled back, so a new set-up is needed to find the
        // reopened one, now the earliest open period.
        ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
        EXPECT_EQ(periodEnd.pCurrentFinancialYear() + periodEnd.pCurrentFinancialPeriod(),
                  std::string(c.priorYear) + c.priorPeriod)
            << "the reopened period is current again";
    }
    // Without a row for the period before there is nothing to reopen.
    Execute("DELETE FROM FinancialPeriodProcessing WHERE FinancialPeriod = '12'");
    // The last case left 2024/01 and 2023/12. With the 12 rows gone, 2024/01 is current again and
    // has no row before it, which the rollback accepts without an error.
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_TRUE(Rollback(true));
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CycleCloser::testing
