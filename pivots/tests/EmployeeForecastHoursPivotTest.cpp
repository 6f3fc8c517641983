/*
 * Checks how clsHRMFR008 writes forecast timesheet lines to the work table that it shares with the
 * available-hours pivot. A test adds lines through the fixture, saves criteria, generates, and
 * reads the rows back with AvailableRows, which takes a row for a forecast when its project code
 * is not Null. The tests cover the calendar lookup by day, the unit conversion, the placeholder
 * for blank keys, and which rows remain after a delete or an unsuccessful run.
 */
#include <gtest/gtest.h>

#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "EmployeeHoursFixture.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

class EmployeeForecastHoursPivotTest : public EmployeeHoursTest {
protected:
    void SetUp() override {
        EmployeeHoursTest::SetUp();
        // No criteria exist yet at this point. They are read at generation, so a test calls
        // Criteria before pGenerateHRMFR008.
        pivot.pInitializeHRMFR008(ContextFor("HRMFR008"));
    }
    // An available-hours row of the logon, as the other pivot writes it.
    void AddAvailableRow() {
        // Without a project code the row counts as available hours. It carries the context's own
        // user id and PID, so a delete that went by the logon alone would take it too.
        orlan::testkit::InsertTestRow(*db.Connection(), "wkEmployeeAvailablePivot",
                                      {{"wkeaSystemUserID", Variant(context.vstrSystemUserID)},
                                       {"wkeaSystemPID", Variant(context.vlngPID)}, {"wkeaDay", Variant(Jan(2))},
                                       {"wkeaEmployeeNumber", Variant("E1")}, {"wkeaHoursAvailable", Variant(8.0)}});
    }
    clsHRMFR008 pivot;
};

TEST_F(EmployeeForecastHoursPivotTest, WritesEachForecastWithTheCalendarOfItsDay) {
    // The 1st and 8th fall in E1's first period, the 15th in the gap and the 25th in the second
    // period. The 15th shows that a period overlapping the criteria is enough for a line to be
    // written, even when none is in force on its own day.
    for (int day : {1, 8, 15, 25}) {
        Line line;
        line.day = Jan(day);
        line.task = Variant(1L);
        AddForecast(line);
    }
    Line noHours;
    noHours.day = Jan(31);
    noHours.hours = Variant::Null();
    AddForecast(noHours);
    Line notEmployed;
    // E3's only period ended on 31 December 2023, before the criteria begin, so this line must not
    // be among the five rows.
    notEmployed.employee = "E3";
    AddForecast(notEmployed);
    Criteria("HRMFR008");

    ASSERT_TRUE(pivot.pGenerateHRMFR008()) << ErrorText();
    const auto rows = AvailableRows(true);
    // E1's two periods both overlap January, and each forecast is still written once.
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) {
        const int day = orlan::Day(row.at("wkeaDay").AsDate());
        // Calendar 11 to the 10th, none in force from the 11th to the 19th, 12 after.
        EXPECT_EQ(orlan::CLng(row.at("wkeaCalendarID")), day <= 10 ? 11 : day < 20 ? 0 : 12) << day;
        EXPECT_TRUE(row.at("wkeaCalendarName").IsNull());
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wkeaHoursAvailable")), 0);
        EXPECT_EQ(row.at("wkeaEmployeeNumber").AsString(), "E1");
        EXPECT_EQ(row.at("wkeaEmployeeName").AsString(), "Ann Lee");
        EXPECT_EQ(row.at("wkeaProjectCode").AsString(), "P1");
        EXPECT_EQ(row.at("wkeaCustomerName").AsString(), "Acme");
        EXPECT_EQ(orlan::CLng(row.at("wkeaEmployeeCompanyID")), 1);
        // The line of the 31st was added without a task, so task and plan are checked for the
        // other days only.
        if (day == 31) {
            EXPECT_TRUE(row.at("wkeaHoursForecast").IsNull()) << "no hours stay none";
        } else {
            EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wkeaHoursForecast")), 7.5);
            EXPECT_EQ(orlan::CLng(row.at("wkeaMSP_TASK_UID")), 1);
            EXPECT_EQ(orlan::CLng(row.at("wkeaMSP_PROJ_ID")), 7);
        }
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeForecastHoursPivotTest, HoursAreStoredInTheUnitOfTheCriteria) {
    AddForecast(Line{});
    struct Case {
        const char* unit;
        double stored;
    };
    // The default line has 7.5 hours: 7.5 * 60 / 15 gives 30 for QTR and 7.5 * 60 / 480 gives
    // 0.9375 for DAY. With 0 minutes, or no such unit, the hours are stored unconverted.
    for (const Case& c : {Case{"QTR", 30}, Case{"DAY", 0.9375}, Case{"ZERO", 7.5}, Case{"NONE", 7.5}}) {
        Criteria("HRMFR008", {{"ServiceUnitOfMeasure", Variant(c.unit)}});
        ASSERT_TRUE(pivot.pGenerateHRMFR008()) << c.unit << ErrorText();
        const auto rows = AvailableRows(true);
        ASSERT_EQ(rows.size(), 1u) << c.unit << ": each generation replaces the last";
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkeaHoursForecast")), c.stored) << c.unit;
    }
}

TEST_F(EmployeeForecastHoursPivotTest, BlankKeysAreStoredAsThePlaceholder) {
    // A forecast needs an employment period that overlaps the criteria, so the blank number gets
    // one of its own. Its calendar 11 shows up at the end of the expected key.
    Execute("INSERT INTO EmployeeAvailability (EmployeeNumber, HireDate, TerminationDate, CalendarID, CompanyID) "
            "VALUES (' ', '2024-01-01', '2024-12-31', 11, 1)");
    Line blankEmployee;
    blankEmployee.employee = " ";
    blankEmployee.service = Variant("");
    AddForecast(blankEmployee);
    Line noService;
    noService.service = Variant::Null();
    AddForecast(noService);
    Line noProject;
    // Line::project is a plain string and cannot hold Null, so the line goes in with P1 and the
    // UPDATE below clears the column. No other line here is on the 9th, so the date alone picks it
    // out.
    noProject.day = Jan(9);
    AddForecast(noProject);
    Execute("UPDATE ForecastTimesheetDetail SET \"Project Code\" = NULL WHERE \"Todays Date\" = '2024-01-09'");
    Criteria("HRMFR008");

    ASSERT_TRUE(pivot.pGenerateHRMFR008()) << ErrorText();
    std::vector<std::string> keys;
    for (const auto& row : AvailableRows(true))
        keys.push_back(row.at("wkeaProjectCode").AsString() + "|" + row.at("wkeaEmployeeNumber").AsString() + "|" +
                       row.at("wkeaServiceId").AsString() + "|" + std::to_string(orlan::CLng(row.at("wkeaCalendarID"))));
    // '~' sorts after letters and digits, so a placeholder comes after a real key in the same
    // position.
    std::sort(keys.begin(), keys.end());
    // The blank employee's calendar is looked up by the number as it is.
    EXPECT_EQ(keys, (std::vector<std::string>{"P1|E1|~~~~~~~~|11", "P1|~~~~~~~~|~~~~~~~~|11",
                                              "~~~~~~~~|E1|CONS|11"}));
    // A Null project would have put the row among the available hours, which this delete leaves
    // alone. Stored with the placeholder, it goes with the other forecasts.
    EXPECT_FALSE(pivot.pDeleteHRMFR008Workfile());
    EXPECT_TRUE(AvailableRows(false).empty()) << "the row without a project is a forecast row all the same";
}

TEST_F(EmployeeForecastHoursPivotTest, TheForecastRowsComeAndGoWithoutTheAvailableHoursRows) {
    AddAvailableRow();
    AddForecast(Line{});
    Criteria("HRMFR008");
    ASSERT_TRUE(pivot.pGenerateHRMFR008()) << ErrorText();
    EXPECT_EQ(AvailableRows(true).size(), 1u);

    EXPECT_FALSE(pivot.pDeleteHRMFR008Workfile()) << "a delete answers False also when it deleted";
    EXPECT_TRUE(AvailableRows(true).empty());
    EXPECT_EQ(AvailableRows(false).size(), 1u);
    EXPECT_TRUE(pivot.pCheckHRMFR008RecordsGenerated()) << "the logon's available-hours row counts";

    // The rows are written again so that the empty selection below has something to remove.
    ASSERT_TRUE(pivot.pGenerateHRMFR008()) << ErrorText();
    // The line is E1's in company 1, so company 2 selects nothing. The old forecast rows go even
    // though no new ones replace them.
    Criteria("HRMFR008", {{"FromSCOId", Variant(2L)}});
    EXPECT_FALSE(pivot.pGenerateHRMFR008()) << "nothing selected";
    EXPECT_TRUE(AvailableRows(true).empty()) << "the earlier forecast rows are gone";
    EXPECT_EQ(AvailableRows(false).size(), 1u);

    Execute("DELETE FROM \"Main Menu\"");
    EXPECT_FALSE(pivot.pGenerateHRMFR008());
    // There is a single error point because an empty selection returns False without logging; only
    // the missing criteria are logged.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL047-001"}));
}

}  // namespace
}  // namespace CrossTabBuilder::testing
