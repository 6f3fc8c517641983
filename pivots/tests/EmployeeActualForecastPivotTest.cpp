#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "EmployeeHoursFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

class EmployeeActualForecastPivotTest : public EmployeeHoursTest {
protected:
    void SetUp() override {
        EmployeeHoursTest::SetUp();
        Criteria("HRMFR006");
        pivot.pInitializeHRMFR006(ContextFor("HRMFR006"));
    }
    // "day actual/forecast" of each row, sorted; a Null hours value as "-".
    std::vector<std::string> Hours() {
        std::vector<std::string> hours;
        for (const auto& row : PivotRows("HRMFR006")) {
            auto text = [](const Variant& value) {
                if (value.IsNull()) return std::string("-");
                std::ostringstream out;
                out << orlan::CDbl(value);
                return out.str();
            };
            hours.push_back(std::to_string(orlan::Day(row.at("wkgpDateField2").AsDate())) + " " +
                            text(row.at("wkgpDoubleField1")) + "/" + text(row.at("wkgpDoubleField2")));
        }
        std::sort(hours.begin(), hours.end());
        return hours;
    }
    bool Run() {
        pivot.pDeleteHRMFR006wkGenericPivotMapping();
        const bool actual = pivot.pGenerateHRMFR006_Actual();
        pivot.pGenerateHRMFR006_Forecast();
        return actual;
    }
    clsHRMFR006 pivot;
};

TEST_F(EmployeeActualForecastPivotTest, ForecastsMergeIntoTheRowsOfTheirKey) {
    Line actual;
    actual.hours = Variant(6.0);
    AddActual(actual);
    Line forecast;
    forecast.hours = Variant(2.0);
    AddForecast(forecast);  // the actual row's key
    Line first;
    first.day = Jan(9);
    first.hours = Variant(1.0);
    AddForecast(first);
    Line second = first;  // the same key, told apart by a column outside it
    second.hours = Variant(3.0);
    AddForecast(second);
    Execute("UPDATE ForecastTimesheetDetail SET Costed = 1 WHERE Hours = 3");

    ASSERT_TRUE(pivot.pGenerateHRMFR006_Actual()) << ErrorText();
    ASSERT_TRUE(pivot.pGenerateHRMFR006_Forecast()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"8 6/2", "9 0/4"}));
    const auto rows = PivotRows("HRMFR006");
    const auto& merged = orlan::Day(rows[0].at("wkgpDateField2").AsDate()) == 9 ? rows[0] : rows[1];
    EXPECT_FALSE(orlan::CBool(merged.at("wkgpCheckBoxField2"))) << "the first forecast's columns stay";
    EXPECT_EQ(merged.at("wkgpTextField10").AsString(), "Ann Lee (E1)");

    // The selection is closed at the end of the call: a second call runs and adds again.
    ASSERT_TRUE(pivot.pGenerateHRMFR006_Forecast()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"8 6/4", "9 0/8"}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeActualForecastPivotTest, NullKeysMatchStoredNullsAndNoHoursAddNothing) {
    struct Case {
        const char* name;
        Line actual;
        Line forecast;
        std::vector<std::string> hours;
        // Made Null on both lines after they are written.
        const char* nullColumn = nullptr;
    };
    Line plain;
    Line withWork = plain;
    withWork.workType = Variant("RQ");
    withWork.workId = Variant("R1");
    Line withTask = plain;
    withTask.task = Variant(1L);
    Line noHours = plain;
    noHours.hours = Variant::Null();
    Line withoutService = plain;
    withoutService.service = Variant::Null();
    const Case cases[] = {
        {"work id on both", withWork, withWork, {"8 7.5/7.5"}},
        {"work id on the actual only", withWork, plain, {"8 0/7.5", "8 7.5/0"}},
        {"work id on the forecast only", plain, withWork, {"8 0/7.5", "8 7.5/0"}},
        {"task on both", withTask, withTask, {"8 7.5/7.5"}},
        {"task on the actual only", withTask, plain, {"8 0/7.5", "8 7.5/0"}},
        {"no service on both", withoutService, withoutService, {"8 7.5/7.5"}},
        {"no project on both", plain, plain, {"8 7.5/7.5"}, "\"Project Code\""},
        {"no forecast hours", plain, noHours, {"8 7.5/0"}},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute("DELETE FROM ForecastTimesheetDetail");
        AddActual(c.actual);
        AddForecast(c.forecast);
        if (c.nullColumn) {
            Execute(std::string("UPDATE DAYSHEETDETAIL SET ") + c.nullColumn + " = NULL");
            Execute(std::string("UPDATE ForecastTimesheetDetail SET ") + c.nullColumn + " = NULL");
        }
        EXPECT_TRUE(Run()) << c.name;
        EXPECT_EQ(Hours(), c.hours) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeActualForecastPivotTest, KeyTextsMatchWithoutRegardToCaseAndEveryKeyColumnCounts) {
    struct Case {
        const char* name;
        Line forecast;
        std::vector<std::string> hours;
    };
    Line actual;
    actual.workType = Variant("RQ");
    actual.workId = Variant("R1");
    actual.task = Variant(2L);
    Line otherCase = actual;
    otherCase.project = "p1";
    otherCase.service = Variant("cons");
    otherCase.workType = Variant("rq");
    otherCase.workId = Variant("r1");
    Line unbillable = actual;
    unbillable.billable = false;
    Line otherTask = actual;
    otherTask.task = Variant(3L);
    Line otherWork = actual;
    otherWork.workId = Variant("R2");
    const Case cases[] = {
        {"the key in other letter cases", otherCase, {"8 7.5/7.5"}},
        {"another billable flag", unbillable, {"8 0/7.5", "8 7.5/0"}},
        {"another task", otherTask, {"8 0/7.5", "8 7.5/0"}},
        {"another work id", otherWork, {"8 0/7.5", "8 7.5/0"}},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute("DELETE FROM ForecastTimesheetDetail");
        AddActual(actual);
        AddForecast(c.forecast);
        EXPECT_TRUE(Run()) << c.name;
        EXPECT_EQ(Hours(), c.hours) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeActualForecastPivotTest, OnlyChargeTimeCountsAndPostedNarrowsIt) {
    Line unposted;
    unposted.hours = Variant(1.0);
    unposted.stage = 1;
    AddActual(unposted);
    Line posted;
    posted.hours = Variant(2.0);
    AddActual(posted);
    Line otherProcess;
    otherProcess.hours = Variant(4.0);
    otherProcess.process = 5;
    otherProcess.stage = 1;
    AddActual(otherProcess);

    ASSERT_TRUE(Run()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"8 1/0", "8 2/0"})) << "the stages' rows, never the other process";
    for (const char* value : {"posted", "All"}) {
        Criteria("HRMFR006", {{"PostedOrAllHours", Variant(value)}});
        ASSERT_TRUE(Run()) << ErrorText();
        EXPECT_EQ(Hours().size(), 2u) << value << ": only \"Posted\" itself narrows";
    }
    Criteria("HRMFR006", {{"PostedOrAllHours", Variant("Posted")}, {"ServiceUnitOfMeasure", Variant("DAY")}});
    pivot.pDeleteHRMFR006wkGenericPivotMapping();
    ASSERT_TRUE(pivot.pGenerateHRMFR006_Actual()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"8 0.25/0"}));
    EXPECT_NE(pivot.LastStatement().find("SumOfACTUALHours * 0.125 AS ActualWork"), std::string::npos);
}

TEST_F(EmployeeActualForecastPivotTest, TheRangesFirstAndLastDaysCountHoweverTheirLinesDatesAreWritten) {
    // An actual and a forecast line a day; SQLite may hold a day as its date alone.
    auto at = [](orlan::Date day, double hour) { return orlan::Date(day.Serial() + hour / 24); };
    const std::vector<std::pair<orlan::Date, double>> lines = {
        {Jan(1), 1}, {at(Jan(31), 10), 2}, {Jan(31), 3}, {at(orlan::DateSerial(2023, 12, 31), 23), 4}};
    for (const auto& [day, hours] : lines) {
        Line line;
        line.day = day;
        line.hours = Variant(hours);
        AddActual(line);
        line.hours = Variant(hours * 10);
        AddForecast(line);
    }
    for (const char* table : {"DAYSHEETDETAIL", "ForecastTimesheetDetail"})
        for (const char* day : {"2024-01-01", "2024-01-31"})
            Execute(std::string("UPDATE ") + table + " SET \"Todays Date\" = '" + day + "' WHERE \"Todays Date\" = '" +
                    day + " 00:00:00'");

    ASSERT_TRUE(Run()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"1 1/10", "31 3/30"})) << "the last day up to its midnight";
}

TEST_F(EmployeeActualForecastPivotTest, TheForecastStepNeedsTheActualStepAndNeitherDeletes) {
    AddForecast(Line{});
    EXPECT_FALSE(pivot.pGenerateHRMFR006_Forecast());
    EXPECT_TRUE(PivotRows("HRMFR006").empty());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL044-004"}));

    AddActual(Line{});
    ASSERT_TRUE(pivot.pGenerateHRMFR006_Actual()) << ErrorText();
    ASSERT_TRUE(pivot.pGenerateHRMFR006_Actual()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"8 7.5/0", "8 7.5/0"})) << "a second actual step adds its rows again";
    ASSERT_TRUE(pivot.pGenerateHRMFR006_Forecast()) << ErrorText();
    EXPECT_EQ(Hours(), (std::vector<std::string>{"8 7.5/0", "8 7.5/7.5"})) << "the first row of the key takes it";

    Execute("DELETE FROM ForecastTimesheetDetail");
    EXPECT_FALSE(pivot.pGenerateHRMFR006_Forecast()) << "nothing to merge";
    EXPECT_EQ(PivotRows("HRMFR006").size(), 2u);
    EXPECT_EQ(ErrorPoints().size(), 1u) << "an empty selection is no failure";
}

TEST_F(EmployeeActualForecastPivotTest, AnActualInsertTheDatabaseRefusesAnswersFalse) {
    AddActual(Line{});
    long statements = 0;
    {
        const orlan::testkit::ScopedStatementFailure counter(db.Connection(), 0);
        ASSERT_TRUE(pivot.pGenerateHRMFR006_Actual()) << ErrorText();
        statements = counter.Sent();
    }
    pivot.pDeleteHRMFR006wkGenericPivotMapping();
    // The insert is the step's last statement, on the component's connection (the test's).
    orlan::testkit::ScopedStatementFailure failure(db.Connection(), statements);
    EXPECT_FALSE(pivot.pGenerateHRMFR006_Actual());
    EXPECT_TRUE(failure.Failed());
    EXPECT_TRUE(PivotRows("HRMFR006").empty());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL044-001"}));
}

}  // namespace
}  // namespace CrossTabBuilder::testing
