/*
 * Builds the database that timesheet entry tests run on and wraps the entry class in short helpers
 * for employee E1. The constructor seeds companies, projects, quotes and four open weeks, then
 * initialises the entry class on the same connection. From there a test either stores days and
 * calls Load to fill the workfile, or writes workfile lines directly, and then goes on to Save or
 * Post and reads the rows back. Helpers that take changes apply them over their defaults. The
 * workfile readers rely on the context's user and process ID matching the literals in their
 * queries.
 */
#include "EntryFixture.h"

#include <algorithm>
#include <iostream>

#include "orlan/sample/SampleGrid.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/testkit/TestRows.h"

namespace HoursCapture::testing {

EntryTest::EntryTest() {
    // JPY has no decimals, which gives tests a currency whose amounts round to whole units.
    for (const auto& [code, digits] : {std::pair{"AUD", 2}, {"NZD", 2}, {"JPY", 0}})
        Insert("CurrencyCodes", {{"cucoCurrencyCode", code}, {"cucoCurrencyDigitsAfterDecimal", digits}});
    Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}});
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "NZD"}});
    Insert("TaxCodes", {{"CompanyID", 1}, {"tcdeTaxCode", "GST"}, {"tcdeTaxRate", 10.0}});
    Insert("EMPLOYEE", {{"Employee Number", "E1"},
                        {"First Name", "Eve"},
                        {"Surname", "Employee"},
                        {"CompanyID", 1},
                        {"Supervisor", "S1"}});
    Insert("EMPLOYEE", {{"Employee Number", "S1"}, {"First Name", "Sam"}, {"Surname", "Super"}, {"CompanyID", 1}});
    Insert("EMPLOYEE", {{"Employee Number", "PM1"}, {"First Name", "Pat"}, {"Surname", "Manager"}, {"CompanyID", 1}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Cleo Corp"}});
    Insert("CUSTOMER", {{"CompanyID", 2}, {"Customer Code", "C2"}, {"Customer Name", "Kiwi Ltd"}});
    Insert("TimeEntryIncrements", {{"tincTimeEntryIncrementsID", 1}, {"tincTimeEntryIncrement", "0.25"}});
    Insert("TimeEntryIncrements", {{"tincTimeEntryIncrementsID", 2}, {"tincTimeEntryIncrement", "0.5"}});
    // P1 and P2 belong to company 1, P3 to company 2 with its own customer, so a week can mix
    // lines of two companies.
    for (const auto& [project, company, customer, title] :
         {std::tuple{"P1", 1, "C1", "Project One"}, {"P2", 1, "C1", "Project Two"}, {"P3", 2, "C2", "Kiwi work"}}) {
        Insert("PROJECT", {{"CompanyID", company},
                           {"Project Code", project},
                           {"Project Title", title},
                           {"Customer Code", customer},
                           {"TimeApprovalChargeProcessID", 1},
                           {"ActualTimeEntryAllowed", true},
                           {"TimeEntryIncrementsID", 1}});
        Insert("ProjectTimesheetAppPro",
               {{"ptapProjectCode", project}, {"ptapProcessType", "CHG"}, {"ptapProcessID", 1}});
        // The three stages after the project manager, 150, 160 and 199, name no approver, and
        // neither does draft 105.
        const Row approvers[] = {
            {{"ptasProcessStageID", 105}},
            {{"ptasProcessStageID", 111}, {"ptasApproverType", "SUPER"}},
            {{"ptasProcessStageID", 112}, {"ptasApproverType", "EMPLOYEE"}, {"ptasApproverEmployeeNumber", "PM1"}},
            {{"ptasProcessStageID", 150}},
            {{"ptasProcessStageID", 160}},
            {{"ptasProcessStageID", 199}},
        };
        for (const Row& approver : approvers)
            Insert("ProjectTimesheetAppProStages",
                   {{"ptasProjectCode", project}, {"ptasProcessType", "CHG"}, {"ptasProcessID", 1}}, approver);
    }
    // The loop gave every project increment 1, a quarter hour; P2 moves to the half hour, so a
    // value such as 0.25 separates the two.
    Execute("UPDATE PROJECT SET TimeEntryIncrementsID = 2 WHERE \"Project Code\" = 'P2'");
    Insert("TimesheetAppPro", {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}, {"tiapProcessName", "Standard"}});
    // As the sequence is the stage ID less 100, 105 comes first, which makes it the stage new
    // lines start at.
    for (const auto& [stage, sequence] : {std::pair{105, 5}, {111, 11}, {112, 12}, {150, 50}, {160, 60}, {199, 99}})
        Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"},
                                         {"tiasProcessID", 1},
                                         {"tiasProcessStageID", stage},
                                         {"tiasProcessStageSequence", sequence}});
    Insert("SERVICES", {{"ServiceID", "CONSULT"}, {"Description", "Consulting"}});
    Insert("SERVICES", {{"ServiceID", "DESIGN"}, {"Description", "Design"}});
    Insert("Costing", {{"ItemNumber", 1}, {"Description", "Senior rate"}});
    // Ties CONSULT to costing item 1, the service item number that StoredDay and AddWorkLine put
    // on their rows. DESIGN gets no costing item.
    Insert("ServiceCosting", {{"ServiceID", "CONSULT"}, {"ItemNumber", 1}});
    Insert("WORKTYPES", {{"Work Type", "1"}, {"Work Type Description", "Change"}});
    Insert("WORKTYPES", {{"Work Type", "3"}, {"Work Type Description", "Request"}});
    Insert("QuoteHeader", {{"QuoteNumber", "Q1"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "AUD"}});
    // One line at 100 covers CONSULT for all employees and all service items, so any E1 day for
    // that service on Q1 finds a rate.
    Insert("QuoteItemTM", {{"QuoteNumber", "Q1"},
                           {"ItemNumber", 1},
                           {"ServiceID", "CONSULT"},
                           {"AllEmployees", true},
                           {"AllServiceItems", true},
                           {"Rate", 100.0},
                           {"TXCRate", 100.0},
                           {"TaxCode", "GST"},
                           {"Tax%", 10.0}});
    // Maps each day to its week end by rounding up to a multiple of 7 in integer arithmetic: day 8
    // gives 14 / 7 * 7 = 14, and day 14 gives 20 / 7 * 7 = 14.
    for (int day = 1; day <= 28; ++day)
        Insert("WEEKENDDAYS", {{"Days", Jan(day)}, {"Week End Date", Jan((day + 6) / 7 * 7)}});
    // The weeks are open for both companies, but only E1 has a time control row, under company 1.
    // Days outside these four weeks have no control rows.
    for (const orlan::Date week : {Jan(7), Jan(14), Jan(21), Jan(28)}) {
        for (int company : {1, 2})
            Insert("WeekEndCompanyControl", {{"CompanyID", company}, {"WeekEndDate", week}, {"TimesheetOpen", true}});
        Insert("WeekEndTimeControl",
               {{"wetcEmployeeNumber", "E1"}, {"wetcWeekEndDate", week}, {"wetcCompanyID", 1}, {"wetcOpenFlag", true}});
    }
    // Initialise comes after the seeding and after the context has its connection.
    context.vadoDBConnection = db.Connection();
    entry.pInitializeTimesheetEntry(context);
}

// Stays silent for a passing test. Line breaks inside a description are replaced so that each
// logged error prints on one line.
void EntryTest::TearDown() {
    if (!HasFailure()) return;
    for (const auto& row : ErrorLog())
        std::cerr << "error log: " << orlan::Replace(row.description, "\r\n", " / ") << " [" << row.detail << "]\n";
}

// Table and condition are joined into the SQL unchanged, so quoting is up to the caller.
long EntryTest::Count(const std::string& table, const std::string& where) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

// Gives one description per line, for use as the text of a failed expectation.
std::string EntryTest::ErrorDescriptions() const {
    std::string all;
    for (const auto& row : ErrorLog()) all += row.description + "\n";
    return all;
}

// Writes a set of rows as text, one line per row, such as "Hours=8;Notes=null;", so whole states
// can be compared or printed. Null is spelt out to keep it apart from an empty string.
std::string EntryTest::TextOf(const std::vector<Values>& rows) {
    std::string text;
    for (const Values& row : rows) {
        for (const auto& [column, value] : row)
            text += column + "=" + (value.IsNull() ? "null" : orlan::CStr(value)) + ";";
        text += "\n";
    }
    return text;
}

// Adds a second quote on P1 in a currency other than company 1's AUD. The figures agree with each
// other: TXCRate 100 in NZD times the exchange rate 0.9 gives Rate 90 in AUD.
void EntryTest::AddNzdQuote() const {
    Insert("QuoteHeader", {{"QuoteNumber", "Q2"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "NZD"}});
    Insert("QuoteItemTM", {{"QuoteNumber", "Q2"},
                           {"ItemNumber", 1},
                           {"ServiceID", "CONSULT"},
                           {"AllEmployees", true},
                           {"AllServiceItems", true},
                           {"Rate", 90.0},
                           {"TXCRate", 100.0},
                           {"TaxCode", "GST"},
                           {"Tax%", 10.0}});
    Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", "NZD"},
                                     {"cuexForeignCurrencyCode", "AUD"},
                                     {"cuexCurrencyType", "Daily"},
                                     {"cuexEffectiveDate", Jan(1)},
                                     {"cuexExchangeRate", 0.9}});
}

// Terms for Q1 that bill every month from 1 January. The weekly flags are all off, so a test of a
// weekly cycle has to change the code and switch on its days.
void EntryTest::AddQuoteTerms(const Row& changes) const {
    Insert("QuoteBillingTerms",
           {{"pbteQuoteNumber", "Q1"},
            {"pbteBillingCycleCode", "Monthly"},
            {"pbteUseSpecificDates", false},
            {"pbteBillingCyclePatternStartDate", Jan(1)},
            {"pbteMonthlyRecurrenceMonths", 1.0},
            {"pbteWeeklyRecurrenceOnMon", false},
            {"pbteWeeklyRecurrenceOnTue", false},
            {"pbteWeeklyRecurrenceOnWed", false},
            {"pbteWeeklyRecurrenceOnThu", false},
            {"pbteWeeklyRecurrenceOnFri", false},
            {"pbteWeeklyRecurrenceOnSat", false},
            {"pbteWeeklyRecurrenceOnSun", false}},
           changes);
}

// Pairs a piece of a look-up's SQL with the error point it reports under. The piece must match the
// statement's text and be narrow enough to single it out: both FinancialCalendar queries include
// their column list because the table name alone would match either. Rewording a query in the
// entry class means updating it here.
const std::vector<LookUpCase> kSaveLookUps = {
    {"FROM Company INNER JOIN CurrencyCodes", "COMMD027-COY1"},
    {"FROM CurrencyCodes WHERE", "COMMD027-CUR01"},
    {"FROM QuoteBillingTerms WHERE", "COMMD017-B03"},
    {"FROM FinancialCalendarTypes", "COMMD013-001"},
    {"SELECT FinancialYear, FinancialPeriod FROM FinancialCalendar", "COMMD013-003"},
    {"SELECT StartDate, EndDate, FinancialCalendarID FROM FinancialCalendar", "COMMD013-005"},
    {"FROM QuoteHeader WHERE QuoteHeader.QuoteNumber", "COMMD005-CQCC1"},
    // The first is the save's own; the cost procedure asks again.
    {"FROM PurchaseOrderHeader", "COMMD005-SOCC1", 1},
};

// Makes one look-up fail while an operation runs and checks how the error travels: the operation
// returns false, the look-up's own point is logged, and the last entry is the calling step's,
// whose description names that point.
void EntryTest::ExpectFailsOnTheLookUp(const LookUpCase& c, const std::function<void()>& initialise,
                                       const std::function<bool()>& operation, const std::string& step) {
    // Entries left from an earlier case could satisfy the checks below.
    Execute("DELETE FROM OrlanErrorLog");
    {
        // Initialising inside the scope lets the failure reach statements run at that stage too.
        // The scope closes before the log is read, so the checks run on a working connection.
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), c.fragment, c.occurrence);
        initialise();
        EXPECT_FALSE(operation());
        // Without this, a fragment that no longer matches any statement could pass as long as the
        // operation failed for another reason.
        EXPECT_GT(failing.Failed(), 0);
    }
    const std::vector<std::string> points = ErrorPoints();
    EXPECT_NE(std::find(points.begin(), points.end(), c.point), points.end()) << ErrorDescriptions();
    // Guards the two calls to back() that follow, which are undefined on an empty vector.
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), step);
    EXPECT_NE(ErrorLog().back().description.find(std::string("The look-up reported under ") + c.point),
              std::string::npos)
        << ErrorDescriptions();
    // Starts the class again now that statements work, so nothing kept from the failed run affects
    // the next case.
    initialise();
}

// Supplies rows for the look-ups in kSaveLookUps, since one that is never reached cannot be made
// to fail. The terms use "Financial Period" instead of the default "Monthly", and calendar period
// 01 covers all of January. It already adds quote Q2, so a test should not call AddNzdQuote as
// well.
void EntryTest::AddWhatEveryLookUpOfASaveReads() const {
    AddNzdQuote();
    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendar", {{"CalendarType", "NORMAL"},
                                 {"FinancialYear", "2024"},
                                 {"FinancialPeriod", "01"},
                                 {"StartDate", Jan(1)},
                                 {"EndDate", Jan(31)}});
    AddQuoteTerms({{"pbteBillingCycleCode", "Financial Period"}});
    Insert("PurchaseOrderHeader", {{"CompanyID", 2}, {"PurchaseOrderNumber", "PO1"}});
    Insert("ServiceCostRates", {{"svcoServiceID", "CONSULT"},
                                {"svcoEffectiveDate", Jan(1)},
                                {"svcoCurrencyCode", "NZD"},
                                {"svcoRate", 50.0}});
}

// Returns the row without inserting it, so a caller can add columns first. Day counts from 1 on
// Monday to 7 on the week end date. Currencies, approval stage and billing dates are left out;
// AddDay supplies them.
Row EntryTest::StoredDay(int item, int day, orlan::Date week) {
    return {{"Week End Date", week},
            {"Employee Number", "E1"},
            {"Item Number", item},
            {"Todays Date", DayOf(week, day)},
            {"Project Code", "P1"},
            {"ServiceID", "CONSULT"},
            {"ServiceItemNumber", 1},
            {"Hours", 8.0},
            {"Billable", true},
            {"BillableInteger", 1},
            {"ServiceChargeBasis", "TM"},
            {"CustomerQuoteNumber", "Q1"},
            {"EmployeeCompanyID", 1},
            {"ProjectCompanyID", 1},
            {"TimeFrom", orlan::Date()},
            {"TimeTo", orlan::Date()},
            {"TXCOverrideBillableRate", 0.0},
            {"TXCOverrideBillableRateIncludingTax", 0.0},
            {"OverrideRateTaxPercentage", 0.0}};
}

// Builds the row in layers: StoredDay, then the columns below, then the caller's changes, which
// win. The currency codes do not follow the quote, so a day on Q2 needs CustomerQuoteCurrencyCode
// changed along with the number. Both billing dates start as the day itself.
void EntryTest::AddDay(int item, int day, long stage, const Row& changes, orlan::Date week) const {
    Row row = orlan::testkit::WithChanges(StoredDay(item, day, week),
                                          {{"ProjectCurrencyCode", "AUD"},
                                           {"CustomerQuoteCurrencyCode", "AUD"},
                                           {"SupplierPurchaseOrderCurrencyCode", "AUD"},
                                           {"OverrideRate", 0.0},
                                           {"OverrideRateIncludingTax", 0.0},
                                           {"TimeApprovalChargeProcessID", 1},
                                           {"TimeApprovalChargeStageID", static_cast<std::int32_t>(stage)},
                                           {"ChargingCurrencyRateLockedFlag", false},
                                           {"CostingCurrencyRateLockedFlag", false},
                                           {"BillingDateDefault", DayOf(week, day)},
                                           {"BillingDateOverride", DayOf(week, day)}});
    Insert("DAYSHEETDETAIL", row, changes);
}

Values EntryTest::DayRow(int item, int day, orlan::Date week) const {
    return DayRowOf("DAYSHEETDETAIL", item, day, week);
}

long EntryTest::DayRowCount(orlan::Date week) const { return DayRowCountOf("DAYSHEETDETAIL", week); }

// Employee, week, item and date together pick out one day. A day that is not stored gives an empty
// row instead of an error, so a test can check for absence; check that before reading columns.
Values EntryTest::DayRowOf(const std::string& table, int item, int day, orlan::Date week) const {
    const std::vector<Values> rows =
        RowsOf("SELECT * FROM " + table + " WHERE \"Employee Number\" = 'E1' AND \"Week End Date\" = '" +
               orlan::IsoDate(week) + "' AND \"Item Number\" = " + std::to_string(item) + " AND \"Todays Date\" = '" +
               orlan::IsoDate(DayOf(week, day)) + "'");
    return rows.empty() ? Values{} : rows.front();
}

// Counts days, not lines: an item with hours on three days counts as three.
long EntryTest::DayRowCountOf(const std::string& table, orlan::Date week) const {
    return Count(table, "\"Employee Number\" = 'E1' AND \"Week End Date\" = '" + orlan::IsoDate(week) + "'");
}

// Lists the week from Monday to the week end date; for 14 January that is the 8th to the 14th.
// Load, Save and Post all pass this list, so position n - 1 stands for the Date columns numbered
// n.
std::vector<orlan::Date> EntryTest::DaysOf(orlan::Date weekEnd) {
    std::vector<orlan::Date> days;
    for (int n = 1; n <= 7; ++n) days.push_back(DayOf(weekEnd, n));
    return days;
}

// Fills the workfile from what is stored, so days have to be added before this call.
bool EntryTest::Load(orlan::Date week, bool linkedToFilter) {
    return entry.pBuildTimesheetEntryWorkfile("E1", week, DaysOf(week), linkedToFilter);
}

// Adds a line of kind 1, the kind WorkRows reads back.
void EntryTest::AddGridLine(int item, const std::map<int, double>& hours, const Row& changes, orlan::Date week) const {
    AddWorkLine(1, item, hours, changes, week);
}

// Puts a line straight into the workfile, as if it had been typed, without a Load. It is stored
// under the context's user and process ID, at draft stage 105 of process 1. A line with a
// timeOrForecast other than 1 does not appear in WorkRows.
void EntryTest::AddWorkLine(long timeOrForecast, int item, const std::map<int, double>& hours, const Row& changes,
                            orlan::Date week) const {
    orlan::sample::GridLine line;
    line.systemUserID = context.vstrSystemUserID;
    line.pid = context.vlngPID;
    line.timeOrForecastID = timeOrForecast;
    line.weekEndDate = week;
    line.employeeNumber = "E1";
    line.itemNumber = item;
    line.projectCode = "P1";
    line.serviceID = "CONSULT";
    line.employeeCompanyID = line.projectCompanyID = 1;
    line.quoteNumber = "Q1";
    line.chargeProcessID = 1;
    line.chargeStageID = 105;
    // Callers number days from 1 while the line's hours start at 0, so {3, 8.0} puts 8 hours in
    // hours.at(2). Days not in the map keep the line's initial value.
    for (const auto& [day, dayHours] : hours) line.hours.at(day - 1) = dayHours;
    Row row = orlan::sample::GridLineRow(line);
    // Added before the caller's changes are applied, so a test can still override it.
    row.emplace_back("ServiceItemNumber", 1);
    Insert("wkTimesheetEntry", row, changes);
}

// Takes raw SQL assignments and selects by item number alone, so lines of the same number under
// another kind or logon change too.
void EntryTest::SetGrid(int item, const std::string& assignments) const {
    Execute("UPDATE wkTimesheetEntry SET " + assignments + " WHERE \"Item Number\" = " + std::to_string(item));
}

// Item order makes positions predictable: with items 1 to 5 in the grid, index 3 is item 4.
std::vector<Values> EntryTest::WorkRows() const {
    return RowsOf(
        "SELECT * FROM wkTimesheetEntry WHERE wkieSystemUserID = 'tester' AND wkieSystemPID = 4242 "
        "AND wkieTimeOrForecastID = 1 ORDER BY \"Item Number\"");
}

// The days and the deleted lines are passed as local copies, so any change the save makes to them
// stays here and the caller's vectors keep their contents.
bool EntryTest::Save(const std::vector<std::string>& deleted, const std::string& notes, orlan::Date week) {
    std::vector<orlan::Date> days = DaysOf(week);
    std::vector<std::string> lines = deleted;
    return entry.pSaveTimesheetEntryWorkfile("E1", week, days, notes, lines);
}

// Works on the workfile as it stands and, like Save, hands over its own list of days.
bool EntryTest::Post(orlan::Date week) {
    std::vector<orlan::Date> days = DaysOf(week);
    return entry.pPostTimesheetEntryWorkfile("E1", week, days);
}

}  // namespace HoursCapture::testing
