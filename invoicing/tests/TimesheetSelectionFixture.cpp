/*
 * Builds a small firm in the test database and gives the timesheet selection tests short ways to
 * add to it, run the selection and read the result. The constructor stores two projects that
 * differ in every field a filter can pick them by, the stages their time passes through, and run
 * 1. A test then adds lines and a filter, each as a list of changes to a default row, and calls
 * Build. The results are read back from the tables, mostly as sorted keys, so that lines assigned
 * and lines laid out can be compared directly.
 */
#include "TimesheetSelectionFixture.h"

namespace BillingEngine::testing {

using orlan::Variant;

TimesheetSelectionTest::TimesheetSelectionTest(orlan::testkit::TestDatabase::SqliteStorage storage) : BillingTest(storage) {
    for (const auto& [code, digits] : {std::pair{"AUD", 2}, {"NZD", 2}})
        Insert("CurrencyCodes", {{"cucoCurrencyCode", code}, {"cucoCurrencyDigitsAfterDecimal", digits}});
    Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}});
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "NZD"}});
    // E2 has its own profit centre and no analysis code, while E1 and E3 share a centre and differ
    // in seniority. A filter on either field therefore picks out a known employee.
    const Row employees[] = {
        {{"Employee Number", "E1"}, {"ProfitCentre", "PC1"}, {"ConsolidatedAnalysisCode2", "SENIOR"}},
        {{"Employee Number", "E2"}, {"ProfitCentre", "PC2"}},
        {{"Employee Number", "E3"}, {"ProfitCentre", "PC1"}, {"ConsolidatedAnalysisCode2", "JUNIOR"}},
    };
    for (const Row& employee : employees) Insert("EMPLOYEE", {{"CompanyID", 1}}, employee);
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"AnalysisCode1", "RETAIL"}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C2"}, {"AnalysisCode1", "MINING"}});
    // P1 and P2 have different customers, categories and regions. With the customers' own RETAIL
    // and MINING codes, a filter on any of these comes down to the lines of one project.
    for (const auto& [project, customer, category, region] :
         {std::tuple{"P1", "C1", "CAT1", "EAST"}, {"P2", "C2", "CAT2", "WEST"}}) {
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", project}, {"Customer Code", customer},
                           {"Category", category}, {"AnalysisCode1", region}, {"TimeApprovalChargeProcessID", 1},
                           {"ServiceDetailCustomerObtainedOptionID", 2}});
        Insert("ProjectTimesheetAppPro", {{"ptapProjectCode", project}, {"ptapProcessType", "CHG"}, {"ptapProcessID", 1}});
        // Both projects have all six stages. A test that needs a project to skip one deletes its
        // row.
        for (const int stage : {105, 111, 150, 155, 160, 199}) {
            // Stays empty except at stage 150, where the lines wait to be invoiced. There P1 is
            // approved by employee PM1 and P2 by contact 7 of customer C1. P2's own customer is
            // C2, so a filter by approving contact cannot be mistaken for one by customer.
            Row approver;
            if (stage == 150 && std::string(project) == "P1")
                approver = {{"ptasApproverType", "EMPLOYEE"}, {"ptasApproverEmployeeNumber", "PM1"}};
            if (stage == 150 && std::string(project) == "P2")
                approver = {{"ptasApproverType", "CUSTOMER"}, {"ptasApproverTypeCode", "C1"},
                            {"ptasApproverCustomerContact", 7}};
            Insert("ProjectTimesheetAppProStages", {{"ptasProjectCode", project}, {"ptasProcessType", "CHG"},
                                                    {"ptasProcessID", 1}, {"ptasProcessStageID", stage}},
                   approver);
        }
    }
    Insert("TimesheetAppPro", {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}, {"tiapProcessName", "Standard charge"}});
    // The sequence is the stage number less 100, so stage 155 has sequence 55. In this order a
    // line goes from 111 to 150, then 155, then 160.
    for (const auto& [stage, sequence, description] :
         {std::tuple{105, 5, "Draft"}, {111, 11, "Supervisor"}, {150, 50, "Awaiting generation"},
          {155, 55, "In a run"}, {160, 60, "Awaiting review"}, {199, 99, "Completed"}})
        Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1},
                                         {"tiasProcessStageID", stage}, {"tiasProcessStageSequence", sequence},
                                         {"tiasProcessStageDescription", description}});
    // The default lines fall in this one week, so an employee needs a single header. A test that
    // adds lines for a new employee would have to add a header too.
    for (const char* employee : {"E1", "E2", "E3"})
        Insert("DAYSHEETHEADER", {{"Employee Number", employee}, {"Week End Date", kWeek}, {"EmployeeCompanyID", 1}});
    Insert("QuoteHeader", {{"QuoteNumber", "Q1"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CustomerCode", "C1"}});
    Insert("QuoteHeader", {{"QuoteNumber", "Q2"}, {"CompanyID", 1}, {"ProjectCode", "P2"}, {"CustomerCode", "C2"}});
    // Both objects take the fixture's context and are ready before the test body starts, as is run
    // 1.
    runs.pInitializeInvoiceRunControls(context);
    selected.pInitializeTimesheetsSelectedForInvoicing(context);
    AddRun(1);
}

// Writes the record directly, so the test chooses the run's number. No update time is stored,
// which lets a test tell whether a build has written to the run.
void TimesheetSelectionTest::AddRun(std::int32_t run) const {
    Insert("InvoiceRunControl", {{"CompanyID", 1}, {"inrcInvoiceRunID", run}, {"inrcStatus", "10"},
                                 {"inrcType", "TM Service Invoice"}});
}

// The default line is ready to be taken: at stage 150, in no run and on no invoice. It has 8 hours
// at 100.00, or 110.00 with the 10 per cent tax, so it is worth 800.00 before tax. The day counts
// within January 2024, so day 4 is 2024-01-04, and the billing date follows it. A field named in
// changes replaces the default.
void TimesheetSelectionTest::AddLine(const std::string& employee, int item, int day, const Row& changes) const {
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", kWeek}, {"Employee Number", employee}, {"Item Number", item}, {"Todays Date", Day(day)},
            {"Project Code", "P1"}, {"ServiceID", "CONSULT"}, {"Hours", 8.0}, {"Billable", true},
            {"ServiceChargeBasis", "TM"}, {"CustomerQuoteNumber", "Q1"}, {"ProjectCompanyID", 1},
            {"EmployeeCompanyID", 1}, {"TXCOverrideBillableRate", 0.0}, {"TXCOverrideBillableRateIncludingTax", 0.0},
            {"OverrideRateTaxCode", Variant::Null()}, {"OverrideRateTaxPercentage", 0.0},
            {"DefaultBillableHours", 8.0}, {"TXCDefaultBillableRate", 100.0},
            {"TXCDefaultBillableRateIncludingTax", 110.0}, {"DefaultBillableRateTaxCode", "GST"},
            {"DefaultBillableRateTaxPercentage", 10.0}, {"TimeApprovalChargeProcessID", 1},
            {"TimeApprovalChargeStageID", 150}, {"BillingDateOverride", Day(day)}},
           changes);
}

// Without changes the filter belongs to the user tester and restricts nothing but the work dates,
// which run from 1 to 31 January 2024, both days included. A default line therefore matches it
// unless the test moves the line or narrows the filter.
void TimesheetSelectionTest::AddFilter(long id, const Row& changes) const {
    Insert("TimesheetAppProFilter",
           {{"tacpCompanyID", 1}, {"tacpSystemUserID", "tester"}, {"tacpProcessType", "INV"},
            {"tacpUniqueID", static_cast<std::int32_t>(id)}, {"CustomerAnalysis", false},
            {"From Customer Code", "!!!!!!!!"}, {"ProjectAnalysis", false}, {"FromProjectCode", "!!!!!!!!"},
            {"FromProfitCentre", "!!"}, {"EmployeeAnalysis", false}, {"FromEmployeeCode", "!!!!!!!!"},
            {"FromProjectCategory", "!!!"}, {"FromProjectType", "!!!"}, {"UseBillingDate", false},
            {"BeginDate", D(2024, 1, 1)}, {"EndDate", D(2024, 1, 31)}, {"BillingType", "All"},
            {"QuoteNumber", "!!!!!!!!"}, {"tacpProjectProcessID", 0}, {"tacpApproverType", "ALL"}},
           changes);
}

// The run type is fixed, while the tax setting and the saved list come from the fixture's members,
// so a test sets those before it calls. The result is the selection's own: false when the
// assignment fails.
bool TimesheetSelectionTest::Build(bool newFilter, std::int32_t run, long filterID, const std::string& form,
                                   const std::string& invoiceNumber) {
    return selected.pBuildTimesheetsSelectedForInvoicingWorkfile(newFilter, run, "TM Service Invoice",
                                                                 static_cast<std::int32_t>(filterID), pricesIncludeTax,
                                                                 saved, form, invoiceNumber);
}

// The condition goes into the statement as it stands and cannot be empty; 1 = 1 gives every line.
// A key reads E1/2/2024-01-04 for employee, item and work date, and the fixed order lets whole
// lists be compared.
std::vector<std::string> TimesheetSelectionTest::LineKeys(const std::string& where) const {
    std::vector<std::string> keys;
    for (const Values& row : RowsOf("SELECT * FROM DAYSHEETDETAIL WHERE " + where +
                                    " ORDER BY \"Employee Number\", \"Item Number\", \"Todays Date\""))
        keys.push_back(orlan::CStr(row.at("Employee Number")) + "/" + orlan::CStr(row.at("Item Number")) + "/" +
                       orlan::IsoDate(orlan::CDate(row.at("Todays Date"))));
    return keys;
}

std::vector<std::string> TimesheetSelectionTest::AssignedKeys(std::int32_t run) const {
    return LineKeys("InvoiceRunID = " + std::to_string(run));
}

// Keys have the same form and order as those of LineKeys, so the two lists can be set against each
// other. Only rows of user tester and process 4242 count, as the work table holds the rows of
// other logons too.
std::vector<std::string> TimesheetSelectionTest::DetailKeys() const {
    std::vector<std::string> keys;
    for (const Values& row : RowsOf("SELECT * FROM wkTimesheetApprovalDetail WHERE wktdSystemUserID = 'tester' "
                                    "AND wktdSystemPID = 4242 ORDER BY wktdEmployeeNumber, wktdItemNumber, "
                                    "wktdTodaysDate"))
        keys.push_back(orlan::CStr(row.at("wktdEmployeeNumber")) + "/" + orlan::CStr(row.at("wktdItemNumber")) + "/" +
                       orlan::IsoDate(orlan::CDate(row.at("wktdTodaysDate"))));
    return keys;
}

// Employee, item and day are enough to name a line because the fixture's lines share one week.
long TimesheetSelectionTest::StageOf(const std::string& employee, int item, int day) const {
    return orlan::CLng(Scalar("SELECT TimeApprovalChargeStageID FROM DAYSHEETDETAIL WHERE \"Employee Number\" = '" +
                              employee + "' AND \"Item Number\" = " + std::to_string(item) +
                              " AND \"Todays Date\" = '" + orlan::IsoDate(Day(day)) + "'"));
}

// The line must have been laid out: with no matching row, at(0) throws and the test fails there.
// Unlike DetailKeys, this does not look at whose row it is.
Values TimesheetSelectionTest::DetailRow(const std::string& employee, int item, int day) const {
    return RowsOf("SELECT * FROM wkTimesheetApprovalDetail WHERE wktdEmployeeNumber = '" + employee +
                  "' AND wktdItemNumber = " + std::to_string(item) + " AND wktdTodaysDate = '" +
                  orlan::IsoDate(Day(day)) + "'")
        .at(0);
}

}  // namespace BillingEngine::testing
