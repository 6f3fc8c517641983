/*
 * Checks what an add-in hears from the application and how calls are logged, rejected or refused.
 * The application asks the add-in for a handler when a plan is made or opened, then tells that
 * handler of changes, saves and closes, which it can cancel. The recording add-in keeps what was
 * heard as text, so tests compare whole sequences and an extra event fails as surely as a lost
 * one.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProjectTest.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::project::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class EventsTest : public ProjectTest {
protected:
    // addIn_ is initialised before this body runs, so it can be handed over here. Project1 is
    // already open by then and gets no handler, which is why the first plan heard of is Project2.
    EventsTest() { App().SetAddIn(addIn_); }
    std::shared_ptr<RecordingAddIn> addIn_ = std::make_shared<RecordingAddIn>();
};

TEST_F(EventsTest, EachPlanGetsAHandlerThatHearsItsEventsUntilItCloses) {
    App().NewPlan();
    ASSERT_EQ(addIn_->opened.size(), 1u) << "the blank plan of the start came before the add-in";
    // Holding the handler keeps its record readable after the plan has closed. It also makes the
    // test an owner, so it must let go before expired() can show that the plan released its share.
    std::shared_ptr<RecordingEvents> handler = addIn_->Last();
    App().SetTaskField("Name", Variant("Design"), 1);
    App().SetTaskField("Priority", Variant(800), 1);
    App().SetResourceField("Name", Variant("Ann"), 1);
    App().ActivePlan().Tasks().Item(1).Assignments().Add(1);
    App().SavePlanAs(PathOf("P1-A.mpp"));
    App().ActivePlan().Tasks().Item(1).Delete();
    App().ClosePlan(0);
    EXPECT_THAT(handler->heard, ElementsAre("NewProject Project2", "TaskNew Project2 1",
                                            "BeforeTaskChange Design Priority 800", "ResourceNew Project2 1",
                                            "AssignmentNew Project2 1", "BeforeSave P1-A.mpp false", "AfterSave",
                                            "BeforeTaskDelete Design", "BeforeClose P1-A.mpp"));
    handler.reset();
    EXPECT_TRUE(addIn_->handlers[0].expired()) << "released with its plan";

    App().OpenPlan(PathOf("P1-A.mpp"));
    EXPECT_THAT(addIn_->opened, ElementsAre("Project2", "P1-A.mpp"));
    EXPECT_TRUE(addIn_->Last()->heard.empty()) << "opening a plan is no event of its own";
}

TEST_F(EventsTest, CancelledSaveWritesNothingAndFails) {
    App().NewPlan();
    App().SetTaskField("Name", Variant("Design"), 1);
    App().SavePlanAs(PathOf("P1-A.mpp"));
    // The file time and LastSaved are taken before the change, so a cancelled save that still
    // touched the file or the plan would show.
    const auto written = std::filesystem::last_write_time(PathOf("P1-A.mpp"));
    const Variant lastSaved = App().ActivePlan().LastSaved();

    App().SetTaskField("Name", Variant("Build"), 1);
    addIn_->Last()->cancelSave = true;
    addIn_->Last()->heard.clear();
    EXPECT_RAISES(App().SavePlan(), err::MethodFailed);
    // ClosePlan(1) saves first, so it asks the same handler again. The list below has two
    // BeforeSave entries but neither AfterSave nor BeforeClose: the close stops at the failed
    // save.
    EXPECT_RAISES(App().ClosePlan(1), err::MethodFailed) << "a close that must save first fails with the save";
    EXPECT_EQ(std::filesystem::last_write_time(PathOf("P1-A.mpp")), written);
    EXPECT_FALSE(App().ActivePlan().Saved());
    EXPECT_EQ(Text(App().ActivePlan().LastSaved()), Text(lastSaved));
    EXPECT_THAT(addIn_->Last()->heard, ElementsAre("BeforeSave P1-A.mpp false", "BeforeSave P1-A.mpp false"))
        << "no save went through";

    addIn_->Last()->cancelClose = true;
    // With 0 the plan closes without saving, so cancelSave, which is still set, plays no part and
    // only cancelClose can stop it.
    EXPECT_RAISES(App().ClosePlan(0), err::MethodFailed);
    EXPECT_EQ(App().ActivePlan().Name(), "P1-A.mpp") << "the close was cancelled";
    addIn_->Last()->cancelChange = true;
    EXPECT_RAISES(App().SetTaskField("Name", Variant("Test"), 1), err::MethodFailed);
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).Name(), "Build");
}

TEST_F(EventsTest, PlanTheAddInCannotTakeIsNotOpened) {
    struct FailingAddIn : AddIn {
        std::shared_ptr<PlanEvents> PlanOpened(Plan) override { RaiseProjectError(err::MethodFailed, "The add-in failed."); }
    };
    // Setting the add-in must not announce the plan that is already open, because PlanOpened would
    // raise here. The new plan is announced, fails, and has to be taken back so that Project1 is
    // active again.
    App().SetAddIn(std::make_shared<FailingAddIn>());
    EXPECT_RAISES(App().NewPlan(), err::MethodFailed);
    EXPECT_EQ(App().OpenPlanCount(), 1);
    EXPECT_EQ(App().ActivePlan().Name(), "Project1");
}

TEST_F(EventsTest, HandlersMayReadThePlanWhileTheyAreTold) {
    struct Reader : PlanEvents {
        std::string seen;
        // Calls back into the plan from inside the event. By then the plan already bears the new
        // file name, and the empty pool attachment leaves the trailing space expected below.
        void ProjectBeforeSave2(Plan pj, bool, EventInfo&) override {
            seen = pj.Name() + " " + pj.Tasks().Item(1).Name() + " " + pj.PoolAttachment();
        }
    };
    struct ReaderAddIn : AddIn {
        std::shared_ptr<Reader> reader = std::make_shared<Reader>();
        std::shared_ptr<PlanEvents> PlanOpened(Plan) override { return reader; }
    };
    auto addIn = std::make_shared<ReaderAddIn>();
    App().SetAddIn(addIn);
    App().NewPlan();
    App().SetTaskField("Name", Variant("Design"), 1);
    App().SavePlanAs(PathOf("P1-A.mpp"));
    EXPECT_EQ(addIn->reader->seen, "P1-A.mpp Design ");
}

TEST_F(EventsTest, BusyApplicationRejectsCallsAndTheLogKeepsThem) {
    App().NewPlan();
    App().ClearCallLog();
    // Counts down over whichever calls come next, here a write and a read, so the third call goes
    // through. RejectCalls further down counts for one operation alone, and the calls that fetch
    // the task pass untouched.
    App().RejectNextCalls(2);
    EXPECT_RAISES(App().SetTaskField("Name", Variant("Design"), 1), err::CallRejected);
    EXPECT_RAISES(App().ActivePlan(), err::CallRejected);
    App().SetTaskField("Name", Variant("Design"), 1);
    App().RejectCalls("Task.Name", 1);
    Task task = App().ActivePlan().Tasks().Item(1);
    EXPECT_RAISES(task.Name(), err::CallRejected);
    EXPECT_EQ(task.Name(), "Design");
    App().PressEnter();
    App().SendMainWindowMessage(0x412);

    const std::vector<CallRecord> log = App().CallLog();
    // The first entries are checked from the front and the last from the back, so the test does
    // not depend on how many entries the object reads between them make. The calls that set up
    // rejections are not logged themselves.
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[0].operation, "SetTaskField");
    EXPECT_EQ(log[0].arguments, "\"Name\", \"Design\", 1");
    EXPECT_EQ(log[0].outcome, "rejected: the application is busy");
    EXPECT_EQ(log[2].outcome, "ok");
    EXPECT_EQ(log[2].activePlan, "Project2");
    EXPECT_EQ(log[log.size() - 2].operation, "PressEnter");
    EXPECT_EQ(log.back().arguments, "0x412, 0, 0");
    try {
        App().RejectNextCalls(1);
        App().ListSeparator();
        ADD_FAILURE() << "the call went through";
    } catch (const RuntimeError& e) {
        // The error number is a signed 32-bit value: 0x80010001 is 2147549185, less 4294967296
        // gives -2147418111.
        EXPECT_EQ(e.Number(), -2147418111L) << "0x80010001 as the error object carries it";
        EXPECT_EQ(e.Source(), "Project");
    }
}

TEST_F(EventsTest, CallLogNamesTheDispatchNumbersAndHowCallsEnded) {
    App().SetAddIn(nullptr);  // its handlers' calls would be logged too
    App().ClearCallLog();
    App().NewPlan();
    App().SetFileDisplay(false);
    App().SavePlanAs(PathOf("P1-A.mpp"), "MSProject.mpp.14");
    App().ClosePlan(1);
    EXPECT_RAISES(App().OpenPlan(PathOf("missing.mpp"), "MSProject.mpp.14", pjDoNotOpenPool, true), err::MethodFailed);
    std::vector<std::string> lines;
    // The active plan in a record is the one after the call: NewPlan already shows Project2 and
    // ClosePlan shows Project1. Arguments that leave out a position are written as position=value
    // in the order given, so 1=True can follow 11=4. Nine characters of the outcome are compared
    // here and its reason separately.
    for (const CallRecord& r : App().CallLog())
        lines.push_back(r.operation + " " + std::to_string(r.dispatchID) + " [" + r.arguments + "] " + r.activePlan + ": " +
                        r.outcome.substr(0, 9));
    EXPECT_THAT(lines, ElementsAre("NewPlan 101 [] Project2: ok", "SetFileDisplay 5157 [False] Project2: ok",
                                   "SavePlanAs 107 [0=\"" + PathOf("P1-A.mpp") + "\", 9=\"MSProject.mpp.14\"] P1-A.mpp: ok",
                                   "ClosePlan 5008 [1] Project1: ok",
                                   "OpenPlan 102 [0=\"" + PathOf("missing.mpp") +
                                       "\", 9=\"MSProject.mpp.14\", 11=4, 1=True] Project1: error 100"));
    EXPECT_THAT(App().CallLog().back().outcome, HasSubstr("no such file"));
}

TEST_F(EventsTest, BlankLinesAndClosedPlansHaveNoObjects) {
    App().NewPlan();
    App().SetTaskField("Name", Variant("First"), 1);
    App().SetTaskField("Name", Variant("Third"), 3);
    App().SetResourceField("Name", Variant("Cy"), 2);
    Plan plan = App().ActivePlan();
    ASSERT_EQ(plan.Tasks().Count(), 3);
    Task blank = plan.Tasks().Item(2);
    EXPECT_TRUE(blank.IsNothing());
    try {
        blank.Name();
        ADD_FAILURE() << "a blank line has a name";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 91);
        EXPECT_EQ(e.Description(), "Object variable or With block variable not set");
    }
    EXPECT_TRUE(plan.Resources().Item(1).IsNothing());
    EXPECT_RAISES(plan.Resources().Item(1).Name(), err::ObjectNotSet);
    EXPECT_RAISES(plan.Tasks().Item(4), err::MethodFailed) << "past the last line";
    EXPECT_RAISES(App().SetTaskField("Priority", Variant(1), 2), err::MethodFailed) << "only a name makes a task";

    App().SetTaskField("Name", Variant("Second"), 2);
    EXPECT_EQ(plan.Tasks().Item(2).UniqueID(), 3) << "the next unique ID, on the blank line";
    Task first = plan.Tasks().Item(1);
    // Closing the plan turns handles taken earlier into Nothing, both the plan's and its task's.
    App().ClosePlan(0);
    EXPECT_RAISES(first.Name(), err::ObjectNotSet);
    EXPECT_RAISES(plan.Name(), err::ObjectNotSet);
}

}  // namespace
}  // namespace orlan::project::testing
