#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PlanRunUpdateFixture.h"

namespace ProjectScheduler::testing {
namespace {

// An analysis run over P1 (whose plan is mirrored) and P2, ongoing projects
// analysed over 2025, with Ann Lee (E1) the one employee available for
// planning, on the "Day Roster".
class PlanRunAnalysisRunTest : public PlanRunExecutionTest {
protected:
    void SetUp() override {
        PlanRunExecutionTest::SetUp();
        WritePlanFile("Analysis.mpt");
        for (const char* code : {"P1", "P2"}) AddProject(code, "Fit-out");
        Execute("UPDATE PROJECT SET ProjectPeriod = 2");
        AddPlanRow(1, "P1-Fit-out.MPP", "P1");
        Insert("\"PROFIT CENTRE\"", {{"Profit Centre", "PC1"}, {"Profit Centre Description", "Head office"}});
        Insert("EmployeePosition", {{"EmployeePositionCode", "CONS"}, {"EmployeePositionDescription", "Consultant"}});
        Insert("EmploymentBasis", {{"EmploymentBasisCode", "FT"}, {"EmploymentBasisDescription", "Full time"}});
        Insert("Countries", {{"CountryCode", "AU"}, {"CountryName", "Australia"}});
        Insert("Supplier", {{"CompanyID", 1}, {"SupplierCode", "SELF"}, {"SupplierName", "Direct"}});
        const long day = AddCalendar("Day Roster"), night = AddCalendar("Night Roster"), old = AddCalendar("Old Roster");
        AddEmployee("E1", "Ann", "Lee", true);
        AddAvailability("E1", D(2020, 1, 1), D(2024, 6, 30), old);
        AddAvailability("E1", D(2024, 7, 1), D(2049, 12, 31), day);
        AddEmployee("E2", "Bob", "Ray", false);
        AddAvailability("E2", D(2020, 1, 1), D(2049, 12, 31), night);
    }
    long AddCalendar(const std::string& name) {
        const auto at = [](int hour) { return Variant(orlan::JoinDate({1899, 12, 30, hour, 0, 0})); };
        Insert("WorkCalendarNames", {{"wcnmCalendarName", name}, {"wcnmWorkingDayMon", true},
                                     {"wcnmDefaultStartTime1", at(7)}, {"wcnmDefaultEndTime1", at(15)},
                                     {"wcnmDefaultStartTime2", at(0)}, {"wcnmDefaultEndTime2", at(0)},
                                     {"wcnmDefaultStartTime3", at(0)}, {"wcnmDefaultEndTime3", at(0)}});
        return Count("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames");
    }
    void AddEmployee(const std::string& number, const std::string& first, const std::string& surname,
                     bool plannable) {
        Insert("EMPLOYEE", {{"Employee Number", number}, {"First Name", first}, {"Surname", surname},
                            {"CompanyID", 1}, {"ProfitCentre", "PC1"}, {"EmployeePositionCode", "CONS"},
                            {"EmploymentBasisCode", "FT"}, {"CountryCode", "AU"}, {"Active", true},
                            {"IsAvailableForResourcePlanning", plannable}});
    }
    void AddAvailability(const std::string& number, orlan::Date hire, orlan::Date termination, long calendar) {
        Insert("EmployeeAvailability", {{"EmployeeNumber", number}, {"HireDate", hire}, {"TerminationDate", termination},
                                        {"CalendarID", calendar}, {"SupplierCode", "SELF"}, {"CompanyID", 1}});
    }
    struct Options {
        bool forecast = false, actual = false, plan = false, baseline = false, baselineCost = false;
        bool includeAll = false;
    };
    // An analysis run of P1 and P2 with the options given.
    std::int32_t AnalysisRun(const Options& options) {
        const std::int32_t run = AddRun(
            kAnalysisRun, "10",
            {{"pprcAnalyzeAvailabilityRequired", false}, {"pprcAnalyzeForecastWorkRequired", options.forecast},
             {"pprcAnalyzeActualWorkRequired", options.actual}, {"pprcAnalyzePlanWorkRequired", options.plan},
             {"pprcAnalyzeBaselineWorkRequired", options.baseline},
             {"pprcAnalyzeBaselineCostRequired", options.baselineCost},
             {"pprcAnalyzeIncludeALLResources", options.includeAll}, {"pprcAnalyzeMAPForecastResourceUsageTo", "Work"},
             {"pprcAnalyzeMAPPlanWorkTo", "Work"}, {"pprcAnalyzeMAPBaselineWorkTo", "Baseline"},
             {"pprcAnalyzeMAPBaselineCostTo", "Baseline Cost"}, {"pprcAnalyzeUpdateTimescale", "Daily"},
             {"pprcAnalyzeOngoingProjectsFromDate", D(2025, 1, 1)}, {"pprcAnalyzeOngoingProjectsToDate", D(2025, 12, 31)}});
        for (const char* code : {"P1", "P2"}) AddItem(run, kAnalysisRun, code, true);
        return run;
    }
    // Whether the run's completion was recorded.
    bool Completed(std::int32_t run) { return !RunRow(run).at("pprcDateTimeCompleted").IsNull(); }
};

TEST_F(PlanRunAnalysisRunTest, EachKindOfWorkAskedForIsLoadedAndPlanWorkOnlyFromAMirroredPlan) {
    const struct {
        const char* label;
        Options options;
        std::size_t forecastLoads, actualLoads, planLoads;  // plan loads are of P1, the mirrored one
    } cases[] = {
        {"forecast and actual", {true, true, false, false, false}, 2, 2, 0},
        {"plan", {false, false, true, false, false}, 0, 0, 1},
        {"baseline", {false, false, false, true, false}, 0, 0, 1},
        {"baseline cost alone", {false, false, false, false, true}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::int32_t run = AnalysisRun(c.options);
        StatementRecorder statements(db.Connection());
        EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAnalysisRun));
        const auto loads = [&](const char* view, const char* code) {
            return statements.Holding({std::string("FROM ") + view + " WHERE", code}).size() +
                   statements.Holding({std::string("FROM ") + view + " LEFT JOIN", code}).size();
        };
        EXPECT_EQ(loads("vwORLAN_PRP_ANA_ProjectAnalysis_Forecast", "'P1'") +
                      loads("vwORLAN_PRP_ANA_ProjectAnalysis_Forecast", "'P2'"),
                  c.forecastLoads);
        EXPECT_EQ(loads("vwORLAN_PRP_ANA_ProjectAnalysis_Actual", "'P1'") +
                      loads("vwORLAN_PRP_ANA_ProjectAnalysis_Actual", "'P2'"),
                  c.actualLoads);
        EXPECT_EQ(loads("vwORLAN_PRP_ANA_ProjectAnalysis_Plan", "'P1'"), c.planLoads);
        EXPECT_EQ(loads("vwORLAN_PRP_ANA_ProjectAnalysis_Plan", "'P2'"), 0u);
        // The loaders read the run's ongoing range for ongoing projects.
        for (const std::string& load : statements.Holding({"FROM vwORLAN_PRP_ANA_ProjectAnalysis_Forecast WHERE"}))
            EXPECT_NE(load.find("ProjectPeriod = 2"), std::string::npos) << load;
        EXPECT_TRUE(Completed(run));
        App().Quit();
    }
}

TEST_F(PlanRunAnalysisRunTest, IncludingAllBringsEveryPlannableEmployeeAndTheirCurrentCalendar) {
    for (bool includeAll : {false, true}) {
        SCOPED_TRACE(includeAll ? "all" : "analysed only");
        const std::int32_t run = AnalysisRun({false, false, false, false, false, includeAll});
        App().ClearCallLog();
        EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAnalysisRun));
        EXPECT_EQ(CallsOf("CreateBaseCalendar"),
                  includeAll ? std::vector<std::string>{"\"Day Roster\""} : std::vector<std::string>{});
        const std::vector<std::string> named = CallsOf("SetResourceField");
        EXPECT_EQ(std::count_if(named.begin(), named.end(),
                                [](const std::string& call) { return call.find("\"Ann Lee\"") != std::string::npos; }) > 0,
                  includeAll);
        for (const std::string& call : named) EXPECT_EQ(call.find("Bob Ray"), std::string::npos);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(ErrorLog().empty());
        EXPECT_TRUE(Completed(run));
        App().Quit();
    }
}

// The analysis plan numbers its calendars and resources as they come: by
// calendar id and employee number, the same on every back end, whatever
// order the server answers its selections in (PostgreSQL's UNION hashes).
TEST_F(PlanRunAnalysisRunTest, TheAnalysisPlanTakesItsCalendarsAndResourcesInKeyOrder) {
    const long quarter = AddCalendar("Quarter Roster");
    const struct {
        const char* number;
        const char* name;
        long calendar;
    } employees[] = {{"E9", "Ivy", quarter}, {"E3", "Cy", quarter}, {"E7", "Gus", 2}, {"E5", "Eve", quarter},
                     {"E4", "Di", 2},        {"E8", "Hal", 2},      {"E6", "Fay", quarter}};
    std::vector<std::string> expected = {"Ann Lee"};
    for (const auto& e : employees) {
        AddEmployee(e.number, e.name, "Ash", true);
        AddAvailability(e.number, D(2020, 1, 1), D(2049, 12, 31), e.calendar);
    }
    for (const char* name : {"Cy", "Di", "Eve", "Fay", "Gus", "Hal", "Ivy"}) expected.push_back(std::string(name) + " Ash");
    const std::int32_t run = AnalysisRun({false, false, false, false, false, true});
    App().ClearCallLog();
    // A server with rows enough to hash its UNION rather than sort it, as a firm's does.
    const bool server = db.Dialect() == orlan::data::SqlDialect::PostgreSql;
    if (server) Execute("SET enable_sort = off");
    const bool updated = runUpdate->pUpdateProjectPlans(run, kAnalysisRun);
    if (server) Execute("RESET enable_sort");
    ASSERT_TRUE(updated);
    EXPECT_EQ(CallsOf("CreateBaseCalendar"),
              (std::vector<std::string>{"\"Day Roster\"", "\"Night Roster\"", "\"Quarter Roster\""}));
    std::vector<std::string> resources;
    for (const std::string& call : CallsOf("SetResourceField"))
        for (const std::string& name : expected)
            if (call.find("\"" + name + "\"") != std::string::npos &&
                std::find(resources.begin(), resources.end(), name) == resources.end())
                resources.push_back(name);
    EXPECT_EQ(resources, expected);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunAnalysisRunTest, ACalendarOrResourceThePlanRefusesStopsTheRunUncompleted) {
    const struct {
        const char* label;
        std::function<void()> refuse;
        const char* shown;
        bool calendarAdded;
    } cases[] = {
        {"calendar", [&] { App().RejectCalls("CreateBaseCalendar", 6); },
         "STOP:- Calendar 'Day Roster' could not be added to analysis plan.", false},
        {"resource", [&] { Execute("DELETE FROM Supplier"); },
         "STOP:- Resource 'Ann Lee' could not be added to analysis plan.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::int32_t run = AnalysisRun({false, false, false, false, false, true});
        App().ClearCallLog();
        c.refuse();
        const auto recorder = FreshRunUpdate();
        EXPECT_FALSE(runUpdate->pUpdateProjectPlans(run, kAnalysisRun));
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(), c.shown);
        EXPECT_EQ(host.Ui().Messages().back().style, orlan::ui::vbOKOnly + orlan::ui::vbCritical);
        EXPECT_FALSE(Completed(run));
        EXPECT_EQ(Status(run), "10");
        EXPECT_EQ(CallsOf("CreateBaseCalendar").size() == 1 && CallsOf("CreateBaseCalendar")[0] == "\"Day Roster\"",
                  c.calendarAdded);
        // No tasks were added after the refusal.
        EXPECT_EQ(std::find(recorder->texts.begin(), recorder->texts.end(), "Updating (Add Tasks/Assignments)..."),
                  recorder->texts.end());
        App().Quit();
    }
}

}  // namespace
}  // namespace ProjectScheduler::testing
