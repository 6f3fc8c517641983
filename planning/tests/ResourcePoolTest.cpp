/*
 * Checks how an employee's database rows end up in a plan: calendar days by a day rule, pay rates
 * by effective date, and the full update and deletion of a resource. The first two groups run
 * single steps on a plan that already holds Ann Lee. The last group starts mostly from an empty
 * plan and calls the public update, which finds the employee's joined rows, adds or reuses the
 * resource and then runs the steps. Results are read from the call log, from the plan and from the
 * logged error points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ResourcePoolFixture.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using Access = clsMSPPlanUpdateResourceAccess;
using testing::At;
using testing::D;
using testing::ResourcePoolTest;

// The name OpenPlan gives the file for its default title, which the builders of expected edits
// also contain.
constexpr const char* kPoolPlan = "P1-Web.mpp";
constexpr long kCountryField = 205521121;
constexpr long kSupervisorField = 205521122;
constexpr long kSkillsField = 205521125;
// The field for analysis code n is this number plus n - 1: code 2 is read at + 1 and code 5 at +
// 4.
constexpr long kAnalysisField1 = 205521130;

// One row of the day rule: the day, its non-working flag and shift columns
// ("" is Null), and the edit each step sends ("" for none).
struct DayRuleCase {
    const char* what;
    orlan::Date day;
    // A Variant, because Null is a case of its own here: it counts as a working day.
    orlan::Variant nonWorking;
    // Start and end by turns, up to five pairs, in 24-hour form as the database holds them. The
    // edits expect the 12-hour form.
    std::vector<std::string> times;
    std::vector<std::string> workingTimesEdit;  // empty: no edit; {"off"}: non-working
    // Has no form for "no edit": an empty list here would be expected as a working day with five
    // blank shifts.
    std::vector<std::string> overrideEdit;
};

// An index past the end gives Null just as "" does, so a case lists only the shifts it needs.
orlan::Variant TimeColumn(const std::vector<std::string>& times, std::size_t index) {
    return index < times.size() && !times[index].empty() ? orlan::Variant(times[index]) : orlan::Variant::Null();
}

class ResourceDayRuleTest : public ResourcePoolTest {
protected:
    // Writes the same case to either table; they differ in prefix, in the name of the date column
    // and in the employee number, which only the override table has. Rows say that default times
    // are to be used, yet the expected edits carry the row's own times and default=False, so the
    // flag must not steer the step.
    void AddRow(const std::string& table, const std::string& prefix, const DayRuleCase& c,
                const std::string& employee = "E1", int calendar = 7) {
        testing::Row row = {{prefix + (prefix == "wcal" ? "CalendarID" : "CalendarID"), calendar},
                            {prefix + (prefix == "wcal" ? "Day" : "Date"), c.day},
                            {prefix + "NonWorkingTime", c.nonWorking},
                            {prefix + "UseDefaultTimes", true}};
        if (prefix == "wceo") row.push_back({"wceoEmployeeNumber", employee});
        for (std::size_t shift = 0; shift < 5; ++shift) {
            // Shift numbers in column names start at 1 and list positions at 0: the third shift,
            // with shift equal to 2, takes times[4] and times[5].
            row.push_back({prefix + "StartTime" + std::to_string(shift + 1), TimeColumn(c.times, shift * 2)});
            row.push_back({prefix + "EndTime" + std::to_string(shift + 1), TimeColumn(c.times, shift * 2 + 1)});
        }
        Insert(table, row);
    }
    // The single entry "off" is a marker and not a time. Other lists are taken as shift times.
    std::string Expected(const DayRuleCase& c, const std::vector<std::string>& edit) {
        if (edit.size() == 1 && edit[0] == "off") return NonWorking(c.day);
        return Working(c.day, edit);
    }
};

// Both steps on the same rows: the working times before the hire date edit
// only what differs from the resource's calendar (a standard week, 08:00 to
// 12:00 and 13:00 to 17:00), the overrides from the hire date on every row.
TEST_F(ResourceDayRuleTest, WorkingTimesEditWhatDiffersAndOverridesEditEveryRow) {
    const std::vector<std::string> office = {"08:00 AM", "12:00 PM", "01:00 PM", "05:00 PM"};
    const std::vector<std::string> off = {"off"};
    // Times are compared to the minute, so 08:00:10 equals 08:00. A row with just 08:00 to 12:00
    // also counts as equal to the two-shift day of the plan, because its own shifts are the ones
    // compared. Midnight is valid as the end of 22:00 to 00:00, but a second shift from 00:00 to
    // 00:00 ends the list, and the 13:00 shift after it is not sent. Shift times on a non-working
    // row are ignored.
    const std::vector<DayRuleCase> cases = {
        {"already non-working", D(2024, 1, 7), true, {"08:00", "12:00"}, {}, off},
        {"non-working on a working day", D(2024, 1, 8), true, {}, off, off},
        {"fewer shifts than the plan holds", D(2024, 1, 9), false, {"08:00", "12:00"}, {}, {"08:00 AM", "12:00 PM"}},
        {"seconds only", D(2024, 1, 10), false, {"08:00:10", "12:00:20", "13:00:05", "17:00:59"}, {}, office},
        {"other times", D(2024, 1, 11), false, {"09:00", "12:00", "13:00", "17:00"},
         {"09:00 AM", "12:00 PM", "01:00 PM", "05:00 PM"}, {"09:00 AM", "12:00 PM", "01:00 PM", "05:00 PM"}},
        {"four shifts", D(2024, 1, 12), false, {"06:00", "08:00", "08:00", "12:00", "13:00", "17:00", "18:00", "20:00"},
         {"06:00 AM", "08:00 AM", "08:00 AM", "12:00 PM", "01:00 PM", "05:00 PM", "06:00 PM", "08:00 PM"},
         {"06:00 AM", "08:00 AM", "08:00 AM", "12:00 PM", "01:00 PM", "05:00 PM", "06:00 PM", "08:00 PM"}},
        {"five shifts", D(2024, 1, 15), false,
         {"01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00", "08:00", "09:00", "10:00"},
         {"01:00 AM", "02:00 AM", "03:00 AM", "04:00 AM", "05:00 AM", "06:00 AM", "07:00 AM", "08:00 AM", "09:00 AM", "10:00 AM"},
         {"01:00 AM", "02:00 AM", "03:00 AM", "04:00 AM", "05:00 AM", "06:00 AM", "07:00 AM", "08:00 AM", "09:00 AM", "10:00 AM"}},
        {"22:00 to 00:00", D(2024, 1, 16), false, {"22:00", "00:00"}, {"10:00 PM", "12:00 AM"}, {"10:00 PM", "12:00 AM"}},
        {"shift 2 at midnight ends the count", D(2024, 1, 17), false, {"08:00", "12:00", "00:00", "00:00", "13:00", "14:00"},
         {}, {"08:00 AM", "12:00 PM"}},
        {"Null is a working day", D(2024, 1, 18), orlan::Variant::Null(), {"08:00", "12:00", "13:00", "17:00"}, {}, office},
        {"the day before the hire date", D(2024, 1, 31), true, {}, off, off},
        {"the hire date", D(2024, 2, 1), true, {}, {}, off},
    };
    OpenPlan();
    std::vector<std::string> workingTimes, overrides;
    for (const DayRuleCase& c : cases) {
        AddRow("WorkCalendars", "wcal", c);
        AddRow("WorkCalendarsEmployeeOverrides", "wceo", c);
        if (!c.workingTimesEdit.empty()) workingTimes.push_back(Expected(c, c.workingTimesEdit));
        // The override step is called below with 8 January as hire date, so the row of 7 January
        // is left out here.
        if (c.day.Serial() >= D(2024, 1, 8).Serial()) overrides.push_back(Expected(c, c.overrideEdit));
    }
    // Rows of another calendar, and overrides of another employee, are never read.
    AddRow("WorkCalendars", "wcal", cases[1], "E1", 8);
    // Each extra row differs in one key, the employee or the calendar. Reading either would add a
    // second edit for 8 January.
    AddRow("WorkCalendarsEmployeeOverrides", "wceo", cases[1], "E2");
    AddRow("WorkCalendarsEmployeeOverrides", "wceo", cases[1], "E1", 8);

    // The hire date has a time of 15:00 and the rows are at midnight. The row of 1 February must
    // still count as the hire date and not as a day before it. This step has to run before the
    // overrides: they write the same times into the calendar, and then there would be few
    // differences left to find.
    Access::WorkingTimes(*update, kPoolPlan, "Ann Lee", 7, At(2024, 2, 1, 15, 0));
    std::vector<std::string> edits = Edits();
    // Both lists are sorted because the order of the rows is not part of what is checked. Dates
    // are written day first, so the sorted order is that of the text and not of the calendar.
    std::sort(edits.begin(), edits.end());
    std::sort(workingTimes.begin(), workingTimes.end());
    EXPECT_EQ(edits, workingTimes);

    App().ClearCallLog();
    // With the time left in, the row of 8 January at midnight would come before the hire date at
    // 15:00 and be lost. It is expected among the edits.
    Access::OverrideTimes(*update, kPoolPlan, "E1", "Ann Lee", 7, At(2024, 1, 8, 15, 0));
    edits = Edits();
    std::sort(edits.begin(), edits.end());
    std::sort(overrides.begin(), overrides.end());
    EXPECT_EQ(edits, overrides);
    // The view is applied once for the whole step, however many rows are edited.
    EXPECT_EQ(CallsOf("ApplyView").size(), 1u);
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourceDayRuleTest, NoRowsTouchNothingAndAFailureStopsTheRows) {
    OpenPlan();
    Access::WorkingTimes(*update, kPoolPlan, "Ann Lee", 7, D(2024, 2, 1));
    Access::OverrideTimes(*update, kPoolPlan, "E1", "Ann Lee", 7, D(2024, 2, 1));
    // The log is empty altogether, so a step without rows does not even apply a view.
    EXPECT_TRUE(App().CallLog().empty());

    // Three rows, so that stopping after the first failure can be told apart from trying each one.
    for (int day = 1; day <= 3; ++day)
        AddRow("WorkCalendarsEmployeeOverrides", "wceo", {"", D(2024, 3, day), true, {}, {}, {}});
    // A resource the plan does not have fails the first edit: logged once, the rest not sent.
    Access::OverrideTimes(*update, kPoolPlan, "E1", "Nobody", 7, D(2024, 2, 1));
    EXPECT_EQ(Edits().size(), 1u);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-R97"});
}

class ResourceCostRateTest : public ResourcePoolTest {
protected:
    void AddCosting(orlan::Date effective, const orlan::Variant& hourly, const orlan::Variant& gross) {
        Insert("EmployeeCosting", {{"empcEmployeeNumber", "E1"}, {"empcEffectiveDate", effective},
                                   {"empcHourlyRate", hourly}, {"empcGrossHourlyRate", gross}});
    }
    // Reads a table in its own order, with entries counted from 1. Each table opens with an entry
    // of 01/01/1984 at "$.00/h" that no test adds, so it shows up in the expected lists.
    std::vector<std::string> Table(const char* name) {
        std::vector<std::string> entries;
        const auto rates = Resource().CostRateTables().Item(name).PayRates();
        for (int entry = 1; entry <= rates.Count(); ++entry)
            entries.push_back(Day(orlan::CDate(rates.Item(entry).EffectiveDate())) + " " + rates.Item(entry).StandardRate());
        return entries;
    }
};

// Newest first: a date table A holds is rewritten there and added to B; of
// two rows of one date the one the database returns later wins.
TEST_F(ResourceCostRateTest, RatesGoToTablesAAndBByEffectiveDate) {
    // Table A starts with one date the costing rows also have and one they lack; table C has the
    // shared date too. This shows that matching dates are overwritten, others stay, and C is not
    // touched.
    OpenPlan();
    Resource().CostRateTables().Item("A").PayRates().Add(orlan::Variant("01/07/2024"), orlan::Variant("$10.00/h"));
    Resource().CostRateTables().Item("A").PayRates().Add(orlan::Variant("01/03/2024"), orlan::Variant("$11.00/h"));
    Resource().CostRateTables().Item("C").PayRates().Add(orlan::Variant("01/07/2024"), orlan::Variant("$7.00/h"));
    AddCosting(D(2025, 1, 1), 1234.5, 0);
    // Noon on the same day as the next row. The time does not count for the effective date, so
    // both rows go to the entry 01/07/2024.
    AddCosting(At(2024, 7, 1, 12, 0), 90, orlan::Variant::Null());
    AddCosting(D(2024, 7, 1), 85, 120);
    App().ClearCallLog();
    Access::CostRates(*update, "E1", "Ann Lee");
    // The 2025 row adds to A and B. The row with 90 then finds its date in A and rewrites it, but
    // B lacks the date and gets an entry, at "$.00/h" since the gross rate is Null. The row with
    // 85 and 120 finds the date in both tables and adds nothing, which leaves three calls.
    EXPECT_EQ(CallsOf("PayRates.Add"),
              (std::vector<std::string>{"\"01/01/2025\", \"$1234.50/h\", \"$0\", \"$0\"",
                                        "\"01/01/2025\", \"$.00/h\", \"$0\", \"$0\"",
                                        "\"01/07/2024\", \"$.00/h\", \"$0\", \"$0\""}));
    // 10 became 90 and then 85 in A, while B went from .00 to 120. Entries come out by date,
    // although the newest was added first.
    EXPECT_EQ(Table("A"), (std::vector<std::string>{"01/01/1984 $.00/h", "01/03/2024 $11.00/h", "01/07/2024 $85.00/h",
                                                    "01/01/2025 $1234.50/h"}));
    EXPECT_EQ(Table("B"), (std::vector<std::string>{"01/01/1984 $.00/h", "01/07/2024 $120.00/h", "01/01/2025 $.00/h"}));
    EXPECT_EQ(Table("C"), (std::vector<std::string>{"01/01/1984 $.00/h", "01/07/2024 $7.00/h"}));
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourceCostRateTest, NoCostingRowsTouchNothingAndAMissingResourceIsLogged) {
    OpenPlan();
    Access::CostRates(*update, "E1", "Ann Lee");
    // Nothing is called without costing rows, so the tables stay as they were.
    EXPECT_TRUE(App().CallLog().empty());
    AddCosting(D(2025, 1, 1), 50, 60);
    // A rate row exists this time, so the step gets as far as looking up the resource, and that
    // lookup is what fails.
    Access::CostRates(*update, "E1", "Nobody");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-R14"});
}

// Employees with everything a resource row joins to: Ann Lee (E1) with two
// availability periods on "Roster" and a master calendar, Bob Stone (E2)
// whose calendar has no name row, and the unallocated bucket.
class ResourcePoolUpdateTest : public ResourcePoolTest {
protected:
    void AddReferenceRows() {
        Insert("\"PROFIT CENTRE\"", {{"Profit Centre", "PC1"}, {"Profit Centre Description", "Consulting"}});
        Insert("EmployeePosition", {{"EmployeePositionCode", "CONS"}, {"EmployeePositionDescription", "Consultant"}});
        Insert("EmploymentBasis", {{"EmploymentBasisCode", "FT"}, {"EmploymentBasisDescription", "Full time"}});
        Insert("Countries", {{"CountryCode", "AU"}, {"CountryName", "Australia"}});
        // A country that exists but has no name, for the case where a joined value is Null.
        Insert("Countries", {{"CountryCode", "XX"}, {"CountryName", orlan::Variant::Null()}});
        Insert("Supplier", {{"CompanyID", 1}, {"SupplierCode", "SELF"}, {"SupplierName", "Direct"}});
        // Rows go in without an id. The other helpers count on Roster being calendar 1 and Ann's
        // master calendar being 2, so keep this order and add further names after them.
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Roster"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Ann Lee Master Calendar-E1"}});
        // Descriptions are out of step with the codes: by code the list would read B,A,C. The
        // expected "A,B,C" shows that it is sorted by description.
        for (const auto& [code, description] : {std::pair{"S1", "B"}, {"S2", "A"}, {"S3", "C"}})
            Insert("SKILLS", {{"SkillCodes", code}, {"Description", description}});
        // This row has company 0 while the employees have company 1, and the name is still
        // expected to be found.
        Insert("AnalysisCodes", {{"CompanyID", 0}, {"AnalysisTableID", "Employee"}, {"AnalysisCodeID", "2"},
                                 {"CodeValue", "SYD"}, {"CodeName", "Sydney"}});
    }
    // Analysis code 2 has a name row, code 3 is a blank and code 5 has no name row; code 1 is not
    // set at all. The tests expect a different result for the blank and for the unnamed code. The
    // supervisor is E2, who exists only where a test adds that employee.
    void AddEmployee(const std::string& number, const std::string& first, const std::string& surname,
                     const std::string& country = "AU") {
        Insert("EMPLOYEE", {{"Employee Number", number}, {"First Name", first}, {"Surname", surname},
                            {"CompanyID", 1}, {"Supervisor", "E2"}, {"ProfitCentre", "PC1"}, {"Email", "ann@example.com"},
                            {"EmployeePositionCode", "CONS"}, {"EmploymentBasisCode", "FT"}, {"CountryCode", country},
                            {"Active", true}, {"IsRoleBasedEmployee", false}, {"ConsolidatedAnalysisCode2", "SYD"},
                            {"ConsolidatedAnalysisCode3", " "}, {"ConsolidatedAnalysisCode5", "XX"}});
        for (const char* skill : {"S1", "S2", "S3"}) Insert("\"EMPLOYEE SKILLS\"", {{"Employee Number", number}, {"SkillCodes", skill}});
    }
    // An employee without such a row is not joined and therefore not added. The calendar number
    // need not have a name row; 99 is used for that case.
    void AddPeriod(const std::string& number, orlan::Date hire, orlan::Date termination, int calendar) {
        Insert("EmployeeAvailability", {{"EmployeeNumber", number}, {"HireDate", hire}, {"TerminationDate", termination},
                                        {"CalendarID", calendar}, {"SupplierCode", "SELF"}, {"CompanyID", 1}});
    }
    // Each row leaves a mark that can be checked: a gap from 1 to 9 July 2020 between the periods,
    // a master calendar that begins on 3 January 1986 with a shift of 09:00 to 15:00, one day off
    // by override, and one costing row with two rates. The reference rows have to be there as
    // well, since they name calendars 1 and 2.
    void AddAnn() {
        AddEmployee("E1", "Ann", "Lee");
        AddPeriod("E1", D(2020, 1, 1), D(2020, 6, 30), 1);
        AddPeriod("E1", D(2020, 7, 10), D(2049, 12, 31), 1);
        Insert("WorkCalendars", {{"wcalCalendarID", 2}, {"wcalDay", D(1986, 1, 3)}, {"wcalNonWorkingTime", false},
                                 {"wcalStartTime1", "09:00"}, {"wcalEndTime1", "15:00"}});
        Insert("WorkCalendarsEmployeeOverrides", {{"wceoEmployeeNumber", "E1"}, {"wceoCalendarID", 1},
                                                  {"wceoDate", D(2020, 7, 15)}, {"wceoNonWorkingTime", true}});
        Insert("EmployeeCosting", {{"empcEmployeeNumber", "E1"}, {"empcEffectiveDate", D(2024, 7, 1)},
                                   {"empcHourlyRate", 85}, {"empcGrossHourlyRate", 120}});
    }
    // The operations of the call log, a run of one operation shown once.
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const auto& call : App().CallLog()) {
            // Operations outside this list are skipped before the comparison with the last step,
            // so they do not split a run: two edits with an ApplyView between them still show as
            // one entry.
            static const std::vector<std::string> shown = {
                "SetResourceField", "Resource.SetField", "Resource.SetBaseCalendar", "ResetResourceCalendar",
                "EditResourceCalendarDays", "EditBaseCalendarDays", "CreateBaseCalendar", "ResetBaseCalendar",
                "PayRates.Add", "PayRate.SetStandardRate"};
            if (std::find(shown.begin(), shown.end(), call.operation) == shown.end()) continue;
            if (steps.empty() || steps.back() != call.operation) steps.push_back(call.operation);
        }
        return steps;
    }
    bool UpdateResource(const std::string& number, const std::string& name, const std::string& title = "Web") {
        return update->pUPDATE_MPP_Resources("P1", title, number, name);
    }
};

TEST_F(ResourcePoolUpdateTest, AnEmployeeBecomesAResourceWithDetailsCalendarsAndRates) {
    // Opened without the resource, so that Ann Lee can only come from the update itself.
    OpenPlan(0, false);
    AddReferenceRows();
    AddAnn();
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    // The base calendar is set before the resource calendar is reset and edited. Exceptions
    // written earlier would not be the ones checked further down if a reset came after them.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"SetResourceField", "Resource.SetField", "Resource.SetBaseCalendar",
                                                 "ResetResourceCalendar", "EditResourceCalendarDays", "PayRates.Add"}));
    auto ann = Resource();
    EXPECT_EQ(ann.ID(), 1);
    EXPECT_EQ(ann.EmailAddress(), "ann@example.com");
    EXPECT_EQ(orlan::CStr(ann.GetField("Group")), "Consulting");
    EXPECT_EQ(orlan::CStr(ann.GetField("Code")), "Consultant");
    EXPECT_EQ(orlan::CLng(ann.GetField("Workgroup")), 0);
    EXPECT_TRUE(orlan::CBool(ann.GetField(205521091L)));
    EXPECT_FALSE(orlan::CBool(ann.GetField(205521092L)));
    EXPECT_EQ(orlan::CStr(ann.GetField(kCountryField)), "Australia");
    EXPECT_EQ(orlan::CStr(ann.GetField(kSupervisorField)), "");  // E2 is no employee here
    EXPECT_EQ(orlan::CStr(ann.GetField(205521123L)), "Full time");
    EXPECT_EQ(orlan::CStr(ann.GetField(205521124L)), "Direct");
    EXPECT_EQ(orlan::CStr(ann.GetField(kSkillsField)), "A,B,C");
    EXPECT_EQ(orlan::CStr(ann.GetField(kAnalysisField1 + 1)), "Sydney");
    EXPECT_TRUE(ann.GetField(kAnalysisField1 + 2).IsEmpty());  // a blank code is left alone
    EXPECT_EQ(orlan::CStr(ann.GetField(kAnalysisField1 + 4)), "");  // a code without a name
    // Code 1 was never given a value, so its field stays Empty, like that of a blank code. A code
    // without a name is different: it writes an empty text.
    EXPECT_TRUE(ann.GetField(kAnalysisField1).IsEmpty());
    EXPECT_EQ(ann.BaseCalendar(), "Roster");
    // This day, 6 July and 15 July 2020 are all weekdays, so a standard week would not make them
    // non-working by itself.
    EXPECT_FALSE(Period(D(1985, 6, 3)).Working());     // before the master calendar
    // 09:00 to 15:00 is 360 minutes, which a standard day of eight hours would not give.
    EXPECT_EQ(Period(D(1986, 1, 3)).WorkingMinutes(), 360);  // the master calendar's own day
    EXPECT_FALSE(Period(D(2020, 7, 6)).Working());     // the gap between the periods
    EXPECT_FALSE(Period(D(2020, 7, 15)).Working());    // the override
    EXPECT_TRUE(Period(D(2020, 7, 16)).Working());
    // Entry 1 is the one the table starts with, so the rate from the costing row is entry 2.
    EXPECT_EQ(ann.CostRateTables().Item("A").PayRates().Item(2).StandardRate(), "$85.00/h");
    EXPECT_EQ(ann.CostRateTables().Item("B").PayRates().Item(2).StandardRate(), "$120.00/h");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourcePoolUpdateTest, AnEmployeeAlreadyAddedIsUpdatedNotAddedAgain) {
    OpenPlan(0, false);
    AddReferenceRows();
    AddAnn();
    AddEmployee("E3", "Cy", "Park", "XX");
    AddPeriod("E3", D(2021, 1, 1), D(2023, 5, 31), 1);
    ASSERT_TRUE(UpdateResource("E3", "Cy Park"));
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    // The field of analysis code 3, which is blank for Ann. A value put there by hand has to
    // survive the next update.
    Resource().SetField(kAnalysisField1 + 2, orlan::Variant("kept"));
    App().ClearCallLog();
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    // Adding a resource goes through SetResourceField, so no such call means that the existing
    // line was reused.
    EXPECT_TRUE(CallsOf("SetResourceField").empty());
    EXPECT_EQ(App().ActivePlan().Resources().Count(), 2);
    EXPECT_EQ(Resource().ID(), 2);
    EXPECT_EQ(orlan::CStr(Resource().GetField(kAnalysisField1 + 2)), "kept");
    // A Null country is written empty and the fields after it are still written.
    auto cy = Resource("Cy Park");
    // E3 was added with country XX, whose name is Null.
    EXPECT_EQ(orlan::CStr(cy.GetField(kCountryField)), "");
    EXPECT_EQ(orlan::CStr(cy.GetField(kSkillsField)), "A,B,C");
    EXPECT_EQ(orlan::CStr(cy.GetField(kAnalysisField1 + 1)), "Sydney");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourcePoolUpdateTest, AnEmployeeWithoutACalendarWorksAroundTheClock) {
    OpenPlan(2030, false);
    AddReferenceRows();
    AddEmployee("E2", "Bob", "Stone");
    // Calendar 99 has no name row, which is what sends the update to the 24-hour step instead of a
    // base calendar.
    AddPeriod("E2", D(2022, 1, 1), D(2049, 12, 31), 99);
    ASSERT_TRUE(UpdateResource("E2", "Bob Stone"));
    // Neither a base calendar nor a reset appears, and there are no rates because this employee
    // has no costing row.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"SetResourceField", "Resource.SetField", "EditResourceCalendarDays"}));
    EXPECT_EQ(Edits().size(), 64u);
    EXPECT_EQ(Resource("Bob Stone").BaseCalendar(), "Standard");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourcePoolUpdateTest, TheUnallocatedBucketGetsOnlyItsCalendar) {
    for (const std::string title : {"Web", "Analysis Project for Run 12"}) {
        // Each round needs a new update, empty parameters and no employees. A bucket row left from
        // the first title would make the first update of the second one succeed.
        update.reset();
        App().Quit();
        Execute("DELETE FROM ProjectOrlanParameters");
        Execute("DELETE FROM EMPLOYEE");
        OpenPlan(0, false, title);
        // Without an EMPLOYEE row even the bucket is not added, and the update answers false
        // without logging an error.
        EXPECT_FALSE(UpdateResource("~~~~~~~~", "Unallocated", title)) << title;
        EXPECT_EQ(App().ActivePlan().Resources().Count(), 0);
        // Number and name are enough here; no availability period is needed. The resource is still
        // called "Unallocated", the name passed in, and not "No One".
        Insert("EMPLOYEE", {{"Employee Number", "~~~~~~~~"}, {"First Name", "No"}, {"Surname", "One"}});
        App().ClearCallLog();
        ASSERT_TRUE(UpdateResource("~~~~~~~~", "Unallocated", title)) << title;
        EXPECT_EQ(Steps(), (std::vector<std::string>{"SetResourceField", "CreateBaseCalendar", "ResetBaseCalendar",
                                                     "EditBaseCalendarDays", "Resource.SetBaseCalendar"}))
            << title;
        auto unallocated = Resource("Unallocated");
        // Both titles run the same steps, and the master calendar is created in both plans. In the
        // analysis plan, though, the resource ends up on Standard.
        EXPECT_EQ(unallocated.BaseCalendar(), title == "Web" ? "Unallocated Master Calendar" : "Standard");
        EXPECT_TRUE(unallocated.GetField(kCountryField).IsEmpty());
        EXPECT_FALSE(App().ActivePlan().BaseCalendars().Item("Unallocated Master Calendar").IsNothing());
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourcePoolUpdateTest, AnEmployeeWithoutAJoinedRowIsNotAdded) {
    OpenPlan(0, false);
    AddReferenceRows();
    AddEmployee("E4", "Di", "Fox");  // no availability period
    // False here means there is nothing to add, which is not a failure: the error list stays empty
    // for an employee without a period and for one who does not exist.
    EXPECT_FALSE(UpdateResource("E4", "Di Fox"));
    EXPECT_FALSE(UpdateResource("E9", "Nobody"));
    EXPECT_EQ(App().ActivePlan().Resources().Count(), 0);
    EXPECT_TRUE(ErrorPoints().empty());
}

// Five busy rejections in a row are absorbed; the sixth is logged, the
// allowance starts again, and the update goes on with its next step. A
// success does not renew the allowance.
TEST_F(ResourcePoolUpdateTest, FiveRejectionsAreRetriedAndTheSixthIsLogged) {
    OpenPlan(0, false);
    AddReferenceRows();
    AddAnn();
    // Each of the first five rejections is answered with PressEnter and another try. The sixth
    // finds the allowance used up, so it is logged without a sixth PressEnter, and the count goes
    // back to 0.
    App().RejectCalls("Resource.SetBaseCalendar", 6);
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    EXPECT_EQ(CallsOf("PressEnter").size(), 5u);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-R93"});
    // The steps after the failed one still run: the calendar is reset, and both rates of the one
    // costing row are added.
    EXPECT_EQ(CallsOf("ResetResourceCalendar").size(), 1u);
    EXPECT_EQ(CallsOf("PayRates.Add").size(), 2u);
    EXPECT_EQ(update->RetryCount(), 0);

    App().ClearCallLog();
    // One rejection fewer: the sixth try succeeds, and the base calendar is set.
    App().RejectCalls("Resource.SetBaseCalendar", 5);
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    EXPECT_EQ(CallsOf("PressEnter").size(), 5u);
    EXPECT_EQ(Resource().BaseCalendar(), "Roster");
    // The one entry is still that of the first update; clearing the call log does not clear the
    // error points.
    EXPECT_EQ(ErrorPoints().size(), 1u);
    // Still 5 after the success, so one more rejection in a later step would be logged at once.
    EXPECT_EQ(update->RetryCount(), 5);
}

// Lines 1 and 2 of the sheet are blank: the walks for the next id, for a
// name already there and for the resource to delete pass over them.
TEST_F(ResourcePoolUpdateTest, BlankLinesOfTheResourceSheetAreNoResources) {
    OpenPlan(0, false);
    AddReferenceRows();
    AddAnn();
    App().SetResourceField("Name", orlan::Variant("Cy Park"), 3);
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    // The next id follows the last line in use, 3, and does not fill the blank lines before it.
    EXPECT_EQ(Resource().ID(), 4);
    ASSERT_TRUE(UpdateResource("E1", "Ann Lee"));
    // Blank lines are part of the count: 4 stands for two blanks, Cy Park and Ann.
    EXPECT_EQ(App().ActivePlan().Resources().Count(), 4) << "Ann is added once";
    // E3 has no EMPLOYEE row in this test, so the resource in the sheet is enough for the deletion
    // to succeed.
    EXPECT_TRUE(update->pDELETE_MPP_Resources("P1", "Web", "E3", "Cy Park"));
    EXPECT_ANY_THROW(Resource("Cy Park")) << "deleted";
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourcePoolUpdateTest, DeletingAnswersWhetherTheResourceWasThere) {
    OpenPlan();
    // An unknown name gives false, removes nothing and is not logged as an error.
    EXPECT_FALSE(update->pDELETE_MPP_Resources("P1", "Web", "E9", "Nobody"));
    EXPECT_EQ(App().ActivePlan().Resources().Count(), 1);
    EXPECT_TRUE(update->pDELETE_MPP_Resources("P1", "Web", "E1", "Ann Lee"));
    EXPECT_EQ(App().ActivePlan().Resources().Count(), 0);
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler
