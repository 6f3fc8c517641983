/*
 * Checks the passes that work on rows already in wkTimesheetReport: the totals pass, which derives
 * uncommitted, capacity and utilisation figures per employee week, and the two restrictions, which
 * delete whole employee weeks. The rows come from the section passes or are planted with
 * AddWorkRow, in both cases after Initialise, because it empties the logon's part of the table.
 * The last test cancels each pass in turn from the progress bar's step callback and looks at what
 * is left.
 */
#include <gtest/gtest.h>

#include "TimesheetAnalysisFixture.h"

namespace AnalyticsBuilder::testing {
namespace {

using orlan::Variant;
using Figures = std::vector<double>;

// AddWorkRow plants rows directly, so a test can hand a pass figures of its own choosing; the two
// readers reduce the rows to sets, which makes their order and repetition irrelevant to the
// checks.
class TimesheetAnalysisTotalsTest : public TimesheetAnalysisTest {
protected:
    // A row of the logon's work table as an earlier pass would have left it.
    void AddWorkRow(orlan::Date week, const std::string& employee, int section, const std::vector<Variant>& days,
                    double total = 0) const {
        // The total is taken as given and not summed from the days, which lets a test make the two
        // disagree. The item number is fixed, so several rows may share section and employee week.
        WorkRow row{{"wktrSystemUserID", context.vstrSystemUserID}, {"wktrSystemPID", context.vlngPID},
                    {"wktrWeekEndDate", week}, {"wktrEmployeeNumber", employee}, {"wktrItemNumber", 1},
                    {"wktrSectionID", section}, {"wktrTotalHours", total}};
        // Day columns are numbered from 1: days {0.5, 0.2, 1} fill wktrDate1Hours to
        // wktrDate3Hours, and the later columns are left out of the insert.
        for (std::size_t d = 0; d < days.size(); ++d) row.emplace_back("wktrDate" + std::to_string(d + 1) + "Hours", days[d]);
        Insert("wkTimesheetReport", row);
    }
    // One entry per employee week, such as E1@14 for the week ending on the 14th. The day of the
    // month is enough as long as a test keeps its weeks within one month.
    std::set<std::string> EmployeeWeeksLeft() const {
        std::set<std::string> left;
        for (const auto& row : Rows(0, "wktrWeekEndDate, wktrEmployeeNumber"))
            left.insert(Text(row, "wktrEmployeeNumber") + "@" + orlan::Format(orlan::CDate(row.at("wktrWeekEndDate")), "dd"));
        return left;
    }
    std::set<std::pair<int, int>> TotalSections() const {
        std::set<std::pair<int, int>> sections;
        for (const auto& row : Rows(0, "wktrWeekEndDate, wktrSectionID")) {
            const int section = orlan::CInt(row.at("wktrSectionID"));
            // The sections the totals pass writes: 3 and 4 compare available with forecast hours,
            // 9 to 11 are capacity, utilised hours and their fraction for the forecast, 18 to 20
            // the same for actual hours.
            if (section == 3 || section == 4 || (section >= 9 && section <= 11) || section >= 18)
                sections.emplace(orlan::Day(orlan::CDate(row.at("wktrWeekEndDate"))), section);
        }
        return sections;
    }
};

TEST_F(TimesheetAnalysisTotalsTest, UncommittedHoursAreAvailableLessForecastWithTheFractionOfEachDayAndOfTheWeek) {
    // E1 has 8 hours on each weekday. Per day, available/forecast: 8/0, 8/10, 8/8, 8/6, 8/0, 0/4, 0/0.
    AddForecast("E1", Day(2024, 1, 9), 6, 1);
    AddForecast("E1", Day(2024, 1, 9), 4, 2);
    AddForecast("E1", Day(2024, 1, 10), 8, 1);
    AddForecast("E1", Day(2024, 1, 11), 6, 1);
    AddForecast("E1", Day(2024, 1, 13), 4, 1);
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    report.pSectionOptions_Availability(true);
    report.pSectionOptions_Forecast(true);
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileAvailable());
    ASSERT_TRUE(report.pGenerateWorkfileForecast());
    ASSERT_TRUE(report.pGenerateWorkfileTotals());
    const auto uncommitted = Rows(3);
    ASSERT_EQ(uncommitted.size(), 1u);
    EXPECT_EQ(Days(uncommitted[0]), (Figures{8, -2, 0, 2, 8, -4, 0, 12}));
    EXPECT_EQ(Text(uncommitted[0], "wktrSectionName"), "Uncommitted/(Overcommitted)");
    const auto percent = Rows(4);
    // Tuesday gives (8 - 10) / 8 = -0.25. Saturday has forecast hours but none available to divide
    // by, and its fraction is -1. Sunday, with neither, is 0.
    ASSERT_EQ(percent.size(), 1u);
    // The week's fraction comes from its totals: (40 - 28) / 40.
    EXPECT_EQ(Days(percent[0]), (Figures{1, -0.25, 0, 0.25, 1, -1, 0, 0.3}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisTotalsTest, CapacityAndUtilisationRowsCarryTheWeeksFiguresForTheReport) {
    // Actual: 6 billable TM on Monday, 2 billable AC on Tuesday, 3 excluded from capacity on Wednesday.
    AddActual("E1", Day(2024, 1, 8), 6, 1, {{"Billable", true}});
    AddActual("E1", Day(2024, 1, 9), 2, 2, {{"Billable", true}, {"ServiceChargeBasis", "AC"}});
    AddActual("E1", Day(2024, 1, 10), 3, 3, {{"ExcludeFromCapacity", true}});
    // Forecast: 7.5 billable TM on Monday.
    AddForecast("E1", Day(2024, 1, 8), 7.5, 1, {{"Billable", true}});
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    report.pSectionOptions_Availability(true);
    report.pSectionOptions_Forecast(true);
    report.pSectionOptions_Actual(true);
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileAvailable());
    ASSERT_TRUE(report.pGenerateWorkfileActual());
    ASSERT_TRUE(report.pGenerateWorkfileForecast());
    // Totals come last, as they are worked out from the rows of the three passes above.
    ASSERT_TRUE(report.pGenerateWorkfileTotals());

    // Capacity is available less excluded hours: Wednesday 8 - 3 = 5, the week 40 - 3 = 37.
    // Section 19 below adds both billable kinds, 6 TM and 2 AC.
    EXPECT_EQ(Days(Rows(18)[0]), (Figures{8, 8, 5, 8, 8, 0, 0, 37}));
    EXPECT_EQ(Days(Rows(19)[0]), (Figures{6, 2, 0, 0, 0, 0, 0, 8}));
    const auto actual = Rows(20)[0];
    // Utilised hours over capacity: 6 / 8 on Monday, 2 / 8 on Tuesday, and for the week 8 / 37, to
    // six decimals. The weekend has no capacity and gives 0.
    EXPECT_EQ(Days(actual), (Figures{0.75, 0.25, 0, 0, 0, 0, 0, 0.216216}));
    EXPECT_EQ(Text(actual, "wktrReportPlanHours"), "ActTot");
    Figures billed;
    // The week's seven totals ride along on the fraction row: columns 8 to 14 on the actual one, 1
    // to 7 on the forecast one.
    for (int column = 8; column <= 14; ++column)
        billed.push_back(orlan::CDbl(actual.at("wktrHoursBilled" + std::to_string(column))));
    // Available, billable TM, billable AC, non-billable, excluded, capacity, utilisation.
    EXPECT_EQ(billed, (Figures{40, 6, 2, 3, 3, 37, 8}));
    EXPECT_TRUE(actual.at("wktrHoursBilled1").IsNull());

    EXPECT_EQ(Days(Rows(9)[0]), (Figures{8, 8, 8, 8, 8, 0, 0, 40}));
    const auto forecast = Rows(11)[0];
    // No forecast hours are excluded, so capacity stays at 40: Monday is 7.5 / 8 = 0.9375 and the
    // week 7.5 / 40 = 0.1875.
    EXPECT_EQ(Days(forecast), (Figures{0.9375, 0, 0, 0, 0, 0, 0, 0.1875}));
    EXPECT_EQ(Text(forecast, "wktrReportPlanHours"), "F/castTot");
    billed.clear();
    for (int column = 1; column <= 7; ++column)
        billed.push_back(orlan::CDbl(forecast.at("wktrHoursBilled" + std::to_string(column))));
    EXPECT_EQ(billed, (Figures{40, 7.5, 0, 0, 0, 40, 7.5}));
    EXPECT_TRUE(forecast.at("wktrHoursBilled8").IsNull());
    EXPECT_TRUE(Rows(3).size() == 1 && Rows(4).size() == 1);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisTotalsTest, TheDrivingSectionDecidesWhichEmployeeWeeksGetTotals) {
    // E1: actual hours in the week ending 14 January, forecast hours in both weeks, plan hours in the second.
    AddActual("E1", Day(2024, 1, 8), 4, 1, {{"Billable", true}});
    AddForecast("E1", Day(2024, 1, 8), 4, 1, {{"Billable", true}});
    AddForecast("E1", Day(2024, 1, 15), 4, 1, {{"Billable", true}});
    planUsage = {{Day(2024, 1, 21), "E1", "P1", Variant(1L), "Design", Day(2024, 1, 16), 2}};
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 21), {{"FromEmployeeCode", "E1"}});
    struct Case {
        const char* name;
        bool availability, forecast, actual;
        std::set<std::pair<int, int>> totals;  // day of the week end date, section
    };
    // Actual hours, where chosen, settle the weeks: the forecast of the week ending 21 January
    // then gets no totals. Sections 3 and 4 need availability and forecast together, 9 to 11 the
    // forecast and 18 to 20 the actual hours. Section 1 is not among those collected, hence the
    // empty set for availability alone.
    const std::vector<Case> cases{
        {"availability alone: the Available totals only", true, false, false, {}},
        {"forecast alone", false, true, false, {{14, 9}, {14, 10}, {14, 11}, {21, 9}, {21, 10}, {21, 11}}},
        {"actual and forecast: the actual weeks",
         false, true, true, {{14, 9}, {14, 10}, {14, 11}, {14, 18}, {14, 19}, {14, 20}}},
        {"none: the plan weeks, without a row", false, false, false, {}},
        {"availability and forecast", true, true, false,
         {{14, 3}, {14, 4}, {14, 9}, {14, 10}, {14, 11}, {21, 3}, {21, 4}, {21, 9}, {21, 10}, {21, 11}}},
    };
    for (const Case& c : cases) {
        clsHRMFC023 analysis;
        analysis.pSectionOptions_Availability(c.availability);
        analysis.pSectionOptions_Forecast(c.forecast);
        analysis.pSectionOptions_Actual(c.actual);
        analysis.pInitializeHRMFC023(context);
        // The form !chosen || pass runs a section pass just when its option is on. The two plan
        // passes below have no such condition and run in each case.
        ASSERT_TRUE(!c.availability || analysis.pGenerateWorkfileAvailable());
        ASSERT_TRUE(!c.actual || analysis.pGenerateWorkfileActual());
        ASSERT_TRUE(!c.forecast || analysis.pGenerateWorkfileForecast());
        ASSERT_TRUE(analysis.pGenerateWorkfilePlanAssignments());
        ASSERT_TRUE(analysis.pGenerateWorkfilePlan());
        ASSERT_TRUE(analysis.pGenerateWorkfileTotals()) << c.name;
        EXPECT_EQ(TotalSections(), c.totals) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

// The pass reads its week rows at once when every number is plain ASCII,
// else week by week from the table: both match numbers without regard to
// case and take the first row written of a section.
TEST_F(TimesheetAnalysisTotalsTest, EachWeeksFirstRowOfASectionCountsWhateverTheCaseOfItsNumber) {
    const orlan::Date week = Day(2024, 1, 14);
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    report.pSectionOptions_Actual(true);
    // The second round adds an employee whose number is not plain ASCII, which sends the pass down
    // its week-by-week route; E1's figures must be the same in both.
    for (const bool strangerListed : {false, true}) {
        Initialise();
        AddWorkRow(week, "E1", 13, {1, 0, 0, 0, 0, 0, 0}, 1);
        // The literal is split because a hexadecimal escape takes in all the hex digits that
        // follow, and the 2 would be read as part of it.
        if (strangerListed) AddWorkRow(week, "\xC3\x89" "2", 13, {1, 0, 0, 0, 0, 0, 0}, 1);
        AddWorkRow(week, "e1", 14, {2, 0, 0, 0, 0, 0, 0}, 2);
        // Written after the 2 hours of e1, so these 5 must not be counted, although here the
        // number matches in case as well.
        AddWorkRow(week, "E1", 14, {5, 0, 0, 0, 0, 0, 0}, 5);
        AddWorkRow(week, "e1", 16, {}, 3);
        // An earlier run's capacity row comes before the one this pass writes.
        AddWorkRow(week, "E1", 18, {4, 4, 0, 0, 0, 0, 0}, 8);
        ASSERT_TRUE(report.pGenerateWorkfileTotals()) << strangerListed;
        std::vector<orlan::testkit::ReadRow> utilisation, percent;
        for (const auto& row : Rows(19))
            if (Text(row, "wktrEmployeeNumber") == "E1") utilisation.push_back(row);
        for (const auto& row : Rows(20))
            if (Text(row, "wktrEmployeeNumber") == "E1") percent.push_back(row);
        ASSERT_EQ(utilisation.size(), 1u) << strangerListed;
        ASSERT_EQ(percent.size(), 1u) << strangerListed;
        EXPECT_EQ(Days(utilisation[0]), (Figures{2, 0, 0, 0, 0, 0, 0, 2})) << strangerListed;
        // Divided by the planted capacity row, the first of its section: 2 / 4 on Monday and 2 / 8
        // for the week.
        EXPECT_EQ(Days(percent[0]), (Figures{0.5, 0, 0, 0, 0, 0, 0, 0.25})) << strangerListed;
        // Billable TM and non-billable totals.
        EXPECT_EQ(orlan::CDbl(percent[0].at("wktrHoursBilled9")), 2) << strangerListed;
        // The section 16 row was planted without days; its 3 comes from the total column, so the
        // week figure is read and not summed from the days.
        EXPECT_EQ(orlan::CDbl(percent[0].at("wktrHoursBilled11")), 3) << strangerListed;
    }
}

TEST_F(TimesheetAnalysisTotalsTest, AReusedObjectDoesNotCarryThePreviousRunsAvailableTotal) {
    AddForecast("E1", Day(2024, 1, 8), 4, 1, {{"Billable", true}});
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    report.pSectionOptions_Availability(true);
    report.pSectionOptions_Forecast(true);
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileAvailable() && report.pGenerateWorkfileForecast() &&
                report.pGenerateWorkfileTotals());
    EXPECT_EQ(orlan::CDbl(Rows(11)[0].at("wktrHoursBilled1")), 40);
    // Same object, availability now off: the 40 hours of the first run must be forgotten, or they
    // would show again in the first billed column.
    report.pSectionOptions_Availability(false);
    // This also removes the first run's rows, so the row read below is the second run's.
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileForecast() && report.pGenerateWorkfileTotals());
    EXPECT_EQ(orlan::CDbl(Rows(11)[0].at("wktrHoursBilled1")), 0);
}

TEST_F(TimesheetAnalysisTotalsTest, TheRestrictionKeepsTheEmployeeWeeksWithADayInsideARange) {
    const orlan::Date week = Day(2024, 1, 14);
    const Variant null = Variant::Null();
    // A restriction deletes rows, so each case plants the whole set again.
    const auto addRows = [&] {
        // E1: uncommitted 0.2 on one day. E2: 0.25, or overcommitted 10 %. E3: a Null day and 0.21.
        // E4: forecast utilisation 80 % only. E5: only an Available row.
        AddWorkRow(week, "E1", 4, {0.5, 0.2, 1});
        AddWorkRow(week, "E1", 1, {8, 8});
        AddWorkRow(week, "E2", 4, {0.25, -0.1, 1});
        AddWorkRow(week, "E3", 4, {null, 0.21});
        AddWorkRow(week, "E4", 11, {0.8, 0.3});
        AddWorkRow(week, "E4", 20, {1.2});
        AddWorkRow(week, "E5", 1, {8});
    };
    struct Case {
        const char* name;
        std::function<void(clsHRMFC023&)> set;
        std::set<std::string> left;
    };
    // Builds the settings of a case; a null lower bound switches that range off. Actual
    // utilisation is off throughout, so E4's 1.2 in section 20 decides nothing.
    const auto ranges = [](const char* uncommittedFrom, const char* uncommittedTo, const char* overFrom,
                           const char* overTo, const char* utilFrom, const char* utilTo) {
        return [=](clsHRMFC023& r) {
            r.pAllUncommitted(!uncommittedFrom);
            if (uncommittedFrom) r.pUncommittedFrom(uncommittedFrom), r.pUncommittedTo(uncommittedTo);
            r.pAllOvercommitted(!overFrom);
            if (overFrom) r.pOvercommittedFrom(overFrom), r.pOvercommittedTo(overTo);
            r.pAllUtilisation(!utilFrom);
            if (utilFrom) r.pUtilisationFrom(utilFrom), r.pUtilisationTo(utilTo);
            r.pAllActualUtilisation(true);
        };
    };
    // Bounds are percentages and the rows hold fractions: 0.2 is 20 and lies inside 0 to 20, 0.21
    // does not, and -0.1 is 10 per cent overcommitted. One day in one range keeps the whole
    // employee week. E4 has total rows but none in section 4, so a range on uncommitted hours
    // removes it; E5 has no total row and stays in all cases.
    const std::vector<Case> cases{
        {"every range switched off", ranges(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         {"E1@14", "E2@14", "E3@14", "E4@14", "E5@14"}},
        {"uncommitted 0 to 20, bounds inclusive", ranges("0", "20", nullptr, nullptr, nullptr, nullptr),
         {"E1@14", "E5@14"}},
        {"overcommitted 10 to 50", ranges(nullptr, nullptr, "10", "50", nullptr, nullptr), {"E2@14", "E5@14"}},
        {"either range", ranges("0", "20", "10", "50", nullptr, nullptr), {"E1@14", "E2@14", "E5@14"}},
        {"forecast utilisation 80 to 100", ranges(nullptr, nullptr, nullptr, nullptr, "80", "100"),
         {"E4@14", "E5@14"}},
        {"a range upside down holds nothing", ranges("20", "0", nullptr, nullptr, nullptr, nullptr), {"E5@14"}},
    };
    for (const Case& c : cases) {
        clsHRMFC023 analysis;
        // Initialise first, then plant: the other way round would empty the table before the
        // restriction sees it.
        analysis.pInitializeHRMFC023(context);
        addRows();
        c.set(analysis);
        ASSERT_TRUE(analysis.pRestrictWorkfileRecords()) << c.name;
        EXPECT_EQ(EmployeeWeeksLeft(), c.left) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisTotalsTest, ARangeBoundThatIsNoNumberFailsTheRestrictionAndRemovesNothing) {
    Initialise();
    AddWorkRow(Day(2024, 1, 14), "E1", 4, {0.5});
    for (const char* bound : {"", "abc"}) {
        clsHRMFC023& analysis = report;
        // The uncommitted range is the one left in force, so its upper bound has to be turned into
        // a number.
        analysis.pAllOvercommitted(true);
        analysis.pAllUtilisation(true);
        analysis.pAllActualUtilisation(true);
        analysis.pUncommittedFrom("0");
        analysis.pUncommittedTo(bound);
        EXPECT_FALSE(analysis.pRestrictWorkfileRecords()) << bound;
    }
    // Nothing was deleted, and each of the two attempts on the same object logged its failure
    // once.
    EXPECT_EQ(Rows(0).size(), 1u);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL052-R01", "COMCL052-R01"}));
}

TEST_F(TimesheetAnalysisTotalsTest, TheZeroValueRestrictionRemovesEmployeeWeeksWithoutAnyHours) {
    Initialise();
    const orlan::Date week = Day(2024, 1, 14);
    const Variant null = Variant::Null();
    // E1: zero and empty days everywhere, though a total says otherwise. E2: one hour in one section.
    AddWorkRow(week, "E1", 1, {0, 0, null}, 5);
    AddWorkRow(week, "E1", 13, {0, 0, 0, 0, 0, 0, 0});
    AddWorkRow(week, "E2", 1, {0, 0});
    AddWorkRow(week, "E2", 14, {0, 0, 0, 0, 0, 0, 1});
    AddWorkRow(Day(2024, 1, 21), "E1", 1, {0});
    ASSERT_TRUE(report.pRestrictWorkfileRecordsZeroValues());
    EXPECT_EQ(EmployeeWeeksLeft(), (std::set<std::string>{"E2@14"}));
    // E2's one hour, on the Sunday of section 14, keeps both of its rows, the zero one of section
    // 1 included.
    EXPECT_EQ(Rows(0).size(), 2u);
}

TEST_F(TimesheetAnalysisTotalsTest, CancellingStopsEachPassWithFalseAndNothingReported) {
    AddActual("E1", Day(2024, 1, 8), 4, 1, {{"Billable", true}});
    AddActual("E1", Day(2024, 1, 9), 4, 2, {{"Billable", true}});
    AddActual("E1", Day(2024, 1, 16), 4, 1, {{"Billable", true}});
    AddForecast("E1", Day(2024, 1, 8), 4, 1);
    AddForecast("E1", Day(2024, 1, 9), 4, 2);
    AddForecast("E1", Day(2024, 1, 16), 4, 1);
    planUsage = {{Day(2024, 1, 14), "E1", "P1", Variant(1L), "Design", Day(2024, 1, 8), 2},
                 {Day(2024, 1, 14), "E1", "P1", Variant(2L), "Build", Day(2024, 1, 9), 2},
                 {Day(2024, 1, 21), "E1", "P1", Variant(1L), "Design", Day(2024, 1, 16), 2}};
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 21));
    using Run = std::function<bool(clsHRMFC023&)>;
    struct Pass {
        const char* name;
        Run run;
        // What the cancelled pass leaves, given the rows before it.
        std::function<void(std::size_t before)> check;
    };
    // In running order: to cancel one pass, the loop below first runs those before it, so a pass
    // must stand after the ones whose rows it needs.
    const std::vector<Pass> passes{
        // E1, the first employee, is complete with both its weeks.
        {"available", [](clsHRMFC023& r) { return r.pGenerateWorkfileAvailable(); },
         [&](std::size_t) { EXPECT_EQ(Rows(1).size(), 2u); }},
        // The first line is still open: nothing of it is written.
        {"actual", [](clsHRMFC023& r) { return r.pGenerateWorkfileActual(); },
         [&](std::size_t) { EXPECT_TRUE(Rows(13).empty() && Rows(14).empty()); }},
        {"forecast", [](clsHRMFC023& r) { return r.pGenerateWorkfileForecast(); },
         [&](std::size_t) { EXPECT_TRUE(Rows(2).empty() && Rows(5).empty()); }},
        {"plan", [](clsHRMFC023& r) { return r.pGenerateWorkfilePlanAssignments() && r.pGenerateWorkfilePlan(); },
         [&](std::size_t) { EXPECT_TRUE(Rows(12).empty()); }},
        // The first employee week is complete.
        {"totals", [](clsHRMFC023& r) { return r.pGenerateWorkfileTotals(); },
         [&](std::size_t) { EXPECT_EQ(Rows(3).size(), 1u); }},
        {"restriction", [](clsHRMFC023& r) { return r.pRestrictWorkfileRecords(); },
         [&](std::size_t before) { EXPECT_EQ(Rows(0).size(), before); }},
        {"zero values", [](clsHRMFC023& r) { return r.pRestrictWorkfileRecordsZeroValues(); },
         [&](std::size_t before) { EXPECT_EQ(Rows(0).size(), before); }},
    };
    for (std::size_t cancelled = 0; cancelled < passes.size(); ++cancelled) {
        clsHRMFC023 analysis;
        analysis.pSectionOptions_Availability(true);
        analysis.pSectionOptions_Forecast(true);
        analysis.pSectionOptions_Actual(true);
        // Nothing lies in these ranges: a restriction run to its end would remove every week.
        analysis.pAllOvercommitted(true);
        analysis.pAllUtilisation(true);
        analysis.pAllActualUtilisation(true);
        analysis.pUncommittedFrom("500");
        analysis.pUncommittedTo("600");
        analysis.pSetProgressBar(bar);
        analysis.pInitializeHRMFC023(context);
        // No callback while the earlier passes run, or they would be cancelled at their second
        // step too.
        progress->onStep = nullptr;
        // The restriction run to its end would leave nothing for the zero-value one.
        for (std::size_t earlier = 0; earlier < cancelled; ++earlier)
            if (std::string(passes[earlier].name) != "restriction") {
                ASSERT_TRUE(passes[earlier].run(analysis)) << passes[earlier].name;
            }
        const std::size_t before = Rows(0).size();
        // The request arrives from inside the running pass, at its second step; the pass has to
        // notice it, stop and return false.
        progress->onStep = [&](std::int32_t count) {
            if (count == 2) analysis.pbooCancelProcessing(true);
        };
        EXPECT_FALSE(passes[cancelled].run(analysis)) << passes[cancelled].name;
        passes[cancelled].check(before);
        // The callback holds a reference to analysis, which ends with this round, so it is taken
        // off first.
        progress->onStep = nullptr;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
