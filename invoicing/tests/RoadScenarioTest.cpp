// The main road as one story on the sample firm: two employees enter this
// week through the timesheet grid, consulting on two customers' orders, and
// submit it; the supervisor's review,
// then the project manager's, accept it; the biller adds a run, fills it from
// the saved filter, chooses the week's lines, passes the gate and moves them
// on, generates the pro formas and creates an invoice for each customer; one
// invoice is accepted, the other rejected.
#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingFixture.h"
#include "clsGenerateInvoices/Keys.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/sample/SampleInvoiceRuns.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/testkit/SampleRoad.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Clock.h"

namespace BillingEngine::testing {
namespace {

constexpr const char* kEmployees[] = {"E0003", "E0004"};
constexpr int kWorkingDays = 5;
// Consulting at 150.00 an hour on two time-and-materials orders priced by their lines.
const orlan::sample::SampleWeekLine kWeekLines[] = {{"P00004", "CONSULT", "Q000004", 6},
                                                    {"P00010", "CONSULT", "Q000010", 2}};

class RoadScenarioTest : public BillingTest {
protected:
    RoadScenarioTest() {
        SalesDesk::host::ForgetThreadConnections();
        orlan::testkit::ForgetConnection(HoursCapture::ThisComponent());
        orlan::sample::SampleFirmSize size;
        size.employees = 6;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        week = orlan::Date(orlan::Today().Serial() + (8 - orlan::Weekday(orlan::Today())) % 7);
        for (int d = 6; d >= 0; --d) days.push_back(orlan::Date(week.Serial() - d));
        weekRows = "\"Week End Date\" = '" + orlan::IsoDate(week) + "'";
    }
    OrlanShared::CallerContext As(const std::string& user, const std::string& objectID) const {
        OrlanShared::CallerContext as = context;
        as.vstrSystemUserID = user;
        as.vstrCallingObjectID = objectID;
        as.vlngCompanyID = orlan::sample::kSampleCompanyID;
        as.vstrCurrencyCode = orlan::sample::kSampleCurrencyCode;
        return as;
    }

    // The employee's week as the grid leaves it: the sample lines Monday to Friday, saved and submitted.
    void EnterAndSubmit(const std::string& employee) {
        const OrlanShared::CallerContext entryContext = As(employee, "TIMFM010");
        orlan::testkit::EnterSampleWeek(*db.Connection(), entryContext, employee, week, days, weekLines, kWorkingDays);
        HoursCapture::clsTimesheetEntry entry;
        entry.pInitializeTimesheetEntry(entryContext);
        std::vector<std::string> deleted = {"Empty"};
        ASSERT_TRUE(entry.pSaveTimesheetEntryWorkfile(employee, week, days, "", deleted)) << employee;
        ASSERT_TRUE(entry.pPostTimesheetEntryWorkfile(employee, week, days)) << employee;
        EXPECT_TRUE(entry.pHeldBackDays().empty()) << employee;
        entry.pClearTimsheetEntryWorkfile();
    }

    // One review of everything waiting, the week's rows ticked as accepted.
    void AcceptTheWeek(HoursCapture::clsTimesheetApproval& approval) {
        std::vector<std::string> selected, rejected;
        ASSERT_TRUE(approval.pBuildTimesheetApprovalWorkfile(orlan::sample::kSampleApprovalFilterID, selected, rejected));
        db.Connection()->Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 WHERE wktdWeekEndDate = ?", {week});
        approval.pSetupAcceptRejectFlags();
        approval.pAcceptRejectTimesheets();
        EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
    }

    // The run's invoices: number, customer, reference, gross, tax and nett, and the week's lines each bills.
    std::vector<std::string> Invoices(std::int32_t run) const {
        std::vector<std::string> shown;
        for (const Values& row : RowsOf(
                 "SELECT InvoiceNumber, CustomerCode, Reference, InvoiceGrossAmount, InvoiceTaxAmount, "
                 "InvoiceNettAmount, Status FROM InvoiceHeader WHERE InvoiceRunID = " + std::to_string(run) +
                 " ORDER BY InvoiceNumber"))
            shown.push_back(Shown(row.at("InvoiceNumber")) + " " + Shown(row.at("CustomerCode")) + " " +
                            Shown(row.at("Reference")) + " " + Shown(row.at("InvoiceGrossAmount")) + " " +
                            Shown(row.at("InvoiceTaxAmount")) + " " + Shown(row.at("InvoiceNettAmount")) + " " +
                            Shown(row.at("Status")) + " lines " +
                            std::to_string(Count("DAYSHEETDETAIL", weekRows + " AND InvoiceNumber = '" +
                                                                       Shown(row.at("InvoiceNumber")) + "'")));
        return shown;
    }

    // The week entered and submitted by both employees, accepted by both reviews, chosen into a new run
    // and moved on to invoice generation, as far as the pro formas.
    void ReadyTheRun() {
        for (const char* employee : kEmployees) EnterAndSubmit(employee);
        ASSERT_FALSE(HasFailure());
        const long lines = Count("DAYSHEETDETAIL", weekRows);
        ASSERT_EQ(lines, 2 * 2 * kWorkingDays);
        EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND TimeApprovalChargeStageID = 111"), lines);

        {
            HoursCapture::clsTimesheetApproval approval;
            approval.pInitializeTimesheetApproval(As(orlan::sample::kSampleApproverUserID, "TIMFM020"));
            AcceptTheWeek(approval);
            EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND TimeApprovalChargeStageID = 112"), lines);
            AcceptTheWeek(approval);
            approval.pClearTimsheetApprovalWorkfile();
        }
        EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND TimeApprovalChargeStageID = 150"), lines);

        // The biller's run, filled from the saved filter; the week's lines chosen on the form.
        runs.pInitializeInvoiceRunControls(biller);
        clsInvoiceRunControl record;
        record.RunTitle = "This week";
        ASSERT_TRUE(runs.pAddNew(record, RunType::TMServiceInvoice));
        run = record.InvoiceRunID;
        std::vector<std::string> saved{"Empty"};
        clsTimesheetsSelected timesheets;
        timesheets.pInitializeTimesheetsSelectedForInvoicing(biller);
        ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
            true, run, runs.pTMServiceInvoice(), orlan::sample::kSampleTimesheetRunFilterID, false, saved,
            "frmInvoiceRunMaintenance"));
        timesheets.pClearWorkfiles();
        const std::string inRun = "InvoiceRunID = " + std::to_string(run);
        EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND " + inRun), lines);
        Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE " + inRun + " AND " + weekRows);

        // The gate stops the run while lines of earlier weeks, not chosen, are in it; the biller takes them out.
        operations.pInitializeGenerateInvoices(biller);
        const long notChosen = Count("DAYSHEETDETAIL", inRun + " AND NOT (" + weekRows + ")");
        ASSERT_GT(notChosen, 0);
        EXPECT_FALSE(operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()));
        for (const Values& line : RowsOf("SELECT \"Week End Date\", \"Employee Number\", \"Item Number\", "
                                         "\"Todays Date\" FROM DAYSHEETDETAIL WHERE " + inRun + " AND NOT (" + weekRows + ")"))
            ASSERT_TRUE(operations.pRemoveTimesheetRecordFromInvoiceRun(
                run, runkeys::BuildTimesheetLineKey({orlan::CDate(line.at("Week End Date")),
                                                     orlan::CStr(line.at("Employee Number")),
                                                     static_cast<std::int32_t>(orlan::CLng(line.at("Item Number"))),
                                                     orlan::CDate(line.at("Todays Date"))})));
        EXPECT_EQ(Count("DAYSHEETDETAIL", inRun), lines);
        ASSERT_TRUE(operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()));
        ASSERT_TRUE(operations.pUpdateTimesheetStatusForInvoiceGeneration(run));
        EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND TimeApprovalChargeStageID = 160"), lines);

        Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceDate = '" + orlan::IsoDate(week) +
                "', inrcGenerateInvoiceOnNew = 1, inrcInvoiceTemplateID = 1 WHERE inrcInvoiceRunID = " +
                std::to_string(run));
    }

    // The run's pro formas generated at the service detail level by a generator of their own; whether they were.
    bool Generate() const {
        clsGenerateProFormas generator;
        generator.pInitializeGenerateProFormaInvoices(biller);
        std::int32_t level = static_cast<std::int32_t>(ServiceDetailLevel::ByServiceDetailLevelID);
        return generator.pGenerateProFormaInvoice(level, run);
    }

    // The run readied, then generated.
    bool GenerateTheWeeksProFormas() {
        ReadyTheRun();
        if (HasFatalFailure()) return false;
        return Generate();
    }

    const OrlanShared::CallerContext biller = As(orlan::sample::kSampleInvoicingUserID, "COMFM008");
    std::vector<orlan::sample::SampleWeekLine> weekLines{std::begin(kWeekLines), std::end(kWeekLines)};
    clsInvoiceRunControls runs;
    clsGenerateInvoices operations;
    std::int32_t run = 0;
    orlan::Date week;
    std::vector<orlan::Date> days;
    std::string weekRows;
};

TEST_F(RoadScenarioTest, AWeekGoesFromEntryToAcceptedAndRejectedInvoices) {
    ASSERT_TRUE(GenerateTheWeeksProFormas());
    const std::string inRun = "InvoiceRunID = " + std::to_string(run);
    // One invoice a customer, numbered in customer order: 2 employees x 5 days x 2 hours, and x 6 hours, at 150.00, with 10 % GST.
    EXPECT_EQ(Invoices(run), std::vector<std::string>({"00010001 C0002 Q000010 3000 300 3300 15 lines 10",
                                                       "00010002 C0004 Q000004 9000 900 9900 15 lines 10"}));
    EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND InvoiceNumber IS NULL"), 0);
    EXPECT_EQ(runs.pItem(run)->RunStatus, "30");
    EXPECT_EQ(runs.pItem(run)->NoOfProFormaInvoiceRecords, 2);
    EXPECT_EQ(runs.pItem(run)->NoOfTimesheetRecords, 20);

    // The first is wrong: rejected, its number goes back to the pool and its lines to awaiting invoice generation.
    ASSERT_TRUE(operations.pRejectInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), "00010001"));
    ASSERT_TRUE(operations.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), "00010002"));
    EXPECT_EQ(Invoices(run), std::vector<std::string>({"00010002 C0004 Q000004 9000 900 9900 30 lines 10"}));
    EXPECT_EQ(Count("DocumentNumbersAllocated", "dnuaUnallocatedFlag <> 0 AND dnuaDocumentNumber = 10001"), 1);
    EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND \"Project Code\" = 'P00010' AND TimeApprovalChargeStageID = 150 "
                                      "AND InvoiceRunID IS NULL AND InvoiceNumber IS NULL"),
              10);
    EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND InvoiceNumber = '00010002' AND " + inRun +
                                          " AND PreviousTimeApprovalChargeStageID IS NULL AND "
                                          "TimeApprovalChargeStageID IN (170, 199)"),
              10);
    ASSERT_TRUE(runs.pUpdate(run, RunStatus::Completed));
    for (const auto& row : ErrorLog())
        ADD_FAILURE() << row.point << ": " << row.description << " [" << row.detail << "]";
}

// Each look-up the generation needs (the company, its tax, the calendar, the
// run's settings, the terms of the invoices) fails in turn: the generation
// answers False with the look-up's report and makes no invoice, where going
// on would have priced or dated the invoices without its answer. The run
// then generates as one that never failed.
TEST_F(RoadScenarioTest, ALookUpTheGenerationNeedsThatFailsMakesNoInvoice) {
    struct Case {
        const char* fragment;
        const char* point;
        long occurrence;  // 0: every statement holding the fragment
    };
    const Case cases[] = {
        {"FROM Company INNER JOIN CurrencyCodes", "COMMD027-COY1", 0},
        {"FROM CurrencyCodes WHERE", "COMMD027-CUR01", 0},
        // Four settings of the company's row, read in turn.
        {"SELECT * FROM Company WHERE CompanyID", "COMMD027-COY12", 1},
        {"SELECT * FROM Company WHERE CompanyID", "COMMD027-COY7", 2},
        {"SELECT * FROM Company WHERE CompanyID", "COMMD027-COY8", 3},
        {"SELECT * FROM Company WHERE CompanyID", "COMMD027-COY9", 4},
        {"SELECT tcdeTaxRate FROM TaxCodes", "COMMD012-003", 0},
        {"FROM FinancialCalendarTypes", "COMMD013-001", 0},
        {"SELECT InvoiceRunControl.inrcPricesIncludeTax", "COMCL013-053", 0},
        {"FROM InvoiceTemplates", "COMCL013-034", 0},
        {"FROM SalesOrlanParameters", "COMCL014-001", 0},
        {"SELECT * FROM FinancialCalendar WHERE CalendarType", "COMMD013-002", 0},
        {"SELECT TaxCodes.tcdeDescription", "COMCL013-024", 0},
        {"FROM QuoteBillingTerms WHERE pbteQuoteNumber", "COMCL013-FDO1", 0},
        {"SELECT SettlementCode FROM QuoteHeader", "COMCL013-051", 0},
    };
    ReadyTheRun();
    ASSERT_FALSE(HasFatalFailure());
    const std::string inRun = "InvoiceRunID = " + std::to_string(run);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fragment) + " " + c.point);
        Execute("DELETE FROM OrlanErrorLog");
        {
            orlan::testkit::ScopedFailingStatements failing(db.Connection(), c.fragment, c.occurrence);
            EXPECT_FALSE(Generate());
            EXPECT_GT(failing.Failed(), 0);
        }
        const std::vector<std::string> points = ErrorPoints();
        EXPECT_NE(std::find(points.begin(), points.end(), c.point), points.end());
        EXPECT_EQ(Count("InvoiceHeader", inRun), 0);
        EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND InvoiceNumber IS NOT NULL"), 0);
    }
    Execute("DELETE FROM OrlanErrorLog");
    ASSERT_TRUE(Generate());
    EXPECT_EQ(Invoices(run), std::vector<std::string>({"00010001 C0002 Q000010 3000 300 3300 15 lines 10",
                                                       "00010002 C0004 Q000004 9000 900 9900 15 lines 10"}));
    EXPECT_TRUE(ErrorLog().empty());
}

// An object whose initialise could not read the company's settings accepts
// nothing: the invoice stays awaiting review, and an object initialised
// again accepts it.
TEST_F(RoadScenarioTest, AnInvoiceIsNotAcceptedByAnObjectWhoseSettingsCouldNotBeRead) {
    ASSERT_TRUE(GenerateTheWeeksProFormas());
    const std::pair<const char*, long> failures[] = {
        {"FROM Company INNER JOIN CurrencyCodes", 0},   // the company's details
        {"SELECT * FROM Company WHERE CompanyID", 1},  // its invoicing settings
        {"SELECT * FROM Company WHERE CompanyID", 2},  // its tax system
    };
    const std::vector<std::string> generated = Invoices(run);
    for (const auto& [fragment, occurrence] : failures) {
        SCOPED_TRACE(std::string(fragment) + " " + std::to_string(occurrence));
        Execute("DELETE FROM OrlanErrorLog");
        clsGenerateInvoices accepting;
        {
            orlan::testkit::ScopedFailingStatements failing(db.Connection(), fragment, occurrence);
            accepting.pInitializeGenerateInvoices(biller);
            EXPECT_EQ(failing.Failed(), 1);
        }
        EXPECT_FALSE(accepting.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), "00010002"));
        EXPECT_EQ(Invoices(run), generated);
        ASSERT_EQ(ErrorLog().size(), 2u);
        EXPECT_EQ(ErrorLog()[1].point, "COMCL008-026");
        EXPECT_NE(ErrorLog()[1].description.find("The look-up reported under " + ErrorLog()[0].point), std::string::npos);
    }
    clsGenerateInvoices accepting;
    accepting.pInitializeGenerateInvoices(biller);
    EXPECT_TRUE(accepting.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), "00010002"));
}

// A generation that fails between its two invoices keeps the first, and the
// next one makes the second: the run then reads as one generated unbroken,
// two pro formas from the week's twenty lines, whether the failure came in
// the second invoice or after it, as the run was closed.
struct GenerationBreak {
    const char* name;
    const char* fragment;
    long occurrence;
};

class ResumedGenerationTest : public RoadScenarioTest, public ::testing::WithParamInterface<GenerationBreak> {};

TEST_P(ResumedGenerationTest, AGenerationFinishedAfterAFailureLeavesTheFiguresOfAnUnbrokenOne) {
    ReadyTheRun();
    ASSERT_FALSE(HasFatalFailure());
    const std::string inRun = "InvoiceRunID = " + std::to_string(run);
    {
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), GetParam().fragment, GetParam().occurrence);
        EXPECT_FALSE(Generate());
        EXPECT_EQ(failing.Failed(), 1);
    }
    EXPECT_GE(Count("InvoiceHeader", inRun), 1);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(Invoices(run), std::vector<std::string>({"00010001 C0002 Q000010 3000 300 3300 15 lines 10",
                                                       "00010002 C0004 Q000004 9000 900 9900 15 lines 10"}));
    const std::optional<clsInvoiceRunControl> record = runs.pItem(run);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->RunStatus, "30");
    EXPECT_EQ(record->NoOfProFormaInvoiceRecords, 2);
    EXPECT_EQ(record->NoOfTimesheetRecords, 20);
    // Closed as a generation closes it.
    EXPECT_EQ(record->PercentComplete, 100);
    EXPECT_FALSE(record->DateTimeStarted.IsZero());
    EXPECT_FALSE(record->DateTimeCompleted.IsZero());
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, ResumedGenerationTest,
    ::testing::Values(GenerationBreak{"InTheSecondInvoice", "UPDATE DAYSHEETDETAIL SET InvoiceNumber = ?", 2},
                      GenerationBreak{"AsTheRunIsClosed", "UPDATE InvoiceRunControl", 1}),
    [](const ::testing::TestParamInfo<GenerationBreak>& info) { return std::string(info.param.name); });

// No rule limits a day's hours: what follows from them holds them (the
// invoice amounts are money), or the step that cannot is refused with an
// overflow, reported, on every back end.
TEST_F(RoadScenarioTest, ABillionHoursADayAreInvoicedInFull) {
    weekLines[0].hoursADay = 1e9;
    ASSERT_TRUE(GenerateTheWeeksProFormas());
    // 2 employees x 5 days x 1,000,000,000 hours at 150.00, with 10 % GST.
    EXPECT_EQ(Invoices(run), std::vector<std::string>({"00010001 C0002 Q000010 3000 300 3300 15 lines 10",
                                                       "00010002 C0004 Q000004 1500000000000 150000000000 "
                                                       "1650000000000 15 lines 10"}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(RoadScenarioTest, AnInvoiceWhoseAmountMoneyCannotHoldIsRefusedWithAnOverflowAndTheOthersAreMade) {
    // 2 x 5 x 600,000,000,000 hours at 150.00 is 900,000,000,000,000; with the tax it is past the largest amount.
    weekLines[0].hoursADay = 6e11;
    EXPECT_FALSE(GenerateTheWeeksProFormas());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Invoices(run), std::vector<std::string>({"00010001 C0002 Q000010 3000 300 3300 15 lines 10"}));
    EXPECT_EQ(Count("DAYSHEETDETAIL", weekRows + " AND \"Project Code\" = 'P00004' AND InvoiceNumber IS NULL"), 10);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].description, "COMCL013-016:- Error creating Invoice Header.\r\nOverflow");
    EXPECT_NE(runs.pItem(run)->RunStatus, "30");
}

}  // namespace
}  // namespace BillingEngine::testing
