#include <gtest/gtest.h>

#include "PlanningFixture.h"
#include "ProjectScheduler/clsPlanRunControls.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::D;

// The nineteen results of the analysis options, filled with values no reader would give.
struct AnalysisOptions {
    bool availability = true, actual = true, forecast = true, planWork = true, baselineWork = true, baselineCost = true,
         allResources = true;
    std::string forecastTo = "?", planWorkTo = "?", baselineWorkTo = "?", baselineCostTo = "?", timescale = "?";
    orlan::Date ongoingFrom{1}, ongoingTo{1}, cutOff{1}, fixedFrom{1}, fixedTo{1}, availabilityFrom{1},
        availabilityTo{1};

    bool Read(clsPlanRunControls& runs, std::int32_t run) {
        return runs.pGetProjectAnalysisUpdateOptions(run, availability, actual, forecast, forecastTo, planWork,
                                                     planWorkTo, baselineWork, baselineWorkTo, baselineCost,
                                                     baselineCostTo, ongoingFrom, ongoingTo, cutOff, allResources,
                                                     fixedFrom, fixedTo, timescale, availabilityFrom, availabilityTo);
    }
};

class PlanRunOptionsTest : public testing::PlanningTest {
protected:
    PlanRunOptionsTest() { runs.pInitializeProjectPlanRunControls(context); }

    std::int32_t AddRun(RunType type) {
        clsPlanRunControl record;
        EXPECT_TRUE(runs.pAddNew(record, type));
        return record.RunID;
    }
    void Set(std::int32_t run, const std::string& assignments) {
        Execute("UPDATE ProjectPlanRunControl SET " + assignments + " WHERE pprcRunID = " + std::to_string(run));
    }

    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(D(2019, 7, 3))};
    clsPlanRunControls runs;
};

TEST_F(PlanRunOptionsTest, TheOpenModeAndOpenOptionsOfARun) {
    const std::int32_t run = AddRun(RunType::ProjectPlanning);
    bool consolidated = true, edit = true;
    EXPECT_TRUE(runs.pGetProjectOpenMode(run, consolidated, edit));
    EXPECT_FALSE(consolidated);
    EXPECT_FALSE(edit);
    Set(run, "pprcOpenAsConsolidatedProjectPlans = 1, pprcOpenProjectPlansForEdit = NULL");
    EXPECT_TRUE(runs.pGetProjectOpenMode(run, consolidated, edit));
    EXPECT_TRUE(consolidated);
    EXPECT_FALSE(edit);

    std::string view, filter, sort, group;
    EXPECT_TRUE(runs.pGetProjectOpenOptions(run, view, filter, sort, group));
    EXPECT_EQ(std::vector<std::string>({view, filter, sort, group}), std::vector<std::string>({"", "", "", ""}));
    Set(run, "pprcOpenOptionView = 'Gantt Chart'");
    EXPECT_TRUE(runs.pGetProjectOpenOptions(run, view, filter, sort, group));
    EXPECT_EQ(std::vector<std::string>({view, filter, sort, group}),
              std::vector<std::string>({"Gantt Chart", "", "", ""}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunOptionsTest, TheReadersOfAMissingRunFailWithTheirDefaults) {
    bool consolidated = true, edit = true;
    EXPECT_FALSE(runs.pGetProjectOpenMode(404, consolidated, edit));
    EXPECT_FALSE(consolidated || edit);
    std::string view, filter, sort, group;
    EXPECT_FALSE(runs.pGetProjectOpenOptions(404, view, filter, sort, group));
    EXPECT_EQ(std::vector<std::string>({view, filter, sort, group}),
              std::vector<std::string>({"Task Usage", "All Tasks", "by ID", "No Group"}));
    AnalysisOptions options;
    EXPECT_FALSE(options.Read(runs, 404));
    EXPECT_FALSE(options.availability || options.forecast || options.allResources);
    EXPECT_EQ(options.timescale, "Daily");
    EXPECT_TRUE(options.fixedTo.IsZero());
    EXPECT_EQ(options.planWorkTo, "");
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL025-004", "COMCL025-005", "COMCL025-006"}));
    EXPECT_EQ(ErrorLog()[2].description.rfind("COMCL025-006:- Error Getting Project Analysis Update Options.\r\n", 0),
              0u);
}

TEST_F(PlanRunOptionsTest, TheAnalysisOptionsOfANewAnalysisRun) {
    const std::int32_t run = AddRun(RunType::ProjectAnalysis);
    AnalysisOptions options;
    ASSERT_TRUE(options.Read(runs, run));
    EXPECT_TRUE(options.availability);
    EXPECT_FALSE(options.actual || options.forecast || options.planWork || options.baselineWork ||
                 options.baselineCost || options.allResources);
    EXPECT_EQ(options.forecastTo + options.planWorkTo + options.baselineWorkTo + options.baselineCostTo, "");
    EXPECT_TRUE(options.ongoingFrom.IsZero() && options.ongoingTo.IsZero() && options.cutOff.IsZero());
    EXPECT_EQ(options.fixedFrom, D(1984, 1, 1));
    EXPECT_EQ(options.fixedTo, D(2019, 7, 3));
    EXPECT_EQ(options.availabilityFrom, D(1984, 1, 1));
    EXPECT_EQ(options.availabilityTo, D(2049, 12, 31));
    EXPECT_EQ(options.timescale, "Weekly");
}

TEST_F(PlanRunOptionsTest, AMappingCountsOnlyWhenItsWorkIsAnalysed) {
    const std::int32_t run = AddRun(RunType::ProjectAnalysis);
    Set(run,
        "pprcAnalyzePlanWorkRequired = 0, pprcAnalyzeMAPPlanWorkTo = 'Number1', "
        "pprcAnalyzeForecastWorkRequired = 1, pprcAnalyzeMAPForecastResourceUsageTo = 'Work1', "
        "pprcAnalyzeBaselineCostRequired = 1, pprcAnalyzeMAPBaselineCostTo = NULL, "
        "pprcAnalyzeActualCutOffDate = '2019-06-30', pprcAnalyzeUpdateTimescale = NULL");
    AnalysisOptions options;
    ASSERT_TRUE(options.Read(runs, run));
    EXPECT_EQ(options.planWorkTo, "");
    EXPECT_EQ(options.forecastTo, "Work1");
    EXPECT_EQ(options.baselineCostTo, "");
    EXPECT_EQ(options.cutOff, D(2019, 6, 30));
    EXPECT_EQ(options.timescale, "");

    // A flag that is neither set nor clear is a failure; what was read before it stays.
    Set(run, "pprcAnalyzeBaselineWorkRequired = NULL");
    EXPECT_FALSE(options.Read(runs, run));
    EXPECT_TRUE(options.forecast);
    EXPECT_EQ(options.forecastTo, "Work1");
    EXPECT_FALSE(options.baselineCost);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL025-006"});
}

TEST_F(PlanRunOptionsTest, TheDefaultFiltersOfAStandardRun) {
    const std::int32_t run = AddRun(RunType::UpdateActualWork);
    std::int32_t calendar = -1, resource = -1, project = -1;
    EXPECT_FALSE(runs.pGetStandardRunDefaultFilters(404, calendar, resource, project));
    EXPECT_EQ(std::vector<std::int32_t>({calendar, resource, project}), std::vector<std::int32_t>({0, 0, 0}));
    EXPECT_TRUE(runs.pGetStandardRunDefaultFilters(run, calendar, resource, project));
    EXPECT_EQ(std::vector<std::int32_t>({calendar, resource, project}), std::vector<std::int32_t>({0, 0, 0}));

    EXPECT_TRUE(runs.pUpdateStandardRunDefaultFilters(run, 7, 8, 9));
    EXPECT_TRUE(runs.pUpdateStandardRunDefaultFilters(run, 70000));  // the others stay
    EXPECT_TRUE(runs.pGetStandardRunDefaultFilters(run, calendar, resource, project));
    EXPECT_EQ(std::vector<std::int32_t>({calendar, resource, project}), std::vector<std::int32_t>({70000, 8, 9}));

    EXPECT_FALSE(runs.pUpdateStandardRunDefaultFilters(404, 1, 1, 1));
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPlanRunControl WHERE pprcDefaultProjectFilter = 1")), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace ProjectScheduler
