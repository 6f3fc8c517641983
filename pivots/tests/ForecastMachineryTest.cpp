/*
 * Tests the parts that forecast pivots share: building the list of periods, stepping through it
 * with progress and cancelling, and splitting an amount between sales persons.
 * ScriptedForecastPivot stands in for a real pivot and hands each period to a function set by the
 * test, so the driver runs without any forecast data. The fixture builds a calendar with years of
 * unequal length. A test saves a range, initialises the pivot, sets the step and then calls
 * Generate, whose result, written rows and error log are checked together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BudgetPivotFixture.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/ForecastPivot.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::InsertTestRow;

// A forecast pivot whose period step writes what the test asks of it.
class ScriptedForecastPivot : public ForecastPivot {
public:
    // Takes on the definition of PRJFR019, so the rows land in that pivot's work table. The name
    // has to be one that FindPivot knows, as its result is dereferenced at once.
    ScriptedForecastPivot() : ForecastPivot(*FindPivot("PRJFR019")) {}
    // Must be set before Generate is called: an empty std::function throws when it is invoked. It
    // receives the pivot itself, so a step can split rows and cancel.
    std::function<bool(ScriptedForecastPivot&, const ForecastPeriod&, PivotRowWriter&)> step;
    using ForecastPivot::Cancelled;
    using ForecastPivot::SplitBySalesPerson;

protected:
    bool GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) override {
        return step(*this, period, writer);
    }
    std::vector<orlan::Variant> RowValues(const ForecastPivotRow& row) const override {
        return ForecastRevenueRowValues(row);
    }
};

class ForecastMachineryTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        AddCalendarTypes(true);
        // Years 2024 to 2032 of twelve periods, 2025 of thirteen; 2040 in the other type only.
        double day = orlan::DateSerial(2023, 7, 1).Serial();
        // The day is carried across the years and moves on by 28 for each period, so the periods
        // follow one another without gaps. They do not match calendar months, and the tests rely
        // on their numbers, not on their dates.
        for (int year = 2024; year <= 2032; ++year)
            for (int period = 1; period <= (year == 2025 ? 13 : 12); ++period, day += 28) Period("NORMAL", year, period, day);
        Period("ALT", 2040, 5, day);
    }
    void Period(const char* type, int year, int period, double firstDay) {
        // Pads the number to two digits, 9 to 09, which is the form the list gives back. The last
        // day is the first plus 27, so both ends belong to the 28 days.
        AddCalendarPeriod(type, std::to_string(year), (period < 10 ? "0" : "") + std::to_string(period),
                          orlan::Date(firstDay), orlan::Date(firstDay + 27));
    }
    // "yyyy/pp" of each listed period, "!" after one the default calendar does not hold.
    std::string Listed(const char* fromYear, const char* fromPeriod, const char* toYear, const char* toPeriod) {
        std::string listed;
        for (const ForecastPeriod& p :
             BuildForecastPeriodList(ThisComponent(), fromYear, fromPeriod, toYear, toPeriod))
            listed += (listed.empty() ? "" : " ") + p.year + "/" + p.period + (p.held ? "" : "!");
        return listed;
    }
    void Range(const char* from, const char* to) {
        // Clears the earlier criteria so that a single row remains. The bounds are cut by
        // position, "2024/11" into 2024 and 11, so the year needs four digits and one separator
        // after it.
        db.Connection()->Execute("DELETE FROM \"Main Menu\"");
        SaveCriteria("PRJFR019", {{"FromFinancialYear", Variant(std::string(from).substr(0, 4))},
                                  {"FromPeriod", Variant(std::string(from).substr(5))},
                                  {"ToFinancialYear", Variant(std::string(to).substr(0, 4))},
                                  {"ToPeriod", Variant(std::string(to).substr(5))}});
    }
    // The apostrophes and the ampersand are there to break a statement that pastes its values in
    // without quoting them. Year and period stay unset unless the step fills them in.
    static ForecastPivotRow Row(const char* project, double amount) {
        ForecastPivotRow row;
        row.type = "AC";
        row.customerName = "O'Brien & Co";
        row.projectCode = project;
        row.projectTitle = "Rock 'n' roll";
        row.employeeLineOfBusiness = "Consulting";
        row.amount = orlan::Currency::FromDouble(amount);
        return row;
    }
    std::shared_ptr<orlan::ManualClock> clock = std::make_shared<orlan::ManualClock>(orlan::DateSerial(2024, 1, 1));
    orlan::ScopedClock scopedClock{clock};
};

TEST_F(ForecastMachineryTest, ThePeriodListRollsEachYearOverAtItsOwnLastPeriod) {
    ThisComponent().Initialize(ContextFor("PRJFR019"));
    struct Case {
        const char* name;
        const char* from[2];
        const char* to[2];
        std::string listed;
    };
    // The end of a year comes from the calendar: 2025 goes on to period 13, while 2024 turns over
    // after 12. A period that is not held stays in the list with its mark and does not end it.
    // Years without periods in the default calendar turn over at once, so the list goes from
    // 2040/05 to 2041/01 and never shows 2041/02.
    const Case cases[] = {
        {"across a year end", {"2024", "11"}, {"2025", "02"}, "2024/11 2024/12 2025/01 2025/02"},
        {"a thirteen-period year", {"2025", "12"}, {"2026", "1"}, "2025/12 2025/13 2026/01"},
        {"one-digit bounds", {"2024", "9"}, {"2024", "10"}, "2024/09 2024/10"},
        {"from after to", {"2025", "03"}, {"2025", "01"}, ""},
        {"a period past the year's last", {"2024", "13"}, {"2025", "01"}, "2024/13! 2025/01"},
        {"a year only another type holds", {"2040", "05"}, {"2041", "02"}, "2040/05! 2041/01!"},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(c.from[0], c.from[1], c.to[0], c.to[1]), c.listed) << c.name;

    const auto all = BuildForecastPeriodList(ThisComponent(), "2024", "01", "2032", "12");
    // Nine years of twelve periods and the thirteenth of 2025 make 109.
    EXPECT_EQ(all.size(), 9u * 12 + 1) << "more than 96 periods";
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const ForecastPeriod& p) { return p.held; }));
    // A year that is not a number throws and does not yield an empty list, which is reserved for a
    // range whose start lies after its end.
    EXPECT_THROW(BuildForecastPeriodList(ThisComponent(), "20x4", "01", "2024", "02"), orlan::RuntimeError);
}

TEST_F(ForecastMachineryTest, TheDriverStepsEachPeriodAndACancelStopsItKeepingTheRowsWritten) {
    Range("2024/11", "2025/03");
    auto recorder = std::make_shared<BudgetProgressRecorder>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(recorder);
    ScriptedForecastPivot pivot;
    pivot.Initialize(ContextFor("PRJFR019"));
    pivot.SetProgressBar(bar);
    std::vector<std::string> stepped;
    // No splits are stored in this test, so a call to SplitBySalesPerson writes one row. Two full
    // periods give four rows, and the third adds one before the cancel, five in all.
    pivot.step = [&](ScriptedForecastPivot& self, const ForecastPeriod& period, PivotRowWriter& writer) {
        stepped.push_back(period.year + "/" + period.period);
        ForecastPivotRow row = Row("P1", 10);
        row.year = period.year;
        row.period = period.period;
        self.SplitBySalesPerson(row, writer);
        // The front-end cancels while the third period yields.
        if (stepped.size() == 3) self.pbooCancelProcessing(true);
        // The step returns true even when cancelled, so the false result of Generate comes from
        // the cancel and not from a failed step.
        if (self.Cancelled()) return true;
        self.SplitBySalesPerson(row, writer);
        return true;
    };
    EXPECT_FALSE(pivot.Generate());
    EXPECT_EQ(stepped, (std::vector<std::string>{"2024/11", "2024/12", "2025/01"}));
    EXPECT_EQ(PivotRows("PRJFR019").size(), 5u) << "two rows of each whole period and the third's first";
    // The range holds five periods, 2024/11 to 2025/03, and the bar is set one wider, to 6. Its
    // events end with the message of the third period, as no step follows the cancel.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"Generating Workfile, Please Wait...", "width 6", "step 1",
                                        "Generating Workfile for 11/2024, Please Wait...", "step 2",
                                        "Generating Workfile for 12/2024, Please Wait...", "step 3",
                                        "Generating Workfile for 01/2025, Please Wait..."}));
    EXPECT_EQ(clock->SleepCount(), 1) << "the pause goes through the clock";
    EXPECT_TRUE(ErrorLog().empty()) << ErrorLog().front().description;
}

TEST_F(ForecastMachineryTest, APeriodTheCalendarDoesNotHoldIsReportedAndSkipped) {
    // The range lists two periods: 2024/13, which the calendar lacks, and 2025/01. The first must
    // be logged without reaching the step, and the second must still run.
    Range("2024/13", "2025/01");
    ScriptedForecastPivot pivot;
    pivot.Initialize(ContextFor("PRJFR019"));
    std::vector<std::string> stepped;
    pivot.step = [&](ScriptedForecastPivot&, const ForecastPeriod& period, PivotRowWriter&) {
        stepped.push_back(period.year + "/" + period.period);
        return true;
    };
    // The step never reports a failure here, so the false result stems from the skipped period
    // alone.
    EXPECT_FALSE(pivot.Generate()) << "not every listed period was generated";
    EXPECT_EQ(stepped, (std::vector<std::string>{"2025/01"}));
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL071-FR4");
    EXPECT_NE(log[0].detail.find("2024/13"), std::string::npos) << log[0].detail;
}

TEST_F(ForecastMachineryTest, TheSplitWritesEachSalesPersonsShareRoundedToCentsWithQuotesIntact) {
    auto& connection = *db.Connection();
    for (const auto& [number, first] : {std::pair{"E1", "Ann"}, std::pair{"E2", "Bo"}, std::pair{"E3", "Cy"}})
        InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant(number)}, {"First Name", Variant(first)},
                                               {"Surname", Variant("O'Neil")}});
    for (const char* project : {"P1", "P2", "P3", "P4", "P5"})
        InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(1L)}, {"Project Code", Variant(project)}});
    const auto split = [&](const char* project, const char* employee, double percentage) {
        InsertTestRow(connection, "ProjectEmployeeRevenueCostAllocationSplits",
                      {{"prcsProjectCode", Variant(project)}, {"prcsEmployeeNumber", Variant(employee)},
                       {"prcsPercentageSplit", Variant(percentage)}});
    };
    // The splits are percentages and most amounts are 100, so the shares read like the splits. P2
    // adds up to 99.99, and the missing cent is not handed to anyone. For P3 the 0.001 percent
    // comes to 0.00 after rounding, and no row is expected for it. P4 has no splits and keeps its
    // whole amount in one row with a blank sales person.
    split("P1", "E1", 50), split("P1", "E2", 30), split("P1", "E3", 20);
    split("P2", "E1", 33.33), split("P2", "E2", 33.33), split("P2", "E3", 33.33);
    split("P3", "E1", 100), split("P3", "E2", 0.001);
    split("P5", "E1", 50);
    Range("2024/11", "2024/11");
    ScriptedForecastPivot pivot;
    pivot.Initialize(ContextFor("PRJFR019"));
    pivot.step = [&](ScriptedForecastPivot& self, const ForecastPeriod&, PivotRowWriter& writer) {
        for (const char* project : {"P1", "P2", "P3", "P4"}) self.SplitBySalesPerson(Row(project, 100), writer);
        // Half of 0.25 is 0.125 and half of 0.75 is 0.375. Rounding to even gives 0.12 and 0.38,
        // where rounding halves up would give 0.13 and 0.38, so the first amount is the one that
        // tells the two apart.
        for (double half : {0.25, 0.75}) self.SplitBySalesPerson(Row("P5", half), writer);  // 0.125, 0.375: to even
        return true;
    };
    ASSERT_TRUE(pivot.Generate());
    std::vector<std::string> shares;
    for (const auto& row : PivotRows("PRJFR019")) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", orlan::CDbl(row.at("wkgpMoneyField1")));
        shares.push_back(row.at("wkgpTextField5").AsString() + " " + row.at("wkgpTextField23").AsString() + " " + amount);
    }
    EXPECT_EQ(shares, (std::vector<std::string>{
                          "P1 Ann O'Neil 50.00", "P1 Bo O'Neil 30.00", "P1 Cy O'Neil 20.00", "P2 Ann O'Neil 33.33",
                          "P2 Bo O'Neil 33.33", "P2 Cy O'Neil 33.33", "P3 Ann O'Neil 100.00", "P4  100.00",
                          "P5 Ann O'Neil 0.12", "P5 Ann O'Neil 0.38"}));
    // The first row is Ann's share of P1. Its texts must come back with apostrophes and ampersand
    // exactly as Row set them, neither doubled nor dropped.
    const auto row = PivotRows("PRJFR019").at(0);
    EXPECT_EQ(row.at("wkgpTextField4").AsString(), "O'Brien & Co");
    EXPECT_EQ(row.at("wkgpTextField6").AsString(), "Rock 'n' roll");
    EXPECT_EQ(row.at("wkgpTextField22").AsString(), "False");
    EXPECT_EQ(row.at("wkgpTextField24").AsString(), "AC") << "the revenue type after the sales person";
    EXPECT_EQ(row.at("wkgpTextField25").AsString(), "Consulting") << "the employee line of business last";
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CrossTabBuilder::testing
