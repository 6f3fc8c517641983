#include <gtest/gtest.h>

#include "AvailabilityFixture.h"
#include "CommonKit/clsProgressBar.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

// What the front-end's progress form hears, and how often it may repaint.
class ProgressRecord : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override { widths.push_back(lngMaxRecords); }
    void UpdateProgressBar(std::int32_t& lngCount) override { counts.push_back(lngCount); }
    void DisplayProgressKeyField(std::string&, std::string&) override {}
    std::vector<std::int32_t> widths;
    std::vector<std::int32_t> counts;
};

// The clock stands at 09:30 on 6 May 2024. The class holds a progress bar,
// and yields are counted.
class SelectionTest : public AvailabilityTest {
protected:
    SelectionTest() {
        bar->SetEvents(progress);
        availability.pSetProgressBar(bar);
    }
    // Employees whose master calendar has a name row.
    std::vector<std::string> WithMasterCalendars() const {
        std::vector<std::string> employees;
        for (const Values& row : RowsOf("SELECT vwORLANEMPLOYEE.\"Employee Number\" FROM vwORLANEMPLOYEE "
                                        "INNER JOIN WorkCalendarNames ON WorkCalendarNames.wcnmCalendarName = "
                                        "vwORLANEMPLOYEE.\"Employee Master Calendar Name\" "
                                        "ORDER BY vwORLANEMPLOYEE.\"Employee Number\""))
            employees.push_back(orlan::CStr(row.at("Employee Number")));
        return employees;
    }
    void SaveCriteria(const Row& changes) const {
        Insert("\"Main Menu\"", {{"symmCompanyID", 1}, {"symmSystemUserID", "tester"}, {"symmLogonUserPID", 4242},
                                 {"symmObjectID", "TSTFM001"}, {"EmployeeAnalysis", false},
                                 {"FromEmployeeCode", "!!!!!!!!"}},
               changes);
    }

    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2024, 5, 6, 9, 30, 0}));
    orlan::ScopedClock scopedClock{clock};
    std::shared_ptr<ProgressRecord> progress = std::make_shared<ProgressRecord>();
    std::shared_ptr<CommonKit::clsProgressBar> bar = std::make_shared<CommonKit::clsProgressBar>();
    int yields = 0;
    orlan::ui::ScopedProgressHook hook{[this] { ++yields; }};
};

TEST_F(SelectionTest, ByCalendarRebuildsItsEmployeesAndLogsAndStampsThoseWhoseCalendarChanged) {
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByCalendar(fiveDay));
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E1", "E2"}));
    // Every period of the employees selected, also those on another calendar.
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E1", D(2024, 2, 5)), 6);

    // E1's first period is not on the calendar of the latest; E2's is.
    const auto rows = RowsOf("SELECT * FROM EmployeeMaintenanceLog");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CStr(rows[0].at("EmployeeNumber")), "E1");
    EXPECT_EQ(orlan::CStr(rows[0].at("ObjectID")), "SYSFM005");
    EXPECT_EQ(orlan::CDate(rows[0].at("EmployeeEffectiveDate")), D(2024, 5, 6));  // today, without a start date
    EXPECT_EQ(orlan::CStr(rows[0].at("NewFieldValue")), "06/05/2024");
    const auto stamp = RowsOf("SELECT empmLastPlanningUpdatedDateTime, empmLastPlanningUpdatedBySystemUserID "
                              "FROM EMPLOYEE ORDER BY \"Employee Number\"");
    EXPECT_EQ(orlan::CDate(stamp[0].at("empmLastPlanningUpdatedDateTime")), orlan::JoinDate({2024, 5, 6, 9, 30, 0}));
    EXPECT_EQ(orlan::CStr(stamp[0].at("empmLastPlanningUpdatedBySystemUserID")), "tester");
    EXPECT_TRUE(stamp[1].at("empmLastPlanningUpdatedDateTime").IsNull());
    EXPECT_TRUE(ErrorLog().empty());

    // Two employees: the bar is three steps long, stepped once before them and once after each.
    EXPECT_EQ(progress->widths, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(progress->counts, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(yields, 3);
}

TEST_F(SelectionTest, ByCalendarWithAWindowLogsTheStartDate) {
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByCalendar(
        partTime, orlan::Date(D(2024, 1, 20).Serial() + 0.5), D(2024, 2, 20)));
    // E1 (both periods in the window, the first on the five-day week) changed; E4 did not.
    const auto rows = RowsOf("SELECT * FROM EmployeeMaintenanceLog");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CDate(rows[0].at("EmployeeEffectiveDate")), D(2024, 1, 20));
    EXPECT_EQ(orlan::CStr(rows[0].at("NewFieldValue")), "20/01/2024");
    // E4's period starts after the window: nothing of it was written.
    EXPECT_TRUE(DaysOf(MasterCalendarOf("E4")).empty());
}

TEST_F(SelectionTest, AnEmptySelectionAnswersFalseAndLeavesTheBarAlone) {
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByCalendar(9999));
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByEmployee("E3"));  // no period
    EXPECT_TRUE(WithMasterCalendars().empty());
    EXPECT_TRUE(progress->widths.empty());
    EXPECT_TRUE(progress->counts.empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SelectionTest, AWindowDateThatIsNoDateFailsTheCallBeforeAnyEmployee) {
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByCalendar(fiveDay, Variant("someday")));
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByEmployee("E1", D(2024, 1, 1), Variant("later")));
    EXPECT_TRUE(WithMasterCalendars().empty());
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].description.rfind("COMCL032-013:- Error Reconciling Employee Master Calendar By Calendar.\r\n", 0),
              0u);
    EXPECT_EQ(log[1].description.rfind("COMCL032-014:- Error Reconciling Employee Master Calendar By Employee.\r\n", 0),
              0u);
}

TEST_F(SelectionTest, ByEmployeeRebuildsThatEmployeeWithTheDatesAsPassed) {
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByEmployee("E2"));
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E2"}));
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E2", D(2024, 1, 15)), 8);
    EXPECT_EQ(progress->widths, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Count("EmployeeMaintenanceLog"), 0);  // only the calendar-driven member logs
}

TEST_F(SelectionTest, TheListStopsAtItsFirstEntryWithoutAnEmployee) {
    const std::vector<std::string> list = {"E2|01/01/2024|31/01/2024", "E3|01/01/2024|31/01/2024",
                                           "E1|2024-02-10|2024-02-20", "  |01/01/2024|31/01/2024",
                                           "E4|01/01/2024|31/03/2024"};
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByEmployeeArray(list));
    // E3 has no period and is passed over; E4 comes after the blank entry.
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E1", "E2"}));
    // E1's window lies in the second period, which alone is written.
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E1", D(2024, 2, 5)), 6);
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E1", D(2024, 1, 9)), 0);
    // Upper bound 4 plus 2; stepped before the first entry and after each entry read.
    EXPECT_EQ(progress->widths, (std::vector<std::int32_t>{6}));
    EXPECT_EQ(progress->counts, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(yields, 4);
    EXPECT_EQ(Count("EmployeeMaintenanceLog"), 0);

    EXPECT_TRUE(availability.pReconcileEmployeeMasterCalendarByEmployeeArray({}));
}

TEST_F(SelectionTest, AListEntryWhoseDateIsNoDateFailsTheList) {
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByEmployeeArray(
        {"E2|01/01/2024|31/01/2024", "E1|01/01/2024|sometime", "E4|01/01/2024|31/03/2024"}));
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E2"}));  // those before stay rebuilt
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL032-303"}));
}

TEST_F(SelectionTest, TheMenuCriteriaSelectEveryEmployeeButTheReservedOneUnlessTheyNameOne) {
    Insert("EMPLOYEE", {{"Employee Number", "~~~~~~~~"}, {"First Name", "Not"}, {"Surname", "Me"}});
    SaveCriteria({});
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByMainMenu());
    // E3 has no period: its calendar is made, and left empty.
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E1", "E2", "E3", "E4"}));
    EXPECT_TRUE(DaysOf(MasterCalendarOf("E3")).empty());
    EXPECT_EQ(progress->widths, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(yields, 5);
    EXPECT_EQ(Count("EmployeeMaintenanceLog"), 0);

    Execute("DELETE FROM WorkCalendarNames WHERE wcnmIsSystemControlledCalendar <> 0");
    Execute("UPDATE \"Main Menu\" SET FromEmployeeCode = 'E2'");
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByMainMenu());
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E2"}));
}

TEST_F(SelectionTest, TheMenuCriteriaSelectByEmployeeAnalysisCodes) {
    Execute("UPDATE EMPLOYEE SET ConsolidatedAnalysisCode1 = 'EAST' WHERE \"Employee Number\" IN ('E1', 'E4')");
    SaveCriteria({{"EmployeeAnalysis", true}, {"FromEmployeeCode", "E2"}});
    Insert("MainMenuExtended", {{"symeCompanyID", 1}, {"symeSystemUserID", "tester"}, {"symeLogonUserPID", 4242},
                                {"symeObjectID", "TSTFM001"}, {"ConsolidatedEmployeeAnalysis1", "EAST"}});
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByMainMenu());
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E1", "E4"}));
}

TEST_F(SelectionTest, WithoutCriteriaTheMenuReconcileFails) {
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByMainMenu());
    EXPECT_TRUE(WithMasterCalendars().empty());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL032-003"}));
}

TEST_F(SelectionTest, AnEmployeeWhoseRebuildFailsIsReportedAndTheOthersAreRebuilt) {
    AddPeriod("E1", D(2023, 1, 1), Variant::Null(), fiveDay);
    EXPECT_FALSE(availability.pReconcileEmployeeMasterCalendarByCalendar(fiveDay));
    EXPECT_EQ(WithMasterCalendars(), (std::vector<std::string>{"E2"}));
    EXPECT_EQ(Count("EmployeeMaintenanceLog"), 0);  // no change is logged for a rebuild undone
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL032-005");
    EXPECT_NE(log[0].description.find("Employee: E1"), std::string::npos);
    EXPECT_EQ(progress->counts.size(), 3u);
}

}  // namespace
}  // namespace CapacityPlanner::testing
