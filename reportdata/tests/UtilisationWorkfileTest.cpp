/*
 * Checks the report object clsHRMFC030 and the utilisationwork helpers that produce period keys,
 * week dates and a rebuilt profit-centre list. The first tests call those helpers directly. The
 * others share a class that loads hours, saves criteria, initialises the report and generates,
 * then compares the rows in wkGenericEmployeeMapping and the logged error points. Initialising
 * clears the report's earlier rows, so a test that wants rows to add up repeats the generation
 * alone.
 */
#include <gtest/gtest.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC030.h"
#include "OrlanShared/ModuleSupport.h"
#include "UtilisationWorkfileFixture.h"
#include "orlan/data/ShownStatement.h"
#include "../utilisationwork/EmployeeWorkfile.h"

namespace AnalyticsBuilder::testing {
namespace {

using orlan::Variant;
namespace work = utilisationwork;

// ---- The ranges a report walks.

struct PeriodRangeCase {
    const char* name;
    const char *fromYear, *fromPeriod, *toYear, *toPeriod;
    std::vector<std::string> keys;
};

TEST(ReportRanges, PeriodKeysWrapEachYearAtItsOwnNumberOfPeriods) {
    // 2023 has thirteen periods, every other year twelve.
    const auto periodsInYear = [](const std::string& year) { return year == "2023" ? 13 : 12; };
    // In the second case 2023 gives periods 12 and 13, 2024 gives 01 to 12 and 2025 gives 01, 15
    // keys in all. A wrap set at 12 would lose 202313, and one set at 13 would add 202413.
    const PeriodRangeCase cases[] = {
        {"year end of a twelve-period year", "2024", "11", "2025", "02", {"202411", "202412", "202501", "202502"}},
        {"thirteen-period year, then twelve", "2023", "12", "2025", "01",
         {"202312", "202313", "202401", "202402", "202403", "202404", "202405", "202406", "202407", "202408",
          "202409", "202410", "202411", "202412", "202501"}},
        {"one period", "2024", "05", "2024", "05", {"202405"}},
        {"one-digit periods", "2024", "4", "2024", "6", {"202404", "202405", "202406"}},
        {"from after to", "2024", "06", "2024", "05", {}},
    };
    for (const PeriodRangeCase& c : cases)
        EXPECT_EQ(work::FinancialPeriodKeys(c.fromYear, c.fromPeriod, c.toYear, c.toPeriod, periodsInYear, 100), c.keys)
            << c.name;
    // The calendar's count of periods bounds the walk.
    EXPECT_EQ(work::FinancialPeriodKeys("2024", "01", "2024", "12", periodsInYear, 2).size(), 2u);
    // A period that is not a number raises an error; an empty list would look the same as a range
    // whose start lies after its end.
    EXPECT_THROW(work::FinancialPeriodKeys("2024", "x1", "2024", "02", periodsInYear, 10), orlan::RuntimeError);
}

TEST(ReportRanges, WeekEndDatesRunAWeekApartBothIncluded) {
    EXPECT_EQ(work::WeekEndDates(Day(2024, 1, 14), Day(2024, 1, 14)), std::vector<orlan::Date>{Day(2024, 1, 14)});
    // Steps of 7 days give 14, 21 and 28 January. Equal ends give that one week, and reversed ends
    // give an empty list without an error.
    EXPECT_EQ(work::WeekEndDates(Day(2024, 1, 14), Day(2024, 1, 28)),
              (std::vector<orlan::Date>{Day(2024, 1, 14), Day(2024, 1, 21), Day(2024, 1, 28)}));
    EXPECT_TRUE(work::WeekEndDates(Day(2024, 1, 21), Day(2024, 1, 14)).empty());
}

// ---- The profit-centre list the front-end hands in.

// The list is read into one mark per code, the codes its values; shown, it
// reads as the literals of the codes.
TEST(ProfitCentreList, IsRebuiltFromItsCodesOrRefused) {
    const auto shown = [](const std::string& text) -> std::optional<std::string> {
        const auto list = work::RebuildProfitCentreList(text);
        if (!list) return std::nullopt;
        return orlan::data::ShownStatement(*list);
    };
    EXPECT_EQ(shown(" ('PC1','PC2' ) "), "('PC1', 'PC2')");
    EXPECT_EQ(work::RebuildProfitCentreList("('PC1','PC2')")->sql, "(?, ?)");
    // A doubled quote inside a literal stands for one quote of the code, so this is a single
    // value, doubled again when shown.
    EXPECT_EQ(shown("('O''Neil')"), "('O''Neil')");
    // One flaw refuses the whole list, and no part of it is kept. Two of the entries open and
    // close with brackets just as a good list does, so looking at the outer brackets is not
    // enough: what lies between them must be quoted codes and commas throughout.
    for (const char* refused : {"PC1", "()", "('PC1'", "('PC1') OR 1=1", "('PC1') OR (1=1)", "('PC1' OR 1=1)",
                                "('PC1');DELETE FROM EMPLOYEE;('x')", "(PC1)", "('PC1',)", "('PC1)"})
        EXPECT_EQ(shown(refused), std::nullopt) << refused;
}

// ---- Utilisation against capacity.

class UtilisationAgainstCapacityTest : public UtilisationWorkfileTest {
protected:
    UtilisationAgainstCapacityTest() {
        context.vstrCallingObjectID = "HRMFC030";
        // Week ending 14 January. E1: 30 of 40 hours billable. E2: 2 hours,
        // none billable, in company 2. E3: 5 billable hours excluded from
        // capacity, so a capacity of 0.
        for (int day = 8; day <= 12; ++day) {
            AddLine("E1", Day(2024, 1, day), 6, {{"Billable", true}});
            AddLine("E1", Day(2024, 1, day), 2);
        }
        AddLine("E2", Day(2024, 1, 8), 2, {{"EmployeeCompanyID", 2}});
        AddLine("E3", Day(2024, 1, 9), 5, {{"Billable", true}, {"ExcludeFromCapacity", true}});
        SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14));
    }
    void SaveWeeks(orlan::Date from, orlan::Date to, const WorkRow& changes = {}) {
        // The extra criteria follow the two dates and are laid over the defaults of SaveCriteria,
        // so a test names just what it narrows.
        WorkRow row{{"ManagementWeekEndFrom", from}, {"ManagementWeekEndTo", to}};
        row.insert(row.end(), changes.begin(), changes.end());
        SaveCriteria("HRMFC030", row);
    }
    // Settings made on the report before this call, such as the profit-centre list or the period
    // mode, still hold after the initialisation, and the tests rely on that.
    bool Generate() {
        report.pInitializeHRMFC030(context);
        return report.pGenerateUtilisationWorkfile();
    }
    clsHRMFC030 report;
};

TEST_F(UtilisationAgainstCapacityTest, WritesAWeekRowWhereCapacityOrUtilisationIsNotZero) {
    report.pReportData("Weeks of January");
    ASSERT_TRUE(Generate());
    const auto rows = WorkRows("HRMFC030",
                               "wkugSystemUserID, wkugSystemPID, wkugWeekEndDate, wkugFinancialYear, wkugEmployeeNumber, "
                               "wkugEmployeeName, wkugEmployeeProfitCentre, wkugEmployeeProfitCentreDescription, "
                               "wkugUtilisation, wkugCapacity, wkugUtilisationPercent, wkugReportCriteria");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugSystemUserID")), "tester");
    EXPECT_EQ(orlan::CLng(rows[0].at("wkugSystemPID")), 4242);
    EXPECT_EQ(orlan::CDate(rows[0].at("wkugWeekEndDate")), Day(2024, 1, 14));
    EXPECT_TRUE(rows[0].at("wkugFinancialYear").IsNull());
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugEmployeeName")), "Ann Able");
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugEmployeeProfitCentreDescription")), "Consulting");
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugReportCriteria")), "Weeks of January");
    struct Expected {
        const char* employee;
        double utilisation, capacity, percent;
    };
    // E1 has 30 / 40 = 0.75. E2 has capacity but nothing billable, and E3 has billable hours but
    // no capacity, so either figure alone earns a row. With a capacity of 0 the percentage is 0
    // and no division takes place.
    const Expected expected[] = {{"E1", 30, 40, 0.75}, {"E2", 0, 2, 0}, {"E3", 5, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(orlan::CStr(rows[i].at("wkugEmployeeNumber")), expected[i].employee);
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[i].at("wkugUtilisation")), expected[i].utilisation) << expected[i].employee;
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[i].at("wkugCapacity")), expected[i].capacity) << expected[i].employee;
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[i].at("wkugUtilisationPercent")), expected[i].percent) << expected[i].employee;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

// January sums two posted days to 12 of 16 hours, 0.75, and March has 8 of 8. The 40 timesheet
// hours that the constructor gives E1 in January must not show up here, since period figures come
// from the posted days.
TEST_F(UtilisationAgainstCapacityTest, WritesPeriodRowsFromThePostedDays) {
    AddPosted("E1", Day(2024, 1, 15), 8, 6);
    AddPosted("E1", Day(2024, 1, 16), 8, 6);
    AddPosted("E1", Day(2024, 3, 4), 8, 8);
    // A one-digit period counts as its two-digit form.
    SaveCriteria("HRMFC030", {{"FromFinancialYear", "2024"}, {"FromPeriod", "1"}, {"ToFinancialYear", "2024"},
                              {"ToPeriod", "03"}, {"FromEmployeeCode", "E1"}});
    report.pReportingByFinancialPeriod(true);
    ASSERT_TRUE(Generate());
    const auto rows = WorkRows("HRMFC030", "wkugFinancialYear, wkugFinancialPeriod, wkugWeekEndDate, wkugUtilisation, "
                                           "wkugCapacity, wkugUtilisationPercent");
    ASSERT_EQ(rows.size(), 2u);  // February has no posted day
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugFinancialPeriod")), "01");
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugFinancialYear")), "2024");
    EXPECT_TRUE(rows[0].at("wkugWeekEndDate").IsNull());
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkugUtilisation")), 12);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkugCapacity")), 16);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkugUtilisationPercent")), 0.75);
    EXPECT_EQ(orlan::CStr(rows[1].at("wkugFinancialPeriod")), "03");
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[1].at("wkugUtilisationPercent")), 1.0);
}

TEST_F(UtilisationAgainstCapacityTest, EachCriterionSelectsAndItsMarkerOrNullSelectsAll) {
    // Both codes are stored for all the cases, so those with the flags off also show that a stored
    // code has no effect until its flag is set.
    SaveExtendedCriteria("HRMFC030", {{"ConsolidatedEmployeeAnalysis1", "NORTH"},
                                      {"ConsolidatedEmployeeCompanyAnalysis1", "EAST"}});
    struct CriteriaCase {
        const char* name;
        WorkRow criteria;
        std::string profitCentreList;
        std::vector<std::string> employees;
    };
    // Where a flag meets a plain criterion the flag wins: EmployeeAnalysis with E1 chosen gives
    // E3, the employee coded NORTH. The list and the single profit centre narrow together: PC1 and
    // PC2, cut down to PC1, leave E1 and E3.
    const std::vector<CriteriaCase> cases = {
        {"all markers", {}, "", {"E1", "E2", "E3"}},
        {"all Null",
         {{"FromSCOId", Variant::Null()}, {"FromProfitCentre", Variant::Null()}, {"FromEmployeeCode", Variant::Null()},
          {"EmployeeAnalysis", Variant::Null()}, {"EmployeeCompanyAnalysis", Variant::Null()}},
         "",
         {"E1", "E2", "E3"}},
        {"profit centre", {{"FromProfitCentre", "PC2"}}, "", {"E2"}},
        {"employee", {{"FromEmployeeCode", "E3"}}, "", {"E3"}},
        {"company", {{"FromSCOId", 2}}, "", {"E2"}},
        {"employee analysis over the employee", {{"EmployeeAnalysis", true}, {"FromEmployeeCode", "E1"}}, "", {"E3"}},
        {"company analysis over the company", {{"EmployeeCompanyAnalysis", true}, {"FromSCOId", 1}}, "", {"E2"}},
        {"profit-centre list and profit centre", {{"FromProfitCentre", "PC1"}}, "('PC2', 'PC1')", {"E1", "E3"}},
        {"profit-centre list alone", {}, "('PC2')", {"E2"}},
    };
    for (const CriteriaCase& c : cases) {
        SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14), c.criteria);
        // A new object keeps one case's list from reaching the next, and its initialisation clears
        // the rows the last case wrote.
        clsHRMFC030 fresh;
        fresh.pEmployeeProfitCentreINClause(c.profitCentreList);
        fresh.pInitializeHRMFC030(context);
        EXPECT_TRUE(fresh.pGenerateUtilisationWorkfile()) << c.name;
        EXPECT_EQ(EmployeesWritten("HRMFC030"), c.employees) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(UtilisationAgainstCapacityTest, TheCompanyFilterRestrictsTheFigures) {
    // E3 worked 3 billable hours for company 1 and 5 for company 2 in the
    // week ending 4 February, whose week row belongs to company 2.
    AddLine("E3", Day(2024, 1, 30), 3, {{"Billable", true}});
    AddLine("E3", Day(2024, 2, 2), 5, {{"Billable", true}, {"EmployeeCompanyID", 2}});
    SaveWeeks(Day(2024, 2, 4), Day(2024, 2, 4), {{"FromSCOId", 2}});
    ASSERT_TRUE(Generate());
    const auto rows = WorkRows("HRMFC030", "wkugEmployeeNumber, wkugUtilisation, wkugCapacity");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugEmployeeNumber")), "E3");
    // Utilisation counts just the 5 hours booked under company 2, while capacity keeps the
    // employee's whole week, 3 + 5 = 8.
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkugUtilisation")), 5);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkugCapacity")), 8);
}

TEST_F(UtilisationAgainstCapacityTest, ASecondGenerationAppendsAndInitialisationClears) {
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    ASSERT_TRUE(Generate());
    ASSERT_TRUE(report.pGenerateUtilisationWorkfile());
    EXPECT_EQ(WorkRows("HRMFC030", "wkugID").size(), 2u);
    // Another object's rows of the same logon stay.
    Insert("wkGenericEmployeeMapping", {{"wkugSystemUserID", "tester"}, {"wkugSystemPID", 4242},
                                        {"wkugObjectID", "HRMFC031"}});
    report.pInitializeHRMFC030(context);
    EXPECT_TRUE(WorkRows("HRMFC030", "wkugID").empty());
    EXPECT_EQ(WorkRows("HRMFC031", "wkugID").size(), 1u);
}

TEST_F(UtilisationAgainstCapacityTest, ARefusedProfitCentreListFailsTheGenerationWithoutWriting) {
    // Handing in the list raises nothing here; the refusal shows when the report generates, as a
    // false result, one logged point and no rows.
    report.pEmployeeProfitCentreINClause("('PC1') OR 1=1");
    EXPECT_FALSE(Generate());
    EXPECT_TRUE(WorkRows("HRMFC030", "wkugID").empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL057-004"});
}

TEST_F(UtilisationAgainstCapacityTest, AWeekWithoutDaysIsReportedAndGetsNoRowAndTheGenerationFails) {
    // The calendar ends with March: the week ending 7 April has no days.
    AddLine("E1", Day(2024, 3, 25), 4, {{"Billable", true}});
    SaveWeeks(Day(2024, 3, 31), Day(2024, 4, 7), {{"FromEmployeeCode", "E1"}});
    // The week ending 31 March keeps its row, so a false result does not mean an empty table: the
    // missing week is reported and the other one stands.
    EXPECT_FALSE(Generate());
    const auto rows = WorkRows("HRMFC030", "wkugWeekEndDate, wkugUtilisation");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CDate(rows[0].at("wkugWeekEndDate")), Day(2024, 3, 31));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL057-007"});
}

TEST_F(UtilisationAgainstCapacityTest, NoCriteriaRowOrNoRangeFailsTheGeneration) {
    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    EXPECT_FALSE(Generate());
    // Now a criteria row exists but holds no range. This second attempt logs the same point as the
    // first, and both entries are expected in the log.
    SaveCriteria("HRMFC030", {});
    report.pReportingByFinancialPeriod(true);
    EXPECT_FALSE(report.pGenerateUtilisationWorkfile());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL057-004", "COMCL057-004"}));
    EXPECT_TRUE(WorkRows("HRMFC030", "wkugID").empty());
}

TEST_F(UtilisationAgainstCapacityTest, NoEmployeeSelectedIsSuccessWithoutRows) {
    // E4 has no availability period, so nobody is selected. The result is true, which sets this
    // apart from the failures that also leave no rows.
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14), {{"FromEmployeeCode", "E4"}});
    EXPECT_TRUE(Generate());
    EXPECT_TRUE(WorkRows("HRMFC030", "wkugID").empty());
}

// What the front-end's progress form hears; it asks once to stop, at the first step after the start.
class CancellingProgress : public CommonKit::clsProgressBarEvents {
public:
    explicit CancellingProgress(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    void SetProgressBarWidth(std::int32_t& width) override { widths.push_back(width); }
    void UpdateProgressBar(std::int32_t& count) override {
        // The exchange empties cancel_ before the call, so a later run that reaches count 2 does
        // not cancel again. The last generation of the test below depends on this.
        if (count == 2 && cancel_) std::exchange(cancel_, nullptr)();
    }
    void DisplayProgressKeyField(std::string&, std::string&) override {}
    std::vector<std::int32_t> widths;

private:
    std::function<void()> cancel_;
};

TEST_F(UtilisationAgainstCapacityTest, CancellingFinishesTheEmployeeInHandAndStops) {
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    auto progress = std::make_shared<CancellingProgress>([this] { report.pbooCancelProcessing(true); });
    bar->SetEvents(progress);
    report.pSetProgressBar(bar);
    SaveWeeks(Day(2024, 1, 7), Day(2024, 1, 14));
    // Step 1 is the start and step 2 goes with the first employee, so the request arrives with E1
    // in hand: E1 is still written, E2 and E3 are not.
    EXPECT_FALSE(Generate());
    EXPECT_EQ(progress->widths, std::vector<std::int32_t>{4});  // the start and three employees
    EXPECT_EQ(EmployeesWritten("HRMFC030"), std::vector<std::string>{"E1"});
    // The flag stays: the next generation stops after one employee again.
    EXPECT_FALSE(report.pGenerateUtilisationWorkfile());
    // The caller has to take the flag back. With it false and cancel_ already spent, the last run
    // goes through to the end.
    report.pbooCancelProcessing(false);
    EXPECT_TRUE(report.pGenerateUtilisationWorkfile());
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
