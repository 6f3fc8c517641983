#include <gtest/gtest.h>

#include "ApprovalFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

using orlan::Variant;

// A value as text, Null as "Null": Null never equals Null.
std::string FlagText(const Variant& value) { return value.IsNull() ? "Null" : orlan::CStr(value); }

// A saved filter and the day rows its review holds.
struct FilterCase {
    const char* name;
    Row filter;
    std::vector<std::string> expected;
};

class ReviewBuildTest : public ApprovalTest {
protected:
    template <std::size_t N>
    void ExpectReviews(const FilterCase (&cases)[N]) {
        long id = 0;
        for (const FilterCase& c : cases) {
            AddFilter(++id, c.filter);
            EXPECT_TRUE(Build(id)) << c.name;
            EXPECT_EQ(DetailKeys(), c.expected) << c.name;
        }
    }
};

// E1 (company 1, PC1, CONS, SENIOR) on P1, a billable TM day on 1 January;
// E2 (company 2, PC2, CONS) on P2 (CAT2), an agreed-charge day off the bill
// on 2 January billed on the 20th; E3 (company 1, PC1, TRAIN) at the next
// stage on 3 January.
TEST_F(ReviewBuildTest, EachFilterCriterionNarrowsTheReview) {
    AddDay("E1", 1, 1, 111);
    AddDay("E2", 1, 2, 111, {{"Project Code", "P2"}, {"ServiceChargeBasis", "AC"}, {"Billable", false},
                             {"BillingDateOverride", D(2024, 1, 20)}});
    AddDay("E3", 1, 3, 112);
    const std::vector<std::string> all = {"E1/1/2024-01-01", "E2/1/2024-01-02", "E3/1/2024-01-03"};
    const std::vector<std::string> e1 = {"E1/1/2024-01-01"}, e2 = {"E2/1/2024-01-02"}, e3 = {"E3/1/2024-01-03"};
    const FilterCase cases[] = {
        {"nothing narrowed", {}, all},
        {"one employee company", {{"FromEmployeeCompanyID", 2}}, e2},
        {"company 0 narrows nothing", {{"FromEmployeeCompanyID", 0}}, all},
        {"a company analysis code wins over the company",
         {{"EmployeeCompanyAnalysis", true}, {"ConsolidatedEmployeeCompanyAnalysis1", "WEST"},
          {"FromEmployeeCompanyID", 1}},
         e2},
        {"a company analysis flag without a code", {{"EmployeeCompanyAnalysis", true}}, all},
        {"a profit centre", {{"FromProfitCentre", "PC1"}}, {"E1/1/2024-01-01", "E3/1/2024-01-03"}},
        {"a profit centre left open", {{"FromProfitCentre", Variant::Null()}}, all},
        {"a line of business", {{"FromLineOfBusinessCode", "CONS"}}, {"E1/1/2024-01-01", "E2/1/2024-01-02"}},
        {"an employee analysis code wins over the employee",
         {{"EmployeeAnalysis", true}, {"ConsolidatedEmployeeAnalysis2", "SENIOR"}, {"FromEmployeeCode", "E3"}}, e1},
        {"an employee", {{"EmployeeAnalysis", Variant::Null()}, {"FromEmployeeCode", "E3"}}, e3},
        {"an employee whose number holds a quote", {{"FromEmployeeCode", "O'Brien"}}, {}},
        {"a project category", {{"FromProjectCategory", "CAT2"}}, e2},
        {"a charge basis", {{"FromProjectType", "AC"}}, e2},
        {"one day, both ends inclusive", {{"BeginDate", D(2024, 1, 2)}, {"EndDate", D(2024, 1, 2)}}, e2},
        {"no first day", {{"BeginDate", Variant::Null()}, {"EndDate", D(2024, 1, 2)}},
         {"E1/1/2024-01-01", "E2/1/2024-01-02"}},
        {"no last day", {{"BeginDate", D(2024, 1, 2)}, {"EndDate", Variant::Null()}},
         {"E2/1/2024-01-02", "E3/1/2024-01-03"}},
        {"the billing date instead of the day",
         {{"UseBillingDate", true}, {"BillingDateFrom", D(2024, 1, 15)}, {"BillingDateTo", Variant::Null()}}, e2},
        {"billable days", {{"BillingType", "Billable"}}, {"E1/1/2024-01-01", "E3/1/2024-01-03"}},
        {"days off the bill", {{"BillingType", "Non Billable"}}, e2},
        {"a billing type written otherwise", {{"BillingType", "billable"}}, all},
    };
    ExpectReviews(cases);
    EXPECT_TRUE(ErrorLog().empty());
}

// E1's day 1 waits for its supervisor S1, E3's for S2, E2's for the project
// manager PM1, and E1's line 2 for contact 7 of customer C1.
TEST_F(ReviewBuildTest, AnApproverSeesOnlyTheStagesItApproves) {
    AddDay("E1", 1, 1, 111);
    AddDay("E3", 1, 3, 111);
    AddDay("E2", 1, 2, 112);
    AddDay("E1", 2, 4, 113);
    const std::vector<std::string> all = {"E1/1/2024-01-01", "E1/2/2024-01-04", "E2/1/2024-01-02", "E3/1/2024-01-03"};
    auto employee = [](const Variant& number) {
        return Row{{"tacpApproverType", "EMPLOYEE"}, {"tacpApproverEmployeeNumber", number}};
    };
    auto customer = [](const Variant& code, const Variant& contact) {
        return Row{{"tacpApproverType", "CUSTOMER"}, {"tacpApproverTypeCode", code},
                   {"tacpApproverCustomerContact", contact}};
    };
    const FilterCase cases[] = {
        {"a supervisor", employee("S1"), {"E1/1/2024-01-01"}},
        {"another supervisor", employee("S2"), {"E3/1/2024-01-03"}},
        {"the employee a stage names", employee("PM1"), {"E2/1/2024-01-02"}},
        {"an employee who approves nothing", employee("E1"), {}},
        {"a contact's number is no employee", employee("7"), {}},
        {"an employee approver without a number", employee(Variant::Null()), all},
        {"the customer contact", customer("C1", 7), {"E1/2/2024-01-04"}},
        {"another contact", customer("C1", 8), {}},
        {"the contact of another customer", customer("C2", 7), {}},
        {"a customer approver without a contact", customer("C1", Variant::Null()), all},
        {"an approver type written otherwise", {{"tacpApproverType", "employee"}, {"tacpApproverEmployeeNumber", "S1"}},
         all},
    };
    ExpectReviews(cases);
}

TEST_F(ReviewBuildTest, OnlyDaysWaitingInAUserDefinedStageWithTheirWeekAndCustomerAreReviewed) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 1, 105);                            // draft
    AddDay("E1", 3, 1, 150);                            // system-controlled
    AddDay("E1", 4, 1, 111, {{"Project Code", "P3"}});  // its project's customer is missing
    Insert("EMPLOYEE", {{"Employee Number", "E4"}, {"Supervisor", "S1"}});
    Insert("DAYSHEETHEADER", {{"Employee Number", "E4"}, {"Week End Date", kWeek}});
    AddDay("E4", 1, 1, 111);  // no week control row
    Insert("EMPLOYEE", {{"Employee Number", "E5"}, {"Supervisor", "S1"}});
    Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", "E5"}, {"wetcWeekEndDate", kWeek}, {"wetcCompanyID", 1}});
    AddDay("E5", 1, 1, 111);  // no week header
    // A cost process of the same number whose user stage has the draft's id:
    // the day's stage is the charge process's.
    Insert("TimesheetAppPro", {{"tiapProcessType", "CST"}, {"tiapProcessID", 1}, {"tiapProcessName", "Cost"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CST"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 105},
                                     {"tiasProcessStageSequence", 11}});
    AddFilter(1);
    EXPECT_TRUE(Build());
    EXPECT_EQ(DetailKeys(), std::vector<std::string>{"E1/1/2024-01-01"});
}

// The project uses the day's stage under a second process type: the day is
// still one row of the review, which is keyed by the day.
TEST_F(ReviewBuildTest, ADayWhoseStageTheProjectUsesUnderTwoProcessTypesIsReviewedOnce) {
    AddDay("E1", 1, 1, 111);
    Insert("TimesheetAppPro", {{"tiapProcessType", "CST"}, {"tiapProcessID", 1}, {"tiapProcessName", "Cost"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CST"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 111},
                                     {"tiasProcessStageSequence", 11}});
    Insert("ProjectTimesheetAppPro", {{"ptapProjectCode", "P1"}, {"ptapProcessType", "CST"}, {"ptapProcessID", 1}});
    Insert("ProjectTimesheetAppProStages", {{"ptasProjectCode", "P1"}, {"ptasProcessType", "CST"},
                                            {"ptasProcessID", 1}, {"ptasProcessStageID", 111}});
    AddFilter(1);
    EXPECT_TRUE(Build());
    EXPECT_EQ(DetailKeys(), std::vector<std::string>{"E1/1/2024-01-01"});
    EXPECT_EQ(Count("wkTimesheetApproval", "1 = 1"), 1);
}

TEST_F(ReviewBuildTest, AFilterThatIsNotTheCallersLeavesTheReviewEmpty) {
    AddDay("E1", 1, 1, 111);
    AddFilter(1, {{"tacpSystemUserID", "someone"}, {"PricesIncludeTax", true}});
    AddFilter(2, {{"tacpProcessType", "CST"}, {"PricesIncludeTax", true}});
    AddFilter(3, {{"tacpCompanyID", 1}, {"PricesIncludeTax", true}});
    selected = {"07/01/2024|E1|1|01/01/2024"};
    for (long id : {1, 2, 3, 4}) {
        EXPECT_TRUE(Build(id)) << id;
        EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 0) << id;
        EXPECT_EQ(Count("wkTimesheetApproval"), 0) << id;
        EXPECT_EQ(approval.pTotalTotalHours(), 0) << id;
        EXPECT_EQ(approval.pFilterPricesIncludeTax(), 0) << id;
        EXPECT_EQ(selected.size(), 1u) << "the lists stay when no row was found";
    }
    EXPECT_TRUE(ErrorLog().empty());
}

// The flag only says how the review shows charge rates: not set, they are shown without tax.
TEST_F(ReviewBuildTest, AFilterWithoutItsTaxFlagShowsChargeRatesWithoutTax) {
    AddDay("E1", 1, 1, 111);
    AddFilter(1, {{"PricesIncludeTax", Variant::Null()}});
    EXPECT_TRUE(Build());
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 1);
    EXPECT_EQ(approval.pFilterPricesIncludeTax(), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

struct ChargeCase {
    int item;
    Row day;
    Variant service;
    double chargeHours, hourlyRate, hoursBilled, hoursNonBilled;
    const char* currency;
};

TEST_F(ReviewBuildTest, BillableTimeAndMaterialsDaysOfAQuoteAreChargedAtTheOverrideElseTheDefaultRate) {
    const ChargeCase cases[] = {
        {1, {}, "CONSULT", 8, 100, 8, 0, "AUD"},
        {2, {{"ServiceID", "~~~~~~~~"}}, Variant::Null(), 8, 100, 8, 0, "AUD"},
        {3, {{"CustomerQuoteNumber", Variant::Null()}}, "CONSULT", 0, 0, 8, 0, "AUD"},
        {4, {{"ServiceChargeBasis", "AC"}}, "CONSULT", 0, 0, 8, 0, "AUD"},
        {5, {{"Billable", false}}, "CONSULT", 0, 0, 0, 8, "AUD"},
        {6, {{"TXCOverrideBillableRate", 120.0}, {"TXCOverrideBillableRateIncludingTax", 132.0}}, "CONSULT", 8, 120,
         8, 0, "AUD"},
        {7, {{"DefaultBillableHours", 6.0}}, "CONSULT", 6, 100, 8, 0, "AUD"},
        {8, {{"CustomerQuoteCurrencyCode", "USD"}}, "CONSULT", 8, 100, 8, 0, "USD"},
    };
    for (const auto& c : cases) AddDay("E1", c.item, 1, 111, c.day);
    AddFilter(1);
    AddFilter(2, {{"PricesIncludeTax", true}});
    for (long id : {1, 2}) {
        EXPECT_TRUE(Build(id));
        const std::vector<Values> rows = RowsOf("SELECT * FROM wkTimesheetApprovalDetail ORDER BY wktdItemNumber");
        ASSERT_EQ(rows.size(), std::size(cases));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ChargeCase& c = cases[i];
            const Values& row = rows[i];
            // With prices including tax the tax-inclusive form of the chosen rate is charged.
            const double rate = id == 2 ? c.hourlyRate * 1.1 : c.hourlyRate;
            EXPECT_EQ(FlagText(row.at("wktdService")), FlagText(c.service)) << c.item;
            EXPECT_EQ(orlan::CDbl(row.at("wktdChargeHours")), c.chargeHours) << c.item;
            EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wktdHourlyRate")), rate) << c.item;
            EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wktdChargeAmount")), rate * c.chargeHours) << c.item;
            EXPECT_EQ(orlan::CDbl(row.at("wktdHoursBilled")), c.hoursBilled) << c.item;
            EXPECT_EQ(orlan::CDbl(row.at("wktdHoursNonBilled")), c.hoursNonBilled) << c.item;
            EXPECT_EQ(orlan::CDbl(row.at("wktdTotalHours")), 8) << c.item;
            EXPECT_EQ(orlan::CStr(row.at("wktdCurrencyCode")), c.currency) << c.item;
            EXPECT_EQ(orlan::CLng(row.at("wktdEmployeeCompanyID")), 1) << c.item;
            EXPECT_EQ(orlan::CLng(row.at("wktdProjectCompanyID")), 1) << c.item;
        }
        EXPECT_EQ(approval.pFilterPricesIncludeTax(), id == 2 ? -1 : 0);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ReviewBuildTest, WorkIsInServiceUnitsAndTasksAreNamedFromThePlan) {
    Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P1"}, {"MSP_PROJ_ID", 7}});
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 7}, {"TASK_UID", 3}, {"TASK_NAME", "Design"}});
    AddDay("E1", 1, 1, 111, {{"Hours", 2.0}, {"HoursRemaining", 1.5}, {"MSP_TASK_UID", 3}});
    AddDay("E1", 2, 1, 111, {{"Hours", 2.0}, {"MSP_TASK_UID", 0}});
    AddDay("E1", 3, 1, 111, {{"Hours", 2.0}, {"MSP_TASK_UID", 4}});  // not in the plan
    AddFilter(1);
    approval.pServiceUOMMinutes(15);
    EXPECT_TRUE(Build());
    const std::vector<Values> rows = RowsOf("SELECT * FROM wkTimesheetApprovalDetail ORDER BY wktdItemNumber");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(orlan::CDbl(rows[0].at("wktdActualWork")), 8);
    EXPECT_EQ(orlan::CDbl(rows[0].at("wktdRemainingWork")), 6);
    EXPECT_EQ(orlan::CStr(rows[0].at("wktdMSP_TASK_NAME")), "Design");
    EXPECT_TRUE(rows[1].at("wktdRemainingWork").IsNull());
    EXPECT_TRUE(rows[1].at("wktdMSP_TASK_UID").IsNull());
    EXPECT_EQ(orlan::CStr(rows[1].at("wktdMSP_TASK_NAME")), "");
    EXPECT_EQ(orlan::CStr(rows[2].at("wktdMSP_TASK_NAME")), "");
    EXPECT_EQ(orlan::CLng(rows[2].at("wktdMSP_TASK_UID")), 4);

    // A fresh object counts in hours.
    clsTimesheetApproval hours;
    hours.pInitializeTimesheetApproval(context);
    EXPECT_TRUE(hours.pBuildTimesheetApprovalWorkfile(1, selected, rejected));
    EXPECT_EQ(orlan::CDbl(Scalar("SELECT wktdActualWork FROM wkTimesheetApprovalDetail WHERE wktdItemNumber = 1")), 2);
    EXPECT_TRUE(ErrorLog().empty());

    // A task name that cannot be read is no name: the build says so, never showing the row without one.
    {
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), "INNER JOIN MSP_TASKS_Lite", 1);
        EXPECT_FALSE(hours.pBuildTimesheetApprovalWorkfile(1, selected, rejected));
        EXPECT_EQ(failing.Failed(), 1);
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL007-028"});
}

TEST_F(ReviewBuildTest, AServiceUnitOfNoMinutesFailsTheProcessingStepAndTheBuildSaysSo) {
    AddDay("E1", 1, 1, 111);
    AddFilter(1);
    approval.pServiceUOMMinutes(0);
    EXPECT_FALSE(Build());
    // The totals cannot add the sums of rows left unprocessed.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL007-003", "COMCL007-005"}));
    // The row stays as inserted: no charge, no work.
    EXPECT_TRUE(Scalar("SELECT wktdChargeAmount FROM wkTimesheetApprovalDetail").IsNull());
}

TEST_F(ReviewBuildTest, TheSavedTicksComeBackOnTheirOwnRowsAndTheListsAreEmptied) {
    for (int item = 1; item <= 4; ++item) AddDay("E1", item, item, 111);
    AddFilter(1);
    selected = {"07/01/2024|E1|1|01/01/2024", "2024-01-07|E1|2|2024-01-02", "Empty", "07/01/2024|E1|3|03/01/2024"};
    rejected = {"07/01/2024|e1|4|04/01/2024", "07/01/2024|E1|4|05/01/2024", "not a day row", "07/01/2024|E1|4|04/01/2024"};
    EXPECT_TRUE(Build());
    const std::vector<Values> rows = RowsOf("SELECT * FROM wkTimesheetApprovalDetail ORDER BY wktdItemNumber");
    ASSERT_EQ(rows.size(), 4u);
    const bool accepted[] = {true, true, false, false};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(orlan::CBool(rows[i].at("wktdAccept")), accepted[i]) << i;
        EXPECT_FALSE(orlan::CBool(rows[i].at("wktdReject"))) << "a name in other letter case, another day, and "
                                                                 "an entry behind one that does not read";
    }
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(rejected.empty());
    EXPECT_TRUE(ErrorLog().empty());
}

// A year of a firm's time saves more ticks than a 16-bit index counts: those
// beyond it come back as well, or the review would move nothing of their rows
// while telling of no failure.
TEST_F(ReviewBuildTest, TicksSavedBeyondTheFirst32767EntriesComeBackToo) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 111);
    AddFilter(1);
    for (int n = 0; n < 32768; ++n) selected.push_back("07/01/2024|E9|" + std::to_string(n) + "|01/01/2024");
    selected.push_back("07/01/2024|E1|2|02/01/2024");
    ASSERT_TRUE(Build());
    const std::vector<Values> rows = RowsOf("SELECT * FROM wkTimesheetApprovalDetail ORDER BY wktdItemNumber");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(orlan::CBool(rows[0].at("wktdAccept")));
    EXPECT_TRUE(orlan::CBool(rows[1].at("wktdAccept")));
    EXPECT_TRUE(ErrorLog().empty());
}

// The rows are worked out a page at a time: a review of more rows than a
// page charges every one and brings the saved ticks back on every page.
TEST_F(ReviewBuildTest, EveryRowOfAReviewOfMoreRowsThanAPageIsChargedAndGetsItsSavedTick) {
    constexpr int kRows = 1005;
    for (int item = 1; item <= kRows; ++item) AddDay("E1", item, 1 + item % 7, 111);
    AddFilter(1);
    selected = {"07/01/2024|E1|2|03/01/2024", "07/01/2024|E1|1004|04/01/2024"};
    ASSERT_TRUE(Build());
    EXPECT_EQ(Count("wkTimesheetApprovalDetail", "wktdChargeAmount = 800 AND wktdTotalHours = 8"), kRows);
    EXPECT_EQ(Count("wkTimesheetApprovalDetail", "wktdAccept <> 0 AND wktdItemNumber IN (2, 1004)"), 2);
    EXPECT_EQ(Count("wkTimesheetApprovalDetail", "wktdAccept <> 0"), 2);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ReviewBuildTest, SummaryRowsSumTheirDetailRowsAndTheTotalsSumTheSummaryRows) {
    AddDay("E1", 1, 1, 111, {{"Hours", 8.0}});
    AddDay("E1", 2, 2, 111, {{"Hours", 3.0}, {"Billable", false}});
    AddDay("E1", 3, 3, 111, {{"Hours", 2.0}, {"CustomerQuoteCurrencyCode", "USD"}, {"HoursRemaining", 4.0}});
    AddDay("E1", 4, 4, 112, {{"Hours", 1.0}});
    AddDay("E2", 1, 1, 111, {{"Hours", 5.0}, {"DefaultBillableHours", 5.0}});
    AddFilter(1);
    EXPECT_TRUE(Build());
    const std::vector<Values> rows = RowsOf(
        "SELECT * FROM wkTimesheetApproval ORDER BY wktaEmployeeNumber, wktaStageID, wktaCurrencyCode");
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        const char* employee;
        long stage;
        const char* currency;
        double billed, nonBilled, total, chargeHours, chargeAmount;
    } const expected[] = {
        {"E1", 111, "AUD", 8, 3, 11, 8, 800},
        {"E1", 111, "USD", 2, 0, 2, 8, 800},
        {"E1", 112, "AUD", 1, 0, 1, 8, 800},
        {"E2", 111, "NZD", 5, 0, 5, 5, 500},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        const Values& row = rows[i];
        EXPECT_EQ(orlan::CStr(row.at("wktaEmployeeNumber")), e.employee) << i;
        EXPECT_EQ(orlan::CLng(row.at("wktaStageID")), e.stage) << i;
        EXPECT_EQ(orlan::CStr(row.at("wktaCurrencyCode")), e.currency) << i;
        EXPECT_EQ(orlan::CDbl(row.at("wktaHoursBilled")), e.billed) << i;
        EXPECT_EQ(orlan::CDbl(row.at("wktaHoursNonBilled")), e.nonBilled) << i;
        EXPECT_EQ(orlan::CDbl(row.at("wktaTotalHours")), e.total) << i;
        EXPECT_EQ(orlan::CDbl(row.at("wktaChargeHours")), e.chargeHours) << i;
        EXPECT_EQ(orlan::CDbl(row.at("wktaChargeAmount")), e.chargeAmount) << i;
        EXPECT_EQ(orlan::CDbl(row.at("wktaActualWork")), e.total) << i;
        EXPECT_EQ(orlan::CStr(row.at("wktaProcessName")), "Standard charge") << i;
        EXPECT_FALSE(orlan::CBool(row.at("wktaAccept"))) << i;
    }
    // The rows are numbered in their groups' order.
    const std::vector<Values> numbered = RowsOf("SELECT * FROM wkTimesheetApproval ORDER BY wktaRowID");
    ASSERT_EQ(numbered.size(), rows.size());
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        EXPECT_EQ(orlan::CStr(numbered[i].at("wktaEmployeeNumber")), expected[i].employee) << i;
        EXPECT_EQ(orlan::CLng(numbered[i].at("wktaStageID")), expected[i].stage) << i;
        EXPECT_EQ(orlan::CStr(numbered[i].at("wktaCurrencyCode")), expected[i].currency) << i;
    }
    EXPECT_EQ(orlan::CStr(rows[2].at("wktaProcessStageDescription")), "Project manager");
    EXPECT_EQ(orlan::CDbl(rows[1].at("wktaRemainingWorkHours")), 4);
    EXPECT_TRUE(rows[0].at("wktaRemainingWorkHours").IsNull());
    EXPECT_EQ(orlan::CLng(rows[3].at("wktaEmployeeCompanyID")), 2);

    EXPECT_EQ(approval.pTotalBillable(), 16);
    EXPECT_EQ(approval.pTotalNonBillable(), 3);
    EXPECT_EQ(approval.pTotalTotalHours(), 19);
    EXPECT_EQ(approval.pTotalChargeHours(), 29);
    EXPECT_EQ(approval.pTotalChargeAmount(), 2900);  // every currency added as it is
}

struct RollUpCase {
    bool accept1, accept2, reject1, reject2;
    Variant accept, reject;
};

TEST_F(ReviewBuildTest, TheTicksRollUpIntoThreeStateFlags) {
    AddDay("E1", 1, 1, 111);
    AddDay("E1", 2, 2, 111);
    AddDay("E2", 1, 1, 111);  // a summary row of its own, never ticked
    AddFilter(1);
    EXPECT_TRUE(Build());
    const Variant yes = true, no = false, some = Variant::Null();
    const RollUpCase cases[] = {
        {false, false, false, false, no, no},  {true, true, false, false, yes, no},
        {true, false, false, false, some, no}, {false, false, true, true, no, yes},
        {false, false, false, true, no, some}, {true, false, false, true, some, some},
        {true, false, true, true, no, yes},    {true, true, true, false, yes, some},
    };
    for (const auto& c : cases) {
        auto tick = [&](int item, bool accept, bool reject) {
            Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = " + std::string(accept ? "1" : "0") +
                    ", wktdReject = " + (reject ? "1" : "0") +
                    " WHERE wktdEmployeeNumber = 'E1' AND wktdItemNumber = " + std::to_string(item));
        };
        tick(1, c.accept1, c.reject1);
        tick(2, c.accept2, c.reject2);
        approval.pSetupAcceptRejectFlags();
        const std::vector<Values> rows = RowsOf("SELECT wktaAccept, wktaReject FROM wkTimesheetApproval "
                                                "ORDER BY wktaEmployeeNumber");
        ASSERT_EQ(rows.size(), 2u);
        const std::string ticks = std::to_string(c.accept1) + std::to_string(c.accept2) + "/" +
                                  std::to_string(c.reject1) + std::to_string(c.reject2);
        EXPECT_EQ(FlagText(rows[0].at("wktaAccept")), FlagText(c.accept)) << ticks;
        EXPECT_EQ(FlagText(rows[0].at("wktaReject")), FlagText(c.reject)) << ticks;
        EXPECT_EQ(FlagText(rows[1].at("wktaAccept")), "False") << ticks;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace HoursCapture::testing
