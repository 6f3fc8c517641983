// The period-end adjustments: the chain of procedures each side runs, in
// order and with its choices, its refusals and cancels, and what the chain
// makes of the ledgers and the sales files of the current period (2024/02).
#include <charconv>
#include <map>

#include "CommonKit/clsProgressBar.h"
#include "../clsPeriodEndProcessing/SalesFile.h"
#include "CycleCloser/CycleCloser.h"
#include "PeriodEndFixture.h"
#include "orlan/data/Procedures.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;
using orlan::data::ProcedureDefinition;

const char* const kAdjustmentProcedures[] = {
    "spORLAN_SYSMD019_CalculateAdjustments_ClearWorkfiles",
    "spORLAN_SYSMD019_CalculateAdjustments_PullForwardPriorGENERATEDAccruals",
    "spORLAN_SYSMD019_PreDeleteRogueDebtorsMANUALAccruals",
    "spORLAN_SYSMD019_ReconcileRogueDebtorsMANUALAccruals",
    "spORLAN_SYSMD019_PullForwardPriorDebtorsMANUALAccruals",
    "spORLAN_SYSMD019_PreDeleteRogueCreditorsMANUALAccruals",
    "spORLAN_SYSMD019_ReconcileRogueCreditorsMANUALAccruals",
    "spORLAN_SYSMD019_PullForwardPriorCreditorsMANUALAccruals",
    "spORLAN_SYSMD019_CalculateAdjustments_UnPostSalesFiles",
    "spORLAN_SYSMD019_CalculateAdjustments_BuildProjectRecordset",
    "spORLAN_SYSMD019_CalculateAdjustments_PerformUpdate_ByProject"};

// A procedure call as the database saw it: its name without the family's
// prefix, and its arguments by name.
struct SeenCall {
    std::string name;
    std::map<std::string, Variant> arguments;
};

class AdjustmentsTest : public PeriodEndTest {
protected:
    AdjustmentsTest() {
        AddPostingMasters();
        for (const char* project : {"P3", "P4"})
            Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", project}, {"Project Title", project},
                               {"Customer Code", "C1"}});
        // Every procedure of the family is watched, and runs as it is.
        for (const char* name : kAdjustmentProcedures) {
            const ProcedureDefinition original = *orlan::data::FindProcedure(name);
            originals.push_back(original);
            orlan::data::RegisterProcedure(
                {original.name, original.parameters, [this, original](orlan::data::ProcedureContext& call) {
                     SeenCall seen{original.name.substr(std::string("spORLAN_SYSMD019_").size()), {}};
                     for (std::size_t i = 0; i < original.parameters.size(); ++i)
                         seen.arguments[original.parameters[i].name] = call.Arguments()[i];
                     calls.push_back(seen);
                     if (seen.name == failing &&
                         (failingProject.empty() ||
                          orlan::CStr(seen.arguments["@wkpcProjectCode"]) == failingProject))
                         throw orlan::RuntimeError(5, "test", "refused");
                     original.body(call);
                 }});
        }
    }
    ~AdjustmentsTest() override {
        for (const ProcedureDefinition& original : originals) orlan::data::RegisterProcedure(original);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SeenCall& call : calls) names.push_back(call.name);
        return names;
    }
    // The projects-processed counter, as a posting run hands it back.
    double ProjectsProcessed() {
        double invoices = 0, projects = -1;
        periodEnd.pPostCreditors("2024", "02", false, invoices, projects);
        return projects;
    }
    void AddAccrual(const char* table, const char* project, const std::string& period, int item, double opening,
                    double amount, double closing, const Variant& origin, const Row& changes = {}) const {
        const bool revenue = std::string(table) == "ProjectPeriodAccruals";
        Insert(table,
               {{"ProjectCode", project}, {"FinancialYear", "2024"}, {"FinancialPeriod", period},
                {"ItemNumber", item}, {"Reference", "R" + std::to_string(item)}, {"ServiceID", "CONS"},
                {"EmployeeNumber", "E1"}, {revenue ? "QuoteNumber" : "SupplierCode", revenue ? "Q1" : "S1"},
                {"OpeningBalance", opening}, {revenue ? "AccrualRevenueAmount" : "AccrualCostAmount", amount},
                {"ClosingBalance", closing}, {"AccrualOrigin", origin}, {"CompanyID", 1}},
               changes);
    }
    void AddPrepayment(const char* side, const char* project, const std::string& period, int item, double opening,
                       double amount, double closing) const {
        Insert("ProjectManualPrepayments",
               {{"CompanyID", 1}, {"ProjectCode", project}, {"Side", side}, {"FinancialYear", "2024"},
                {"FinancialPeriod", period}, {"ItemNumber", item}, {"ServiceID", "CONS"}, {"EmployeeNumber", "E1"},
                {"QuoteNumber", "Q1"}, {"OpeningBalance", opening}, {"PrepaymentAmount", amount},
                {"ClosingBalance", closing}});
    }
    // Every row of the ledgers and the adjusted sales files, as text.
    std::string Everything() const {
        std::string text;
        for (const char* table : {"ProjectPeriodAccruals", "ProjectPeriodCostAccruals", "ProjectManualPrepayments",
                                  "ProjectPeriodSales", "ProjectPeriodEmployeeServiceSales",
                                  "ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodSalesAnalysis",
                                  "ProjectPeriodOrderSales"})
            for (const auto& row : RowsOf(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2, 3, 4, 5")) {
                for (const auto& [column, value] : row) text += column + "=" + (value.IsNull() ? "~" : orlan::CStr(value)) + ";";
                text += "\n";
            }
        return text;
    }

    std::vector<ProcedureDefinition> originals;
    std::vector<SeenCall> calls;
    std::string failing;
    std::string failingProject;  // the failing procedure fails for this project only, when one is named
};

double AmountOrZero(const orlan::testkit::ReadRow& row, const char* column) {
    return row.at(column).IsNull() ? 0.0 : orlan::CDbl(row.at(column));
}

TEST_F(AdjustmentsTest, EachSideRunsItsChainInOrderWithItsChoiceAndTheProjectsItLists) {
    AddAccrual("ProjectPeriodAccruals", "P1", "02", 1, 0, 10, 10, "GENERATED");
    AddAccrual("ProjectPeriodCostAccruals", "P3", "02", 1, 0, 10, 10, "GENERATED");
    struct Case {
        bool debtors;
        const char* manual;
        const char* project;
    };
    for (const Case& c : {Case{true, "Debtors", "P1"}, Case{false, "Creditors", "P3"}}) {
        calls.clear();
        ASSERT_TRUE(c.debtors ? periodEnd.pPostDebtorAdjustments("") : periodEnd.pPostCreditorAdjustments(""));
        const std::string side = c.manual;
        EXPECT_EQ(Names(), (std::vector<std::string>{"CalculateAdjustments_ClearWorkfiles",
                                                     "CalculateAdjustments_PullForwardPriorGENERATEDAccruals",
                                                     "PreDeleteRogue" + side + "MANUALAccruals",
                                                     "ReconcileRogue" + side + "MANUALAccruals",
                                                     "PullForwardPrior" + side + "MANUALAccruals",
                                                     "CalculateAdjustments_UnPostSalesFiles",
                                                     "CalculateAdjustments_BuildProjectRecordset",
                                                     "CalculateAdjustments_PerformUpdate_ByProject"}))
            << side;
        for (const SeenCall& call : calls) {
            if (call.arguments.count("@booProcessDebtors")) {
                EXPECT_EQ(orlan::CBool(call.arguments.at("@booProcessDebtors")), c.debtors) << call.name;
                EXPECT_EQ(orlan::CBool(call.arguments.at("@booProcessCreditors")), !c.debtors) << call.name;
            }
            if (call.arguments.count("@strCurrentYear")) {
                EXPECT_EQ(orlan::CStr(call.arguments.at("@strCurrentYear")) +
                              orlan::CStr(call.arguments.at("@strCurrentPeriod")) +
                              orlan::CStr(call.arguments.at("@strPreviousYear")) +
                              orlan::CStr(call.arguments.at("@strPreviousPeriod")),
                          "202402202401")
                    << call.name;
                EXPECT_EQ(orlan::CDate(call.arguments.at("@dteCurrentPeriodEndDate")), D(2024, 2, 29)) << call.name;
            }
            if (call.arguments.count("@strProjectCode")) {
                EXPECT_EQ(orlan::CStr(call.arguments.at("@strProjectCode")), "") << call.name;
            }
        }
        EXPECT_EQ(orlan::CStr(calls.back().arguments.at("@wkpcProjectCode")), c.project);
        EXPECT_FALSE(orlan::CBool(calls.back().arguments.at("@booClosePeriod")));
        EXPECT_EQ(orlan::CBool(calls.back().arguments.at("@wkpcDebtorAccrualsExist")), c.debtors);
        EXPECT_EQ(orlan::CBool(calls.back().arguments.at("@wkpcCreditorAccrualsExist")), !c.debtors);
        EXPECT_EQ(ProjectsProcessed(), 1);
    }
    // One project alone: the chain is limited to it.
    calls.clear();
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments("P3"));
    EXPECT_EQ(orlan::CStr(calls.at(1).arguments.at("@strProjectCode")), "P3");
    EXPECT_EQ(calls.size(), 7u) << "P3 has nothing of the debtor side";
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AdjustmentsTest, NothingIsAdjustedWithoutACurrentPeriodOrWithACancelLeftSet) {
    ClosePeriod("2024", "02");
    ClosePeriod("2024", "03");
    EXPECT_FALSE(periodEnd.pPostDebtorAdjustments(""));
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string("ERROR:- Unable to determine Current Year and Period|") +
                                                kCritical});
    EXPECT_TRUE(calls.empty());

    Execute("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = NULL WHERE FinancialPeriod = '03'");
    periodEnd.pbooCancelProcessing(true);
    EXPECT_FALSE(periodEnd.pPostCreditorAdjustments("")) << "a cancel from a posting still set";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(AdjustmentsTest, ACancelSeenAfterAProjectsUpdateEndsTheRunWithEveryProjectCounted) {
    for (const char* project : {"P1", "P3", "P4"}) AddAccrual("ProjectPeriodAccruals", project, "02", 1, 0, 10, 10, "GENERATED");
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    periodEnd.pSetProgressBar(bar);
    bool cancelling = false;
    const orlan::ui::ScopedProgressHook hook([&] {
        if (cancelling || calls.empty() || calls.back().name != "CalculateAdjustments_PerformUpdate_ByProject" ||
            orlan::CStr(calls.back().arguments.at("@wkpcProjectCode")) != "P3")
            return;
        cancelling = true;
        periodEnd.pbooCancelProcessing(true);
    });
    EXPECT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    std::vector<std::string> updated;
    for (const SeenCall& call : calls)
        if (call.arguments.count("@wkpcProjectCode")) updated.push_back(orlan::CStr(call.arguments.at("@wkpcProjectCode")));
    EXPECT_EQ(updated, (std::vector<std::string>{"P1", "P3"}));
    EXPECT_DOUBLE_EQ(
        AmountOrZero(RowsOf("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = 'P1'").at(0), "CfwdAccrualAmount"),
        10);
    EXPECT_TRUE(RowsOf("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = 'P4'").empty());
    EXPECT_EQ(ProjectsProcessed(), 3);
}

TEST_F(AdjustmentsTest, AFailingProcedureIsReportedStopsTheChainAndUndoesTheWholeRun) {
    for (const char* project : {"P1", "P3"}) AddAccrual("ProjectPeriodAccruals", project, "02", 1, 0, 10, 10, "GENERATED");
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    // More to adjust since: a January accrual to carry, and another of February.
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 2, 0, 5, 5, "GENERATED");
    AddAccrual("ProjectPeriodAccruals", "P3", "02", 2, 0, 7, 7, "GENERATED");
    const std::string before = Everything();
    struct Case {
        const char* failing;
        const char* project;
        std::size_t callsMade;
        const char* point;
    };
    const Case cases[] = {
        {"CalculateAdjustments_PullForwardPriorGENERATEDAccruals", "", 2, "COMCL002-SP13"},
        // After the sales files were un-posted and P1's figures written again.
        {"CalculateAdjustments_PerformUpdate_ByProject", "P3", 9, "COMCL002-SP06"},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM OrlanErrorLog");
        calls.clear();
        failing = c.failing;
        failingProject = c.project;
        EXPECT_FALSE(periodEnd.pPostDebtorAdjustments("")) << c.failing;
        EXPECT_EQ(Names().size(), c.callsMade) << c.failing << ": nothing after the failing step ran";
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{c.point}) << c.failing;
        EXPECT_EQ(Everything(), before) << c.failing << ": the ledgers and sales files are as they were";
        EXPECT_EQ(ProjectsProcessed(), 2) << c.failing;
    }
    failing.clear();
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    EXPECT_NE(Everything(), before) << "a run that goes through adjusts what came since";

    // A member called alone reports without a detail and keeps the object's period.
    Execute("DELETE FROM OrlanErrorLog");
    failingProject.clear();
    failing = "ReconcileRogueCreditorsMANUALAccruals";
    EXPECT_FALSE(periodEnd.spORLAN_SYSMD019_ReconcileRogueCreditorsMANUALAccruals("2024", "03", D(2024, 3, 1),
                                                                                 D(2024, 3, 31), "2024", "02", "P1"));
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL002-SP22"});
    EXPECT_EQ(ErrorLog().at(0).detail, "");
    EXPECT_EQ(orlan::CStr(calls.back().arguments.at("@strCurrentPeriod")), "03");
}

// January's ledgers carried into February, the manual rows reconciled, and
// February's figures in the project, employee service and order rows.
TEST_F(AdjustmentsTest, TheLedgersAreCarriedForwardAndTheSalesFilesTakeTheirFiguresOnceHoweverOftenRun) {
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 1, 0, 100, 100, "GENERATED");
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 2, 0, -30, -30, Variant::Null());  // a reversal
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 3, 0, 0, 0, "GENERATED");          // spent: not carried
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 4, 0, 50, 50, "MANUAL", {{"EmployeeNumber", Variant::Null()}});
    AddAccrual("ProjectPeriodAccruals", "P1", "02", 5, 0, 20, 0, "MANUAL", {{"QuoteNumber", "Q2"}});  // to reconcile
    AddAccrual("ProjectPeriodAccruals", "P1", "02", 9, 15, 0, 15, "MANUAL");  // carried from a row that is gone
    AddAccrual("ProjectPeriodAccruals", "P1", "02", 8, 12, 5, 17, "MANUAL");  // the same, with an amount of its own
    AddPrepayment("D", "P1", "01", 1, 0, 40, 40);
    AddPrepayment("C", "P1", "01", 1, 0, 25, 25);
    AddAccrual("ProjectPeriodCostAccruals", "P1", "01", 1, 0, 70, 70, "GENERATED");
    Insert("ProjectPeriodSales", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                  {"InvoiceSalesAmount", 1000.0}, {"CreditorsInvoiceAmount", 400.0},
                                  {"CreditorsAdjustedAmount", 400.0}, {"CompanyID", 1}});
    // What an earlier run posted for a project that has nothing now.
    Insert("ProjectPeriodSales", {{"ProjectCode", "P4"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                  {"InvoiceSalesAmount", 10.0}, {"BfwdAccrualAmount", 99.0},
                                  {"AdjustedSalesAmount", -89.0}, {"CompanyID", 1}});

    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    EXPECT_TRUE(ErrorLog().empty());
    std::string ledger;
    for (const auto& row :
         RowsOf("SELECT * FROM ProjectPeriodAccruals WHERE FinancialPeriod = '02' ORDER BY ItemNumber"))
        ledger += orlan::CStr(row.at("ItemNumber")) + ":" + orlan::CStr(row.at("OpeningBalance")) + "/" +
                  orlan::CStr(row.at("AccrualRevenueAmount")) + "/" + orlan::CStr(row.at("ClosingBalance")) + ";";
    EXPECT_EQ(ledger, "1:100/0/100;2:-30/0/-30;4:50/0/50;5:0/20/20;8:0/5/5;");
    EXPECT_EQ(orlan::CStr(Scalar("SELECT Reference FROM ProjectPeriodAccruals WHERE FinancialPeriod = '02' AND "
                                 "ItemNumber = 1")),
              "R1");
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectManualPrepayments WHERE FinancialPeriod = '02'")), 1)
        << "only the debtor side's prepayment is carried";
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodCostAccruals WHERE FinancialPeriod = '02'")), 0);

    const auto project = RowsOf("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = 'P1'").at(0);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "BfwdAccrualAmount"), 120);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "AccrualRevenueAmount"), 25);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "CfwdAccrualAmount"), 145);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "BfwdPrepaymentAmount"), 40);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "CfwdPrepaymentAmount"), 40);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "TotalCfwdAmount"), 185);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "AdjustedSalesAmount"), 1000 - 120 + 40 + 145 - 40);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "AdjustedProjectMargin"), 1025 - 400);
    EXPECT_NEAR(AmountOrZero(project, "AdjustedProjectMarginPercent"), 625.0 / 1025 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "ProjectMarginPercent"), 60);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "CreditorsBfwdAccrualAmount"), 0) << "the creditor side is not run";

    // By employee and service where the rows name them; by quote for orders.
    const auto service = RowsOf("SELECT * FROM ProjectPeriodEmployeeServiceSales").at(0);
    EXPECT_EQ(orlan::CStr(service.at("EmployeeNumber")), "E1");
    EXPECT_DOUBLE_EQ(AmountOrZero(service, "CfwdAccrualAmount"), 95);  // the manual row without an employee is left out
    EXPECT_DOUBLE_EQ(AmountOrZero(service, "AdjustedSalesAmount"), -70 + 40 + 95 - 40);
    std::string orders;
    for (const auto& row : RowsOf("SELECT * FROM ProjectPeriodOrderSales ORDER BY QuoteNumber"))
        orders += orlan::CStr(row.at("QuoteNumber")) + "|" + orlan::CStr(row.at("ItemType")) + "|" +
                  orlan::CStr(row.at("CfwdAccrualAmount")) + "|" + orlan::CStr(row.at("AdjustedSalesAmount")) + ";";
    EXPECT_EQ(orders, "Q1|SE|125|5;Q2|SE|20|20;");
    // The project with nothing left is un-posted.
    const auto emptied = RowsOf("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = 'P4'").at(0);
    EXPECT_DOUBLE_EQ(AmountOrZero(emptied, "BfwdAccrualAmount"), 0);
    EXPECT_DOUBLE_EQ(AmountOrZero(emptied, "AdjustedSalesAmount"), 10);
    // The project list and its flags.
    std::string listed;
    for (const auto& row : RowsOf("SELECT * FROM wkFinancialPeriodEndProjects ORDER BY wfppProjectCode"))
        listed += orlan::CStr(row.at("wfppProjectCode")) + ":" +
                  std::to_string(orlan::CBool(row.at("wfppDebtorPrepaymentsExist"))) +
                  std::to_string(orlan::CBool(row.at("wfppDebtorAccrualsExist"))) +
                  std::to_string(orlan::CBool(row.at("wfppCreditorPrepaymentsExist"))) +
                  std::to_string(orlan::CBool(row.at("wfppCreditorAccrualsExist"))) +
                  std::to_string(orlan::CBool(row.at("wfppDebtorInvoicesExist"))) +
                  std::to_string(orlan::CBool(row.at("wfppCreditorInvoicesExist"))) +
                  std::to_string(orlan::CBool(row.at("wfppDebtorIsEarnedRevenueByProjectPercentComplete"))) + ";";
    EXPECT_EQ(listed, "P1:1100110;P4:0000100;");

    const std::string once = Everything();
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    EXPECT_EQ(Everything(), once);

    // The creditor side: the cost accrual and the cost prepayment.
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    const auto costed = RowsOf("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = 'P1'").at(0);
    EXPECT_DOUBLE_EQ(AmountOrZero(costed, "CreditorsBfwdAccrualAmount"), 70);
    EXPECT_DOUBLE_EQ(AmountOrZero(costed, "CreditorsCfwdAccrualAmount"), 70);
    EXPECT_DOUBLE_EQ(AmountOrZero(costed, "CreditorsBfwdPrepaymentAmount"), 25);
    EXPECT_DOUBLE_EQ(AmountOrZero(costed, "CreditorsAdjustedAmount"), 400 - 70 + 25 + 70 - 25);
    EXPECT_DOUBLE_EQ(AmountOrZero(costed, "CfwdAccrualAmount"), 145) << "the debtor side stays";
    EXPECT_TRUE(ErrorLog().empty());
}

// However a sales file breaks a project's figures down, the adjustments reach
// it, so that its adjusted figures add up to those of the file it details;
// a line the ledgers name that no posting made is added, described as its
// project's and period's other lines are.
TEST_F(AdjustmentsTest, EveryFileOfAdjustedFiguresAddsUpToTheFileItDetails) {
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 1, 0, 100, 100, "GENERATED");
    AddAccrual("ProjectPeriodAccruals", "P1", "01", 2, 0, 50, 50, "MANUAL", {{"EmployeeNumber", Variant::Null()}});
    AddAccrual("ProjectPeriodAccruals", "P1", "02", 3, 0, 30, 30, "GENERATED", {{"EmployeeNumber", "E2"}});
    AddPrepayment("D", "P1", "01", 1, 0, 40, 40);
    AddPrepayment("C", "P1", "01", 1, 0, 25, 25);
    AddAccrual("ProjectPeriodCostAccruals", "P1", "02", 1, 0, 70, 70, "GENERATED");
    // February as the postings left it: E1's consulting and a product.
    const Row period{{"FinancialYear", "2024"}, {"FinancialPeriod", "02"}, {"CompanyID", 1}};
    const auto posted = [&](const char* table, const Row& key, double sales, double cost) {
        Row row = key;
        row.insert(row.end(), period.begin(), period.end());
        row.insert(row.end(), {{"InvoiceSalesAmount", sales}, {"CreditorsInvoiceAmount", cost}});
        Insert(table, row);
    };
    posted("ProjectPeriodSales", {{"ProjectCode", "P1"}}, 1600, 500);
    posted("ProjectPeriodEmployeeServiceSales", {{"ProjectCode", "P1"}, {"EmployeeNumber", "E1"}, {"ServiceID", "CONS"}},
           1000, 300);
    posted("ProjectPeriodEmployeeServiceSalesDetail",
           {{"ProjectCode", "P1"}, {"EmployeeNumber", "E1"}, {"ServiceID", "CONS"}, {"Billable", "Yes"},
            {"Costed", "Yes"}, {"ServiceChargeBasis", "TM"}, {"ServiceCostBasis", "TM"}},
           1000, 300);
    const Row analysis{{"ProjectCode", "P1"}, {"CustomerCode", "C1"}, {"ProductCode", " "}, {"MiscDescription", " "},
                       {"ProjectTitle", "Project P1"}, {"CalendarText", "February 2024"}};
    Row service = analysis, product = analysis;
    service.insert(service.end(), {{"ItemType", "SE"}, {"EmployeeNumber", "E1"}, {"ServiceID", "CONS"},
                                   {"PurchaseProductCode", " "}, {"ServiceDescription", "Consulting"}});
    product.insert(product.end(), {{"ItemType", "PP"}, {"EmployeeNumber", " "}, {"ServiceID", " "},
                                   {"PurchaseProductCode", "NET"}});
    posted("ProjectPeriodSalesAnalysis", service, 1000, 300);
    posted("ProjectPeriodSalesAnalysis", product, 600, 200);

    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    EXPECT_TRUE(ErrorLog().empty());
    const auto project = RowsOf("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = 'P1'").at(0);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "AdjustedSalesAmount"), 1600 - 150 + 40 + 180 - 40);
    EXPECT_DOUBLE_EQ(AmountOrZero(project, "CreditorsAdjustedAmount"), 500 + 25 + 70 - 25);
    struct Case {
        const char* file;
        const char* details;  // the file whose figures it breaks down
    };
    const auto sums = [&](const char* table) {
        return RowsOf(std::string("SELECT SUM(AdjustedSalesAmount) AS Sales, SUM(CreditorsAdjustedAmount) AS Cost, "
                                  "SUM(AdjustedProjectMargin) AS Margin FROM ") +
                      table + " WHERE ProjectCode = 'P1' AND FinancialPeriod = '02'")
            .at(0);
    };
    for (const Case& test : {Case{"ProjectPeriodSalesAnalysis", "ProjectPeriodSales"},
                             Case{"ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodEmployeeServiceSales"}}) {
        const auto breakdown = sums(test.file), whole = sums(test.details);
        for (const char* figure : {"Sales", "Cost", "Margin"})
            EXPECT_DOUBLE_EQ(AmountOrZero(breakdown, figure), AmountOrZero(whole, figure)) << test.file << " " << figure;
    }
    // E2's accrued consulting, which no posting filed, as its project's other lines are described.
    const auto added = RowsOf("SELECT * FROM ProjectPeriodSalesAnalysis WHERE EmployeeNumber = 'E2'").at(0);
    EXPECT_EQ(orlan::CStr(added.at("ItemType")), "SE");
    EXPECT_EQ(orlan::CStr(added.at("CustomerCode")), "C1");
    EXPECT_EQ(orlan::CStr(added.at("ProjectTitle")), "Project P1");
    EXPECT_EQ(orlan::CStr(added.at("CalendarText")), "February 2024");
    EXPECT_EQ(orlan::CStr(added.at("ServiceDescription")), "Consulting");
    EXPECT_EQ(orlan::CStr(added.at("EmployeeSurname")), "E2");
    EXPECT_DOUBLE_EQ(AmountOrZero(added, "AdjustedSalesAmount"), 30);
    EXPECT_DOUBLE_EQ(AmountOrZero(added, "AdjustedProjectMarginPercent"), 100);

    const std::string once = Everything();
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    EXPECT_EQ(Everything(), once) << "a second run changes nothing";
}

// The margin percentages the adjustments work out are those the postings
// work out for the same amounts, to the last digit on every back end: a
// server dividing its exact money amounts as decimals gives 250 / 600 another
// last digit, which the sales pivots write to their workbooks as it is.
TEST_F(AdjustmentsTest, TheMarginPercentagesAreThePostingsOwnToTheLastDigitOnEveryBackEnd) {
    struct Case {
        const char* employee;
        double sales;
        double cost;
    };
    const Case cases[] = {{"E1", 600, 350}, {"E2", 1025, 400}, {"E3", 3, 2.5}};
    for (const Case& c : cases)
        Insert("ProjectPeriodSalesAnalysis",
               {{"ProjectCode", "P1"}, {"CustomerCode", "C1"}, {"ProductCode", " "}, {"ItemType", "SE"},
                {"EmployeeNumber", c.employee}, {"ServiceID", "CONS"}, {"PurchaseProductCode", " "},
                {"MiscDescription", " "}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"}, {"CompanyID", 1},
                {"InvoiceSalesAmount", c.sales}, {"CreditorsInvoiceAmount", c.cost}});

    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    EXPECT_TRUE(ErrorLog().empty());
    const auto digits = [](double figure) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, figure).ptr);
    };
    for (const Case& c : cases) {
        const auto row = orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM ProjectPeriodSalesAnalysis WHERE EmployeeNumber = ?",
                                                  {Variant(c.employee)})
                             .at(0);
        for (const auto& [column, posted] : periodend::DerivedColumns(
                 periodend::SalesFormulas::Project,
                 {{"InvoiceSalesAmount", Variant(c.sales)}, {"CreditorsInvoiceAmount", Variant(c.cost)}})) {
            if (column.find("Percent") == std::string::npos) continue;
            EXPECT_EQ(digits(orlan::CDbl(row.at(column))), digits(posted)) << c.employee << " " << column;
        }
    }
}

}  // namespace
}  // namespace CycleCloser::testing
