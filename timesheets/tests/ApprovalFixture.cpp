/*
 * Seeds the rows an approval test starts from and gives tests helpers to add days and filters, run
 * the build and read the outcome. The constructor inserts reference data first and initialises the
 * approval class last, on the connection those rows went in through. A test then adds days and a
 * filter, calls Build, and checks either the workfile through DetailKeys or the stored days
 * through StageOf. The constructor and AddProjectStages name the same stage IDs, so a stage added
 * to one belongs in the other too.
 */
#include "ApprovalFixture.h"

#include "orlan/testkit/TestRows.h"

namespace HoursCapture::testing {

using orlan::Variant;

ApprovalTest::ApprovalTest() {
    for (const auto& [code, digits] : {std::pair{"AUD", 2}, {"NZD", 2}})
        Insert("CurrencyCodes", {{"cucoCurrencyCode", code}, {"cucoCurrencyDigitsAfterDecimal", digits}});
    Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}, {"ConsolidatedAnalysisCode1", "EAST"}});
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "NZD"}, {"ConsolidatedAnalysisCode1", "WEST"}});
    // The rows differ on purpose in the columns they give: E2 has no second analysis code, and S2,
    // the supervisor of E3, has a Null first name. Filters and approver names therefore meet
    // incomplete data as well as complete data.
    const Row employees[] = {
        {{"Employee Number", "E1"}, {"Supervisor", "S1"}, {"ProfitCentre", "PC1"}, {"LineOfBusinessCode", "CONS"},
         {"ConsolidatedAnalysisCode2", "SENIOR"}},
        {{"Employee Number", "E2"}, {"Supervisor", "S1"}, {"ProfitCentre", "PC2"}, {"LineOfBusinessCode", "CONS"}},
        {{"Employee Number", "E3"}, {"Supervisor", "S2"}, {"ProfitCentre", "PC1"}, {"LineOfBusinessCode", "TRAIN"},
         {"ConsolidatedAnalysisCode2", "JUNIOR"}},
        {{"Employee Number", "S1"}, {"First Name", "Sam"}, {"Surname", "Super"}},
        {{"Employee Number", "S2"}, {"First Name", Variant::Null()}, {"Surname", "Second"}},
        {{"Employee Number", "PM1"}, {"First Name", "Pat"}, {"Surname", "Manager"}},
    };
    // CompanyID 1 is merged into every employee, E2 included. E2's company 2 comes only from its
    // WeekEndTimeControl row below, so the employee record and the week disagree for E2.
    for (const Row& employee : employees) Insert("EMPLOYEE", {{"CompanyID", 1}}, employee);
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}});
    Insert("CustomerContacts", {{"CompanyID", 1}, {"CustomerCode", "C1"}, {"PeopleKey", 7}, {"FirstName", "Cleo"},
                                {"LastName", "Client"}});
    // Only the first tuple names its type; the other brace lists are converted to it. P2 differs
    // from P1 in category alone, and P3 points at CX, for which no CUSTOMER row is inserted.
    for (const auto& [project, category, customer] :
         {std::tuple{"P1", "CAT1", "C1"}, {"P2", "CAT2", "C1"}, {"P3", "CAT1", "CX"}}) {
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", project}, {"Customer Code", customer},
                           {"Category", category}, {"TimeApprovalChargeProcessID", 1}});
        AddProjectStages(project);
    }
    Insert("TimesheetAppPro", {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}, {"tiapProcessName", "Standard charge"}});
    // In these rows the sequence is the stage ID less 100, for example 113 and 13, so ordering by
    // either gives the same result.
    for (const auto& [stage, sequence, description] :
         {std::tuple{105, 5, "Draft"}, {111, 11, "Supervisor"}, {112, 12, "Project manager"}, {113, 13, "Customer"},
          {150, 50, "Awaiting generation"}, {199, 99, "Completed"}})
        Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1},
                                         {"tiasProcessStageID", stage}, {"tiasProcessStageSequence", sequence},
                                         {"tiasProcessStageDescription", description}});
    // Only E1, E2 and E3 get a week and a header, and only for kWeek. A day for another employee
    // or week needs these two rows added by the test.
    for (const auto& [employee, company] : {std::pair{"E1", 1}, {"E2", 2}, {"E3", 1}}) {
        Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", employee}, {"wetcWeekEndDate", kWeek},
                                      {"wetcCompanyID", company}, {"wetcOpenFlag", true}});
        Insert("DAYSHEETHEADER", {{"Employee Number", employee}, {"Week End Date", kWeek}});
    }
    // The connection has to be in the context before the context is handed to the approval class.
    context.vadoDBConnection = db.Connection();
    approval.pInitializeTimesheetApproval(context);
}

// Links a project to charge process 1 and gives it one row for each of the six stages.
void ApprovalTest::AddProjectStages(const std::string& project) const {
    Insert("ProjectTimesheetAppPro", {{"ptapProjectCode", project}, {"ptapProcessType", "CHG"}, {"ptapProcessID", 1}});
    // Stages 105, 150 and 199 name no approver. The customer stage also carries CompanyID, because
    // customer C1 and its contact 7 are stored under company 1.
    const Row approvers[] = {
        {{"ptasProcessStageID", 105}},
        {{"ptasProcessStageID", 111}, {"ptasApproverType", "SUPER"}},
        {{"ptasProcessStageID", 112}, {"ptasApproverType", "EMPLOYEE"}, {"ptasApproverEmployeeNumber", "PM1"}},
        {{"ptasProcessStageID", 113}, {"ptasApproverType", "CUSTOMER"}, {"ptasApproverTypeCode", "C1"},
         {"ptasApproverCustomerContact", 7}, {"CompanyID", 1}},
        {{"ptasProcessStageID", 150}},
        {{"ptasProcessStageID", 199}},
    };
    for (const Row& approver : approvers)
        Insert("ProjectTimesheetAppProStages",
               {{"ptasProjectCode", project}, {"ptasProcessType", "CHG"}, {"ptasProcessID", 1}}, approver);
}

// Applies changes over the defaults listed here, so a test names only the columns it cares about.
// The day must be 1 to 7 to fall in the week, since the week end date stays kWeek whatever day is
// given. The stage is cast to 32 bits because the width of long varies by platform.
void ApprovalTest::AddDay(const std::string& employee, int item, int day, long stage, const Row& changes) const {
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", kWeek}, {"Employee Number", employee}, {"Item Number", item}, {"Todays Date", Day(day)},
            {"Project Code", "P1"}, {"ServiceID", "CONSULT"}, {"Hours", 8.0}, {"HoursRemaining", Variant::Null()},
            {"Billable", true}, {"ServiceChargeBasis", "TM"}, {"CustomerQuoteNumber", "Q1"},
            {"TXCOverrideBillableRate", 0.0}, {"TXCOverrideBillableRateIncludingTax", 0.0},
            {"OverrideRateTaxCode", Variant::Null()}, {"OverrideRateTaxPercentage", 0.0},
            {"DefaultBillableHours", 8.0}, {"TXCDefaultBillableRate", 100.0},
            {"TXCDefaultBillableRateIncludingTax", 110.0}, {"DefaultBillableRateTaxCode", "GST"},
            {"DefaultBillableRateTaxPercentage", 10.0}, {"TimeApprovalChargeProcessID", 1},
            {"TimeApprovalChargeStageID", static_cast<std::int32_t>(stage)}, {"BillingDateOverride", Day(day)}},
           changes);
}

// Stores the filter under the user ID in the context, the same logon the approval class was given.
// The January range takes in all of kWeek; changes are applied last and narrow the filter.
void ApprovalTest::AddFilter(long id, const Row& changes) const {
    Insert("TimesheetAppProFilter",
           {{"tacpCompanyID", 0}, {"tacpSystemUserID", context.vstrSystemUserID}, {"tacpProcessType", "CHG"},
            {"tacpUniqueID", static_cast<std::int32_t>(id)}, {"PricesIncludeTax", false},
            {"EmployeeCompanyAnalysis", false}, {"FromEmployeeCompanyID", 0}, {"FromProfitCentre", "!!"},
            {"FromLineOfBusinessCode", "!!!!!!!!"}, {"EmployeeAnalysis", false}, {"FromEmployeeCode", "!!!!!!!!"},
            {"FromProjectCategory", "!!!"}, {"FromProjectType", "!!!"}, {"UseBillingDate", false},
            {"BeginDate", D(2024, 1, 1)}, {"EndDate", D(2024, 1, 31)}, {"BillingType", "All"},
            {"tacpApproverType", "ALL"}},
           changes);
}

// Both lists are members that start empty, so a test that fills them before the call passes its
// own ticks.
bool ApprovalTest::Build(long filterID) { return approval.pBuildTimesheetApprovalWorkfile(filterID, selected, rejected); }

// The condition goes into the SQL as it stands, so the caller quotes text values and column names
// with blanks.
long ApprovalTest::Count(const std::string& table, const std::string& where) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

// The user and process ID are literals and must match those in the test's context, otherwise no
// row is found. Sorting in the query lets a test compare the whole list at once.
std::vector<std::string> ApprovalTest::DetailKeys() const {
    std::vector<std::string> keys;
    for (const Values& row : RowsOf("SELECT * FROM wkTimesheetApprovalDetail WHERE wktdSystemUserID = 'tester' "
                                    "AND wktdSystemPID = 4242 ORDER BY wktdEmployeeNumber, wktdItemNumber, "
                                    "wktdTodaysDate"))
        keys.push_back(orlan::CStr(row.at("wktdEmployeeNumber")) + "/" + orlan::CStr(row.at("wktdItemNumber")) + "/" +
                       orlan::IsoDate(orlan::CDate(row.at("wktdTodaysDate"))));
    return keys;
}

// Reads the stored day, not the workfile, so it shows what an approval really wrote. Day 3, for
// instance, is looked up as '2024-01-03'.
long ApprovalTest::StageOf(const std::string& employee, int item, int day) const {
    return orlan::CLng(Scalar("SELECT TimeApprovalChargeStageID FROM DAYSHEETDETAIL WHERE \"Employee Number\" = '" +
                              employee + "' AND \"Item Number\" = " + std::to_string(item) +
                              " AND \"Todays Date\" = '" + orlan::IsoDate(Day(day)) + "'"));
}

}  // namespace HoursCapture::testing
