/*
 * Queries the employee-hours views directly and checks their joins, grouping keys and totals,
 * without running a pivot. The tests on hours add timesheet lines through the shared fixture,
 * change some stored rows with plain SQL and read the views back through Rows, which frees column
 * lookups from letter case. The expected hours are sums of the lines added, so a wrong join or
 * grouping key shows as a wrong row count or total. The forecast tests hold three views to shared
 * expectations, allowing for the one whose hours column has another name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "EmployeeHoursFixture.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

class EmployeeHoursViewsTest : public EmployeeHoursTest {
protected:
    // The rows with their column names in lower case: a server folds the
    // unquoted names of a view's columns.
    std::vector<orlan::testkit::ReadRow> Rows(const std::string& sql) const {
        std::vector<orlan::testkit::ReadRow> rows;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), sql)) {
            orlan::testkit::ReadRow lowered;
            for (const auto& [name, value] : row) {
                std::string key = name;
                // The parameter is unsigned char because std::tolower is undefined for negative
                // values, which a plain char may hold.
                std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
                // emplace keeps the first value of a repeated key, so a view read here needs
                // column names that stay distinct in lower case.
                lowered.emplace(key, value);
            }
            rows.push_back(std::move(lowered));
        }
        return rows;
    }
};

TEST_F(EmployeeHoursViewsTest, TheEmployeesViewNamesSupervisorsAndEmploymentBases) {
    // The order by employee number makes the row indexes below dependable: Ann Lee is row 0, and
    // row 1 is the employee whose basis shows its code CT because no description is found for it.
    const auto rows = Rows("SELECT * FROM vwORLANHRMFR007 ORDER BY \"Employee Number\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("employee name").AsString(), "Ann Lee");
    EXPECT_EQ(rows[0].at("supervisor").AsString(), "Bo Ng");
    EXPECT_EQ(rows[0].at("employment basis").AsString(), "Full time");
    EXPECT_EQ(rows[0].at("employee profit centre").AsString(), "PC1");
    EXPECT_EQ(rows[1].at("employment basis").AsString(), "CT") << "a basis without a description";
}

TEST_F(EmployeeHoursViewsTest, ActualHoursAreSummedByStageAndProcess) {
    // One Line is reused, so its changes accumulate: 2 and 3 hours under one key, 3 hours at stage
    // 1, 3 hours at stage 1 with process 5, and 3 hours at stage 9. The first two merge into 5 and
    // the last has no stage to join, which leaves three rows from five lines.
    Line line;
    line.hours = Variant(2.0);
    AddActual(line);
    line.hours = Variant(3.0);
    AddActual(line);
    line.stage = 1;
    AddActual(line);
    line.process = 5;
    AddActual(line);
    line.stage = 9;  // no such stage
    AddActual(line);

    // Sorting by type and then by sum puts APP first, then CHG with 3 hours, then CHG with 5, so
    // the indexes below name known rows.
    const auto rows = Rows("SELECT * FROM vwORLANHRMFR006_Actual ORDER BY tiasProcessType, SumOfACTUALHours");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("tiasprocesstype").AsString(), "APP");
    EXPECT_EQ(rows[1].at("tiasprocesstype").AsString(), "CHG");
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[1].at("sumofactualhours")), 3) << "the unposted stage";
    EXPECT_FALSE(orlan::CBool(rows[1].at("tiasprocessisposted")));
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[2].at("sumofactualhours")), 5) << "two lines of one key";
    EXPECT_TRUE(orlan::CBool(rows[2].at("tiasprocessisposted")));
    EXPECT_EQ(rows[2].at("employee").AsString(), "Ann Lee (E1)");
    EXPECT_EQ(rows[2].at("customer name").AsString(), "Acme");
    EXPECT_EQ(rows[2].at("project company").AsString(), "Orlan North");
    EXPECT_EQ(rows[2].at("management period").AsString(), "01");
}

TEST_F(EmployeeHoursViewsTest, ForecastLinesAlikeAreSummedAndATaskTakesItsProjectsPlan) {
    // The two equal lines of 7.5 hours must come back as one row of 15; grouping by item number
    // would split them.
    Line line;
    line.task = Variant(1L);
    AddForecast(line);
    AddForecast(line);  // the same in every column but its item number
    Line unplanned;
    unplanned.day = Jan(9);
    unplanned.task = Variant(2L);
    unplanned.workType = Variant("RQ");
    unplanned.workId = Variant("R7");
    AddForecast(unplanned);
    // Clears the plan of the 9 January line alone, so its plan can come only from the cross
    // reference of project P1, which gives 8. The other lines keep their own plan 7, although they
    // belong to the same project.
    Execute("UPDATE ForecastTimesheetDetail SET MSP_PROJ_ID = NULL WHERE \"Todays Date\" = '2024-01-09'");
    Execute("INSERT INTO ProjectMSPPlanCrossReference (ProjectCode, MSP_PROJ_ID) VALUES ('P1', 8)");
    Execute("INSERT INTO RequestMaster (CompanyID, RequestNumber, RequestTitle) VALUES (1, 'R7', 'New site')");

    for (const char* view : {"vwORLANHRMFR008", "vwORLANHRMFR005", "vwORLANHRMFR006_Forecast"}) {
        // This view names its total sumofforecasthours where the other two say hours; the
        // remaining columns read in the loop have the same names in all three.
        const bool summedAs = std::string(view) == "vwORLANHRMFR006_Forecast";
        const auto rows = Rows(std::string("SELECT * FROM ") + view + " ORDER BY \"Service Date\"");
        ASSERT_EQ(rows.size(), 2u) << view;
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at(summedAs ? "sumofforecasthours" : "hours")), 15) << view;
        EXPECT_EQ(orlan::CLng(rows[0].at("msp_proj_id")), 7) << view << ": the line's own plan";
        EXPECT_EQ(orlan::CLng(rows[1].at("msp_proj_id")), 8) << view << ": the plan of the line's project";
        EXPECT_EQ(rows[1].at("request title").AsString(), "New site") << view;
        EXPECT_EQ(rows[1].at("employee number").AsString(), "E1") << view;
    }
}

// The sums group the lines by their keys and join the names after: they keep
// apart what a pivot shows apart (an employee number as written, a company
// by its id where the pivot has it), and no more (the actual and forecast
// pivot shows companies by name only).
TEST_F(EmployeeHoursViewsTest, SumsKeepApartWhatThePivotsShowApartAndNoMore) {
    Line line;
    AddForecast(line);
    // Differs from the first line only in the letter case of the employee number. A grouping that
    // ignored case would give one row of 15 hours for 8 January instead of two rows.
    Line writtenOtherwise = line;
    writtenOtherwise.employee = "e1";
    AddForecast(writtenOtherwise);
    Line sameNamedCompanies = line;
    sameNamedCompanies.day = Jan(9);
    AddForecast(sameNamedCompanies);
    AddForecast(sameNamedCompanies);
    // Company 3 copies the name of company 1, so the two can be told apart by id but not by name.
    Execute("INSERT INTO Company (CompanyID, CompanyName) SELECT 3, CompanyName FROM Company WHERE CompanyID = 1");
    // Moves one of the two 9 January lines to company 3. Views that group by company id then give
    // 7.5 and 7.5, while the one that groups by name gives a single 15.
    Execute("UPDATE ForecastTimesheetDetail SET ProjectCompanyID = 3 WHERE \"Item Number\" = 4");

    const struct {
        const char* view;
        const char* hours;
        std::vector<std::string> employees;
        std::vector<double> hoursOfJan9;
    } cases[] = {
        {"vwORLANHRMFR008", "hours", {"Ann Lee (E1)", "Ann Lee (e1)"}, {7.5, 7.5}},
        {"vwORLANHRMFR005", "hours", {"Ann Lee (E1)", "Ann Lee (e1)"}, {7.5, 7.5}},
        {"vwORLANHRMFR006_Forecast", "sumofforecasthours", {"Ann Lee (E1)", "Ann Lee (e1)"}, {15}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> employees;
        std::vector<double> hoursOfJan9;
        for (const auto& row : Rows(std::string("SELECT * FROM ") + c.view)) {
            // The day tells the two checks apart: rows of 8 January show how employees are
            // grouped, the others how companies are grouped.
            if (orlan::CDate(row.at("service date")).Serial() == Jan(8).Serial())
                employees.push_back(row.at("employee").AsString());
            else
                hoursOfJan9.push_back(orlan::CDbl(row.at(c.hours)));
        }
        // The query has no ORDER BY, so the names are sorted before comparing; upper case sorts
        // first, hence (E1) before (e1). The hours need no sorting because the values expected for
        // one view are equal.
        std::sort(employees.begin(), employees.end());
        EXPECT_EQ(employees, c.employees) << c.view;
        EXPECT_EQ(hoursOfJan9, c.hoursOfJan9) << c.view;
    }
}

}  // namespace
}  // namespace CrossTabBuilder::testing
