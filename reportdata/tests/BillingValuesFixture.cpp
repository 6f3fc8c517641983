/*
 * Builds the small firm that the billing values tests run against, and gives them a report set up
 * for it and readers for the rows it writes. The constructor ties the context and progress bar to
 * the test and calls FillFirm, which points Execute at the given connection while it writes and
 * then lets it fall back to the test's database. Tests adjust the criteria row or the report and
 * read wkForecastBillings back through Rows and its helpers. The user tester and process 4242 in
 * the criteria rows are the ones Rows filters by, so they must change together.
 */
#include "BillingValuesFixture.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "CommonKit/CommonKit.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

// Puts the statement's invoices into the report's own mrstInvoices, because the generating methods
// are handed only the negate flag and have to find the current invoice there. One call is made for
// each record, and none when the statement selects no invoice.
void clsCUSFC002Probe::GenerateUnallocated(clsCUSFC002& report, const orlan::data::Statement& invoices, bool byWeek,
                                           bool negate) {
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), invoices.sql, invoices.parameters,
                                                                   report.mrstInvoices);
    for (; !report.mrstInvoices->IsEOF(); report.mrstInvoices->MoveNext()) {
        if (byWeek)
            report.GenerateUnallocatedActualBillingAmountsByWeekEndDate(negate);
        else
            report.GenerateUnallocatedActualBillingAmountsByPeriod(negate);
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(ThisComponent(), report.mrstInvoices);
}

namespace billingtest {

namespace {

// Pads to the two digits that the period codes and ISO dates use: 3 becomes 03 and 12 stays 12.
// Numbers from 0 to 99 come out as two characters.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string Day(int y, int m, int d) { return "'" + std::to_string(y) + "-" + Two(m) + "-" + Two(d) + "'"; }

}  // namespace

BillingValuesFixture::BillingValuesFixture() {
    context.vadoDBConnection = db.Connection();
    context.vstrCallingObjectID = "CUSFC002";
    // The statement executor opens this test's database, not an earlier one's.
    CommonKit::ThisComponent().connection.reset();
    progressBar->SetEvents(progress);
    FillFirm(db.Connection());
}

void BillingValuesFixture::FillFirm(const orlan::data::ConnectionPtr& connection) {
    firm_ = connection;
    Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)");
    Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('OTHER', 0)");
    for (int year : {2023, 2024})
        for (int month = 1; month <= 12; ++month)
            Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                    "VALUES ('NORMAL', '" + std::to_string(year) + "', '" + Two(month) + "', " + Day(year, month, 1) +
                    ", " + Day(year, month, orlan::DaysInMonth(year, month)) + ")");
    // Another calendar type's periods never count.
    Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
            "VALUES ('OTHER', '2025', '01', '2025-01-01', '2025-01-31')");
    // Weeks ending on Sundays from 31 December 2023 to 25 February 2024.
    for (long day = orlan::DaysFromCivil(2023, 12, 25); day <= orlan::DaysFromCivil(2024, 2, 25); ++day) {
        const orlan::Date date(static_cast<double>(day));
        // Moves each day on to the Sunday that closes its week. Monday 25 December 2023 is 6 days
        // before the 31st: (-6 + 700) % 7 is 1, so 7 - 1 = 6 days are added. A Sunday has
        // remainder 0, and the outer % 7 turns the resulting 7 into 0, so it stays its own week
        // end. The 700 is a multiple of 7 that keeps the dividend positive for the days before 31
        // December.
        const long sunday = day + (7 - (day - orlan::DaysFromCivil(2023, 12, 31) + 7 * 100) % 7) % 7;
        Execute("INSERT INTO WEEKENDDAYS (Days, \"Week End Date\") VALUES ('" + orlan::IsoDate(date) + "', '" +
                orlan::IsoDate(orlan::Date(static_cast<double>(sunday))) + "')");
    }

    Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\", AnalysisCode1) VALUES (1, 'C1', 'Acme', 'NORTH')");
    Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\", AnalysisCode1) VALUES (1, 'C2', 'Beta', 'SOUTH')");
    // The same customer code in company 2, so a lookup by code without the company would also find
    // this name.
    Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\") VALUES (2, 'C1', 'Elsewhere')");
    Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Profit Centre\", Category, "
            "LineOfBusinessCode, AnalysisCode1) VALUES (1, 'P1', 'Build', 'PC1', 'CAT1', 'L1', 'EAST')");
    Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Profit Centre\", Category, "
            "LineOfBusinessCode, AnalysisCode1) VALUES (1, 'P2', 'Run', 'PC2', 'CAT2', 'L2', 'WEST')");
    Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (1, 'Quote')");
    Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (2, 'Order')");
    Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (1, 1, 1)");
    Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (2, 1, 1)");
    Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (2, 2, 0)");

    // O1: billed by its billing dates; O2 (closed) by its schedule; O3 has
    // values before the range only; O4 has no billing terms; O5 only an
    // invoice in the range; O6 only zero values; Q1 a quote; X1 another company's.
    AddQuote("O1", 1, "C1", 2, 1, true);
    AddQuote("O2", 1, "C2", 2, 2, false);
    AddQuote("O3", 1, "C1", 2, 1, true);
    // An empty optional leaves out the billing terms row altogether, which is different from a row
    // holding 0 as O2 has.
    AddQuote("O4", 1, "C1", 2, 1, std::nullopt);
    AddQuote("O5", 1, "C2", 2, 1, true);
    AddQuote("O6", 1, "C1", 2, 1, true);
    AddQuote("Q1", 1, "C1", 1, 1, true);
    AddQuote("X1", 2, "C1", 2, 1, true);

    // Inserts one row with one kind of amount; the table name decides the layout. A name
    // containing Week takes the qpwv columns and the key as a whole date, while both period tables
    // take the qppv columns and a key such as 202401, cut after four characters into 2024 and 01.
    // Tax is a flat tenth, so 100 is stored as 110 in the IncTax column. TMService is written
    // without provisional columns, so its last argument goes unused.
    const auto value = [this](const char* table, const std::string& quote, const std::string& project,
                              const std::string& key, const std::string& kind, double exTax, double provisional) {
        const bool week = std::string(table).find("Week") != std::string::npos;
        const std::string p = week ? "qpwv" : "qppv";
        const std::string keyColumns = week ? p + "WeekEndDate" : p + "FinancialYear, " + p + "FinancialPeriod";
        const std::string keyValues = week ? "'" + key + "'" : "'" + key.substr(0, 4) + "', '" + key.substr(4) + "'";
        const std::string amounts = kind == "TMService"
                                        ? p + "TMServiceAmountExTax, " + p + "TMServiceAmountIncTax"
                                        : p + kind + "AmountExTax, " + p + kind + "AmountIncTax, " + p + kind +
                                              "AmountProvOnlyExTax, " + p + kind + "AmountProvOnlyIncTax";
        const std::string figures = std::to_string(exTax) + ", " + std::to_string(exTax * 1.1) +
                                    (kind == "TMService" ? "" : ", " + std::to_string(provisional) + ", " +
                                                                    std::to_string(provisional * 1.1));
        Execute(std::string("INSERT INTO ") + table + " (" + p + "QuoteNumber, " + p + "ProjectCode, " + keyColumns +
                ", " + amounts + ") VALUES ('" + quote + "', '" + project + "', " + keyValues + ", " + figures + ")");
    };
    // The provisional 10 is part of the 100, so a total without provisional amounts is 90.
    value("QuoteProjectPeriodBDValues", "O1", "P1", "202401", "Product", 100, 10);
    value("QuoteProjectPeriodBDValues", "O1", "P2", "202402", "Service", 50, 0);
    value("QuoteProjectPeriodBDValues", "O1", "P2", "202403", "TMService", 20, 0);
    // This row and the next lie just outside the range 2024/01 to 2024/03, one period before it
    // and one after. The 30 serves the prior balance.
    value("QuoteProjectPeriodBDValues", "O1", "P1", "202312", "Product", 30, 0);
    value("QuoteProjectPeriodBDValues", "O1", "P1", "202404", "Product", 1, 0);
    value("QuoteProjectPeriodBillingScheduleBDValues", "O2", "P2", "202401", "Software", 20, 0);
    // O2 is billed by its schedule, so 999 appearing in its total means the wrong table was read.
    value("QuoteProjectPeriodBDValues", "O2", "P2", "202401", "Software", 999, 0);
    value("QuoteProjectPeriodBDValues", "O3", "P1", "202311", "Product", 70, 0);
    value("QuoteProjectPeriodBDValues", "O4", "P1", "202401", "Product", 500, 0);
    value("QuoteProjectPeriodBDValues", "O6", "P1", "202401", "Product", 0, 0);
    value("QuoteProjectPeriodBDValues", "Q1", "P1", "202402", "Misc", 15, 0);
    value("QuoteProjectPeriodBDValues", "X1", "P1", "202401", "Product", 999, 0);
    value("QuoteProjectWeekBDValues", "O1", "P1", "2024-01-07", "Product", 40, 0);
    value("QuoteProjectWeekBDValues", "O1", "P2", "2024-01-14", "Service", 60, 0);
    value("QuoteProjectWeekBDValues", "O1", "P1", "2023-12-31", "Product", 5, 0);

    // An empty reference is stored as Null, which makes the invoice one that belongs to no quote
    // or order.
    const auto invoice = [this](const std::string& number, const std::string& reference, const std::string& date,
                                const std::string& status, const std::string& basis) {
        Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, InvoiceDate, Status, Reference, "
                "ServiceChargeBasis) VALUES (1, '" + number + "', '" + date + "', '" + status + "', " +
                (reference.empty() ? std::string("NULL") : "'" + reference + "'") + ", '" + basis + "')");
    };
    const auto item = [this](const std::string& invoiceNumber, int line, const std::string& project,
                             const std::string& type, double amount) {
        Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ProjectCode, ItemType, "
                "ItemDiscountedAmount) VALUES (1, '" + invoiceNumber + "', " + std::to_string(line) + ", " +
                (project.empty() ? std::string("NULL") : "'" + project + "'") + ", '" + type + "', " +
                std::to_string(amount) + ")");
    };
    const auto allocation = [this](const std::string& invoiceNumber, int line, const std::string& project, double amount) {
        Execute("INSERT INTO InvoiceProjectServiceRevAlloc (CompanyID, israInvoiceNumber, israItemNumber, "
                "israProjectCode, israAmount) VALUES (1, '" + invoiceNumber + "', " + std::to_string(line) + ", '" +
                project + "', " + std::to_string(amount) + ")");
    };
    invoice("I1", "O1", "2024-01-15", "20", "AC");
    item("I1", 1, "P1", "PP", 30);
    // I1 has no allocation rows, so 99 in a total would mean that the service item itself was
    // counted.
    item("I1", 2, "P1", "SE", 99);
    invoice("I2", "O1", "2024-02-10", "20", "TM");
    allocation("I2", 1, "P2", 12);
    invoice("I3", "O1", "2024-01-20", "90", "AC");
    // I3 differs from I1 in its status, 90 against 20, and its 1000 would stand out in a total
    // that took it in.
    item("I3", 1, "P1", "PP", 1000);
    invoice("I4", "O5", "2024-02-05", "20", "AC");
    item("I4", 1, "P1", "MI", 8);
    invoice("I5", "", "2024-01-25", "20", "AC");
    item("I5", 1, "P2", "SW", 7);
    allocation("I5", 1, "P1", 5);
    // I6 and I7 fall before 2024/01 and feed the prior balances: 4 for O1 and 3 for the invoices
    // without a reference.
    invoice("I6", "O1", "2023-12-20", "20", "AC");
    item("I6", 1, "P1", "PP", 4);
    invoice("I7", "", "2023-12-15", "20", "AC");
    item("I7", 1, "P2", "PP", 3);

    const auto agreedCharge = [this](const char* table, const std::string& quote, int line, const std::string& date,
                                     const std::string& type, int stage, bool provisional, const std::string& project) {
        Execute(std::string("INSERT INTO ") + table + " (QuoteNumber, ItemNumber, RevenueDateFrom, ItemType, "
                "QuoteItemStageSequence, ProvisionalAmount, ProjectCode) VALUES ('" + quote + "', " +
                std::to_string(line) + ", '" + date + "', '" + type + "', " + std::to_string(stage) + ", " +
                (provisional ? "1" : "0") + ", '" + project + "')");
    };
    agreedCharge("QuoteItemAC", "O1", 1, "2024-01-10", "PP", 99, false, "P1");
    // The last day of period 01; together with item 4 on the first day of 03 it puts dates on both
    // edges of a period.
    agreedCharge("QuoteItemAC", "O1", 2, "2024-01-31", "PP", 50, false, "P1");
    agreedCharge("QuoteItemAC", "O1", 3, "2024-02-05", "SE", 99, false, "P2");
    agreedCharge("QuoteItemAC", "O1", 4, "2024-03-01", "MI", 10, true, "P2");
    agreedCharge("QuoteBillingScheduleAC", "O2", 1, "2024-01-15", "SW", 10, false, "P2");

    // One criteria row for the logon, identified by company, user, process and object. SetCriteria
    // updates it by object alone, which is enough while there is a single row.
    Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
            "\"From Customer Code\", OpenCompletedAll, QuoteOrderTypeID, QuoteOrderTypeStatusID, FromProjectCategory, "
            "FromProfitCentre, FromLineOfBusinessCode, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
            "VALUES (1, 'tester', 4242, 'CUSFC002', '!!!!!!!!', 3, 0, 0, '!!!', '!!', '!!!!!!!!', '2024', '01', "
            "'2024', '03')");
    Execute("INSERT INTO MainMenuExtended (symeCompanyID, symeSystemUserID, symeLogonUserPID, symeObjectID) "
            "VALUES (1, 'tester', 4242, 'CUSFC002')");
    firm_.reset();
}

// Reference and description are built from the number, for O1 R-O1 and About O1. QuoteArguments in
// the procedures test spells out the same texts and quote date, so a change here belongs there
// too. The terms row is written only when usesBillingDates holds a value, true as 1 and false as
// 0.
void BillingValuesFixture::AddQuote(const std::string& number, int company, const std::string& customer, int type,
                                    int status, std::optional<bool> usesBillingDates) {
    Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteOrderTypeID, QuoteOrderTypeStatusID, "
            "TMServiceBasedOnActual, QuoteDate, SaleDate, Reference, QuoteDescription) VALUES ('" + number + "', " +
            std::to_string(company) + ", '" + customer + "', " + std::to_string(type) + ", " + std::to_string(status) +
            ", 0, '2023-11-01', '2023-11-05', 'R-" + number + "', 'About " + number + "')");
    if (usesBillingDates)
        Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('" + number +
                "', " + (*usesBillingDates ? "1" : "0") + ")");
}

void BillingValuesFixture::Execute(const std::string& sql) { (firm_ ? firm_ : db.Connection())->Execute(sql); }

// The assignments go into the SET clause as they are, so text values must bring their own quotes,
// as in FromPeriod = '02'.
void BillingValuesFixture::SetCriteria(const std::string& assignments) {
    Execute("UPDATE \"Main Menu\" SET " + assignments + " WHERE symmObjectID = 'CUSFC002'");
}

// Returns the report set up but not run, so a test can still change its options, as ByWeeks does.
// The factory is moved into the report; the default hands over an empty one.
std::unique_ptr<clsCUSFC002> BillingValuesFixture::NewReport(OrderBillingsFactory orderBillings) {
    auto report = std::make_unique<clsCUSFC002>(std::move(orderBillings));
    report->pInitializeCUSFC002(context);
    report->pSetProgressBar(progressBar);
    report->pReportingByFinancialPeriod(true);
    report->pFromFinancialYear("2024");
    report->pFromFinancialPeriod("01");
    report->pToFinancialYear("2024");
    report->pToFinancialPeriod("03");
    report->pIncludeItemTypeProducts(true);
    report->pIncludeItemTypeSoftware(true);
    report->pIncludeItemTypeMisc(true);
    report->pIncludeItemTypeServices(true);
    report->pIncludeTimeMaterials(true);
    report->pAllQuotesOrders(true);
    report->pAllProjects(true);
    return report;
}

// Has to come after NewReport, which switches to periods, and before the columns are built. The
// weeks end on 7, 14 and 21 January, so there are three columns as with the periods.
void BillingValuesFixture::ByWeeks(clsCUSFC002& report) {
    report.pReportingByFinancialPeriod(false);
    report.pFromWeekendDate(orlan::DateSerial(2024, 1, 7));
    report.pToWeekendDate(orlan::DateSerial(2024, 1, 21));
}

// A row without a project code is keyed O1, one with a code O1/P1. Assigning by key keeps the last
// row read for that key, so the map's size cannot show a duplicate; counting with CountRows can.
std::map<std::string, orlan::testkit::ReadRow> BillingValuesFixture::Rows() {
    std::map<std::string, orlan::testkit::ReadRow> rows;
    for (orlan::testkit::ReadRow& row :
         orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM wkForecastBillings WHERE wkfbSystemUserID = 'tester' "
                                                   "AND wkfbSystemPID = 4242")) {
        std::string key = orlan::CStr(row["wkfbQuoteNumber"]);
        const orlan::Variant& project = row["wkfbProjectCode"];
        if (!project.IsNull()) key += "/" + orlan::CStr(project);
        rows[key] = row;
    }
    return rows;
}

// Returns all six amount columns however many the report uses, so comparisons list six numbers.
// Null reads as 0 and cannot be told from a stored 0.
Amounts BillingValuesFixture::Columns(const orlan::testkit::ReadRow& row) {
    Amounts amounts;
    for (int n = 1; n <= 6; ++n) {
        const orlan::Variant& value = row.at("wkfbFinancialPeriodValue0" + std::to_string(n));
        amounts.push_back(value.IsNull() ? 0.0 : orlan::CDbl(value));
    }
    return amounts;
}

std::vector<std::string> BillingValuesFixture::Statuses(const orlan::testkit::ReadRow& row) {
    std::vector<std::string> letters;
    for (int n = 1; n <= 6; ++n) {
        const orlan::Variant& value = row.at("wkfbBillingStatusIndicator0" + std::to_string(n));
        letters.push_back(value.IsNull() ? std::string() : orlan::Trim(orlan::CStr(value)));
    }
    return letters;
}

double BillingValuesFixture::Prior(const orlan::testkit::ReadRow& row) {
    const orlan::Variant& value = row.at("wkfbFinancialPeriodValuePTD");
    return value.IsNull() ? 0.0 : orlan::CDbl(value);
}

// Reads the first field of the first record, so the statement has to return a row, as SELECT
// COUNT(*) does even when nothing matches.
long BillingValuesFixture::CountRows(const std::string& sql) {
    orlan::data::Recordset rows;
    rows.Open(sql, db.Connection());
    return orlan::CLng(rows.Fields(0L).Value());
}

}  // namespace billingtest
}  // namespace AnalyticsBuilder
