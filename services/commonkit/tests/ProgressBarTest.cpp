#include <functional>
#include <limits>

#include "CommonKit/CommonKit.h"
#include "CommonKit/clsDataAccessViaSP.h"
#include "CommonKit/clsProgressBar.h"
#include "orlan/data/Schema.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace CommonKit {
namespace {

using orlan::testkit::ComponentTest;

// Records every event as a line; a test may give the update handler a say.
class RecordedEvents : public clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override {
        lines.push_back("width " + std::to_string(lngMaxRecords));
        if (failWidth) orlan::Raise(orlan::err::DivisionByZero);
    }
    void UpdateProgressBar(std::int32_t& lngCount) override {
        lines.push_back("update " + std::to_string(lngCount));
        if (onUpdate) onUpdate(lngCount);
    }
    void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) override {
        lines.push_back("key [" + strKeyFieldLabel + "] [" + strKeyField + "]");
        strKeyField = "changed by the handler";
    }

    std::vector<std::string> lines;
    std::function<void(std::int32_t&)> onUpdate;
    bool failWidth = false;
};

class ProgressBarTest : public ComponentTest {
protected:
    void SetUp() override {
        // CommonKit's state lives as long as the thread: start each test without a connection.
        orlan::testkit::ForgetConnection(ThisComponent());
        bar.SetEvents(events);
        bar.pInitializeProgressBar("tester", 4242, OrlanShared::kSqlServer, "dd/mm/yyyy", "TSTFM001", false, "7.1.0",
                                   "2019-07-01");
    }

    orlan::data::RecordsetPtr Rows(int count) {
        orlan::data::ApplyDdl(*db.Connection(), "CREATE TABLE wkBarRows (RowID INTEGER NOT NULL PRIMARY KEY);");
        for (int i = 1; i <= count; ++i)
            db.Connection()->Execute("INSERT INTO wkBarRows (RowID) VALUES (" + std::to_string(i) + ")");
        auto rs = std::make_shared<orlan::data::Recordset>();
        rs->Open("SELECT RowID FROM wkBarRows ORDER BY RowID", db.Connection(), orlan::data::adOpenKeyset);
        return rs;
    }

    std::vector<std::string> EventLines() {
        std::vector<std::string> lines;
        for (const auto& entry : host.Events().Entries()) lines.push_back(entry.text);
        return lines;
    }

    std::shared_ptr<RecordedEvents> events = std::make_shared<RecordedEvents>();
    clsProgressBar bar;
};

using Lines = std::vector<std::string>;

TEST_F(ProgressBarTest, TheWidthIsTheNumberGivenOrTheRecordCount) {
    bar.pInitialiseProgressBar(nullptr, 250);
    const auto three = Rows(3);
    three->MoveNext();
    bar.pInitialiseProgressBar(three.get(), 99);  // the number is ignored when a recordset is given
    EXPECT_EQ(three->AbsolutePosition(), 1);
    three->MoveLast();
    three->MoveNext();
    bar.pInitialiseProgressBar(three.get(), 99);  // at its end: nothing to walk
    EXPECT_EQ(events->lines, (Lines{"width 250", "width 3", "width 0"}));
}

TEST_F(ProgressBarTest, IncrementsCountFromOneAndANewStartCountsAgain) {
    bar.pInitialiseProgressBar(nullptr, 3);
    for (int i = 0; i < 3; ++i) bar.pIncrementProgressBar();
    bar.pInitialiseProgressBar(nullptr, 2);
    bar.pIncrementProgressBar();
    EXPECT_EQ(events->lines, (Lines{"width 3", "update 1", "update 2", "update 3", "width 2", "update 1"}));
}

TEST_F(ProgressBarTest, AHandlerThatSetsTheCountChangesTheCounter) {
    events->onUpdate = [](std::int32_t& count) {
        if (count == 1) count = 10;
    };
    bar.pInitialiseProgressBar(nullptr, 20);
    bar.pIncrementProgressBar();
    bar.pIncrementProgressBar();
    EXPECT_EQ(events->lines, (Lines{"width 20", "update 1", "update 11"}));
}

TEST_F(ProgressBarTest, KeyFieldsPassUnchangedAndTheHandlersChangeStaysWithTheEvent) {
    const std::string label = "Employee";
    const std::string key = "O'Brien";
    bar.pDisplayProgressKeyField(label, key);
    bar.pDisplayProgressKeyField("", "");
    EXPECT_EQ(events->lines, (Lines{"key [Employee] [O'Brien]", "key [] []"}));
    EXPECT_EQ(key, "O'Brien");
}

TEST_F(ProgressBarTest, TheBarDeliversItsEventsInsideTheCallAndNeverYields) {
    int pumped = 0;
    orlan::ui::ScopedProgressHook hook([&] { ++pumped; });
    bar.pInitialiseProgressBar(nullptr, 2);
    EXPECT_EQ(events->lines.size(), 1u);
    bar.pIncrementProgressBar();
    bar.pDisplayProgressKeyField("a", "b");
    EXPECT_EQ(events->lines.size(), 3u);
    EXPECT_EQ(pumped, 0);  // yielding is the holder's part
}

TEST_F(ProgressBarTest, WithoutHandlersNothingFails) {
    bar.SetEvents(nullptr);
    bar.pInitialiseProgressBar(nullptr, 2);
    bar.pIncrementProgressBar();
    bar.pDisplayProgressKeyField("a", "b");
    EXPECT_TRUE(host.Events().Entries().empty());
}

TEST_F(ProgressBarTest, TheLargestCountOverflowsAndKeepsItsValue) {
    events->onUpdate = [](std::int32_t& count) { count = std::numeric_limits<std::int32_t>::max(); };
    bar.pInitialiseProgressBar(nullptr, 5);
    bar.pIncrementProgressBar();
    events->onUpdate = nullptr;
    bar.pIncrementProgressBar();
    bar.pIncrementProgressBar();
    // No update after the overflow, and the counter stays at the top: the next increment overflows too.
    // CommonKit has no connection: the event log alone carries the failures.
    EXPECT_EQ(events->lines, (Lines{"width 5", "update 1"}));
    const std::string line = "tester, COMCL003-002, 6, COMCL003-002:- Error Incrementing Progress bar.\r\nOverflow";
    EXPECT_EQ(EventLines(), (Lines{line, line}));
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ProgressBarTest, AFailingHandlerIsLoggedOnCommonKitsConnectionAndShownWhenAsked) {
    clsDataAccessViaSP executor;  // opens CommonKit's connection
    std::string text = db.ConnectionString();
    executor.pInitializeDataAccessViaSP(text, "tester", 4242, OrlanShared::kSqlServer, "dd/mm/yyyy", "TSTFM001", false,
                                        "7.1.0", "2019-07-01", nullptr);
    bar.pInitializeProgressBar("barUser", 7, OrlanShared::kSqlServer, "dd/mm/yyyy", "TSTFM002", true, "7.2.0",
                               "2020-01-31");
    events->failWidth = true;
    bar.pInitialiseProgressBar(nullptr, 42);
    const auto rows = ErrorLog();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].point, "COMCL003-001");
    EXPECT_EQ(rows[0].description, "COMCL003-001:- Error Initialising Progress bar.\r\nDivision by zero");
    EXPECT_EQ(rows[0].detail, "42");
    EXPECT_EQ(rows[0].userId, "barUser");
    EXPECT_EQ(rows[0].objectId, "TSTFM002");
    EXPECT_EQ(host.Messages().size(), 1u);
    // The connection CommonKit had stays as it was.
    EXPECT_TRUE(ThisComponent().connection->IsOpen());
}

}  // namespace
}  // namespace CommonKit
