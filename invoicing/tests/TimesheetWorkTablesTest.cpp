// Laying a time-and-materials run out: detail rows priced by the charge-rate
// choice, the saved selection, the summaries with their three-state flags
// and totals, the pro forma form's invoice filter, and the build's failures.
#include "CommonKit/clsProgressBar.h"
#include "TimesheetSelectionFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;
using Keys = std::vector<std::string>;

class TimesheetWorkTablesTest : public TimesheetSelectionTest {
protected:
    // A line the run holds already, moved on.
    void AddRunLine(const std::string& employee, int item, int day, const Row& changes = {}) const {
        AddLine(employee, item, day,
                orlan::testkit::WithChanges({{"InvoiceRunID", 1}, {"InvoiceRunType", "TM Service Invoice"},
                                             {"TimeApprovalChargeStageID", 155},
                                             {"PreviousTimeApprovalChargeStageID", 150}},
                                            changes));
    }
    std::vector<Values> Summaries() const {
        return RowsOf("SELECT * FROM wkTimesheetApproval WHERE wktaSystemUserID = 'tester' AND wktaSystemPID = 4242 "
                      "ORDER BY wktaEmployeeNumber, wktaCurrencyCode");
    }
};

TEST_F(TimesheetWorkTablesTest, DetailRowsArePricedByTheChargeRateChoice) {
    AddRunLine("E1", 1, 1);
    AddRunLine("E1", 2, 2, {{"TXCOverrideBillableRate", 120.0}, {"TXCOverrideBillableRateIncludingTax", 132.0}});
    AddRunLine("E1", 3, 3, {{"TXCOverrideBillableRate", Variant::Null()},
                            {"TXCOverrideBillableRateIncludingTax", Variant::Null()}});
    AddRunLine("E2", 1, 1, {{"DefaultBillableHours", 7.5}});
    AddRunLine("E2", 2, 2, {{"CustomerQuoteNumber", Variant::Null()}});
    AddRunLine("E3", 1, 1, {{"ServiceChargeBasis", "AC"}});
    AddRunLine("E3", 2, 2, {{"Billable", false}});
    AddRunLine("E3", 3, 3, {{"ServiceChargeBasis", "tm"}});  // the basis compares case and all
    const struct {
        const char* employee;
        int item, day;
        double chargeHours, rate, rateWithTax, billed, nonBilled;
    } lines[] = {
        {"E1", 1, 1, 8, 100, 110, 8, 0},  {"E1", 2, 2, 8, 120, 132, 8, 0}, {"E1", 3, 3, 8, 100, 110, 8, 0},
        {"E2", 1, 1, 7.5, 100, 110, 8, 0}, {"E2", 2, 2, 0, 0, 0, 8, 0},     {"E3", 1, 1, 0, 0, 0, 8, 0},
        {"E3", 2, 2, 0, 0, 0, 0, 8},      {"E3", 3, 3, 0, 0, 0, 8, 0},
    };
    for (const bool includeTax : {false, true}) {
        SCOPED_TRACE(includeTax ? "prices include tax" : "prices without tax");
        pricesIncludeTax = includeTax;
        ASSERT_TRUE(Build(false));
        for (const auto& line : lines) {
            SCOPED_TRACE(std::string(line.employee) + "/" + std::to_string(line.item));
            const Values row = DetailRow(line.employee, line.item, line.day);
            const double rate = includeTax ? line.rateWithTax : line.rate;
            EXPECT_EQ(orlan::CDbl(row.at("wktdChargeHours")), line.chargeHours);
            EXPECT_EQ(orlan::CDbl(row.at("wktdHourlyRate")), rate);
            EXPECT_EQ(orlan::CDbl(row.at("wktdChargeAmount")), rate * line.chargeHours);
            EXPECT_EQ(orlan::CDbl(row.at("wktdTotalHours")), 8);
            EXPECT_EQ(orlan::CDbl(row.at("wktdHoursBilled")), line.billed);
            EXPECT_EQ(orlan::CDbl(row.at("wktdHoursNonBilled")), line.nonBilled);
        }
        EXPECT_EQ(selected.pTotalTotalHours(), 64);
        EXPECT_EQ(selected.pTotalBillable(), 56);
        EXPECT_EQ(selected.pTotalNonBillable(), 8);
        EXPECT_EQ(selected.pTotalChargeHours(), 31.5);
        EXPECT_EQ(selected.pTotalChargeAmount(), includeTax ? 880 + 1056 + 880 + 825 : 800 + 960 + 800 + 750);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetWorkTablesTest, DetailRowsCarryTheLineAndItsCurrency) {
    AddRunLine("E1", 1, 1, {{"ServiceID", "~~~~~~~~"}, {"SelectedForInvoiceGeneration", true}});
    AddRunLine("E2", 1, 1, {{"CustomerQuoteCurrencyCode", "NZD"}, {"Activity", "DEV"}});
    AddRunLine("E3", 1, 1, {{"EmployeeCompanyID", 2}});
    ASSERT_TRUE(Build(false, 1, 1, ""));
    const Values first = DetailRow("E1", 1, 1);
    EXPECT_TRUE(first.at("wktdService").IsNull());
    EXPECT_EQ(orlan::CStr(first.at("wktdCurrencyCode")), "AUD");
    EXPECT_TRUE(orlan::CBool(first.at("wktdAccept")));
    EXPECT_EQ(orlan::CLng(first.at("wktdServiceDetailCustomerObtainedOptionID")), 2);
    EXPECT_EQ(orlan::CLng(first.at("wktdStageID")), 155);
    EXPECT_EQ(orlan::CStr(first.at("wktdProjectType")), "TM");
    const Values second = DetailRow("E2", 1, 1);
    EXPECT_EQ(orlan::CStr(second.at("wktdService")), "CONSULT");
    EXPECT_EQ(orlan::CStr(second.at("wktdActivity")), "DEV");
    EXPECT_EQ(orlan::CStr(second.at("wktdCurrencyCode")), "NZD");
    EXPECT_FALSE(orlan::CBool(second.at("wktdAccept")));
    EXPECT_EQ(orlan::CStr(DetailRow("E3", 1, 1).at("wktdCurrencyCode")), "NZD");  // the employee's company's
}

TEST_F(TimesheetWorkTablesTest, TheSavedSelectionSelectsLinesBeforeItsEnd) {
    AddRunLine("E1", 1, 1);
    AddRunLine("E1", 2, 2);
    AddRunLine("E2", 1, 1);
    AddRunLine("E2", 2, 2, {{"SelectedForInvoiceGeneration", true}});
    AddRunLine("E3", 1, 1);
    saved = {"2024-01-07|E1|1|2024-01-01",
             "2024-01-07|e3|1|2024-01-01",  // employee numbers compare exactly
             "not a date|E2|x|y",           // the search ends here
             "2024-01-07|E2|1|2024-01-01", "Empty", "2024-01-07|E1|2|2024-01-02"};
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys().size(), 5u);
    Keys selectedKeys;
    for (const Values& row : RowsOf("SELECT * FROM wkTimesheetApprovalDetail WHERE wktdAccept <> 0 "
                                    "ORDER BY wktdEmployeeNumber, wktdItemNumber"))
        selectedKeys.push_back(orlan::CStr(row.at("wktdEmployeeNumber")) + "/" + orlan::CStr(row.at("wktdItemNumber")));
    EXPECT_EQ(selectedKeys, (Keys{"E1/1", "E2/2"}));
    // The front-end keeps its list: the build leaves it as it was.
    EXPECT_EQ(saved.size(), 6u);
}

TEST_F(TimesheetWorkTablesTest, SummariesSumTheirLinesAndFlagWhetherAllSomeOrNoneAreSelected) {
    AddRunLine("E1", 1, 1, {{"SelectedForInvoiceGeneration", true}});
    AddRunLine("E1", 2, 2, {{"SelectedForInvoiceGeneration", true}});
    AddRunLine("E1", 3, 3, {{"CustomerQuoteCurrencyCode", "NZD"}});
    AddRunLine("E2", 1, 1, {{"SelectedForInvoiceGeneration", true}});
    AddRunLine("E2", 2, 2, {{"Billable", false}});
    AddRunLine("E3", 1, 1);
    ASSERT_TRUE(Build(false));
    const std::vector<Values> rows = Summaries();
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char* employee;
        const char* currency;
        double billed, nonBilled, chargeAmount;
        const char* flag;
    } expected[] = {{"E1", "AUD", 16, 0, 1600, "True"},
                    {"E1", "NZD", 8, 0, 800, "False"},
                    {"E2", "AUD", 8, 8, 800, "Null"},
                    {"E3", "AUD", 8, 0, 800, "False"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Values& row = rows[i];
        EXPECT_EQ(orlan::CStr(row.at("wktaEmployeeNumber")), expected[i].employee);
        EXPECT_EQ(orlan::CStr(row.at("wktaCurrencyCode")), expected[i].currency);
        EXPECT_EQ(orlan::CDate(row.at("wktaWeekEndDate")), kWeek);
        EXPECT_EQ(orlan::CLng(row.at("wktaStageID")), 155);
        EXPECT_EQ(orlan::CStr(row.at("wktaProcessName")), "Standard charge");
        EXPECT_EQ(orlan::CStr(row.at("wktaProcessStageDescription")), "In a run");
        EXPECT_EQ(orlan::CDbl(row.at("wktaHoursBilled")), expected[i].billed);
        EXPECT_EQ(orlan::CDbl(row.at("wktaHoursNonBilled")), expected[i].nonBilled);
        EXPECT_EQ(orlan::CDbl(row.at("wktaTotalHours")), expected[i].billed + expected[i].nonBilled);
        EXPECT_EQ(orlan::CDbl(row.at("wktaChargeAmount")), expected[i].chargeAmount);
        EXPECT_EQ(FlagShown(row.at("wktaAccept")), expected[i].flag);
        EXPECT_FALSE(orlan::CBool(row.at("wktaReject")));
    }
    EXPECT_EQ(selected.pTotalChargeAmount(), 4000);
    EXPECT_EQ(selected.pTotalTotalHours(), 48);

    // The flags follow the detail rows as they stand when asked again.
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 WHERE wktdEmployeeNumber = 'E2'");
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = NULL WHERE wktdEmployeeNumber = 'E3'");
    selected.pSetupSelectFlag();
    EXPECT_TRUE(orlan::CBool(Summaries()[2].at("wktaAccept")));
    EXPECT_FALSE(orlan::CBool(Summaries()[3].at("wktaAccept")));

    // Another form gets every flag as inserted.
    ASSERT_TRUE(Build(false, 1, 1, "frmSomethingElse"));
    for (const Values& row : Summaries()) EXPECT_FALSE(orlan::CBool(row.at("wktaAccept")));
}

TEST_F(TimesheetWorkTablesTest, ASummaryIsMatchedToItsLinesByTheDayOfItsWeekEnd) {
    AddRunLine("E1", 1, 1, {{"SelectedForInvoiceGeneration", true}});
    AddRunLine("E2", 1, 1);
    ASSERT_TRUE(Build(false));
    // A week end with a time: its summary still finds its lines by the day.
    Execute("UPDATE wkTimesheetApproval SET wktaWeekEndDate = '2024-01-07 12:00:00' WHERE wktaEmployeeNumber = 'E1'");
    Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1");
    selected.pSetupSelectFlag();
    EXPECT_EQ(FlagShown(Summaries()[0].at("wktaAccept")), "True");
    EXPECT_EQ(FlagShown(Summaries()[1].at("wktaAccept")), "True");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetWorkTablesTest, LinesOfAnotherProcessTypeHaveDetailRowsButNoSummary) {
    Insert("TimesheetAppPro", {{"tiapProcessType", "CST"}, {"tiapProcessID", 2}, {"tiapProcessName", "Cost"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CST"}, {"tiasProcessID", 2}, {"tiasProcessStageID", 250},
                                     {"tiasProcessStageSequence", 50}});
    Insert("ProjectTimesheetAppPro", {{"ptapProjectCode", "P1"}, {"ptapProcessType", "CST"}, {"ptapProcessID", 2}});
    Insert("ProjectTimesheetAppProStages", {{"ptasProjectCode", "P1"}, {"ptasProcessType", "CST"},
                                            {"ptasProcessID", 2}, {"ptasProcessStageID", 250}});
    AddRunLine("E1", 1, 1);
    AddRunLine("E2", 1, 1, {{"TimeApprovalChargeProcessID", 2}, {"TimeApprovalChargeStageID", 250}});
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys(), (Keys{"E1/1/2024-01-01", "E2/1/2024-01-01"}));
    ASSERT_EQ(Summaries().size(), 1u);
    EXPECT_EQ(orlan::CStr(Summaries()[0].at("wktaEmployeeNumber")), "E1");
}

TEST_F(TimesheetWorkTablesTest, ALineIsLaidOutOnlyWhileEachTableOfItsProjectsStageStands) {
    AddRunLine("E1", 1, 1);
    AddRunLine("E2", 1, 1, {{"Project Code", "P2"}, {"CustomerQuoteNumber", "Q2"}});
    const struct {
        const char* table;
        const char* condition;
        Row row;
        Keys expected;
    } tests[] = {
        {"ProjectTimesheetAppProStages", "ptasProjectCode = 'P1' AND ptasProcessStageID = 155",
         {{"ptasProjectCode", "P1"}, {"ptasProcessType", "CHG"}, {"ptasProcessID", 1}, {"ptasProcessStageID", 155}},
         {"E2/1/2024-01-01"}},
        {"ProjectTimesheetAppPro", "ptapProjectCode = 'P1'",
         {{"ptapProjectCode", "P1"}, {"ptapProcessType", "CHG"}, {"ptapProcessID", 1}},
         {"E2/1/2024-01-01"}},
        {"TimesheetAppProStages", "tiasProcessStageID = 155",
         {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 155},
          {"tiasProcessStageSequence", 55}, {"tiasProcessStageDescription", "In a run"}},
         {}},
        {"TimesheetAppPro", "tiapProcessID = 1",
         {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}, {"tiapProcessName", "Standard charge"}},
         {}},
    };
    for (const auto& test : tests) {
        SCOPED_TRACE(test.table);
        Execute(std::string("DELETE FROM ") + test.table + " WHERE " + test.condition);
        ASSERT_TRUE(Build(false));
        EXPECT_EQ(DetailKeys(), test.expected);
        Insert(test.table, test.row);
    }
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys(), (Keys{"E1/1/2024-01-01", "E2/1/2024-01-01"}));
}

TEST_F(TimesheetWorkTablesTest, ALineIsLaidOutOnlyWhileItsWeekAndTheWeeksEmployeeStand) {
    AddRunLine("E1", 1, 1);
    AddRunLine("E2", 1, 1);
    const struct {
        const char* table;
        Row row;
    } tests[] = {
        {"EMPLOYEE", {{"CompanyID", 1}, {"Employee Number", "E1"}, {"ProfitCentre", "PC1"}}},
        {"DAYSHEETHEADER", {{"Employee Number", "E1"}, {"Week End Date", kWeek}, {"EmployeeCompanyID", 1}}},
    };
    for (const auto& test : tests) {
        SCOPED_TRACE(test.table);
        Execute(std::string("DELETE FROM ") + test.table + " WHERE \"Employee Number\" = 'E1'");
        ASSERT_TRUE(Build(false));
        EXPECT_EQ(DetailKeys(), (Keys{"E2/1/2024-01-01"}));
        Insert(test.table, test.row);
    }
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys(), (Keys{"E1/1/2024-01-01", "E2/1/2024-01-01"}));
}

TEST_F(TimesheetWorkTablesTest, AFewLinesFilledAmongManyFinishedOnesAreLaidOut) {
    // Lines another run took and billed, which the server's figures know:
    // the fill's two lines are too few for them to be read again.
    for (int item = 10; item < 40; ++item)
        AddLine("E3", item, 1, {{"InvoiceRunID", 2}, {"InvoiceNumber", "00000009"}});
    if (db.Connection()->Dialect() == orlan::data::SqlDialect::PostgreSql) Execute("ANALYZE DAYSHEETDETAIL");
    AddLine("E1", 1, 1);
    AddLine("E2", 1, 2, {{"Hours", 3.0}});
    AddFilter(1);
    ASSERT_TRUE(Build());
    EXPECT_EQ(DetailKeys(), (Keys{"E1/1/2024-01-01", "E2/1/2024-01-02"}));
    EXPECT_EQ(selected.pTotalTotalHours(), 11.0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetWorkTablesTest, ALineWhoseStageTheProjectUsesInTwoProcessTypesIsLaidOutAndSummedOnce) {
    // Process 1's stage 150 under a second process type too, on the line's project.
    Insert("TimesheetAppPro", {{"tiapProcessType", "CST"}, {"tiapProcessID", 1}, {"tiapProcessName", "Cost"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CST"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 150},
                                     {"tiasProcessStageSequence", 50}});
    Insert("ProjectTimesheetAppPro", {{"ptapProjectCode", "P1"}, {"ptapProcessType", "CST"}, {"ptapProcessID", 1}});
    Insert("ProjectTimesheetAppProStages", {{"ptasProjectCode", "P1"}, {"ptasProcessType", "CST"},
                                            {"ptasProcessID", 1}, {"ptasProcessStageID", 150}});
    AddRunLine("E1", 1, 1, {{"Hours", 3.0}});
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys(), (Keys{"E1/1/2024-01-01"}));
    ASSERT_EQ(Summaries().size(), 1u);
    EXPECT_EQ(orlan::CDbl(Summaries()[0].at("wktaTotalHours")), 3.0);
    EXPECT_EQ(selected.pTotalTotalHours(), 3.0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetWorkTablesTest, TheProFormaFormLaysOutOnlyItsInvoicesLines) {
    AddRunLine("E1", 1, 1, {{"InvoiceNumber", "00001001"}});
    AddRunLine("E2", 1, 1, {{"InvoiceNumber", "00001002"}});
    AddRunLine("E3", 1, 1);
    ASSERT_TRUE(Build(false, 1, 1, "frmProFormaInvoiceMaintenance", "00001001"));
    EXPECT_EQ(DetailKeys(), Keys{"E1/1/2024-01-01"});
    ASSERT_TRUE(Build(false, 1, 1, "frmProFormaInvoiceMaintenance", "  "));
    EXPECT_EQ(DetailKeys().size(), 3u);
    ASSERT_TRUE(Build(false, 1, 1, "frmInvoiceRunMaintenance", "00001001"));
    EXPECT_EQ(DetailKeys().size(), 3u);
}

TEST_F(TimesheetWorkTablesTest, ARunWithoutLinesLeavesEmptyTablesAndNoTotals) {
    AddRunLine("E1", 1, 1);
    ASSERT_TRUE(Build(false));
    AddRun(2);
    ASSERT_TRUE(Build(false, 2));
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 0);
    EXPECT_EQ(Count("wkTimesheetApproval"), 0);
    EXPECT_EQ(selected.pTotalTotalHours(), 0);
    EXPECT_EQ(selected.pTotalChargeAmount(), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(TimesheetWorkTablesTest, ABuildWhoseClearingFailsAddsNoRowsToTheOldOnes) {
    AddRunLine("E1", 1, 1);
    AddRunLine("E2", 1, 1);
    ASSERT_TRUE(Build(false));
    Execute("DELETE FROM DAYSHEETDETAIL WHERE \"Employee Number\" = 'E2'");
    {
        // The statement executor's delete of the logon's rows fails.
        const orlan::testkit::ScopedFailingStatements failing("DELETE FROM wkTimesheetApproval");
        EXPECT_FALSE(Build(false));
    }
    EXPECT_EQ(DetailKeys(), (Keys{"E1/1/2024-01-01", "E2/1/2024-01-01"}));
    EXPECT_EQ(Count("wkTimesheetApproval"), 2);
    const std::vector<std::string> points = ErrorPoints();
    EXPECT_EQ(points.back(), "COMCL011-002");
    // The front-end's own clearing reports the same way.
    ASSERT_TRUE(Build(false));
    selected.pClearWorkfiles();
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 0);
}

TEST_F(TimesheetWorkTablesTest, OtherLogonsRowsAreLeftAlone) {
    Insert("wkTimesheetApprovalDetail", {{"wktdSystemUserID", "tester"}, {"wktdSystemPID", 1}, {"wktdWeekEndDate", kWeek},
                                         {"wktdEmployeeNumber", "E1"}, {"wktdItemNumber", 1},
                                         {"wktdTodaysDate", Day(1)}});
    Insert("wkTimesheetApproval", {{"wktaSystemUserID", "other"}, {"wktaSystemPID", 4242}});
    AddRunLine("E1", 1, 1);
    ASSERT_TRUE(Build(false));
    selected.pClearWorkfiles();
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), 1);
    EXPECT_EQ(Count("wkTimesheetApproval"), 1);
}

// What a progress bar's holder hears.
class ProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& steps) override { widths.push_back(steps); }
    void UpdateProgressBar(std::int32_t& count) override { last = count; }
    void DisplayProgressKeyField(std::string& label, std::string& field) override {
        texts.push_back(label == field ? label : label + "|" + field);
    }
    std::vector<std::int32_t> widths;
    std::int32_t last = 0;
    std::vector<std::string> texts;
};

TEST_F(TimesheetWorkTablesTest, TheBuildShowsEachStepOnTheFirstProgressBarItWasHanded) {
    AddLine("E1", 1, 1);
    AddFilter(1);
    auto recorder = std::make_shared<ProgressRecorder>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(recorder);
    selected.pSetProgressBar(bar);
    selected.pSetProgressBar(std::make_shared<CommonKit::clsProgressBar>());  // kept out: one bar is held
    ASSERT_TRUE(Build());
    EXPECT_EQ(recorder->widths, std::vector<std::int32_t>{7});
    EXPECT_EQ(recorder->last, 7);
    EXPECT_EQ(recorder->texts,
              (Keys{"Preparing to Run Filter...", "Clearing workfiles...", "Assigning timesheets to Invoice run...",
                    "Generating workfile...", "Processing workfile...", "Generating summary workfile...",
                    "Calculating Totals...", "Initialising select flags..."}));
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(recorder->widths, (std::vector<std::int32_t>{7, 6}));
    EXPECT_EQ(recorder->last, 6);
}

}  // namespace
}  // namespace BillingEngine::testing
