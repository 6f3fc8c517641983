#include <gtest/gtest.h>

#include "PlanningFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPlanRunControls.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::At;
using testing::D;

const orlan::Date kNow = At(2019, 7, 3, 14, 30, 15);

std::string Shown(const Variant& value) { return value.IsNull() ? "Null" : orlan::CStr(value); }

class PlanRunControlsTest : public testing::PlanningTest {
protected:
    PlanRunControlsTest() { runs.pInitializeProjectPlanRunControls(context); }

    std::int32_t AddRun(RunType type, const std::string& title = "Weekly plan update") {
        clsPlanRunControl record;
        record.RunTitle = title;
        EXPECT_TRUE(runs.pAddNew(record, type));
        return record.RunID;
    }
    Variant Column(std::int32_t run, const std::string& column) const {
        return Scalar("SELECT " + column + " FROM ProjectPlanRunControl WHERE pprcRunID = " + std::to_string(run));
    }
    bool Flag(std::int32_t run, const std::string& column) const { return orlan::CBool(Column(run, column)); }

    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(kNow)};
    clsPlanRunControls runs;
};

TEST_F(PlanRunControlsTest, ANewRunOfEachTypeStoresItsTitleAndOnlyAnalysisOpensForViewing) {
    const struct {
        std::int32_t type;
        const char* title;
        bool analysis;
    } cases[] = {{1, "Add Project Plan", false},
                 {2, "Delete Project Plan", false},
                 {3, "Add Calendar", false},
                 {4, "Change Calendar Detail", false},
                 {5, "Delete Calendar", false},
                 {6, "Add Resource", false},
                 {7, "Change Resource Detail", false},
                 {8, "Delete Resource", false},
                 {9, "Update Actual Work", false},
                 {10, "Update Remaining Work", false},
                 {11, "Planning", false},
                 {12, "Analysis", true},
                 {0, "Null", false},
                 {13, "Null", false}};
    for (const auto& c : cases) {
        clsPlanRunControl record;
        record.RunTitle = "Run";
        record.RunID = -7;
        ASSERT_TRUE(runs.pAddNew(record, static_cast<RunType>(c.type))) << c.type;
        const std::int32_t run = record.RunID;
        EXPECT_GT(run, 0);
        EXPECT_EQ(record.RunType, std::to_string(c.type));
        EXPECT_EQ(record.CreatedDateTime, kNow);
        EXPECT_EQ(record.CreatedBySystemUserID, "tester");
        EXPECT_EQ(Shown(Column(run, "pprcType")), c.title) << c.type;
        EXPECT_EQ(Flag(run, "pprcOpenAsIndividualProjectPlans"), c.analysis) << c.type;
        EXPECT_EQ(Flag(run, "pprcOpenProjectPlansForView"), c.analysis) << c.type;
        EXPECT_EQ(Flag(run, "pprcAnalyzeAvailabilityRequired"), c.analysis) << c.type;
    }
    // Every run has a number of its own.
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(DISTINCT pprcRunID) FROM ProjectPlanRunControl")), 14);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunControlsTest, ANewRowHoldsTheOpeningValues) {
    const std::int32_t run = AddRun(RunType::AddCalendar);
    EXPECT_EQ(Column(run, "pprcStatus"), Variant("10"));
    EXPECT_EQ(Column(run, "pprcTitle"), Variant("Weekly plan update"));
    EXPECT_EQ(orlan::CDate(Column(run, "pprcCreatedDateTime")), kNow);
    EXPECT_EQ(orlan::CDate(Column(run, "pprcLastUpdatedDateTime")), kNow);
    EXPECT_EQ(Column(run, "pprcLastUpdatedBySystemUserID"), Variant("tester"));
    EXPECT_TRUE(Column(run, "pprcDateTimeStarted").IsNull());
    EXPECT_TRUE(Column(run, "pprcUpdateDurationText").IsNull());
    EXPECT_EQ(Column(run, "pprcAnalyzeUpdateTimescale"), Variant("Weekly"));
    EXPECT_EQ(orlan::CDate(Column(run, "pprcAnalyzeFixedDurationProjectsFromDate")), D(1984, 1, 1));
    EXPECT_EQ(orlan::CDate(Column(run, "pprcAnalyzeFixedDurationProjectsToDate")), D(2019, 7, 3));
    EXPECT_EQ(orlan::CDate(Column(run, "pprcAnalyzeResourceAvailabilityFromDate")), D(1984, 1, 1));
    EXPECT_EQ(orlan::CDate(Column(run, "pprcAnalyzeResourceAvailabilityToDate")), D(2049, 12, 31));
    EXPECT_FALSE(Flag(run, "pprcIsStandardRun"));

    // A blank title is stored as none.
    for (const char* blank : {"", "   "})
        EXPECT_TRUE(Column(AddRun(RunType::AddCalendar, blank), "pprcTitle").IsNull());
}

TEST_F(PlanRunControlsTest, AnItemReadsBackTheRunWithZeroDatesForNone) {
    EXPECT_FALSE(runs.pItem(999).has_value());
    clsPlanRunControl record;
    record.RunTitle = "Standard";
    record.StandardRun = true;
    ASSERT_TRUE(runs.pAddNew(record, RunType::UpdateActualWork));
    const auto item = runs.pItem(record.RunID);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->RunID, record.RunID);
    EXPECT_EQ(item->RunStatus, "10");
    EXPECT_EQ(item->RunTitle, "Standard");
    EXPECT_EQ(item->RunType, "Update Actual Work");
    EXPECT_EQ(item->CreatedDateTime, kNow);
    EXPECT_TRUE(item->DateTimeStarted.IsZero());
    EXPECT_TRUE(item->DateTimeCompleted.IsZero());
    EXPECT_EQ(item->NoOfProjectRecords, 0);
    EXPECT_EQ(item->UpdateDurationText, "");
    EXPECT_TRUE(item->StandardRun);
}

TEST_F(PlanRunControlsTest, AnUpdateWritesOnlyTheValuesGivenAndMapsTheStatus) {
    const std::int32_t run = AddRun(RunType::ProjectPlanning);
    const struct {
        std::int32_t status;
        const char* stored;
    } statuses[] = {{0, "10"}, {9, "90"}, {4, "90"}, {3, "30"}, {2, "20"}, {10, "99"}, {1, "10"}, {-1, "10"}};
    for (const auto& s : statuses) {
        ASSERT_TRUE(runs.pUpdate(run, static_cast<RunStatus>(s.status)));
        EXPECT_EQ(Column(run, "pprcStatus"), Variant(s.stored)) << s.status;
    }

    const orlan::Date started = At(2019, 7, 4, 9, 0);
    const orlan::Date ended = At(2019, 7, 4, 11, 2, 5);
    ASSERT_TRUE(runs.pUpdate(run, RunStatus::Completed, std::nullopt, std::nullopt, "planner", ended, started, ended,
                             12, 340, 5, 2, 100, 7325.5, true));
    const auto item = runs.pItem(run);
    EXPECT_EQ(item->RunStatus, "99");
    EXPECT_EQ(item->RunTitle, "Weekly plan update");  // not given, not changed
    EXPECT_EQ(item->RunType, "Planning");
    EXPECT_EQ(item->LastUpdatedBySystemUserID, "planner");
    EXPECT_EQ(item->LastUpdatedDateTime, ended);
    EXPECT_EQ(item->DateTimeStarted, started);
    EXPECT_EQ(item->NoOfTimesheetRecords, 340);
    EXPECT_EQ(item->NoOfCalendarRecords, 2);
    EXPECT_EQ(item->PercentComplete, 100);
    EXPECT_EQ(orlan::CDbl(Column(run, "pprcUpdateDuration")), 7325.5);
    EXPECT_EQ(item->UpdateDurationText, "2hrs 2mins 5.5secs");
    EXPECT_TRUE(item->StandardRun);

    // Zero dates and a zero duration clear what was there.
    ASSERT_TRUE(runs.pUpdate(run, RunStatus{0}, "Renamed", std::nullopt, std::nullopt, std::nullopt, orlan::Date(),
                             orlan::Date(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0));
    EXPECT_TRUE(Column(run, "pprcDateTimeStarted").IsNull());
    EXPECT_TRUE(Column(run, "pprcDateTimeCompleted").IsNull());
    EXPECT_EQ(orlan::CDbl(Column(run, "pprcUpdateDuration")), 0);
    EXPECT_TRUE(Column(run, "pprcUpdateDurationText").IsNull());
    EXPECT_EQ(Column(run, "pprcTitle"), Variant("Renamed"));
    EXPECT_EQ(Column(run, "pprcStatus"), Variant("99"));
    EXPECT_EQ(Column(run, "pprcLastUpdatedBySystemUserID"), Variant("planner"));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunControlsTest, AnUpdateOfAMissingRunWritesNothing) {
    AddRun(RunType::AddResource);
    EXPECT_TRUE(runs.pUpdate(999, RunStatus::Completed, "Nobody"));
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPlanRunControl WHERE pprcStatus = '99'")), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunControlsTest, AllRunsAreFinishedOnlyWhenEveryRunIsIdleAndUnlocked) {
    const struct {
        const char* name;
        std::vector<std::pair<Variant, Variant>> runs;  // status, lock flag
        bool finished;
    } cases[] = {
        {"no runs", {}, true},
        {"created, cancelled, completed", {{"10", false}, {"90", false}, {"99", Variant::Null()}}, true},
        {"one in review", {{"10", false}, {"30", false}}, false},
        {"one updating", {{"20", false}}, false},
        {"a completed run locked", {{"99", true}}, false},
        {"no status", {{Variant::Null(), false}}, true},
        {"no status, locked", {{Variant::Null(), true}}, false},
    };
    for (const auto& c : cases) {
        Execute("DELETE FROM ProjectPlanRunControl");
        for (const auto& [status, locked] : c.runs)
            Insert("ProjectPlanRunControl", {{"pprcStatus", status}, {"RecordLockedFlag", locked}});
        EXPECT_EQ(runs.pAllProjectPlanRunsFinished(), c.finished) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunControlsTest, WhenTheRunsCannotBeReadNothingIsAnsweredAsDone) {
    // The component has lost its connection: the failures go to the event log.
    ThisComponent().connection.reset();
    EXPECT_FALSE(runs.pAllProjectPlanRunsFinished());
    clsPlanRunControl record;
    EXPECT_FALSE(runs.pAddNew(record, RunType::AddCalendar));
    EXPECT_EQ(record.RunID, 0);
    EXPECT_FALSE(runs.pUpdate(1, RunStatus::Completed));
    std::vector<std::string> logged;
    for (const auto& entry : host.Events().Entries()) logged.push_back(entry.text.substr(0, entry.text.find("\r\n")));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "tester, COMCL025-003, 3709, COMCL025-003:- Error Checking Project Plans Finished.",
                          "tester, COMCL025-001, 3709, COMCL025-001:- Error Adding new Project Plan run.",
                          "tester, COMCL025-002, 3709, COMCL025-002:- Error updating Project Plan run."}));
}

}  // namespace
}  // namespace ProjectScheduler
