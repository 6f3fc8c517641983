/*
 * Checks how clsHRMFR007 turns master calendars and worked weeks into one available-hours row per
 * employee, company and day. SetUp lays both inputs on top of the shared fixture; each test then
 * sets the criteria it needs, generates, and reads the rows back through AvailableRows. The
 * criteria are read at generation, so a test can change them without initializing the pivot again.
 * Besides the rows, the tests pin the progress events, the number of yields and what a failed run
 * leaves behind.
 */
#include <gtest/gtest.h>

#include "CommonKit/clsProgressBar.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "EmployeeHoursFixture.h"
#include "orlan/ui/ProgressPump.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::InsertTestRow;

// The progress a holder of the bar hears.
class AvailableHoursProgress : public CommonKit::clsProgressBarEvents {
public:
    // The three callbacks append to one list, so a test compares the order of captions, width and
    // steps as well as their values. The second text of a caption is not recorded.
    void SetProgressBarWidth(std::int32_t& width) override { events.push_back("width " + std::to_string(width)); }
    void UpdateProgressBar(std::int32_t& count) override { events.push_back("step " + std::to_string(count)); }
    void DisplayProgressKeyField(std::string& label, std::string&) override { events.push_back(label); }
    std::vector<std::string> events;
};

// Master calendars: E1 8 hours each weekday of January, but -2 on the 3rd
// (a correction) and 7.5 on the 4th; E2 6 hours each weekday. Weeks worked:
// E1 in company 1 the weeks ending 7 and 14 January; E2 in company 1 the week
// ending 7 January and in company 2 the week ending 14 January (E2 is given
// a period in company 1 to the 7th).
class EmployeeAvailableHoursPivotTest : public EmployeeHoursTest {
protected:
    void SetUp() override {
        EmployeeHoursTest::SetUp();
        // The employee number ends the calendar's name, and the rows carry no other link to the
        // employee. The ids 100 and 101 differ from the employment calendars 11 and 12, so a test
        // can tell which of the two a stored id comes from.
        MasterCalendar("Ann Lee Master Calendar-E1", 100, [](int day) { return day == 3 ? -2.0 : day == 4 ? 7.5 : 8.0; });
        MasterCalendar("Bo Ng Master Calendar-E2", 101, [](int) { return 6.0; });
        Execute("INSERT INTO EmployeeAvailability (EmployeeNumber, HireDate, TerminationDate, CalendarID, CompanyID) "
                "VALUES ('E2', '2023-06-01', '2024-01-07', 11, 1)");
        // E2's open period in company 2 also covers the first week, so it is the company of the
        // worked week that decides where 1 to 5 January are counted.
        Week("E1", 7, 1);
        Week("E1", 14, 1);
        Week("E2", 7, 1);
        Week("E2", 14, 2);
        Criteria("HRMFR007", {{"ToServiceOrWeekEndDate", Variant(Jan(14))}});
        pivot.pInitializeHRMFR007(ContextFor("HRMFR007"));
    }
    // Fills 1 January to 4 February, the same 35 days as the fixture's WEEKENDDAYS. The hours
    // function is asked for weekdays only; a weekend day gets 0 hours and the non-working flag.
    // Being a template, it takes a different lambda from each caller.
    template <typename Hours>
    void MasterCalendar(const std::string& name, long id, Hours hours) {
        InsertTestRow(*db.Connection(), "WorkCalendarNames", {{"wcnmCalendarID", Variant(id)}, {"wcnmCompanyID", Variant(1L)},
                                                             {"wcnmCalendarName", Variant(name)}});
        for (int day = 1; day <= 35; ++day) {
            // Counted from Monday, Friday the 5th gives 5 and is worked, while Saturday the 6th
            // gives 6 and is not.
            const bool weekday = orlan::Weekday(Jan(day), orlan::vbMonday) <= 5;
            InsertTestRow(*db.Connection(), "WorkCalendars",
                          {{"wcalCalendarID", Variant(id)}, {"wcalDay", Variant(Jan(day))},
                           {"wcalWorkingDay", Variant(weekday)}, {"wcalHours", Variant(weekday ? hours(day) : 0.0)},
                           {"wcalNonWorkingTime", Variant(!weekday)}, {"wcalCompanyID", Variant(1L)}});
        }
    }
    // Marks a week as worked by its Sunday. It holds no days or hours; those come from the master
    // calendar.
    void Week(const char* employee, int weekEnd, long company) {
        InsertTestRow(*db.Connection(), "WeekEndTimeControl", {{"wetcEmployeeNumber", Variant(employee)},
                                                              {"wetcWeekEndDate", Variant(Jan(weekEnd))},
                                                              {"wetcCompanyID", Variant(company)}});
    }
    // "employee company day=hours" of each row, sorted.
    std::vector<std::string> Days() const {
        std::vector<std::string> days;
        for (const auto& row : AvailableRows(false)) {
            std::ostringstream out;
            // Only the day of the month is written, so the selected range must stay within one
            // month for the texts to be distinct. Default stream formatting turns 8.0 into "8" and
            // keeps "7.5".
            out << row.at("wkeaEmployeeNumber").AsString() << " " << orlan::CLng(row.at("wkeaEmployeeCompanyID")) << " "
                << orlan::Day(row.at("wkeaDay").AsDate()) << "=" << orlan::CDbl(row.at("wkeaHoursAvailable"));
            days.push_back(out.str());
        }
        // This is text order, not date order: "E1 1 10=8" comes before "E1 1 1=8" because '0'
        // sorts before '='. Expected lists have to follow it.
        std::sort(days.begin(), days.end());
        return days;
    }
    clsHRMFR007 pivot;
};

TEST_F(EmployeeAvailableHoursPivotTest, WritesEachWorkingDayOfEachEmployeeInEachCompany) {
    ASSERT_TRUE(pivot.pGenerateHRMFR007()) << ErrorText();
    // Weekends (0 hours) are left out; E1's correction of -2 is kept.
    EXPECT_EQ(Days(), (std::vector<std::string>{"E1 1 10=8", "E1 1 11=8", "E1 1 12=8", "E1 1 1=8", "E1 1 2=8",
                                                "E1 1 3=-2", "E1 1 4=7.5", "E1 1 5=8", "E1 1 8=8", "E1 1 9=8",
                                                "E2 1 1=6", "E2 1 2=6", "E2 1 3=6", "E2 1 4=6", "E2 1 5=6",
                                                "E2 2 10=6", "E2 2 11=6", "E2 2 12=6", "E2 2 8=6", "E2 2 9=6"}));
    for (const auto& row : AvailableRows(false)) {
        if (row.at("wkeaEmployeeNumber").AsString() != "E1") continue;
        const int day = orlan::Day(row.at("wkeaDay").AsDate());
        // The id is that of the employment period on the day, so it is 0 on the 11th and 12th,
        // between E1's two periods. Hours are written for those days all the same, since they come
        // from the master calendar.
        EXPECT_EQ(orlan::CLng(row.at("wkeaCalendarID")), day <= 10 ? 11 : 0) << day;
        EXPECT_EQ(row.at("wkeaEmployeeName").AsString(), "Ann Lee");
        EXPECT_EQ(row.at("wkeaSupervisorName").AsString(), "Bo Ng");
        EXPECT_EQ(row.at("wkeaEmployeeCompanyName").AsString(), "Orlan North");
        EXPECT_EQ(row.at("wkeaManagementPeriod").AsString(), "01");
        EXPECT_EQ(orlan::Day(row.at("wkeaWeekEndDate").AsDate()), day <= 7 ? 7 : 14);
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wkeaHoursForecast")), 0);
        EXPECT_TRUE(row.at("wkeaCalendarName").IsNull());
    }
    EXPECT_TRUE(pivot.pCheckHRMFR007RecordsGenerated());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeAvailableHoursPivotTest, HoursAreStoredInTheUnitOfTheCriteria) {
    struct Case {
        const char* unit;
        double stored;
    };
    // E1's 7.5 hours on the 4th are 450 minutes: 450 / 480 gives 0.9375 for DAY and 450 / 15 gives
    // 30 for QTR. ZERO has 0 minutes and NONE has no ServiceUnits row, so there is nothing to
    // divide by and the hours stay as they are.
    for (const Case& c : {Case{"DAY", 0.9375}, Case{"QTR", 30}, Case{"ZERO", 7.5}, Case{"NONE", 7.5}, Case{"", 7.5}}) {
        // The same day at both ends still selects that day, so the range includes its limits.
        Criteria("HRMFR007", {{"ServiceUnitOfMeasure", Variant(c.unit)}, {"FromServiceOrWeekEndDate", Variant(Jan(4))},
                              {"ToServiceOrWeekEndDate", Variant(Jan(4))}, {"FromSCOId", Variant(1L)}});
        ASSERT_TRUE(pivot.pGenerateHRMFR007()) << c.unit << ErrorText();
        const auto rows = AvailableRows(false);
        ASSERT_EQ(rows.size(), 2u) << c.unit << ": E1 and E2 on the 4th, in company 1";
        for (const auto& row : rows) {
            // E2's row holds 6 hours and converts to other figures, such as 0.75 for DAY.
            if (row.at("wkeaEmployeeNumber").AsString() == "E1") {
                EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wkeaHoursAvailable")), c.stored) << c.unit;
            }
        }
    }
}

// EmployeeCompanyAnalysis moves the company condition from FromSCOId to the saved range: with
// FromSCOId 2 and the code AU, the rows found are those of company 1. A FromSCOId of 0 sets no
// condition.
TEST_F(EmployeeAvailableHoursPivotTest, TheCompanyConditionNarrowsEmployeesAndDays) {
    struct Case {
        const char* name;
        orlan::testkit::TestRow criteria;
        const char* range;  // the first analysis code of the range row, or none
        std::vector<std::string> employees;
    };
    const Case cases[] = {
        {"no company", {{"FromSCOId", Variant(0L)}}, nullptr, {"E1 1", "E2 1", "E2 2"}},
        {"company 2", {{"FromSCOId", Variant(2L)}}, nullptr, {"E2 2"}},
        {"the range without codes", {{"EmployeeCompanyAnalysis", Variant(true)}, {"FromSCOId", Variant(2L)}}, "", {"E1 1", "E2 1", "E2 2"}},
        {"the range, not FromSCOId", {{"EmployeeCompanyAnalysis", Variant(true)}, {"FromSCOId", Variant(2L)}}, "AU", {"E1 1", "E2 1"}},
    };
    for (const Case& c : cases) {
        // A range row saved by one case would otherwise still apply to the next.
        Execute("DELETE FROM MainMenuExtended");
        orlan::testkit::TestRow criteria = c.criteria;
        criteria.push_back({"ToServiceOrWeekEndDate", Variant(Jan(14))});
        Criteria("HRMFR007", criteria);
        // A null pointer saves no range row at all, while an empty text saves one whose code is
        // Null.
        if (c.range)
            SaveExtendedCriteria("HRMFR007", {{"ConsolidatedEmployeeCompanyAnalysis1",
                                               *c.range ? Variant(c.range) : Variant::Null()}});
        ASSERT_TRUE(pivot.pGenerateHRMFR007()) << c.name << ErrorText();
        std::vector<std::string> employees;
        for (const std::string& day : Days()) {
            // The first four characters are employee and company, such as "E2 1", which needs
            // two-character numbers and one-digit companies. Days() is sorted, so equal prefixes
            // are neighbours and comparing with the last one kept is enough.
            const std::string employee = day.substr(0, 4);
            if (employees.empty() || employees.back() != employee) employees.push_back(employee);
        }
        EXPECT_EQ(employees, c.employees) << c.name;
    }
    // The criteria of the last case still stand, with the flag on, so removing the range row is
    // enough to make this run fail. A case with the flag has to stay last in the list.
    Execute("DELETE FROM MainMenuExtended");
    EXPECT_FALSE(pivot.pGenerateHRMFR007()) << "the flag and no range row";
    EXPECT_EQ(ErrorPoints().back(), "COMCL046-001");
    EXPECT_FALSE(Days().empty()) << "a failed range stops before the delete";
}

TEST_F(EmployeeAvailableHoursPivotTest, StepsOncePerEmployeeAndCompanyAndYieldsPerEmployeeWithDays) {
    // E1 has no week in this range: no rows, but a step all the same.
    Criteria("HRMFR007", {{"FromServiceOrWeekEndDate", Variant(Jan(8))}, {"ToServiceOrWeekEndDate", Variant(Jan(14))},
                          {"FromSCOId", Variant(1L)}});
    // E1 stays in the employee list through the period to the 10th, but without a worked week no
    // day can be written.
    Execute("DELETE FROM WeekEndTimeControl WHERE wetcEmployeeNumber = 'E1'");
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    auto progress = std::make_shared<AvailableHoursProgress>();
    bar->SetEvents(progress);
    pivot.pSetProgressBar(bar);
    long yields = 0;
    // The hook refers to the counter, which is declared first and so outlives it.
    const orlan::ui::ScopedProgressHook hook([&] { ++yields; });

    // One employee gives a width of 2: a step for E1 and a closing one.
    EXPECT_TRUE(pivot.pGenerateHRMFR007());
    EXPECT_TRUE(Days().empty());
    // Company 1 in that week: E1 alone (E2's period there ended on the 7th).
    EXPECT_EQ(progress->events, (std::vector<std::string>{"Preparing Pivot Table...", "Generating Available Hours...",
                                                          "width 2", "step 1", "step 2"}));
    EXPECT_EQ(yields, 4) << "after each caption, the first step and at the end: no employee had days";

    // No employee belongs to company 9, so the run ends after the first caption, before a width is
    // announced. The dates are back at the January defaults of Criteria.
    Criteria("HRMFR007", {{"FromSCOId", Variant(9L)}});
    progress->events.clear();
    EXPECT_FALSE(pivot.pGenerateHRMFR007()) << "an empty employee list";
    EXPECT_EQ(progress->events, (std::vector<std::string>{"Preparing Pivot Table..."}));
    EXPECT_FALSE(pivot.pDeleteHRMFR007Workfile());
    EXPECT_FALSE(pivot.pCheckHRMFR007RecordsGenerated());
}

}  // namespace
}  // namespace CrossTabBuilder::testing
