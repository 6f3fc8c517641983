/*
 * Builds the database that the period-end tests run against and gives them short ways to add rows,
 * break a statement or cancel a run. The constructor fills the calendars, week days, stages and
 * period rows, and only then initialises the class under test on that connection. Tests then add
 * the rows that hold or release a period, call the class, and read back the tables, the error log
 * or the message boxes. Dates, stage numbers and period texts are shared between the helpers, so a
 * change to the seeded data shifts what many tests expect.
 */
#include "PeriodEndFixture.h"

#include "CommonKit/clsProgressBar.h"
#include "orlan/ui/MsgBoxStyle.h"
#include "orlan/ui/ProgressPump.h"

namespace CycleCloser::testing {

using orlan::Variant;

namespace {

// Periods are keyed by text, so 2 must be stored as "02" to match the "02" that the tests and the
// period rows use; 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Weekday counts Sunday as 1, so (8 - 1) % 7 is 0 and a Sunday stays where it is. Tuesday 30
// January 2024 is weekday 3, gives 5, and lands on 4 February.
orlan::Date SundayOnOrAfter(orlan::Date day) {
    return orlan::Date(day.Serial() + (8 - orlan::Weekday(day, orlan::vbSunday)) % 7);
}

// The stages seeded below and the rows of AddTimesheetDay must name the same process, or a day row
// would point at a stage that does not exist.
constexpr int kChargeProcess = 1;

}  // namespace

PeriodEndTest::PeriodEndTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendarTypes", {{"CalendarType", "THIRTEEN"}, {"DefaultTypeFlag", false}});
    AddCalendarPeriod("NORMAL", 2023, 12, D(2023, 12, 1), D(2023, 12, 31));
    for (int month = 1; month <= 12; ++month) {
        const orlan::Date start = D(2024, month, 1);
        // Day 0 of the next month is the last day of this one: month 2 gives 29 February 2024, and
        // month 12 rolls over through month 13 to 31 December.
        AddCalendarPeriod("NORMAL", 2024, month, start, orlan::DateSerial(2024, month + 1, 0));
    }
    for (int period = 1; period <= 13; ++period) {
        // Periods of 28 days laid end to end from 1 January: period 2 runs from 29 January to 25
        // February, and period 13 from 2 to 29 December, which leaves the last two days of the
        // year in no period of this type.
        const orlan::Date start(D(2024, 1, 1).Serial() + 28.0 * (period - 1));
        AddCalendarPeriod("THIRTEEN", 2024, period, start, orlan::Date(start.Serial() + 27));
    }
    std::vector<orlan::testkit::TestRow> days;
    // One row a day, both ends included. The last day, 5 January 2025, is itself a Sunday, so the
    // final week is complete.
    for (orlan::Date day = D(2023, 12, 1); day <= D(2025, 1, 5); day = orlan::Date(day.Serial() + 1))
        days.push_back({{"Days", day}, {"Week End Date", SundayOnOrAfter(day)}});
    InsertRows("WEEKENDDAYS", days);

    // Stages 49 and 50 sit on either side of the limit that the timesheet check warns about: a day
    // row at 49 brings the warning, one at 50 does not.
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", kChargeProcess},
                                     {"tiasProcessStageID", 49}, {"tiasProcessStageSequence", 49}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", kChargeProcess},
                                     {"tiasProcessStageID", 50}, {"tiasProcessStageSequence", 50}});
    // A cost-process stage below 50 never holds the period.
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CST"}, {"tiasProcessID", kChargeProcess + 1},
                                     {"tiasProcessStageID", 5}, {"tiasProcessStageSequence", 5}});

    // Each row has to be added before it is closed, because ClosePeriod only updates and would
    // change nothing without a row.
    AddPeriodRow("2023", "12");
    ClosePeriod("2023", "12");
    AddPeriodRow("2024", "01");
    ClosePeriod("2024", "01");
    AddPeriodRow("2024", "02");
    AddPeriodRow("2024", "03");

    // The connection and the company go into the context first, since the class is initialised
    // from it.
    context.vadoDBConnection = db.Connection();
    context.vlngCompanyID = 1;
    periodEnd.pInitializePeriodEndProcessing(context);
}

double PeriodEndTest::Number(const std::string& sql) const {
    const Variant value = Scalar(sql);
    return value.IsNull() ? 0.0 : orlan::CDbl(value);
}

// The separator starts empty for each row and becomes a bar after the first column, so two rows of
// two columns read "a|b;c|d;". No rows give an empty text. Values are not escaped, so a bar inside
// a value looks like a column break.
std::string PeriodEndTest::RowsText(const std::string& sql, std::initializer_list<const char*> columns) const {
    std::string text;
    for (const auto& row : RowsOf(sql)) {
        const char* separator = "";
        for (const char* column : columns) {
            text += separator;
            text += Text(row, column);
            separator = "|";
        }
        text += ";";
    }
    return text;
}

// Both texts come from the start date alone. For "THIRTEEN", periods 1 and 2 start on 1 and 29
// January and so carry the same "January 2024"; the texts do not identify a period there.
void PeriodEndTest::AddCalendarPeriod(const std::string& type, int year, int period, orlan::Date start,
                                      orlan::Date end) const {
    const std::string month = orlan::FormatDate(start, "mmmm yyyy");
    Insert("FinancialCalendar", {{"CalendarType", type},
                                 {"FinancialYear", std::to_string(year)},
                                 {"FinancialPeriod", TwoDigits(period)},
                                 {"StartDate", start},
                                 {"EndDate", end},
                                 {"CalendarText", month},
                                 {"ShortCalendarText", orlan::FormatDate(start, "mmm yy")}});
}

// The posted and closed columns are left out of the insert. Entries in changes replace the
// defaults by column, as when a test adds the same period under another calendar type.
void PeriodEndTest::AddPeriodRow(const std::string& year, const std::string& period, const Row& changes) const {
    Insert("FinancialPeriodProcessing",
           {{"CompanyID", 1}, {"CalendarType", "NORMAL"}, {"FinancialYear", year}, {"FinancialPeriod", period},
            {"TimesheetOpen", false}, {"InvoicingOpen", false}, {"CreditorInvoicingOpen", false},
            {"AdjustmentsOpen", false}},
           changes);
}

// The update selects by year and period only, not by calendar type, so it also stamps a row of
// another type that is already there. Add such a row afterwards if it must stay unposted. The
// values are bound in the order of the question marks.
void PeriodEndTest::FinishPeriod(const std::string& year, const std::string& period) const {
    db.Connection()->Execute(
        "UPDATE FinancialPeriodProcessing SET TimesheetPostedDate = ?, InvoicingPostedDate = ?, "
        "CreditorInvoicingPostedDate = ?, TimesheetOpen = 0, InvoicingOpen = 0, CreditorInvoicingOpen = 0, "
        "AdjustmentsOpen = 0 WHERE FinancialYear = ? AND FinancialPeriod = ?",
        {D(2024, 4, 2), D(2024, 4, 2), D(2024, 4, 2), year, period});
}

// Finishes the period first, so a closed row also carries its posted stamps. The closing date, 3
// April 2024, is fixed, and a test compares against it to see that a second close leaves it alone.
void PeriodEndTest::ClosePeriod(const std::string& year, const std::string& period) const {
    FinishPeriod(year, period);
    db.Connection()->Execute(
        "UPDATE FinancialPeriodProcessing SET PeriodClosedDate = ? WHERE FinancialYear = ? AND FinancialPeriod = ?",
        {D(2024, 4, 3), year, period});
}

void PeriodEndTest::AddTimesheetDay(orlan::Date day, int stageSequence, bool posted) const {
    // The counter lives as long as the process, so rows of the same employee and week get
    // different item numbers, across tests as well. AddPostingLine has its own counter that starts
    // at 101.
    static int item = 0;
    // The week end is worked out from the day, so a row dated just before a period can belong to a
    // week that ends inside it. The stage id is given the sequence, which works because the seeded
    // stages use one number for both.
    Insert("DAYSHEETDETAIL", {{"Week End Date", SundayOnOrAfter(day)},
                              {"Employee Number", "E1"},
                              {"Item Number", ++item},
                              {"Todays Date", day},
                              {"EmployeeCompanyID", 1},
                              {"ProjectCompanyID", 1},
                              {"Hours", 8.0},
                              {"TimeApprovalChargeProcessID", kChargeProcess},
                              {"TimeApprovalChargeStageID", stageSequence},
                              {"HoursPostedToSales", posted}});
}

// The week end is stored as given, not moved to a Sunday, so the caller passes the Sunday itself.
// The flags are Variants so that a test can store Null, which the checks treat differently from 0.
void PeriodEndTest::AddWeekControl(orlan::Date weekEnd, const Variant& timesheetOpen,
                                   const Variant& approvalsOpen) const {
    Insert("WeekEndCompanyControl", {{"CompanyID", 1},
                                     {"WeekEndDate", weekEnd},
                                     {"TimesheetOpen", timesheetOpen},
                                     {"ApprovalsOpen", approvalsOpen}});
}

void PeriodEndTest::AddInvoice(const std::string& number, orlan::Date date, const Variant& status) const {
    Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", number}, {"InvoiceDate", date}, {"Status", status}});
}

void PeriodEndTest::AddCreditorInvoice(const std::string& number, orlan::Date date, const Variant& status) const {
    Insert("CreditorInvoiceHeader", {{"CompanyID", 1},
                                     {"cinhCreditorInvoiceNumber", number},
                                     {"cinhInvoiceDate", date},
                                     {"cinhStatus", status}});
}

// The run's status is fixed at "20"; tests vary only the generate date and the lock.
void PeriodEndTest::AddInvoiceRun(int run, const Variant& generateDate, bool locked) const {
    Insert("InvoiceRunControl", {{"CompanyID", 1},
                                 {"inrcInvoiceRunID", run},
                                 {"inrcStatus", "20"},
                                 {"inrcGenerateInvoiceDate", generateDate},
                                 {"RecordLockedFlag", locked}});
}

PeriodEndTest::MissingColumn::MissingColumn(const PeriodEndTest& test, std::string table, std::string column)
    : test_(test), table_(std::move(table)), column_(std::move(column)) {
    test_.Execute("ALTER TABLE " + table_ + " RENAME COLUMN " + column_ + " TO Gone");
}

PeriodEndTest::MissingColumn::~MissingColumn() {
    test_.Execute("ALTER TABLE " + table_ + " RENAME COLUMN Gone TO " + column_);
}

// Reading the boxes also checks each one: the title must be "Orlan" and OK the only button, so a
// wrong box fails any test that calls this. The list holds whatever came since the last clear.
std::vector<std::string> PeriodEndTest::Shown() const {
    std::vector<std::string> shown;
    for (const auto& message : host.Messages()) {
        EXPECT_EQ(message.title, "Orlan");
        EXPECT_EQ(orlan::ui::MsgBoxButtons(message.style), std::vector<orlan::ui::MsgBoxResult>{orlan::ui::vbOK});
        const auto icon = orlan::ui::MsgBoxIconOf(message.style);
        shown.push_back(message.text + "|" +
                        (icon == orlan::ui::MsgBoxIcon::Critical      ? kCritical
                         : icon == orlan::ui::MsgBoxIcon::Information ? kInformation
                                                                      : "other"));
    }
    return shown;
}

void PeriodEndTest::ExpectRefusedShownOrNot(const std::string& name, PeriodCheck check, const std::string& period,
                                            const std::function<void()>& setUp, const std::string& text) {
    for (const bool display : {true, false}) {
        SCOPED_TRACE(name + (display ? ", shown" : ", not shown"));
        // The set-up runs once for each of the two passes, so without the rollback the second pass
        // would insert the same invoice or run again. The checks here are non-fatal EXPECTs, so a
        // failed one still reaches the rollback.
        db.Connection()->BeginTrans();  // undone after each case
        if (setUp) setUp();
        // Cleared after the set-up and before the call, so the boxes compared below come from this
        // check alone.
        host.Ui().Clear();
        EXPECT_FALSE((periodEnd.*check)("2024", period, display));
        if (display)
            EXPECT_EQ(Shown(), std::vector<std::string>{text + "|" + kCritical});
        else
            EXPECT_TRUE(Shown().empty());
        db.Connection()->RollbackTrans();
    }
}

namespace {

// Notes the key the bar shows; at the next yield while it shows the one
// awaited, the front-end sets the cancel flag.
class CancelOnKey : public CommonKit::clsProgressBarEvents {
public:
    // The hook captures this, so the object must stay at one address; CancelWhileShowing therefore
    // creates it on the heap and shares it.
    CancelOnKey(clsPeriodEndProcessing& periodEnd, std::string key)
        : periodEnd_(periodEnd), key_(std::move(key)), hook_([this] { Yielded(); }) {}

    void SetProgressBarWidth(std::int32_t&) override {}
    void UpdateProgressBar(std::int32_t&) override {}
    void DisplayProgressKeyField(std::string&, std::string& strKeyField) override { shown_ = strKeyField; }

private:
    // The key must match exactly. done_ is set before the flag, so later yields, or one during the
    // call, do not cancel a second time.
    void Yielded() {
        if (done_ || shown_ != key_) return;
        done_ = true;
        periodEnd_.pbooCancelProcessing(true);
    }

    clsPeriodEndProcessing& periodEnd_;
    std::string key_;
    std::string shown_;
    bool done_ = false;
    // Declared last so that it is built after the members its callback reads and is destroyed
    // before them.
    orlan::ui::ScopedProgressHook hook_;
};

}  // namespace

void PeriodEndTest::CancelWhileShowing(const std::string& key) {
    auto events = std::make_shared<CancelOnKey>(periodEnd, key);
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(events);
    periodEnd.pSetProgressBar(bar);
    // Keeps the watcher and its hook alive after this method returns. The holder is a
    // shared_ptr<void> because the class is local to this source; the pointer still remembers how
    // to delete it.
    cancelling_ = events;
}

void PeriodEndTest::AddPostingMasters() const {
    for (const auto& [stage, posted] : std::vector<std::pair<int, bool>>{
             {kUnpostedStage, false}, {kPostedStage, true}, {kInvoicedStage, true}, {kCompletedStage, true}})
        Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1},
                                         {"tiasProcessStageID", stage}, {"tiasProcessStageSequence", stage},
                                         {"tiasProcessIsPosted", posted}});
    // This stage shares the number 60 with the charge process's posted stage, so a stage is
    // identified only by process and id together.
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CST"}, {"tiasProcessID", 2},
                                     {"tiasProcessStageID", 60}, {"tiasProcessStageSequence", 60},
                                     {"tiasProcessIsPosted", true}});
    // Stage 49 becomes posted while 55 is not, so whether a stage is posted cannot be told from
    // its sequence. The row comes from the constructor.
    Execute("UPDATE TimesheetAppProStages SET tiasProcessIsPosted = 1 WHERE tiasProcessStageID = 49");
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Acme"}});
    Insert("\"PROJECT-CATEGORIES\"", {{"Category", "CAT"}, {"Name", "Consulting"}});
    Insert("\"PROFIT CENTRE\"", {{"Profit Centre", "PC1"}, {"Profit Centre Description", "North"}});
    Insert("LineOfBusiness", {{"LineOfBusinessCode", "LOB"}, {"LineOfBusinessDescription", "Services"}});
    Insert("RevenueAllocationLevels", {{"rallRevenueAllocationLevelID", 1}, {"rallRevenueAllocationLevel", "P"}});
    // The two projects differ only in company, code and title, so a difference in how they are
    // treated comes from the company.
    for (const auto& [code, company] : std::vector<std::pair<const char*, int>>{{"P1", 1}, {"P2", 2}})
        Insert("PROJECT", {{"CompanyID", company}, {"Project Code", code}, {"Project Title", "Project " + std::string(code)},
                           {"Customer Code", "C1"}, {"Category", "CAT"}, {"Profit Centre", "PC1"},
                           {"EarnedRevenueMethodID", 2}, {"IncurredCostMethodID", 2},
                           {"LineOfBusinessCode", "LOB"}, {"RevenueAllocationLevelID", 1}});
    Insert("SERVICES", {{"ServiceID", "CONS"}, {"Description", "Consulting"}});
    // Both employees share a first name, and the surname repeats the number, which shows in any
    // output whose row it is.
    for (const char* employee : {"E1", "E2"}) {
        Insert("EMPLOYEE", {{"Employee Number", employee}, {"First Name", "Ann"}, {"Surname", employee},
                            {"CompanyID", 1}, {"ProfitCentre", "PC1"}, {"LineOfBusinessCode", "LOB"}});
        Insert("EmployeeAvailability", {{"EmployeeNumber", employee}, {"HireDate", D(2020, 1, 1)},
                                        {"SupplierCode", "S1"}});
    }
}

void PeriodEndTest::AddPostingLine(orlan::Date day, const Row& changes) const {
    static int item = 100;
    const orlan::Date weekEnd(day.Serial() + (8 - orlan::Weekday(day, orlan::vbSunday)) % 7);
    Row line{{"Week End Date", weekEnd},  {"Employee Number", "E1"},      {"Item Number", ++item},
             {"Todays Date", day},        {"Project Code", "P1"},         {"ServiceID", "CONS"},
             {"EmployeeCompanyID", 1},    {"ProjectCompanyID", 1},        {"Hours", 7.5},
             {"Billable", true},          {"Costed", true},               {"ServiceChargeBasis", "TM"},
             {"ServiceCostBasis", "TM"},  {"CustomerQuoteNumber", "Q1"},  {"SupplierPurchaseOrderNumber", "PO1"},
             {"DefaultBillableHours", 7.5}, {"DefaultBillableRate", 100.0}, {"OverrideRate", 0.0},
             {"OverrideRateIncludingTax", 0.0}, {"OverrideRateTaxPercentage", 0.0},
             {"DefaultBillableRateIncludingTax", 0.0}, {"DefaultBillableRateTaxPercentage", 0.0},
             {"DefaultCostHours", 7.5},   {"DefaultCostRate", 40.0},      {"DefaultCostRateIncludingTax", 0.0},
             {"DefaultCostRateTaxPercentage", 0.0}, {"TimeApprovalChargeProcessID", 1},
             {"TimeApprovalChargeStageID", kPostedStage}};
    Insert("DAYSHEETDETAIL", orlan::testkit::WithChanges(line, changes));
    // The header must belong to the employee the line ends up with, so a replaced Employee Number
    // is picked up here. A replaced Week End Date is not: the header takes the date worked out
    // from day.
    Variant employee = "E1";
    for (const auto& [column, value] : changes)
        if (column == "Employee Number") employee = value;
    // Lines of one week share a header: days 5 and 7 February 2024 both end on 11 February, so
    // only the first call adds one.
    if (orlan::CLng(Scalar("SELECT COUNT(*) FROM DAYSHEETHEADER WHERE \"Employee Number\" = '" +
                           orlan::CStr(employee) + "' AND \"Week End Date\" = '" +
                           orlan::FormatDate(weekEnd, "yyyy-mm-dd") + "'")) == 0)
        Insert("DAYSHEETHEADER", {{"Employee Number", employee}, {"Week End Date", weekEnd}});
}

}  // namespace CycleCloser::testing
