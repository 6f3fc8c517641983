// Invoice run records: numbering per company, the stored texts, the values
// an update writes, the duration text and whether every run is idle.
#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <thread>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingFixture.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Clock.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;

// Noon on 5 March 2024. A date serial counts days, so the added 0.5 is half a day, and the
// additions of 0.01 and 0.02 further down are 14.4 and 28.8 minutes.
const orlan::Date kNow(orlan::DateSerial(2024, 3, 5).Serial() + 0.5);

// Runs each test as company 1 on a clock held at kNow. Members are built in the order they are
// declared and before the constructor body, so the clock is already in place when the run controls
// are created and initialised, and it outlives them at the end.
class RunControlsTest : public BillingTest {
protected:
    RunControlsTest() { runs.pInitializeInvoiceRunControls(context); }

    // Goes through pAddNew, so the number returned is the one the call wrote into the record. A
    // failed add is only noted by EXPECT: the test goes on with whatever number the record then
    // holds.
    std::int32_t Add(RunType type = RunType::TMServiceInvoice, const std::string& title = "March time") {
        clsInvoiceRunControl record;
        record.RunTitle = title;
        EXPECT_TRUE(runs.pAddNew(record, type));
        return record.InvoiceRunID;
    }
    // Writes the row straight into the table, past pAddNew, so that a test can choose a company,
    // number or status that the class would not give. An entry in changes wins over the default of
    // the same column, as when a test turns status 10 into 90.
    void AddRow(std::int32_t company, std::int32_t run, const Row& changes = {}) const {
        Insert("InvoiceRunControl", {{"CompanyID", company}, {"inrcInvoiceRunID", run}, {"inrcStatus", "10"}}, changes);
    }
    // Reads the stored columns of a company 1 run instead of going through pItem, which rounds
    // some values. Tests use it where a NULL or a fraction in the table matters.
    Values RunRow(std::int32_t run) const {
        return RowsOf("SELECT * FROM InvoiceRunControl WHERE CompanyID = 1 AND inrcInvoiceRunID = " +
                      std::to_string(run))
            .at(0);
    }

    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(kNow)};
    clsInvoiceRunControls runs;
};

// These codes and titles are data in existing rows, and the other tests here insert and compare
// the same literals directly. A changed text would no longer match the runs already stored.
TEST_F(RunControlsTest, StatusCodesAndTypeTitlesAreTheStoredTexts) {
    EXPECT_EQ(runs.pCreatedStatus(), "10");
    EXPECT_EQ(runs.pGeneratingInvoicesStatus(), "20");
    EXPECT_EQ(runs.pReviewStatus(), "30");
    EXPECT_EQ(runs.pCancelledStatus(), "90");
    EXPECT_EQ(runs.pCompletedStatus(), "99");
    EXPECT_EQ(runs.pTMServiceInvoice(), "TM Service Invoice");
    EXPECT_EQ(runs.pTMServiceNoInvoice(), "TM Service No Invoice");
    EXPECT_EQ(runs.pACInvoice(), "Agreed Charge Invoice");
    EXPECT_EQ(runs.pACNoInvoice(), "Agreed Charge No Invoice");
    EXPECT_EQ(runs.pACCreditInvoice(), "Agreed Charge Credit");
}

// The next number is the company's highest plus one. Company 2's run 7 plays no part, so company 1
// gets 1 and 2. Once row 9 is inserted the next is 10, and the gap from 3 to 8 is not filled.
TEST_F(RunControlsTest, RunsAreNumberedPerCompanyFromOneAndTheNumberComesBackInTheRecord) {
    AddRow(2, 7);
    EXPECT_EQ(Add(), 1);
    EXPECT_EQ(Add(RunType::ACInvoice), 2);
    AddRow(1, 9, {{"inrcStatus", "90"}});  // a cancelled run's number is not used again
    EXPECT_EQ(Add(), 10);
    EXPECT_EQ(Count("InvoiceRunControl", "CompanyID = 2"), 1);
}

TEST_F(RunControlsTest, ANewRunIsCreatedByTheCallerWithItsTitleAndTypeTitle) {
    const std::int32_t run = Add(RunType::ACCreditInvoice);
    const Values row = RunRow(run);
    EXPECT_EQ(orlan::CStr(row.at("inrcStatus")), "10");
    EXPECT_EQ(orlan::CStr(row.at("inrcTitle")), "March time");
    EXPECT_EQ(orlan::CStr(row.at("inrcType")), "Agreed Charge Credit");
    EXPECT_EQ(orlan::CStr(row.at("inrcCreatedBySystemUserID")), "tester");
    EXPECT_EQ(orlan::CStr(row.at("inrcLastUpdatedBySystemUserID")), "tester");
    EXPECT_EQ(orlan::CDate(row.at("inrcCreatedCreatedDateTime")), kNow);
    EXPECT_EQ(orlan::CDate(row.at("inrcLastUpdatedDateTime")), kNow);
}

// The cast gives a value that has no type title. The add still succeeds, as Add expects, and the
// column stays NULL. A title of blanks only is treated like no title at all.
TEST_F(RunControlsTest, ABlankTitleIsStoredAsNullAndAnUnknownTypeAsNoType) {
    const std::int32_t run = Add(static_cast<RunType>(6), "   ");
    const Values row = RunRow(run);
    EXPECT_TRUE(row.at("inrcTitle").IsNull());
    EXPECT_TRUE(row.at("inrcType").IsNull());
}

// The inner block ends the injected failure before the rows and the error log are read, because
// those reads are statements too. The record keeps number 0, so a caller can't take a failed add
// for a run.
TEST_F(RunControlsTest, AFailedNumberDrawAddsNoRun) {
    {
        // The statements: the empty recordset to add to, then the highest number.
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 2);
        clsInvoiceRunControl record;
        EXPECT_FALSE(runs.pAddNew(record, RunType::TMServiceInvoice));
        EXPECT_TRUE(failure.Failed());
        EXPECT_EQ(record.InvoiceRunID, 0);
    }
    EXPECT_EQ(Count("InvoiceRunControl"), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"CUSCLS002-002"});
}

// Adds a run numbered 1 through another connection just before this
// connection adds its own: the number is taken meanwhile.
class NumberTakenMeanwhile : public orlan::data::StatementWatcher {
public:
    explicit NumberTakenMeanwhile(orlan::data::ConnectionPtr other) : other_(std::move(other)) {}
    // Called with each statement the watched connection is about to run. The flag is set before
    // the other connection writes and keeps this to one time: the retry's INSERT passes untouched.
    // Returning true lets the first INSERT go on, so that it collides with the row just added.
    bool Allow(std::string_view sql) override {
        if (!done_ && sql.starts_with("INSERT INTO InvoiceRunControl")) {
            done_ = true;
            other_->Execute("INSERT INTO InvoiceRunControl (CompanyID, inrcInvoiceRunID, inrcStatus, inrcTitle) "
                            "VALUES (1, 1, '10', 'the other user''s')");
        }
        return true;
    }

private:
    orlan::data::ConnectionPtr other_;
    bool done_ = false;
};

// The table is empty, so the first draw gives 1. The watcher then stores the other user's run 1,
// this connection's INSERT fails on the duplicate, and the second draw gives 2. The collision is
// part of normal work: it overwrites nothing and logs nothing.
TEST_F(RunControlsTest, ANumberTakenMeanwhileIsDrawnAgain) {
    db.Connection()->SetStatementWatcher(std::make_shared<NumberTakenMeanwhile>(db.OpenConnection()));
    const std::int32_t run = Add();
    db.Connection()->SetStatementWatcher(nullptr);
    EXPECT_EQ(run, 2);
    EXPECT_EQ(orlan::CStr(RunRow(1).at("inrcTitle")), "the other user's");
    EXPECT_EQ(orlan::CStr(RunRow(2).at("inrcTitle")), "March time");
    EXPECT_TRUE(ErrorPoints().empty());
}

// Number 1 exists, but for company 2 only, and no run has number 0. Both come back as an empty
// optional without an error entry, so a caller must test the result before using it.
TEST_F(RunControlsTest, AnItemOfAnotherCompanyOrNumberIsNoRun) {
    AddRow(2, 1);
    EXPECT_FALSE(runs.pItem(1).has_value());
    EXPECT_FALSE(runs.pItem(0).has_value());
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(RunControlsTest, AnUpdateWritesTheValuesGivenAndTheItemReadsThemBack) {
    const std::int32_t run = Add();
    // The start time is passed twice below, first as the time of the last update and then as the
    // start itself. The completion time differs from it.
    const orlan::Date started(kNow.Serial() + 0.01), completed(kNow.Serial() + 0.02), invoiceDate = D(2024, 3, 31);
    ASSERT_TRUE(runs.pUpdate(run, RunStatus::Review, "Renamed", "TM Service No Invoice", "someone", started, started,
                             completed, 12.4, 340.6, 75, 3725, 3, 8, invoiceDate, true));
    const auto item = runs.pItem(run);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->InvoiceRunID, run);
    EXPECT_EQ(item->RunStatus, "30");
    EXPECT_EQ(item->RunTitle, "Renamed");
    EXPECT_EQ(item->RunType, "TM Service No Invoice");
    EXPECT_EQ(item->CreatedBySystemUserID, "tester");
    EXPECT_EQ(item->CreatedCreatedDateTime, kNow);
    EXPECT_EQ(item->LastUpdatedBySystemUserID, "someone");
    EXPECT_EQ(item->LastUpdatedDateTime, started);
    EXPECT_EQ(item->DateTimeStarted, started);
    EXPECT_EQ(item->DateTimeCompleted, completed);
    // Counts and duration are read back as whole numbers.
    EXPECT_EQ(item->NoOfProFormaInvoiceRecords, 12);
    // Reading rounds to the nearest whole number and does not cut off: 12.4 becomes 12 and 340.6
    // becomes 341. The table itself keeps the fraction, as the last check of this test shows.
    EXPECT_EQ(item->NoOfTimesheetRecords, 341);
    EXPECT_EQ(item->PercentComplete, 75);
    EXPECT_EQ(item->InvoiceGenerateDuration, 3725);
    EXPECT_EQ(item->InvoiceGenerateDurationText, "1hrs 2mins 5secs");
    EXPECT_EQ(item->GenerateInvoiceOnNew, 3);
    EXPECT_EQ(item->InvoiceTemplateID, 8);
    EXPECT_EQ(item->GenerateInvoiceDate, invoiceDate);
    EXPECT_TRUE(item->PricesIncludeTax);
    EXPECT_EQ(orlan::CDbl(RunRow(run).at("inrcNoOfTimesheetRecords")), 340.6);
}

TEST_F(RunControlsTest, AnUpdateLeavesWhatItIsNotGiven) {
    const std::int32_t run = Add();
    ASSERT_TRUE(runs.pUpdate(run, RunStatus::Review, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             kNow, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3725.0));
    // A status left out, 0 or outside the five changes no status; the other values are still written.
    const std::optional<RunStatus> noStatus[] = {std::nullopt, static_cast<RunStatus>(0), static_cast<RunStatus>(4)};
    for (const auto& status : noStatus) {
        SCOPED_TRACE(status ? static_cast<int>(*status) : -1);
        // The title differs in each round, with -1 standing for a status left out. Reading the new
        // title back proves that the call did write while the status stayed at 30.
        ASSERT_TRUE(runs.pUpdate(run, status, "Title " + std::to_string(status ? static_cast<int>(*status) : -1)));
        const auto item = runs.pItem(run);
        EXPECT_EQ(item->RunStatus, "30");
        EXPECT_EQ(item->RunTitle, "Title " + std::to_string(status ? static_cast<int>(*status) : -1));
        EXPECT_EQ(item->RunType, "TM Service Invoice");
        EXPECT_EQ(item->DateTimeStarted, kNow);
        EXPECT_EQ(item->InvoiceGenerateDurationText, "1hrs 2mins 5secs");
    }
    // A start of 0 clears the start time; a duration of 0 clears its text.
    ASSERT_TRUE(runs.pUpdate(run, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             orlan::Date(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0));
    // Taken from the table itself, where NULL can be told from zero or an empty text. A duration
    // of 0 is stored as the number 0, and only its text becomes NULL.
    const Values row = RunRow(run);
    EXPECT_TRUE(row.at("inrcDateTimeStarted").IsNull());
    EXPECT_EQ(orlan::CDbl(row.at("inrcInvoiceGenerateDuration")), 0);
    EXPECT_TRUE(row.at("inrcInvoiceGenerateDurationText").IsNull());
    EXPECT_EQ(orlan::CStr(row.at("inrcStatus")), "30");
}

// A unit is used only when the time is more than one of it. 3600 seconds are exactly one hour and
// give "60mins ", while 3725 are more and give 1 hour, 2 minutes and 5 seconds. Seconds of zero
// are left out, which leaves the trailing blank in "2hrs ", and 59.5 keeps its fraction.
TEST_F(RunControlsTest, TheDurationTextCountsWholeHoursAndMinutesAboveOne) {
    const std::int32_t run = Add();
    const std::pair<double, const char*> cases[] = {
        {3725, "1hrs 2mins 5secs"}, {7200, "2hrs "},      {3600, "60mins "}, {90, "1mins 30secs"},
        {60, "60secs"},             {59.5, "59.5secs"}, {7320, "2hrs 2mins "}};
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(runs.pUpdate(run, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, seconds));
        EXPECT_EQ(runs.pItem(run)->InvoiceGenerateDurationText, text);
    }
}

// The duration text can't be built, and the status and title of the same call are dropped with it:
// the run still has status 10 and its first title. Updating run 2, which does not exist, must fail
// too and must not create it. Each failure makes one log entry, in the order of the calls.
TEST_F(RunControlsTest, AnUpdateThatCannotBeWrittenSavesNothingOfItsCall) {
    const std::int32_t run = Add();
    // The hours are counted in 16 bits: 32,768 hours do not fit.
    EXPECT_FALSE(runs.pUpdate(run, RunStatus::Completed, "Never", std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                              32768.0 * 3600 + 5));
    EXPECT_EQ(runs.pItem(run)->RunStatus, "10");
    EXPECT_EQ(runs.pItem(run)->RunTitle, "March time");
    // A run that does not exist is no success either.
    EXPECT_FALSE(runs.pUpdate(run + 1, RunStatus::Completed));
    EXPECT_EQ(Count("InvoiceRunControl"), 1);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].point, "CUSCLS002-003");
    EXPECT_EQ(log[1].point, "CUSCLS002-003");
    EXPECT_THAT(log[1].description, ::testing::HasSubstr("There is no invoice run numbered 2."));
}

// Created, cancelled and completed runs don't count as busy, nor does a run without a status. A
// lock flag of NULL means not locked, and another company's generating run is ignored.
TEST_F(RunControlsTest, EveryRunIsFinishedWhenNoneIsGeneratingUnderReviewOrLocked) {
    EXPECT_TRUE(runs.AllInvoiceRunsFinished());  // no runs at all
    AddRow(1, 1);
    AddRow(1, 2, {{"inrcStatus", "90"}});
    AddRow(1, 3, {{"inrcStatus", "99"}, {"RecordLockedFlag", Variant::Null()}});
    AddRow(1, 4, {{"inrcStatus", Variant::Null()}});
    AddRow(2, 5, {{"inrcStatus", "20"}});  // another company's
    EXPECT_TRUE(runs.AllInvoiceRunsFinished());

    const std::pair<const char*, Row> busy[] = {{"generating", {{"inrcStatus", "20"}}},
                                                {"under review", {{"inrcStatus", "30"}}},
                                                {"locked", {{"inrcStatus", "99"}, {"RecordLockedFlag", true}}}};
    for (const auto& [what, changes] : busy) {
        SCOPED_TRACE(what);
        // Each busy row is added as run 6 and deleted again, so every answer depends on that row
        // alone. The locked one has the completed status 99, which leaves the flag as its only
        // reason to be busy.
        AddRow(1, 6, changes);
        EXPECT_FALSE(runs.AllInvoiceRunsFinished());
        Execute("DELETE FROM InvoiceRunControl WHERE inrcInvoiceRunID = 6");
    }
}

// Two users adding runs at the same moment, each on a connection of its own.
class ConcurrentRunsTest : public BillingTest {
protected:
    // Puts the SQLite database in a file, which both users' connections then write to.
    ConcurrentRunsTest() : BillingTest(orlan::testkit::TestDatabase::SqliteStorage::File) {}
};

TEST_F(ConcurrentRunsTest, RunsAddedAtTheSameMomentGetNumbersOfTheirOwn) {
    constexpr int kRunsEach = 15;
    std::vector<std::vector<std::int32_t>> numbers(2);
    std::atomic<int> failures = 0;
    std::vector<std::thread> users;
    for (int user = 0; user < 2; ++user) {
        // The user number is captured by value because the loop goes on changing it. Each thread
        // appends only to its own inner list, and the outer vector already has its final size, so
        // the lists need no lock. The failure count is shared and therefore atomic.
        users.emplace_back([&, user] {
            OrlanShared::CallerContext own = orlan::testkit::TestCallerContext(db);
            own.vstrSystemUserID = "user" + std::to_string(user);
            clsInvoiceRunControls mine;
            mine.pInitializeInvoiceRunControls(own);  // a connection of this thread's own
            for (int i = 0; i < kRunsEach; ++i) {
                clsInvoiceRunControl record;
                if (mine.pAddNew(record, RunType::TMServiceInvoice)) numbers[user].push_back(record.InvoiceRunID);
                else ++failures;
            }
        });
    }
    // Both threads must have ended before the lists are read, since nothing else orders those
    // reads after the writes.
    for (std::thread& user : users) user.join();
    EXPECT_EQ(failures, 0);
    std::set<std::int32_t> all;
    for (const auto& list : numbers) all.insert(list.begin(), list.end());
    // Thirty different numbers with 1 as the lowest and 30 as the highest leave no room for a
    // duplicate or a gap. A retry after a collision therefore uses up no number.
    EXPECT_EQ(all.size(), 2u * kRunsEach);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 2 * kRunsEach);
    EXPECT_EQ(Count("InvoiceRunControl"), 2 * kRunsEach);
}

}  // namespace
}  // namespace BillingEngine::testing
