/*
 * Runs the passes of a clsHRMFC023 object against a prepared database and compares the
 * wkTimesheetReport rows they leave, told apart by section id, with figures worked out by hand. A
 * test plants its source rows through the fixture, saves the report criteria and sets options;
 * Initialise then clears the logon's old rows and a pass writes new ones. Rows reads these back by
 * section, Days turns a row into seven day figures and a week total, and ErrorPoints tells which
 * failures were logged. The plan section takes two passes, the assignments before the rows.
 */
#include <gtest/gtest.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "HoursCapture/HoursCapture.h"
#include "OrlanShared/PlanTimeUsage.h"
#include "TimesheetAnalysisFixture.h"
#include "orlan/data/Schema.h"
#include "orlan/value/DateText.h"

namespace AnalyticsBuilder::testing {
namespace {

using orlan::Variant;
using Figures = std::vector<double>;

class TimesheetAnalysisSectionsTest : public TimesheetAnalysisTest {};

TEST_F(TimesheetAnalysisSectionsTest, InitialisingHandsEachComponentAConnectionAndClearsOnlyTheLogonsRows) {
    Insert("wkTimesheetReport", {{"wktrSystemUserID", context.vstrSystemUserID}, {"wktrSystemPID", context.vlngPID},
                                 {"wktrSectionID", 1}});
    // Same user, but the next process id: this row belongs to another logon and has to survive, so
    // clearing must go by user and process together.
    Insert("wkTimesheetReport", {{"wktrSystemUserID", context.vstrSystemUserID},
                                 {"wktrSystemPID", context.vlngPID + 1}, {"wktrSectionID", 1}});
    Initialise();
    // The logon's rows went through the component's statement executor.
    EXPECT_NE(AnalyticsBuilder::ThisComponent().executor, nullptr);
    // Section 0 asks Rows for all sections of this logon, so the other process's row does not
    // appear here; the plain select on the next line finds it.
    EXPECT_TRUE(Rows(0).empty());
    EXPECT_EQ(orlan::testkit::ReadRows(db.Connection(), "SELECT wktrSectionID FROM wkTimesheetReport").size(), 1u);
    // Handed a connection and no data-source name, every other component works on it.
    EXPECT_EQ(HoursCapture::ThisComponent().connection, db.Connection());
    EXPECT_EQ(CapacityPlanner::ThisComponent().connection, db.Connection());
    // An assertion, not an expectation: the lines below dereference the optional, and an empty one
    // must end the test first.
    ASSERT_TRUE(planContext.has_value());
    EXPECT_EQ(planContext->vadoDBConnection, db.Connection());
    EXPECT_EQ(planContext->vstrCallingObjectID, "HRMFC023");
    EXPECT_EQ(planContext->vlngPID, context.vlngPID);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisSectionsTest, EveryRowCarriesTheOptionsAndTheListsOfChosenSections) {
    struct Case {
        std::function<void(clsHRMFC023&)> set;
        std::string sections, dailyAndSummary, actualHours;
    };
    // The middle text joins the daily list and the summary list with a bar, which stands alone
    // when nothing is chosen. Choice 1 of the actual hours reads Posted; choice 2 and no choice at
    // all both read All.
    const std::vector<Case> cases{
        {[](clsHRMFC023&) {}, "", "|", "All"},
        {[](clsHRMFC023& r) {
             r.pSectionOptions_Availability(true);
             r.pSectionOptions_Forecast(true);
             r.pSectionOptions_Plan(true);
             r.pSectionOptions_Actual(true);
             r.pDailySectionOption_Forecast(true);
             r.pDailySectionOption_Actual(true);
             r.pSummarySectionOption_Actual(true);
             r.pReportActualHours(1);
         },
         "Availability, Forecast, Plan, Actual", "Forecast, Actual|Actual", "Posted"},
        {[](clsHRMFC023& r) {
             r.pSectionOptions_Plan(true);
             r.pSectionOptions_Actual(true);
             r.pSummarySectionOption_Forecast(true);
             r.pReportActualHours(2);
         },
         "Plan, Actual", "|Forecast", "All"},
    };
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    for (const Case& c : cases) {
        // A new object per case keeps the options of the case before from adding to this one's
        // lists.
        clsHRMFC023 analysis;
        c.set(analysis);
        analysis.pUncommittedFrom("10");
        analysis.pActualUtilisationTo("90");
        // Initialising also removes the rows the previous case wrote; without it the count of one
        // row below would fail from the second case on.
        analysis.pInitializeHRMFC023(context);
        ASSERT_TRUE(analysis.pGenerateWorkfileAvailable());
        const auto rows = Rows(1);
        ASSERT_EQ(rows.size(), 1u);
        // The options travel in columns named for other things: the chosen sections in the
        // customer reference, the daily and summary lists in the project category name, the upper
        // bound of actual utilisation in the second quote number.
        EXPECT_EQ(Text(rows[0], "wktrCustomerReference"), c.sections);
        EXPECT_EQ(Text(rows[0], "wktrProjectCategoryName"), c.dailyAndSummary);
        EXPECT_EQ(Text(rows[0], "wktrReportActualHours"), c.actualHours);
        EXPECT_EQ(Text(rows[0], "wktrFromUncommitted"), "10");
        EXPECT_EQ(Text(rows[0], "wktrToUncommitted"), "");
        EXPECT_EQ(Text(rows[0], "wktrCustomerQuoteNumber2"), "90");
    }
}

TEST_F(TimesheetAnalysisSectionsTest, AvailableHoursCountOnlyTheDaysOfThePeriodInEveryWeekOfTheEmployeesCompany) {
    // The period runs from Wednesday 10 to Tuesday 16 January: two weeks, each partly outside.
    SaveReportCriteria(Day(2024, 1, 10), Day(2024, 1, 16));
    report.pSectionOptions_Availability(true);
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileAvailable());
    const auto rows = Rows(1);
    // E2 was employed until 10 January and has no calendar; E4 has no employment.
    ASSERT_EQ(rows.size(), 6u);
    // Keyed by employee and week end date, so that the figures do not depend on the order of the
    // rows.
    std::map<std::pair<std::string, double>, Figures> byEmployeeWeek;
    for (const auto& row : rows) {
        byEmployeeWeek[{Text(row, "wktrEmployeeNumber"), orlan::CDate(row.at("wktrWeekEndDate")).Serial()}] = Days(row);
        EXPECT_EQ(Text(row, "wktrSectionName"), "Available");
        EXPECT_EQ(orlan::CLng(row.at("wktrItemNumber")), 1);
    }
    const double week14 = Day(2024, 1, 14).Serial(), week21 = Day(2024, 1, 21).Serial();
    // Day figures run from Monday to Sunday with the week total last. Monday 8 and Tuesday 9
    // January lie before the period and show 0, leaving 3 times 8, or 24; the following week keeps
    // just its Monday and Tuesday, 16 hours.
    EXPECT_EQ(byEmployeeWeek.at({"E1", week14}), (Figures{0, 0, 8, 8, 8, 0, 0, 24}));
    EXPECT_EQ(byEmployeeWeek.at({"E1", week21}), (Figures{8, 8, 0, 0, 0, 0, 0, 16}));
    EXPECT_EQ(byEmployeeWeek.at({"E3", week14}), (Figures{0, 0, 8, 8, 8, 0, 0, 24}));
    // An employee without a calendar still gets a row, with zeros in all days, rather than being
    // left out.
    EXPECT_EQ(byEmployeeWeek.at({"E2", week14}), (Figures{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Text(rows[0], "wktrEmployeeName"), "Ann Able");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisSectionsTest, AvailableHoursSelectEmployeesByTheCriteria) {
    // E2 works through supplier S1 of company 2 (analysis code AGENCY).
    db.Connection()->Execute("UPDATE EmployeeAvailability SET SupplierCode = 'S1' WHERE EmployeeNumber = 'E2'");
    db.Connection()->Execute("UPDATE WeekEndTimeControl SET wetcSupplierCode = 'S1' WHERE wetcEmployeeNumber = 'E2'");
    // The switch that turns an analysis selection on sits in the main criteria row, its codes in
    // the extended row saved under the report's object id.
    struct Case {
        const char* name;
        WorkRow criteria;
        WorkRow extended;
        std::set<std::string> employees;
    };
    // With the employee analysis switched on, the code E1 is ignored and NORTH selects E3. A
    // supplier is known by code and company together: S1 of company 2 finds E2, S1 of company 1
    // finds nobody.
    const std::vector<Case> cases{
        {"all", {}, {}, {"E1", "E2", "E3"}},
        {"one employee", {{"FromEmployeeCode", "E1"}}, {}, {"E1"}},
        {"employee analysis over the code", {{"EmployeeAnalysis", true}, {"FromEmployeeCode", "E1"}},
         {{"ConsolidatedEmployeeAnalysis1", "NORTH"}}, {"E3"}},
        {"company", {{"FromSCOId", 2}}, {}, {"E2"}},
        {"profit centre", {{"FromProfitCentre", "PC2"}}, {}, {"E2"}},
        {"supplier", {{"SupplierCode", "S1"}, {"SupplierCodeCompanyID", 2}}, {}, {"E2"}},
        {"supplier of another company", {{"SupplierCode", "S1"}, {"SupplierCodeCompanyID", 1}}, {}, {}},
        {"supplier analysis", {{"ConsolidatedSupplierAnalysis", true}}, {{"ConsolidatedSupplierAnalysis1", "AGENCY"}},
         {"E2"}},
    };
    for (const Case& c : cases) {
        SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), c.criteria);
        SaveExtendedCriteria("HRMFC023", c.extended);
        clsHRMFC023 analysis;
        analysis.pInitializeHRMFC023(context);
        ASSERT_TRUE(analysis.pGenerateWorkfileAvailable()) << c.name;
        std::set<std::string> employees;
        for (const auto& row : Rows(1)) employees.insert(Text(row, "wktrEmployeeNumber"));
        EXPECT_EQ(employees, c.employees) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisSectionsTest, AnEmployeeOfTwoCompaniesHasEachWeekUnderTheCompanyOfItsTimeControl) {
    // E3 moved to company 2 on 1 February; the week ending 4 February is company 2's.
    SaveReportCriteria(Day(2024, 1, 29), Day(2024, 2, 4), {{"FromEmployeeCode", "E3"}});
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileAvailable());
    const auto rows = Rows(1);
    // Two employments touch this week, yet it yields one row: the hours of both meet in it, 5
    // times 8 making 40.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CDate(rows[0].at("wktrWeekEndDate")), Day(2024, 2, 4));
    // The Thursday and Friday fall in the company 2 employment, which has the same calendar.
    EXPECT_EQ(Days(rows[0]), (Figures{8, 8, 8, 8, 8, 0, 0, 40}));
}

// Section 13 holds a line per item; 14 to 17 sum an employee week's lines into billable time and
// materials, billable agreed charge, non-billable, and excluded from capacity.
TEST_F(TimesheetAnalysisSectionsTest, ActualLinesKeepEachDaysValuesAndTheWeekSplitsIntoCategories) {
    // A planted row is not billable and has the basis TM unless its overrides say otherwise; the 5
    // hours of Wednesday and the 6 of Friday rely on these defaults.
    AddActual("E1", Day(2024, 1, 8), 3, 1, {{"Billable", true}, {"ServiceChargeBasis", "TM"}});
    AddActual("E1", Day(2024, 1, 9), 4, 1, {{"Billable", true}, {"ServiceChargeBasis", "AC"}});
    AddActual("E1", Day(2024, 1, 10), 5, 2, {{"ExcludeFromCapacity", true}});
    // A lower-case basis is no time-and-materials hour.
    AddActual("E1", Day(2024, 1, 11), 2, 2, {{"Billable", true}, {"ServiceChargeBasis", "tm"}});
    // Another process's stage is no charged time.
    AddActual("E1", Day(2024, 1, 11), 7, 3, {{"TimeApprovalChargeProcessID", 2}});
    AddActual("E1", Day(2024, 1, 12), 6, 4, {{"Billable", true}, {"TimeApprovalChargeStageID", 20}});
    AddActual("E1", Day(2024, 1, 15), 1, 1, {{"Billable", true}, {"ServiceChargeBasis", "AC"}});
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 21));
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileActual());

    const auto rows = Rows(0, "wktrWeekEndDate, wktrSectionID, wktrItemNumber");
    std::vector<std::pair<int, int>> order;
    for (const auto& row : rows)
        order.emplace_back(orlan::CInt(row.at("wktrSectionID")), orlan::CInt(row.at("wktrItemNumber")));
    // Item 3 is missing, as its process is not the one for charges. The second week has a single
    // AC hour but still receives all four category rows, so rows of zeros are to be expected.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {13, 1}, {13, 2}, {13, 4}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}}));

    const auto lines = Rows(13);
    EXPECT_EQ(Days(lines[0]), (Figures{3, 4, 0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(Text(lines[0], "wktrServiceChargeBasis1"), "TM");
    EXPECT_EQ(Text(lines[0], "wktrServiceChargeBasis2"), "AC");
    EXPECT_EQ(Text(lines[0], "wktrServiceChargeBasis3"), "");
    EXPECT_TRUE(orlan::CBool(lines[0].at("wktrBillable1")));
    EXPECT_FALSE(orlan::CBool(lines[0].at("wktrBillable3")));
    EXPECT_FALSE(orlan::CBool(lines[0].at("wktrExcludeFromCapacity")));
    // The excluded Wednesday marks the whole line of item 2, although its Thursday row is not
    // excluded.
    EXPECT_TRUE(orlan::CBool(lines[1].at("wktrExcludeFromCapacity")));
    EXPECT_EQ(Text(lines[0], "wktrSectionName"), "Actual");
    EXPECT_EQ(Text(lines[0], "wktrProjectCode"), "P1");
    EXPECT_EQ(Text(lines[0], "wktrProjectTitle"), "Alpha");
    EXPECT_EQ(Text(lines[0], "wktrCustomerName"), "Acme");
    EXPECT_EQ(Text(lines[0], "wktrServiceDescription"), "Consulting");
    EXPECT_EQ(Text(lines[0], "wktrWorkTypeDescription"), "Normal");
    EXPECT_EQ(Text(lines[0], "wktrEmployeeName"), "Ann Able");

    EXPECT_EQ(Days(Rows(14)[0]), (Figures{3, 0, 0, 0, 6, 0, 0, 9}));
    EXPECT_EQ(Days(Rows(15)[0]), (Figures{0, 4, 0, 0, 0, 0, 0, 4}));
    // Wednesday's 5 hours stand in both section 16 and section 17, being neither billable nor part
    // of capacity. Thursday's 2 with the lower-case basis are in none of the four, so the lines
    // add up to 20 hours but sections 14 to 16 to 18.
    EXPECT_EQ(Days(Rows(16)[0]), (Figures{0, 0, 5, 0, 0, 0, 0, 5}));
    EXPECT_EQ(Days(Rows(17)[0]), (Figures{0, 0, 5, 0, 0, 0, 0, 5}));
    EXPECT_EQ(Days(Rows(15)[1]), (Figures{1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisSectionsTest, PostedActualHoursCountOnlyPostedStages) {
    AddActual("E1", Day(2024, 1, 8), 3, 1, {{"Billable", true}});
    AddActual("E1", Day(2024, 1, 12), 6, 4, {{"Billable", true}, {"TimeApprovalChargeStageID", 20}});
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14));
    // Choice 1 limits the actual hours to posted stages. The default stage of the first row does
    // not qualify; stage 20 of the second does.
    report.pReportActualHours(1);
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileActual());
    const auto lines = Rows(13);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(orlan::CInt(lines[0].at("wktrItemNumber")), 4);
    EXPECT_EQ(Text(lines[0], "wktrReportActualHours"), "Posted");
    EXPECT_EQ(Days(Rows(14)[0]), (Figures{0, 0, 0, 0, 6, 0, 0, 6}));
}

TEST_F(TimesheetAnalysisSectionsTest, ADayRowWithoutHoursFailsTheSectionAndKeepsTheFinishedLines) {
    AddActual("E1", Day(2024, 1, 8), 3, 1);
    // The override puts Null in place of the 0 passed as hours. It sits on item 2, so that item 1
    // is finished before the pass meets it.
    AddActual("E1", Day(2024, 1, 9), 0, 2, {{"Hours", Variant::Null()}});
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14));
    Initialise();
    EXPECT_FALSE(report.pGenerateWorkfileActual());
    // Lines are written as they are completed and not taken back on failure, so a caller that gets
    // false may still find rows in the table.
    EXPECT_EQ(Rows(13).size(), 1u);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL052-A01"}));
}

TEST_F(TimesheetAnalysisSectionsTest, AWeekOfEightCalendarDaysIsReportedAndItsFirstSevenDaysServe) {
    // A stray day before the week belongs to it: the Sunday has no place left.
    Insert("WEEKENDDAYS", {{"Days", Day(2023, 12, 31)}, {"Week End Date", Day(2024, 1, 14)}});
    AddActual("E1", Day(2024, 1, 9), 4, 1);
    AddActual("E1", Day(2024, 1, 14), 2, 1);
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14));
    Initialise();
    EXPECT_TRUE(report.pGenerateWorkfileActual());
    // The stray 31 December takes the first of the seven places and pushes each real day one on:
    // Tuesday's 4 hours show in the third place. Sunday 14 January becomes the eighth day, and its
    // 2 hours are missing from the total as well.
    EXPECT_EQ(Days(Rows(13)[0]), (Figures{0, 0, 4, 0, 0, 0, 0, 4}));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL052-C01"}));
}

TEST_F(TimesheetAnalysisSectionsTest, ForecastDaysCountOnceForAnEmployeeOfTwoAvailabilityPeriods) {
    // E3 has two employments in the view; E4 has none and no time control, and still counts.
    AddForecast("E3", Day(2024, 1, 8), 8, 1, {{"Billable", true}});
    AddForecast("E3", Day(2024, 1, 9), 3, 2, {{"ExcludeFromCapacity", true}});
    AddForecast("E4", Day(2024, 1, 10), 5, 1);
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14));
    // The posted choice is passed on as text in the forecast rows but does not filter forecast
    // hours.
    report.pReportActualHours(1);
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileForecast());
    const auto lines = Rows(2);
    // Two items of E3 and one of E4. Counted once per employment, E3's 8 hours would show as 16.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Days(lines[0]), (Figures{8, 0, 0, 0, 0, 0, 0, 8}));
    EXPECT_EQ(Text(lines[0], "wktrSectionName"), "Forecast");
    EXPECT_EQ(Text(lines[0], "wktrReportActualHours"), "Posted");
    EXPECT_EQ(Text(lines[2], "wktrEmployeeNumber"), "E4");
    const auto tm = Rows(5);
    ASSERT_EQ(tm.size(), 2u);
    EXPECT_EQ(Days(tm[0]), (Figures{8, 0, 0, 0, 0, 0, 0, 8}));
    EXPECT_EQ(Days(Rows(7)[0]), (Figures{0, 3, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(Days(Rows(8)[0]), (Figures{0, 3, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(Text(Rows(8)[0], "wktrSectionName"), "Excl. From Cap (x)");
}

// The table refuses the first week's "Billable - TM" row (a row of its key
// is there already): that week keeps none of its later category rows, the
// next week has all four, and the pass goes on to its end.
TEST_F(TimesheetAnalysisSectionsTest, ARefusedBillableTMRowLeavesOutTheRestOfItsWeeksCategoryRowsOnly) {
    // The index permits one row per section for an employee week. Each week below has a single
    // forecast item, so the lines of section 2 pass and the refusal strikes just the category row.
    orlan::data::ApplyDdl(*db.Connection(), "CREATE UNIQUE INDEX UX_CategoryRowOnce ON wkTimesheetReport "
                                            "(wktrSystemUserID, wktrSystemPID, wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID);");
    // A server's database outlives the test: the index goes with it.
    struct DropIndex {
        const orlan::data::ConnectionPtr& connection;
        // The destructor runs however the test leaves its scope, so a failed assertion does not
        // leave the index behind for other tests.
        ~DropIndex() { connection->Execute("DROP INDEX UX_CategoryRowOnce"); }
    } dropIndex{db.Connection()};
    AddForecast("E1", Day(2024, 1, 8), 8, 1, {{"Billable", true}, {"ServiceChargeBasis", "TM"}});
    AddForecast("E1", Day(2024, 1, 15), 6, 1, {{"Billable", true}, {"ServiceChargeBasis", "TM"}});
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 21));
    Initialise();
    // Planted after Initialise, which would otherwise clear it together with the logon's other
    // rows.
    Insert("wkTimesheetReport", {{"wktrSystemUserID", context.vstrSystemUserID}, {"wktrSystemPID", context.vlngPID},
                                 {"wktrWeekEndDate", Day(2024, 1, 14)}, {"wktrEmployeeNumber", "E1"},
                                 {"wktrSectionID", 5}, {"wktrSectionName", "there before"}});
    EXPECT_TRUE(report.pGenerateWorkfileForecast()) << "a refused category row does not fail the pass";
    std::vector<std::string> categories;
    for (const auto& row : Rows(0, "wktrWeekEndDate, wktrSectionID, wktrSectionName"))
        if (orlan::CInt(row.at("wktrSectionID")) != 2)
            categories.push_back(orlan::FormatDate(orlan::CDate(row.at("wktrWeekEndDate")), "yyyy-mm-dd") + " " +
                                 Text(row, "wktrSectionName"));
    // Section 5 of the first week is the planted row; sections 6, 7 and 8 are missing there
    // because the pass gives up that week's categories after the refusal.
    EXPECT_EQ(categories, (std::vector<std::string>{"2024-01-14 there before", "2024-01-21 Billable - TM",
                                                    "2024-01-21 Billable - Agreed Chg", "2024-01-21 Non Billable",
                                                    "2024-01-21 Excl. From Cap (x)"}));
    EXPECT_EQ(Rows(2).size(), 2u) << "both weeks' lines";
}

TEST_F(TimesheetAnalysisSectionsTest, TheForecastSupplierIsTheOneOfTheEmployeesAvailability) {
    db.Connection()->Execute("UPDATE EmployeeAvailability SET SupplierCode = 'S1' WHERE EmployeeNumber = 'E2'");
    // The time control is not touched this time: the supplier on the availability row is enough to
    // pick E2 and drop E1's 8 hours.
    AddForecast("E1", Day(2024, 1, 8), 8);
    AddForecast("E2", Day(2024, 1, 8), 6);
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14), {{"SupplierCode", "S1"}, {"SupplierCodeCompanyID", 2}});
    Initialise();
    ASSERT_TRUE(report.pGenerateWorkfileForecast());
    const auto lines = Rows(2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Text(lines[0], "wktrEmployeeNumber"), "E2");
}

TEST_F(TimesheetAnalysisSectionsTest, PlanRowsGroupTheUsageByWeekEmployeeProjectAndTask) {
    // Each entry gives week end date, employee, project, task id, task title, day and hours. The
    // first two share everything up to the title and become one row, so six entries make five
    // rows.
    planUsage = {
        {Day(2024, 1, 14), "E1", "P1", Variant(1L), "Design", Day(2024, 1, 8), 4},
        {Day(2024, 1, 14), "E1", "P1", Variant(1L), "Design", Day(2024, 1, 9), 3},
        {Day(2024, 1, 14), "E1", "P1", Variant(2L), "Build", Day(2024, 1, 10), 2},
        // The same task id in another project's plan.
        {Day(2024, 1, 14), "E1", "P2", Variant(1L), "Test", Day(2024, 1, 11), 1},
        // A task id beyond 16 bits, and a date outside its week.
        {Day(2024, 1, 21), "E1", "P1", Variant(40000L), "Deploy", Day(2024, 1, 16), 5},
        {Day(2024, 1, 21), "E1", "P1", Variant(40001L), "Stray", Day(2024, 1, 30), 5},
    };
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 21));
    UseProgress();
    Initialise();
    // The assignments pass loads the usage that the plan pass then writes, so it has to come
    // first; the plans are built once, for exactly the period of the criteria.
    ASSERT_TRUE(report.pGenerateWorkfilePlanAssignments());
    ASSERT_EQ(planBuilds.size(), 1u);
    EXPECT_EQ(planBuilds[0], std::make_pair(Day(2024, 1, 8), Day(2024, 1, 21)));
    ASSERT_TRUE(report.pGenerateWorkfilePlan());
    const auto rows = Rows(12);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Days(rows[0]), (Figures{4, 3, 0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(Days(rows[1]), (Figures{0, 0, 2, 0, 0, 0, 0, 2}));
    EXPECT_EQ(Text(rows[2], "wktrProjectCode"), "P2");
    // Task 1 again, but of P2: the project is part of the group, so this hour is not added to the
    // Design row.
    EXPECT_EQ(orlan::CLng(rows[2].at("wktrItemNumber")), 1);
    EXPECT_EQ(orlan::CLng(rows[3].at("wktrItemNumber")), 40000);
    EXPECT_EQ(Days(rows[3]), (Figures{0, 5, 0, 0, 0, 0, 0, 5}));
    // 30 January matches no day of the week ending 21 January: the row is written, its 5 hours are
    // not.
    EXPECT_EQ(Days(rows[4]), (Figures{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Text(rows[0], "wktrSectionName"), "Plan");
    EXPECT_EQ(Text(rows[0], "wktrActivity"), "Design");
    EXPECT_EQ(Text(rows[0], "wktrServiceID"), "1");
    EXPECT_EQ(Text(rows[0], "wktrWorkId"), "1");
    EXPECT_EQ(Text(rows[0], "wktrWorkType"), "0");
    EXPECT_EQ(Text(rows[0], "wktrWorkTypeDescription"), "Plan Task");
    EXPECT_EQ(Text(rows[0], "wktrServiceChargeBasis1"), "");
    EXPECT_FALSE(orlan::CBool(rows[0].at("wktrBillable1")));
    EXPECT_EQ(Text(rows[0], "wktrCustomerName"), "Acme");
    // Five usage rows: the bar's width is their count and one.
    EXPECT_EQ(progress->widths, (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetAnalysisSectionsTest, WithoutThePlansLoadedThePlanAssignmentsFailAndThePlanSectionIsEmpty) {
    OrlanShared::SetPlanTimeUsageFactory(nullptr);
    SaveReportCriteria(Day(2024, 1, 8), Day(2024, 1, 14));
    Initialise();
    EXPECT_FALSE(report.pGenerateWorkfilePlanAssignments());
    // The plan pass has nothing to write and counts that as success, so the failure shows in the
    // result of the assignments pass and in the log.
    EXPECT_TRUE(report.pGenerateWorkfilePlan());
    EXPECT_TRUE(Rows(12).empty());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL052-P01"}));
}

TEST_F(TimesheetAnalysisSectionsTest, WithoutACriteriaRowEverySectionFailsUnderItsOwnErrorPoint) {
    // No criteria are saved beforehand. Initialising does not mind; each pass notices for itself
    // and logs its own point, in the order of the calls.
    Initialise();
    EXPECT_FALSE(report.pGenerateWorkfileAvailable());
    EXPECT_FALSE(report.pGenerateWorkfileActual());
    EXPECT_FALSE(report.pGenerateWorkfileForecast());
    EXPECT_FALSE(report.pGenerateWorkfilePlanAssignments());
    EXPECT_EQ(ErrorPoints(),
              (std::vector<std::string>{"COMCL052-V01", "COMCL052-A01", "COMCL052-F01", "COMCL052-P01"}));
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
