// The sample firm's week ending 10 March 2024 analysed with every section on
// 15 March, then cut down to the employees forecast beyond their hours.
#include <gtest/gtest.h>

#include "AnalyticsBuilder/clsHRMFC023.h"
#include "CapacityPlanner/MasterCalendarHost.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CommonKit/CommonKit.h"
#include "OrlanShared/PlanTimeUsage.h"
#include "TimesheetAnalysisFixture.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleTimesheetAnalysis.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {
namespace {

using orlan::Variant;
constexpr int kEmployees = 12;

std::string SampleEmployee(int index) {
    return "E" + std::string(index + 1 < 10 ? "000" : "00") + std::to_string(index + 1);
}

class TimesheetAnalysisScenarioTest : public orlan::testkit::ComponentTest {
protected:
    TimesheetAnalysisScenarioTest() {
        orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
        orlan::sample::SampleFirmSize size;
        size.employees = kEmployees;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vadoDBConnection = db.Connection();
        // The employees' master calendars, as the capacity form builds them.
        CapacityPlanner::host::SaveEveryEmployeeSelection(*db.Connection(), context);
        CapacityPlanner::clsAvailability availability;
        availability.pInitializeAvailability(context);
        availability.pReconcileEmployeeMasterCalendarByMainMenu();
        context.vstrCallingObjectID = "HRMFC023";
        InstallPlanTimeStandIn();
        TimesheetAnalysisTest::planUsage.clear();
    }
    ~TimesheetAnalysisScenarioTest() override { OrlanShared::SetPlanTimeUsageFactory(nullptr); }

    std::vector<orlan::testkit::ReadRow> Rows(const std::string& where) const {
        return orlan::testkit::ReadRows(db.Connection(),
                                        "SELECT * FROM wkTimesheetReport WHERE " + where + " ORDER BY wktrUniqueID");
    }
    std::set<std::string> Employees() const {
        std::set<std::string> employees;
        for (const auto& row : Rows("1 = 1")) employees.insert(orlan::CStr(row.at("wktrEmployeeNumber")));
        return employees;
    }
    static double Total(const orlan::testkit::ReadRow& row) { return orlan::CDbl(row.at("wktrTotalHours")); }

    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2024, 3, 15, 10, 0, 0}));
    orlan::ScopedClock scopedClock{clock};
};

TEST_F(TimesheetAnalysisScenarioTest, AWeekAnalysedWithEverySectionKeepsTheOvercommittedEmployees) {
    const orlan::Date week = orlan::sample::SampleAnalysisWeek();
    ASSERT_EQ(week, orlan::DateSerial(2024, 3, 10));
    const orlan::Date monday(week.Serial() - 6);

    // The manager asks for the week, every section, and the employees overcommitted by 1 to 100 % on a day.
    orlan::testkit::InsertTestRow(
        *db.Connection(), "\"Main Menu\"",
        {{"symmCompanyID", context.vlngCompanyID}, {"symmSystemUserID", context.vstrSystemUserID},
         {"symmLogonUserPID", context.vlngPID}, {"symmObjectID", "HRMFC023"}, {"BeginDate", monday},
         {"EndDate", week}, {"FromProfitCentre", "!!"}, {"FromEmployeeCode", "!!!!!!!!"},
         {"SupplierCode", "!!!!!!!!"}, {"FromSCOId", 0}});
    // The plans give the first employee four hours of design on Monday.
    TimesheetAnalysisTest::planUsage = {{week, "E0001", "P00001", Variant(7L), "Design", monday, 4}};
    clsHRMFC023 analysis;
    analysis.pSectionOptions_Availability(true);
    analysis.pSectionOptions_Forecast(true);
    analysis.pSectionOptions_Plan(true);
    analysis.pSectionOptions_Actual(true);
    analysis.pAllUncommitted(true);
    analysis.pAllUtilisation(true);
    analysis.pAllActualUtilisation(true);
    analysis.pOvercommittedFrom("1");
    analysis.pOvercommittedTo("100");
    analysis.pInitializeHRMFC023(context);

    // Each section in turn.
    ASSERT_TRUE(analysis.pGenerateWorkfileAvailable());
    ASSERT_TRUE(analysis.pGenerateWorkfileActual());
    ASSERT_TRUE(analysis.pGenerateWorkfileForecast());
    ASSERT_TRUE(analysis.pGenerateWorkfilePlanAssignments());
    ASSERT_TRUE(analysis.pGenerateWorkfilePlan());
    ASSERT_TRUE(analysis.pGenerateWorkfileTotals());

    // The first employee: a week of available hours, forecast beyond them, planned and worked time.
    const std::string first = "wktrEmployeeNumber = 'E0001' AND wktrSectionID = ";
    const double available = Total(Rows(first + "1")[0]);
    EXPECT_GT(available, 0);
    double forecast = 0;
    for (const auto& row : Rows(first + "2")) forecast += Total(row);
    EXPECT_GT(forecast, available);
    EXPECT_DOUBLE_EQ(Total(Rows(first + "3")[0]), available - forecast);
    EXPECT_DOUBLE_EQ(Total(Rows(first + "4")[0]), (available - forecast) / available);
    EXPECT_DOUBLE_EQ(Total(Rows(first + "12")[0]), 4);
    EXPECT_FALSE(Rows(first + "13").empty());
    EXPECT_FALSE(Rows(first + "20").empty());
    const auto utilisation = Rows(first + "11")[0];
    EXPECT_DOUBLE_EQ(orlan::CDbl(utilisation.at("wktrHoursBilled1")), available);
    EXPECT_EQ(orlan::CStr(utilisation.at("wktrReportPlanHours")), "F/castTot");
    // Draft time counts among all hours, not among the posted ones.
    const auto draftLines = Rows("wktrSectionID = 13 AND wktrItemNumber = 950");
    EXPECT_FALSE(draftLines.empty());

    // Who is overcommitted on some day, and who has an uncommitted row at all.
    std::set<std::string> overcommitted, measured;
    for (const auto& row : Rows("wktrSectionID = 4")) {
        const std::string employee = orlan::CStr(row.at("wktrEmployeeNumber"));
        measured.insert(employee);
        for (int d = 1; d <= 7; ++d)
            if (orlan::CDbl(row.at("wktrDate" + std::to_string(d) + "Hours")) <= -0.01) overcommitted.insert(employee);
    }
    for (int i = 0; i < kEmployees; ++i) {
        if (orlan::sample::SampleOvercommittedEmployee(i)) {
            EXPECT_TRUE(overcommitted.count(SampleEmployee(i))) << i;
        }
        if (orlan::sample::SampleUndercommittedEmployee(i) && measured.count(SampleEmployee(i))) {
            EXPECT_GT(Total(Rows("wktrSectionID = 3 AND wktrEmployeeNumber = '" + SampleEmployee(i) + "'")[0]), 0) << i;
        }
    }

    // Cut down to the overcommitted employees: they stay whole, the others measured go.
    ASSERT_TRUE(analysis.pRestrictWorkfileRecords());
    const std::set<std::string> kept = Employees();
    for (const std::string& employee : measured) EXPECT_EQ(kept.count(employee), overcommitted.count(employee)) << employee;
    EXPECT_LT(overcommitted.size(), measured.size());
    EXPECT_FALSE(Rows("wktrEmployeeNumber = 'E0001' AND wktrSectionID = 13").empty());
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
