/*
 * Runs the utilisation report against a test database and compares the work-file rows, the
 * questions put to the capacity script and the error log with hand-computed values. The layout
 * tests come first and call the column functions directly, without a database. The others follow
 * one path: save the logon's criteria, build a report on scripted answers, generate, then read the
 * rows back in employee order. The criteria text in a row carries sort column, captions and
 * options, so many checks split it by field position. One script object serves a whole test and
 * its list of questions grows from run to run, so tests clear it where earlier questions would
 * blur a check. The last test leaves the script out and takes its figures from posted days and
 * timesheet lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsBuilder/clsHRMFC024.h"
#include "EmployeeUtilisationFixture.h"
#include "../clsHRMFC024/ColumnLayout.h"

namespace AnalyticsBuilder::testing {
namespace {

using orlan::Variant;
namespace layout = employeeutilisation;
using Strings = std::vector<std::string>;

// ---- The column layout.

struct LayoutCase {
    const char* measures;  // "B", "F", "A", "V"
    // The year-to-date choice affects the summary kinds alone; the kinds of the twelve period
    // columns are the same with and without it.
    bool byPeriod, ytd;
    int n;
    // With n measures only the first n entries are compared, since the kinds repeat every n
    // columns; a third entry for n = 2 just shows the repeat.
    std::array<std::string, 3> group;  // the kinds of columns 1 to 3
    // The measure at place i of n has its period to date in summary i and its year to date in
    // summary n + i. For "FA" n is 2, so "Act PTD" comes second and "Act YTD" fourth. A budget
    // leaves both its places empty.
    std::array<std::string, 6> summary;
};

// Sets the four flags by position: budget, forecast, actual, variance. The letters are searched
// for, so their order in the text does not matter and a letter that is absent gives false.
layout::MeasureChoice Measures(const std::string& m) {
    return {m.find('B') != std::string::npos, m.find('F') != std::string::npos, m.find('A') != std::string::npos,
            m.find('V') != std::string::npos};
}

TEST(EmployeeUtilisationLayout, EveryMeasureCombinationPlacesItsKindsAndSummaries) {
    // Variance needs two other measures to be shown. With one other measure it still counts as a
    // column but gets no kind, so "BV" has n = 2 and an empty second column. Chosen alone, "V" is
    // laid out as the actual. With all four, n is 4 and no kind is placed at all.
    const LayoutCase cases[] = {
        {"", true, true, 0, {}, {}},
        {"B", true, true, 1, {"Bud", "Bud", "Bud"}, {}},
        {"F", true, true, 1, {"F/cast", "F/cast", "F/cast"}, {"F/cast PTD", "F/cast YTD"}},
        {"A", true, true, 1, {"Act", "Act", "Act"}, {"Act PTD", "Act YTD"}},
        {"V", true, true, 1, {"Act", "Act", "Act"}, {"Act PTD", "Act YTD"}},
        {"BF", true, true, 2, {"Bud", "F/cast", "Bud"}, {"", "F/cast PTD", "", "F/cast YTD"}},
        {"BA", true, true, 2, {"Bud", "Act", "Bud"}, {"", "Act PTD", "", "Act YTD"}},
        {"FA", true, true, 2, {"F/cast", "Act", "F/cast"}, {"F/cast PTD", "Act PTD", "F/cast YTD", "Act YTD"}},
        {"BV", true, true, 2, {"Bud", "", "Bud"}, {}},
        {"FV", true, true, 2, {"F/cast", "", "F/cast"}, {"F/cast PTD", "", "F/cast YTD"}},
        {"AV", true, true, 2, {"", "Act", ""}, {"", "Act PTD", "", "Act YTD"}},
        {"BFA", true, true, 3, {"Bud", "F/cast", "Act"}, {"", "F/cast PTD", "Act PTD", "", "F/cast YTD", "Act YTD"}},
        {"BFV", true, true, 3, {"Bud", "F/cast", "Var"}, {"", "F/cast PTD", "Var PTD", "", "F/cast YTD", "Var YTD"}},
        {"BAV", true, true, 3, {"Bud", "Act", "Var"}, {"", "Act PTD", "Var PTD", "", "Act YTD", "Var YTD"}},
        {"FAV", true, true, 3, {"F/cast", "Act", "Var"},
         {"F/cast PTD", "Act PTD", "Var PTD", "F/cast YTD", "Act YTD", "Var YTD"}},
        {"BFAV", true, true, 4, {}, {}},
        // By week no period-to-date kind; without year to date no year-to-date kind.
        {"BAV", false, true, 3, {"Bud", "Act", "Var"}, {"", "", "", "", "Act YTD", "Var YTD"}},
        {"BFA", true, false, 3, {"Bud", "F/cast", "Act"}, {"", "F/cast PTD", "Act PTD"}},
    };
    for (const LayoutCase& c : cases) {
        const std::string m = c.measures;
        layout::ColumnLayout result;
        layout::SetColumnKinds(Measures(m), c.byPeriod, c.ytd, result);
        const std::string name = m + (c.byPeriod ? " by period" : " by week") + (c.ytd ? " with YTD" : "");
        EXPECT_EQ(result.measuresPerPeriod, c.n) << name;
        // For "BAV" column 5 is entry (5 - 1) % 3 = 1, "Act". The test on n comes before the index
        // because n = 0 would divide by zero and n = 4 could read past the three entries; in both
        // cases the column must have no kind.
        for (int column = 1; column <= 12; ++column) {
            const std::string expected = c.n >= 1 && c.n <= 3 ? c.group[(column - 1) % c.n] : "";
            EXPECT_EQ(result.kinds[column - 1], expected) << name << " column " << column;
        }
        EXPECT_EQ(result.summaryKinds, c.summary) << name;
    }
    // The text is replaced on each call, not added to, which the second call on the same string
    // shows. With the second argument false a chosen variance is neither counted nor named: three
    // flags are set, yet the count is 2.
    std::string description;
    EXPECT_EQ(layout::CountMeasuresPerPeriod({true, false, true, true}, true, description), 3);
    EXPECT_EQ(description, "Budget, Actual, Variance");
    EXPECT_EQ(layout::CountMeasuresPerPeriod({false, true, true, true}, false, description), 2);
    EXPECT_EQ(description, "Forecast, Actual");
}

// A run lays its measures over the layout of the one before it on the same
// report: what it does not reach keeps its kind.
TEST(EmployeeUtilisationLayout, ALaterRunKeepsTheKindsItsMeasuresDoNotReach) {
    // Trace of "FA" then "BV": the first run alternates "F/cast" and "Act". The second also has
    // two measures, writes "Bud" over the first of each pair and places nothing for the variance,
    // so "Act" stays. The budget empties summaries 1 and 3, which held the forecast, and leaves
    // "Act PTD" and "Act YTD" in 2 and 4.
    const struct {
        const char* first;
        const char* second;
        bool byPeriod, ytd;  // of the second run; the first is by period with YTD
        // The length of this list is the repeat, which need not be the second run's measure count:
        // "A" then "BFAV" repeats after one column, although four measures were chosen.
        Strings group;  // the kinds of the first columns, repeating
        std::array<std::string, 6> summary;
    } cases[] = {
        // None or all four place nothing.
        {"A", "BFAV", true, true, {"Act"}, {"Act PTD", "Act YTD"}},
        {"BFAV", "A", true, true, {"Act"}, {"Act PTD", "Act YTD"}},
        {"BFA", "", true, true, {"Bud", "F/cast", "Act"}, {"", "F/cast PTD", "Act PTD", "", "F/cast YTD", "Act YTD"}},
        // The variance of two measures is not shown: the second column of each pair keeps its kind.
        {"FA", "BV", true, true, {"Bud", "Act"}, {"", "Act PTD", "", "Act YTD"}},
        // A budget empties its own summary columns, and only those.
        {"FAV", "B", true, true, {"Bud"}, {"", "", "Var PTD", "F/cast YTD", "Act YTD", "Var YTD"}},
        // By week without YTD no summary kind is placed.
        {"BFA", "FA", false, false, {"F/cast", "Act"},
         {"", "F/cast PTD", "Act PTD", "", "F/cast YTD", "Act YTD"}},
    };
    for (const auto& c : cases) {
        // Both calls must work on this one object; with a new layout for the second call there
        // would be no earlier kinds to keep.
        layout::ColumnLayout result;
        layout::SetColumnKinds(Measures(c.first), true, true, result);
        layout::SetColumnKinds(Measures(c.second), c.byPeriod, c.ytd, result);
        const std::string name = std::string(c.first) + " then " + c.second;
        for (int column = 1; column <= 12; ++column)
            EXPECT_EQ(result.kinds[column - 1], c.group[(column - 1) % c.group.size()]) << name << " column " << column;
        EXPECT_EQ(result.summaryKinds, c.summary) << name;
        // Unlike the kinds, the measure count is not carried over. It follows the second run even
        // where that run places nothing: 0 for "" and 4 for "BFAV".
        EXPECT_EQ(result.measuresPerPeriod, static_cast<int>(std::string(c.second).size())) << name;
    }
}

// For one to three measures the position is (column - 1) / n + 1 in whole numbers: column 7 with
// three measures shows position 3. For 0 and 4 measures six columns share a position, so column 7
// shows position 2 and twelve columns cover just two list entries.
TEST(EmployeeUtilisationLayout, ColumnsShowListPositionsByMeasuresPerPeriod) {
    const std::pair<int, std::array<int, 12>> cases[] = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {2, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
        {3, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
        {0, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}},
        {4, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto& [n, positions] : cases)
        for (int column = 1; column <= 12; ++column)
            EXPECT_EQ(layout::ColumnPosition(column, n), positions[column - 1]) << n << " measures, column " << column;
}

// ---- Ranges.

Strings ColumnCaptions(const orlan::testkit::ReadRow& row) {
    // Fields 4 to 15 of the criteria text, counted from 0, are the captions of columns 1 to 12.
    // The text must split into at least 16 fields, or the end iterator would lie beyond the list.
    const Strings fields = EmployeeUtilisationTest::CriteriaFields(row);
    return {fields.begin() + 4, fields.begin() + 16};
}

// Fills a short list up to twelve captions with empty strings, as unused columns have empty
// captions. The list is taken by value, so the caller's own stays unchanged; entries beyond twelve
// would be cut off.
Strings Padded(Strings captions) {
    captions.resize(12);
    return captions;
}

TEST_F(EmployeeUtilisationTest, PeriodListsWrapEachYearAtItsOwnPeriodsAndStopAfterTwelve) {
    struct RangeCase {
        const char *from, *fromPeriod, *to, *toPeriod;
        Strings captions;
    };
    // The first range crosses from thirteen four-week periods to months, so P13 must come between
    // P12 and January. The second ends in "2" where others write "02"; both forms are read as
    // February. The third spans 13 + 3 = 16 periods and is cut after the twelfth, before P13.
    const RangeCase cases[] = {
        {"2023", "12", "2024", "02", {"Act P12 23", "Act P13 23", "Act Jan 24", "Act Feb 24"}},
        {"2024", "11", "2025", "2", {"Act Nov 24", "Act Dec 24", "Act Jan 25", "Act Feb 25"}},
        {"2023", "1", "2024", "03",
         {"Act P01 23", "Act P02 23", "Act P03 23", "Act P04 23", "Act P05 23", "Act P06 23", "Act P07 23",
          "Act P08 23", "Act P09 23", "Act P10 23", "Act P11 23", "Act P12 23"}},
    };
    // The questions are not cleared between the cases, so the check after the loop looks through
    // all three runs. The first range is the one that reaches P13.
    for (const RangeCase& c : cases) {
        // E3 is employed from the start of 2023 on, so each range yields one row whose captions
        // can be read.
        SavePeriods(c.from, c.fromPeriod, c.to, c.toPeriod, {{"FromEmployeeCode", "E3"}});
        auto report = ScriptedReport("A");
        ASSERT_TRUE(Generate(*report)) << c.from << c.fromPeriod;
        const auto rows = Rows("wkeuReportCriteria");
        ASSERT_EQ(rows.size(), 1u) << c.from << c.fromPeriod;
        EXPECT_EQ(ColumnCaptions(rows[0]), Padded(c.captions)) << c.from << c.fromPeriod;
    }
    // The thirteenth period of 2023 is asked for as such.
    EXPECT_NE(std::find(script->asked.begin(), script->asked.end(), "PeriodUtilisation E3 202313"), script->asked.end());

    // An end before the start lists nothing: no figure, no row.
    SavePeriods("2024", "03", "2024", "02");
    auto report = ScriptedReport("A");
    EXPECT_TRUE(Generate(*report));
    // The last run of the loop left a row for E3. That it is gone too shows that generating clears
    // the logon's rows even when the period list is empty.
    EXPECT_TRUE(Rows("wkeuID").empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeUtilisationTest, WeekListsRunAWeekApartAndAWeekWithoutDaysGetsNoFigures) {
    // 30 January is no week end: the list stops at the week before.
    SaveWeeks(Day(2024, 1, 7), Day(2024, 1, 30), {{"FromEmployeeCode", "E1"}});
    // Seven-day steps from 7 January give 14, 21 and 28 January; the next step, 4 February, is
    // past the end date.
    auto report = ScriptedReport("A", false);
    ASSERT_TRUE(Generate(*report));
    auto rows = Rows("wkeuReportCriteria, wkeuFinancialPeriodUtilisation04, wkeuFinancialPeriodActual04");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ColumnCaptions(rows[0]), Padded({"Act 07/01", "Act 14/01", "Act 21/01", "Act 28/01"}));
    // The fourth week ends on the 28th, so the scripted actual is 20 + 28 = 48. The question for
    // it names the seven days up to that end, 22 to 28 January.
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkeuFinancialPeriodUtilisation04")), 48);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkeuFinancialPeriodActual04")), 80);
    EXPECT_NE(std::find(script->asked.begin(), script->asked.end(), "ActualCapacityByDate E1 2024-01-22..2024-01-28"),
              script->asked.end());

    // The calendar holds no days for the week ending 7 April.
    script->asked.clear();
    SaveWeeks(Day(2024, 3, 31), Day(2024, 4, 7), {{"FromEmployeeCode", "E1"}});
    report = ScriptedReport("A", false);
    // The missing days make the run report failure and log one error, yet the employee's row is
    // written: both captions are there, the first week has its figures and the second week's stay
    // Null.
    EXPECT_FALSE(Generate(*report));
    rows = Rows("wkeuReportCriteria, wkeuFinancialPeriodUtilisation01, wkeuFinancialPeriodUtilisation02");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ColumnCaptions(rows[0]), Padded({"Act 31/03", "Act 07/04"}));
    EXPECT_FALSE(rows[0].at("wkeuFinancialPeriodUtilisation01").IsNull());
    EXPECT_TRUE(rows[0].at("wkeuFinancialPeriodUtilisation02").IsNull());
    // An actual column asks two questions, one for the utilisation and one for the capacity. A
    // count of four would mean the week without days had been asked for as well.
    EXPECT_EQ(script->asked.size(), 2u);  // the week of 31 March alone
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL053-007");
}

// ---- Employees.

TEST_F(EmployeeUtilisationTest, EachCriterionSelectsItsEmployees) {
    // The quote in the code tests that it reaches the selection as plain text. This employee
    // shares profit centre PC2 with E2 but not the company, so the two criteria give different
    // lists.
    Insert("EMPLOYEE", {{"Employee Number", "O'NEIL"}, {"First Name", "Oz"}, {"Surname", "O'Neil"}, {"CompanyID", 1},
                        {"ProfitCentre", "PC2"}});
    // A Null termination date counts as still employed, which is why O'NEIL appears in the 2024
    // lists. The hire date of 1 July 2023 keeps the same employee out of the last check's range.
    Insert("EmployeeAvailability", {{"EmployeeNumber", "O'NEIL"}, {"HireDate", Day(2023, 7, 1)},
                                    {"TerminationDate", Variant::Null()}, {"CalendarID", 1}, {"CompanyID", 1}});
    // E4 is set active on purpose without having any employment: the "active only" case must still
    // return E1 alone, because the active flag does not replace the employment check.
    db.Connection()->Execute("UPDATE EMPLOYEE SET Active = 1 WHERE \"Employee Number\" IN ('E1', 'E4')");
    db.Connection()->Execute("UPDATE EMPLOYEE SET Active = 0 WHERE \"Employee Number\" = 'E2'");
    // These criteria stay saved for all the cases but take effect only when EmployeeAnalysis is
    // set. Then they win over the single code: E3 carries NORTH and is selected although the code
    // asks for E1.
    SaveExtendedCriteria(kEmployeeUtilisationObject, {{"ConsolidatedEmployeeAnalysis1", "NORTH"}});
    struct SelectionCase {
        const char* name;
        const char *fromPeriod, *toPeriod;  // of 2024
        WorkRow criteria;
        Strings employees;
    };
    // Employment counts when it overlaps any part of the range. E2 left during January, so a range
    // of January alone includes E2 and one from February does not.
    const SelectionCase cases[] = {
        {"every employee employed in January", "01", "01", {}, {"E1", "E2", "E3", "O'NEIL"}},
        {"employment overlap: E2 left in January", "02", "03", {}, {"E1", "E3", "O'NEIL"}},
        {"analysis range over the single code", "01", "01", {{"EmployeeAnalysis", true}, {"FromEmployeeCode", "E1"}},
         {"E3"}},
        {"single code", "01", "01", {{"FromEmployeeCode", "E2"}}, {"E2"}},
        {"a quote inside the code", "01", "01", {{"FromEmployeeCode", "O'NEIL"}}, {"O'NEIL"}},
        {"active only", "01", "01", {{"PrintActiveEmployeesOnly", true}}, {"E1"}},
        {"profit centre", "01", "01", {{"FromProfitCentre", "PC2"}}, {"E2", "O'NEIL"}},
        {"company", "01", "01", {{"FromSCOId", 2}}, {"E2"}},
    };
    for (const SelectionCase& c : cases) {
        SavePeriods("2024", c.fromPeriod, "2024", c.toPeriod, c.criteria);
        auto report = ScriptedReport("A");
        EXPECT_TRUE(Generate(*report)) << c.name;
        EXPECT_EQ(EmployeesWritten(), c.employees) << c.name;
    }
    // The company criterion also restricts the figures.
    EXPECT_NE(std::find(script->asked.begin(), script->asked.end(),
                        "PeriodUtilisation E2 202401 where (Company.CompanyID = 2)"),
              script->asked.end());
    // Before 2024 only E3 was employed; E2 came in June 2023.
    SavePeriods("2023", "01", "2023", "05");
    auto report = ScriptedReport("A");
    EXPECT_TRUE(Generate(*report));
    // Four-week periods from 2 January put the end of the fifth at 21 May 2023, before E2's hire
    // in June and O'NEIL's in July.
    EXPECT_EQ(EmployeesWritten(), Strings{"E3"});
    EXPECT_TRUE(ErrorLog().empty());
}

// Keeps Null apart from empty text, since an empty optional does not equal one holding "". The
// section test relies on this: option 1 writes empty texts where option 7 writes Null.
std::optional<std::string> TextOrNull(const Variant& value) {
    if (value.IsNull()) return std::nullopt;
    return orlan::CStr(value);
}

TEST_F(EmployeeUtilisationTest, SubTotalSectionsCaptionEachRow) {
    // The name of the analysis code is stored under company 0, while the value NORTH below belongs
    // to company 1; the run has to find both for E3.
    Insert("AnalysisCodeNames", {{"CompanyID", 0}, {"AnalysisTableID", "Employee"}, {"AnalysisCodeID", "1"},
                                 {"AnalysisCodeName", "Region"}});
    Insert("AnalysisCodes", {{"CompanyID", 1}, {"AnalysisTableID", "Employee"}, {"AnalysisCodeID", "1"},
                             {"CodeValue", "NORTH"}, {"CodeName", "North region"}});
    SavePeriods("2024", "01", "2024", "01");
    struct SectionCase {
        std::int16_t option;
        Variant name;
        std::vector<Variant> values;  // E1, E2, E3
    };
    // For option 3 the caption is "Analysis Name:" even with the name "Region" on file, and the
    // value is the code's name, "North region". E1 and E2 have no code and get empty text, not
    // Null. Option 7 has no section, so both fields stay Null.
    const SectionCase cases[] = {
        {1, Variant(""), {Variant(""), Variant(""), Variant("")}},
        {2, Variant("Profit Centre:"), {Variant("Consulting"), Variant("Support"), Variant("Consulting")}},
        {3, Variant("Analysis Name:"), {Variant(""), Variant(""), Variant("North region")}},
        {7, Variant::Null(), {Variant::Null(), Variant::Null(), Variant::Null()}},
    };
    for (const SectionCase& c : cases) {
        // A budget is enough to get all three rows, because its percent alone keeps a row.
        auto report = ScriptedReport("B");
        report->pSubTotalOption(c.option);
        report->pReferenceAnalysisCodeIDIndex(1);
        ASSERT_TRUE(Generate(*report));
        const auto rows = Rows("wkeuKeySection, wkeuKeySectionName, wkeuOtherFieldName, wkeuKeyFieldName");
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // The section key is 1 whatever the option; only the caption and its value change.
            EXPECT_EQ(orlan::CLng(rows[i].at("wkeuKeySection")), 1);
            EXPECT_EQ(TextOrNull(rows[i].at("wkeuKeySectionName")), TextOrNull(c.name)) << c.option;
            EXPECT_EQ(TextOrNull(rows[i].at("wkeuOtherFieldName")), TextOrNull(c.values[i])) << c.option << " row " << i;
        }
        EXPECT_EQ(orlan::CStr(rows[0].at("wkeuKeyFieldName")), "Ann Able");
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeUtilisationTest, TheCriteriaTextHoldsItsTwentySixFieldsWithTheOptionsAsText) {
    SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E1"}});
    auto report = ScriptedReport("BAV");
    report->pIncludeYTD(true);
    report->pSortOption(4);
    report->pSortOrder(2);
    report->pSubTotalOption(2);
    report->pFinancialPeriodSortOption("Feb 24");
    // The index counts from 0, so 1 stands for the second period, February.
    report->pFinancialPeriodSortOptionIndex(1);
    ASSERT_TRUE(Generate(*report));
    auto rows = Rows("wkeuReportCriteria");
    ASSERT_EQ(rows.size(), 1u);
    // The sort column comes from option 4, the actual, for the second period: one full period of
    // three measures, then the actual in second place, 1 * 3 + 2 = 5. After the twelve captions
    // and six summary kinds come the measure names, the variance option, the sort option and the
    // period chosen for sorting.
    const Strings expected = {"wkeuFinancialPeriodUtilisationPercent05",
                              "2", "2", "True",
                              "Bud Jan 24", "Act Jan 24", "Var Jan 24", "Bud Feb 24", "Act Feb 24", "Var Feb 24",
                              "Bud Mar 24", "Act Mar 24", "Var Mar 24", "", "", "",
                              "", "Act PTD", "Var PTD", "", "Act YTD", "Var YTD",
                              "Budget, Actual, Variance", "True", "4", "Feb 24"};
    EXPECT_EQ(CriteriaFields(rows[0]), expected);

    // The options are kept as the texts "True" and "False".
    report->pIncludeVariance(false);
    report->pIncludeYTD(false);
    ASSERT_TRUE(Generate(*report));
    rows = Rows("wkeuReportCriteria");
    ASSERT_EQ(rows.size(), 1u);
    const Strings fields = CriteriaFields(rows[0]);
    // The size must be asserted before the fields are indexed: the checks below reach up to field
    // 23, and a shorter list would be read out of bounds. Field 3 is the year-to-date option and
    // field 23 the variance option.
    ASSERT_EQ(fields.size(), 26u);
    EXPECT_EQ(fields[3], "False");
    EXPECT_EQ(fields[22], "Budget, Actual");
    EXPECT_EQ(fields[23], "False");
}

TEST_F(EmployeeUtilisationTest, ARowIsKeptWhenAnyOfItsFiguresIsNotZero) {
    // E2 is employed in January and so is selected and asked about; the row is dropped because no
    // figure comes back, not because of the selection.
    script->idle = {"E2"};
    SavePeriods("2024", "01", "2024", "01");
    for (const char* measures : {"A", "F", "B"}) {
        auto report = ScriptedReport(measures);
        ASSERT_TRUE(Generate(*report)) << measures;
        // A budget percent alone keeps a row.
        EXPECT_EQ(EmployeesWritten(), (Strings{"E1", "E3"})) << measures;
    }
    // With no measure nothing is asked and nothing written.
    auto report = ScriptedReport("");
    // An empty result still counts as success: the run returns true although no employee is
    // written.
    ASSERT_TRUE(Generate(*report));
    EXPECT_TRUE(EmployeesWritten().empty());
}

// ---- Figures.

struct FigureCheck {
    const char* field;
    std::optional<double> value;  // none: Null
};

// The row must have been read with the fields of the same checks, which FieldList supplies. The
// tolerance is there because percents such as 0.21 - 0.8 are not exact in binary. A failed ASSERT
// leaves this helper, not the calling test, so later cases still run.
void ExpectFigures(const orlan::testkit::ReadRow& row, const std::vector<FigureCheck>& checks, const char* name) {
    for (const FigureCheck& check : checks) {
        const Variant& value = row.at(check.field);
        if (!check.value) {
            EXPECT_TRUE(value.IsNull()) << name << " " << check.field;
        } else {
            ASSERT_FALSE(value.IsNull()) << name << " " << check.field;
            EXPECT_NEAR(orlan::CDbl(value), *check.value, 1e-9) << name << " " << check.field;
        }
    }
}

// Joins the field names with ", " for a select list. Some tests append a further field after a
// comma, so they must pass at least one check.
std::string FieldList(const std::vector<FigureCheck>& checks) {
    std::string list;
    for (const FigureCheck& check : checks) list += (list.empty() ? "" : ", ") + std::string(check.field);
    return list;
}

TEST_F(EmployeeUtilisationTest, EachMeasureFillsItsColumnsAndVarianceTakesTheSecondLessTheFirst) {
    SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E1"}});
    struct MeasureCase {
        const char* measures;
        std::vector<FigureCheck> checks;
    };
    // January is p = 1, so the actual is 20 + 1 = 21 of 100. The variance subtracts the first
    // measure's column from the second's, field by field: the budget has 0 hours and 0 capacity,
    // leaving 21 and 100, while the percent is 0.21 - 0.8 and not 21 / 100. In "FAV" column 9 is
    // March: 23 - 13 = 10 hours, 100 - 100 = 0 capacity and 0.23 - 0.13 = 0.10.
    const MeasureCase cases[] = {
        {"BAV",
         {{"wkeuFinancialPeriodUtilisation01", 0}, {"wkeuFinancialPeriodCapacity01", 0},
          {"wkeuFinancialPeriodUtilisationPercent01", 0.8}, {"wkeuFinancialPeriodActual01", std::nullopt},
          {"wkeuFinancialPeriodForecast01", std::nullopt},
          {"wkeuFinancialPeriodUtilisation02", 21}, {"wkeuFinancialPeriodCapacity02", 100},
          {"wkeuFinancialPeriodActual02", 80}, {"wkeuFinancialPeriodForecast02", std::nullopt},
          {"wkeuFinancialPeriodUtilisationPercent02", 0.21},
          {"wkeuFinancialPeriodUtilisation03", 21}, {"wkeuFinancialPeriodCapacity03", 100},
          {"wkeuFinancialPeriodUtilisationPercent03", 0.21 - 0.8}, {"wkeuFinancialPeriodActual03", std::nullopt},
          // Column 10 would show a fourth period.
          {"wkeuFinancialPeriodUtilisation10", std::nullopt}, {"wkeuFinancialPeriodUtilisationPercent10", std::nullopt}}},
        {"FAV",
         {{"wkeuFinancialPeriodUtilisation07", 13}, {"wkeuFinancialPeriodCapacity07", 100},
          {"wkeuFinancialPeriodForecast07", 90}, {"wkeuFinancialPeriodActual07", std::nullopt},
          {"wkeuFinancialPeriodUtilisationPercent07", 0.13},
          {"wkeuFinancialPeriodUtilisation09", 10}, {"wkeuFinancialPeriodCapacity09", 0},
          {"wkeuFinancialPeriodUtilisationPercent09", 0.10}}},
        {"BF",
         {{"wkeuFinancialPeriodUtilisationPercent05", 0.8}, {"wkeuFinancialPeriodUtilisation06", 13},
          {"wkeuFinancialPeriodForecast06", 90}, {"wkeuFinancialPeriodUtilisation07", std::nullopt}}},
    };
    for (const MeasureCase& c : cases) {
        auto report = ScriptedReport(c.measures);
        ASSERT_TRUE(Generate(*report)) << c.measures;
        const auto rows = Rows(FieldList(c.checks));
        ASSERT_EQ(rows.size(), 1u) << c.measures;
        ExpectFigures(rows[0], c.checks, c.measures);
    }
}

TEST_F(EmployeeUtilisationTest, ByWeekTheFiguresComeByDateAndNoSummaryIsFilled) {
    SaveWeeks(Day(2024, 1, 7), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
    auto report = ScriptedReport("BAV", false);
    // Year to date is switched on here so that the empty summaries below are due to the weekly
    // range and not to the option.
    report->pIncludeYTD(true);
    ASSERT_TRUE(Generate(*report));
    // Three measures put the second week in columns 4 to 6. It ends on the 14th, so the actual is
    // 20 + 14 = 34, and the variance against a budget of 0 hours is 34 as well.
    const std::vector<FigureCheck> checks = {
        {"wkeuFinancialPeriodUtilisationPercent04", 0.8}, {"wkeuFinancialPeriodUtilisation05", 34},
        {"wkeuFinancialPeriodActual05", 80}, {"wkeuFinancialPeriodUtilisation06", 34},
        {"wkeuFinancialPeriodUtilisationPercent06", 0.34 - 0.8},
        {"wkeuFinancialPeriodPTDUtilisation02", std::nullopt}, {"wkeuFinancialPeriodYTDUtilisation02", std::nullopt},
        {"wkeuFinancialPeriodYTDUtilisation03", std::nullopt}, {"wkeuFinancialPeriodPTDUtilisation03", std::nullopt}};
    const auto rows = Rows(FieldList(checks) + ", wkeuReportCriteria");
    ASSERT_EQ(rows.size(), 1u);
    ExpectFigures(rows[0], checks, "by week");
    // Fields 16 to 21 are the six summary kinds. The layout does place "Act YTD" and "Var YTD" by
    // week, but the criteria text leaves all six empty.
    const Strings fields = CriteriaFields(rows[0]);
    EXPECT_EQ(Strings(fields.begin() + 16, fields.begin() + 22), Strings(6));
    const Strings expectedAsked = {"BudgetByDate E1 2024-01-08..2024-01-14",
                                   "WeekUtilisation E1 2024-01-08..2024-01-14",
                                   "ActualCapacityByDate E1 2024-01-08..2024-01-14"};
    // The first three questions belong to the week ending 7 January. Each week asks for budget,
    // utilisation and capacity in that order; the variance asks nothing, as it is worked out from
    // the columns before it.
    EXPECT_EQ(Strings(script->asked.begin() + 3, script->asked.end()), expectedAsked);
}

TEST_F(EmployeeUtilisationTest, SummaryColumnsTotalThePeriodsAndTakeTheYearToDateWithinOneYear) {
    struct SummaryCase {
        const char* name;
        const char *from, *fromPeriod, *to, *toPeriod;
        std::vector<FigureCheck> checks;
    };
    // First case: the forecast is 11 + 12 + 13 = 36 of 300, or 0.12, and the actual 21 + 22 + 23 =
    // 66, or 0.22. The variance percent is 0.22 - 0.12, whereas its capacity sums three columns of
    // 0. Second case: only January and February belong to the to-year, giving 11 + 12 = 23 of 200
    // = 0.115. Third case: three measures leave room for four periods, P10 to P13, so 2024 has no
    // column to sum.
    const SummaryCase cases[] = {
        {"one year: the year to date replaces the sums", "2024", "01", "2024", "03",
         {{"wkeuFinancialPeriodPTDUtilisation", 36}, {"wkeuFinancialPeriodPTDCapacity", 300},
          {"wkeuFinancialPeriodPTDUtilisationPercent", 0.12},
          {"wkeuFinancialPeriodPTDUtilisation02", 66}, {"wkeuFinancialPeriodPTDUtilisationPercent02", 0.22},
          // Var PTD: the percent is recomputed, the hours stay the sums of the variance columns.
          {"wkeuFinancialPeriodPTDUtilisation03", 30}, {"wkeuFinancialPeriodPTDCapacity03", 0},
          {"wkeuFinancialPeriodPTDUtilisationPercent03", 0.10},
          {"wkeuFinancialPeriodYTDUtilisation", 300}, {"wkeuFinancialPeriodYTDCapacity", 1000},
          {"wkeuFinancialPeriodYTDUtilisationPercent", 0.3},
          {"wkeuFinancialPeriodYTDUtilisation02", 500}, {"wkeuFinancialPeriodYTDUtilisationPercent02", 0.5},
          {"wkeuFinancialPeriodYTDUtilisation03", 200}, {"wkeuFinancialPeriodYTDCapacity03", 0},
          {"wkeuFinancialPeriodYTDUtilisationPercent03", 0.2}}},
        {"two years: the year to date sums the to-year's columns", "2023", "13", "2024", "02",
         {{"wkeuFinancialPeriodPTDUtilisation", 23 + 11 + 12}, {"wkeuFinancialPeriodYTDUtilisation", 23},
          {"wkeuFinancialPeriodYTDCapacity", 200}, {"wkeuFinancialPeriodYTDUtilisationPercent", 0.115},
          {"wkeuFinancialPeriodYTDUtilisation02", 43}, {"wkeuFinancialPeriodYTDUtilisationPercent02", 0.215},
          {"wkeuFinancialPeriodYTDUtilisation03", 20}, {"wkeuFinancialPeriodYTDUtilisationPercent03", 0.1}}},
        // The four columns shown all lie in 2023: the to-year's sums have no
        // value, and the year-to-date variance has none either.
        {"no column in the to-year", "2023", "10", "2024", "02",
         {{"wkeuFinancialPeriodYTDUtilisation02", std::nullopt}, {"wkeuFinancialPeriodYTDUtilisationPercent02", 0},
          {"wkeuFinancialPeriodYTDUtilisation03", std::nullopt}, {"wkeuFinancialPeriodYTDCapacity03", std::nullopt},
          {"wkeuFinancialPeriodYTDUtilisationPercent03", 0}}},
    };
    for (const SummaryCase& c : cases) {
        // Without this the year-to-date questions of the first case would still be found in the
        // two that must not ask any.
        script->asked.clear();
        SavePeriods(c.from, c.fromPeriod, c.to, c.toPeriod, {{"FromEmployeeCode", "E3"}});
        auto report = ScriptedReport("FAV");
        report->pIncludeYTD(true);
        ASSERT_TRUE(Generate(*report)) << c.name;
        const auto rows = Rows(FieldList(c.checks));
        ASSERT_EQ(rows.size(), 1u) << c.name;
        ExpectFigures(rows[0], c.checks, c.name);
        const bool lookedUp = std::any_of(script->asked.begin(), script->asked.end(),
                                          [](const std::string& q) { return q.rfind("YTD", 0) == 0; });
        // The year to date is looked up only when the range starts and ends in the same year;
        // otherwise it is summed from the columns. Wrapping one side in a string makes this
        // compare the texts and not the pointers.
        EXPECT_EQ(lookedUp, std::string(c.from) == c.to) << c.name;
    }
    // The look-ups take the report's last period and no company filter.
    SavePeriods("2024", "01", "2024", "2", {{"FromSCOId", 1}, {"FromEmployeeCode", "E3"}});
    script->asked.clear();
    auto report = ScriptedReport("A");
    report->pIncludeYTD(true);
    ASSERT_TRUE(Generate(*report));
    // The year-to-date questions come last, after those for the single periods. The period saved
    // as "2" is asked for as 202402, and the company filter that other questions carry as a
    // "where" text is absent here.
    EXPECT_EQ(Strings(script->asked.end() - 2, script->asked.end()),
              (Strings{"YTDUtilisation E3 202402", "YTDCapacity E3 202402"}));
}

TEST_F(EmployeeUtilisationTest, TheSortColumnFollowsTheOption) {
    SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E1"}});
    struct SortCase {
        const char* measures;
        bool byPeriod;
        std::int16_t sortOption;
        const char* periodOption;
        std::int16_t index;
        const char* column;
    };
    // A period column is index * n + the measure's place: "BA", actual, index 2 gives 2 * 2 + 2 =
    // 6. Summaries 1 to 3 are the PTD fields and 4 to 6 the YTD fields, whatever kind they show.
    // So for "FA" the forecast's year to date, summary 3, sorts by a PTD field. By week the "PTD"
    // text is not used and index 1 picks the second week.
    const SortCase cases[] = {
        {"BA", true, 4, "Mar 24", 2, "wkeuFinancialPeriodUtilisationPercent06"},
        {"BA", true, 2, "Jan 24", 0, "wkeuFinancialPeriodUtilisationPercent01"},
        {"BA", true, 4, "Jan 24", 9, ""},  // no such period
        {"BA", true, 1, "Jan 24", 0, "wkeuKeyFieldCode"},
        // Period-to-date and year-to-date kinds both match: the last one offered decides.
        {"A", true, 4, "PTD", 0, "wkeuFinancialPeriodPTDUtilisationPercent02"},
        {"FA", true, 3, "YTD", 0, "wkeuFinancialPeriodPTDUtilisationPercent03"},
        {"BAV", true, 5, "PTD", 0, "wkeuFinancialPeriodYTDUtilisationPercent03"},
        {"BAV", true, 2, "YTD", 0, ""},  // the budget has no summary column
        {"A", false, 4, "PTD", 1, "wkeuFinancialPeriodUtilisationPercent02"},
    };
    for (const SortCase& c : cases) {
        if (c.byPeriod) SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E1"}});
        else SaveWeeks(Day(2024, 1, 7), Day(2024, 1, 21), {{"FromEmployeeCode", "E1"}});
        auto report = ScriptedReport(c.measures, c.byPeriod);
        report->pIncludeYTD(true);
        report->pSortOption(c.sortOption);
        report->pFinancialPeriodSortOption(c.periodOption);
        report->pFinancialPeriodSortOptionIndex(c.index);
        // Both indexes get the same number, so a case needs one value whether it runs by period or
        // by week.
        report->pManagementPeriodSortOptionIndex(c.index);
        ASSERT_TRUE(Generate(*report)) << c.measures << " " << c.sortOption << " " << c.periodOption;
        const auto rows = Rows("wkeuReportCriteria");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(CriteriaFields(rows[0])[0], c.column) << c.measures << " " << c.sortOption << " " << c.periodOption;
    }
}

// ---- Runs.

// The measures of a run place their kinds over those of the run before;
// the summary columns the second run does not reach total by the first's kinds.
TEST_F(EmployeeUtilisationTest, ASecondRunWithFewerMeasuresKeepsTheSummaryKindsItDoesNotPlace) {
    SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E1"}});
    auto report = ScriptedReport("FAV");
    report->pIncludeYTD(true);
    report->pSortOption(3);
    report->pFinancialPeriodSortOption("YTD");
    ASSERT_TRUE(Generate(*report));
    // "FAV" places "F/cast PTD" first and "F/cast YTD" fourth. Both match the forecast, the later
    // one decides, and summary 4 is the first of the YTD fields.
    ASSERT_EQ(CriteriaFields(Rows("wkeuReportCriteria")[0])[0], "wkeuFinancialPeriodYTDUtilisationPercent");

    // Initialising clears this logon's rows alone.
    Insert("wkEmployeeUtilisation", {{"wkeuSystemUserID", "other"}, {"wkeuSystemPID", 1}, {"wkeuKeyFieldCode", "E9"}});
    SavePeriods("2024", "01", "2024", "02", {{"FromEmployeeCode", "E1"}});
    // With forecast and variance off, the actual is the one measure left, so each period takes a
    // single column. The sort option still names the forecast.
    report->poptForecast(false);
    report->pIncludeVariance(false);
    ASSERT_TRUE(Generate(*report));
    // Actual alone places "Act PTD" and "Act YTD" in summaries 1 and 2; 3 to 6
    // keep "Var PTD", "F/cast YTD", "Act YTD" and "Var YTD".
    const std::vector<FigureCheck> checks = {
        {"wkeuFinancialPeriodUtilisation02", 22}, {"wkeuFinancialPeriodUtilisation03", std::nullopt},
        {"wkeuFinancialPeriodForecast01", std::nullopt}, {"wkeuFinancialPeriodPTDUtilisation", 43},
        {"wkeuFinancialPeriodPTDUtilisation02", 500}, {"wkeuFinancialPeriodPTDUtilisation03", std::nullopt},
        {"wkeuFinancialPeriodPTDUtilisationPercent03", 0.5 - 0.215}, {"wkeuFinancialPeriodYTDUtilisation", 300},
        {"wkeuFinancialPeriodYTDUtilisation02", 500}, {"wkeuFinancialPeriodYTDUtilisation03", 200}};
    const auto rows = Rows(FieldList(checks) + ", wkeuReportCriteria");
    ASSERT_EQ(rows.size(), 1u);
    // Summary 1 totals 21 + 22 = 43 of 200, or 0.215, and summary 2 holds the looked-up 500 of
    // 1000. Summary 3 still has the kind "Var PTD" and takes the percent of summary 2 less that of
    // summary 1, 0.5 - 0.215, while its hours stay Null. Summaries 4 to 6 are filled by their old
    // kinds: 300, 500 and 200.
    ExpectFigures(rows[0], checks, "second run");
    // The forecast's year to date still names the sort column.
    const Strings expected = {"wkeuFinancialPeriodYTDUtilisationPercent", "0", "1", "True", "Act Jan 24", "Act Feb 24",
                              "", "", "", "", "", "", "", "", "", "", "Act PTD", "Act YTD", "Var PTD", "F/cast YTD",
                              "Act YTD", "Var YTD", "Actual", "False", "3", "YTD"};
    EXPECT_EQ(CriteriaFields(rows[0]), expected);
    EXPECT_EQ(orlan::CLng(orlan::testkit::ReadScalar(
                  db.Connection(), "SELECT COUNT(*) FROM wkEmployeeUtilisation WHERE wkeuSystemUserID = 'other'")),
              1);
}

// All four measures place no kind: on a report that ran with actual alone
// the columns still show the actual, six columns a period; on a new report
// they show nothing, and no row is written.
TEST_F(EmployeeUtilisationTest, FourMeasuresShowTheKindsOfTheRunBeforeOrNoneOnANewReport) {
    SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E1"}});
    // Switches three of the four measures and leaves the actual as it was. On a report created
    // with all four, passing false therefore leaves the actual alone.
    const auto chooseAll = [](clsHRMFC024& report, bool all) {
        report.poptBudget(all);
        report.poptForecast(all);
        report.pIncludeVariance(all);
    };
    auto report = ScriptedReport("A");
    ASSERT_TRUE(Generate(*report));
    chooseAll(*report, true);
    ASSERT_TRUE(Generate(*report));
    // January fills columns 1 to 6 with 20 + 1 = 21 and February columns 7 to 12 with 22. March is
    // in the range but has no column left. The forecast stays Null although it is now chosen, as
    // no column has its kind.
    const std::vector<FigureCheck> checks = {
        {"wkeuFinancialPeriodUtilisation01", 21}, {"wkeuFinancialPeriodUtilisation06", 21},
        {"wkeuFinancialPeriodActual06", 80},      {"wkeuFinancialPeriodUtilisation07", 22},
        {"wkeuFinancialPeriodUtilisation12", 22}, {"wkeuFinancialPeriodForecast12", std::nullopt}};
    auto rows = Rows(FieldList(checks) + ", wkeuReportCriteria");
    ASSERT_EQ(rows.size(), 1u);
    ExpectFigures(rows[0], checks, "all four after actual");
    const Strings fields = CriteriaFields(rows[0]);
    EXPECT_EQ(Strings(fields.begin() + 4, fields.begin() + 16),
              (Strings{"Act Jan 24", "Act Jan 24", "Act Jan 24", "Act Jan 24", "Act Jan 24", "Act Jan 24", "Act Feb 24",
                       "Act Feb 24", "Act Feb 24", "Act Feb 24", "Act Feb 24", "Act Feb 24"}));
    EXPECT_EQ(fields[22], "Budget, Forecast, Actual, Variance");

    auto fresh = ScriptedReport("BFAV");
    ASSERT_TRUE(Generate(*fresh));
    EXPECT_TRUE(EmployeesWritten().empty());
    // The same report recovers once a run places kinds again: the actual alone gives one column a
    // period, so column 3 is March with 20 + 3 = 23.
    chooseAll(*fresh, false);
    ASSERT_TRUE(Generate(*fresh));
    rows = Rows("wkeuFinancialPeriodUtilisation03");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CDbl(rows[0].at("wkeuFinancialPeriodUtilisation03")), 23);
}

TEST_F(EmployeeUtilisationTest, CancellingFinishesTheEmployeeInHandAndFails) {
    SavePeriods("2024", "01", "2024", "01");
    auto report = ScriptedReport("A");
    // Sets the flag in the middle of E1's figures, at the first question about E1. The row must
    // still be completed, which shows that the flag is looked at between employees and not within
    // one.
    script->onQuestion = [&](const std::string& question) {
        if (question.rfind("PeriodUtilisation E1", 0) == 0) report->pbooCancelProcessing(true);
    };
    // A cancelled run returns false like a failed one, but it writes nothing to the error log.
    EXPECT_FALSE(Generate(*report));
    EXPECT_EQ(EmployeesWritten(), Strings{"E1"});
    EXPECT_TRUE(ErrorLog().empty());
    // Generating again without a new initialisation adds to the rows; the flag stays until cleared.
    script->onQuestion = nullptr;
    // The flag is still set, yet E1 is processed once more before the run stops. Together with the
    // cancelled run and the full run below that makes three rows for E1 and one each for E2 and
    // E3.
    EXPECT_FALSE(report->pGenerateUtilisationWorkfile());
    report->pbooCancelProcessing(false);
    EXPECT_TRUE(report->pGenerateUtilisationWorkfile());
    EXPECT_EQ(EmployeesWritten(), (Strings{"E1", "E1", "E1", "E2", "E3"}));
}

TEST_F(EmployeeUtilisationTest, AFailingFigureFailsTheRunAndKeepsTheRowsBefore) {
    SavePeriods("2024", "01", "2024", "01");
    auto report = ScriptedReport("A");
    // Raises while E2 is in hand, after its utilisation has been answered. E2 gets no partial row,
    // E3 is not reached, and the row already written for E1 is kept.
    script->onQuestion = [](const std::string& question) {
        if (question.rfind("ActualCapacityByPeriod E2", 0) == 0) orlan::Raise(5, "The capacity could not be read.");
    };
    EXPECT_FALSE(Generate(*report));
    EXPECT_EQ(EmployeesWritten(), Strings{"E1"});
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL053-004");
}

TEST_F(EmployeeUtilisationTest, NoCriteriaOrNoRangeFailsAndNoEmployeeIsSuccessWithoutRows) {
    auto report = ScriptedReport("A");
    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    EXPECT_FALSE(Generate(*report));
    // The criteria exist again but name no range. Generating is called directly here, and it logs
    // the same error point as the run without criteria.
    SaveCriteria(kEmployeeUtilisationObject, {});
    EXPECT_FALSE(report->pGenerateUtilisationWorkfile());
    EXPECT_EQ(ErrorPoints(), (Strings{"COMCL053-004", "COMCL053-004"}));
    // E4 has no employment at all.
    SavePeriods("2024", "01", "2024", "03", {{"FromEmployeeCode", "E4"}});
    EXPECT_TRUE(report->pGenerateUtilisationWorkfile());
    EXPECT_TRUE(Rows("wkeuID").empty());
    // The list was not cleared in this test, so this also shows that the two failing runs stopped
    // before asking for any figure.
    EXPECT_TRUE(script->asked.empty());
}

// ---- The capacity service's own figures.

TEST_F(EmployeeUtilisationTest, TheCapacityServiceReadsPostedDaysByPeriodAndTimesheetLinesByWeek) {
    // E1's week ending 14 January: 6 billable and 2 other hours a day on the
    // timesheet; January's posted days hold 8 hours with 5 billable.
    for (int day = 8; day <= 12; ++day) {
        AddLine("E1", Day(2024, 1, day), 6, {{"Billable", true}});
        AddLine("E1", Day(2024, 1, day), 2);
    }
    // The 15th lies after the week ending 14 January, so the posted day cannot count in the weekly
    // run even by its date.
    AddPosted("E1", Day(2024, 1, 15), 8, 5);
    struct AccessCase {
        bool byPeriod;
        double utilisation, capacity, actual;
    };
    // By period the posted day counts and the timesheet lines do not: 5 of 8 hours, or 0.625. By
    // week the five days of timesheet lines count: 5 * 6 = 30 billable of 5 * 8 = 40 hours, or
    // 0.75.
    for (const AccessCase c : {AccessCase{true, 5, 8, 8}, AccessCase{false, 30, 40, 40}}) {
        if (c.byPeriod) SavePeriods("2024", "01", "2024", "01", {{"FromEmployeeCode", "E1"}});
        else SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14), {{"FromEmployeeCode", "E1"}});
        // Built without scripted figures, so the report reads them from the tables filled above.
        clsHRMFC024 report;
        report.poptActual(true);
        report.pReportingByFinancialPeriod(c.byPeriod);
        ASSERT_TRUE(Generate(report));
        const auto rows = Rows("wkeuFinancialPeriodUtilisation01, wkeuFinancialPeriodCapacity01, "
                               "wkeuFinancialPeriodActual01, wkeuFinancialPeriodUtilisationPercent01");
        ASSERT_EQ(rows.size(), 1u);
        ExpectFigures(rows[0],
                      {{"wkeuFinancialPeriodUtilisation01", c.utilisation},
                       {"wkeuFinancialPeriodCapacity01", c.capacity},
                       {"wkeuFinancialPeriodActual01", c.actual},
                       {"wkeuFinancialPeriodUtilisationPercent01", c.utilisation / c.capacity}},
                      c.byPeriod ? "by period" : "by week");
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
