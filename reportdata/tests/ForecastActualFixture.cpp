#include "ForecastActualFixture.h"

#include <cstdio>

#include "CommonKit/CommonKit.h"
#include "orlan/value/Format.h"
#include "orlan/value/Date.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {

namespace {

std::string DayLiteral(orlan::Date date) { return "'" + orlan::FormatDate(date, "yyyy-mm-dd") + "'"; }


}  // namespace

ForecastActualTest::ForecastActualTest() {
    context.vadoDBConnection = db.Connection();
    context.vstrCallingObjectID = "CUSFC024";
    // The statement executor opens this test's database, not an earlier one's.
    CommonKit::ThisComponent().connection.reset();
    progressBar = std::make_shared<CommonKit::clsProgressBar>();
    progressBar->SetEvents(progress);

    Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)");
    Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('OTHER', 0)");
    const auto addPeriod = [&](int year, int period, orlan::Date start, orlan::Date end) {
        const std::string number = orlan::FormatNumberPattern(period, "00");
        Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate, "
                "ShortCalendarText) VALUES ('NORMAL', '" + std::to_string(year) + "', '" + number + "', " +
                DayLiteral(start) + ", " + DayLiteral(end) + ", 'P" + number + "-" + std::to_string(year % 100) + "')");
    };
    for (const int year : {2023, 2024, 2025}) {
        for (int month = 1; month <= 12; ++month) {
            const orlan::Date start = orlan::DateSerial(year, month, 1);
            const orlan::Date end(orlan::DateSerial(year, month + 1, 1).Serial() - 1);
            if (year == 2024 && month == 12) {
                addPeriod(year, 12, start, orlan::DateSerial(2024, 12, 15));
                addPeriod(year, 13, orlan::DateSerial(2024, 12, 16), end);
            } else {
                addPeriod(year, month, start, end);
            }
        }
    }
    // Another calendar type's year.
    Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod) VALUES ('OTHER', '2026', '01')");
    for (orlan::Date weekEnd = orlan::DateSerial(2024, 1, 7); weekEnd <= orlan::DateSerial(2024, 3, 31);
         weekEnd = orlan::Date(weekEnd.Serial() + 7))
        for (int day = 6; day >= 0; --day)
            Execute("INSERT INTO WEEKENDDAYS (Days, \"Week End Date\") VALUES (" +
                    DayLiteral(orlan::Date(weekEnd.Serial() - day)) + ", " + DayLiteral(weekEnd) + ")");

    Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\", AnalysisCode1) VALUES (1, 'C1', 'Acme', 'NORTH')");
    Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\", AnalysisCode1) VALUES (1, 'C2', 'Beta', 'SOUTH')");
    Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Profit Centre\", Category, LineOfBusinessCode) "
            "VALUES (1, 'P1', 'Build', 'PC1', 'CAT1', 'L1')");
    Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Profit Centre\", Category, LineOfBusinessCode) "
            "VALUES (1, 'P2', 'Run', 'PC2', 'CAT2', 'L2')");
    Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\") VALUES (2, 'P9', 'Not ours')");
    Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (1, 'Quote')");
    Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (2, 'Sales Order')");
    Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (1, 1, 1)");
    Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (2, 1, 1)");
    Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (2, 2, 0)");
    const auto addQuote = [&](const char* number, const char* customer, int type, int status, int actualTime) {
        Execute(std::string("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteOrderTypeID, "
                            "QuoteOrderTypeStatusID, TMServiceBasedOnActual, PricesIncludeGST, DefaultTaxRate, QuoteDate, "
                            "SaleDate, Reference, QuoteDescription) VALUES ('") +
                number + "', 1, '" + customer + "', " + std::to_string(type) + ", " + std::to_string(status) + ", " +
                std::to_string(actualTime) + ", 0, 10, '2024-01-01', '2024-01-05', 'R-" + number + "', 'About " +
                number + "')");
    };
    addQuote("O1", "C1", 2, 1, 1);
    addQuote("O2", "C2", 2, 2, 0);
    addQuote("Q1", "C1", 1, 1, 0);

    // Revenue.
    const auto addSale = [&](const char* project, const char* quote, const char* itemType, const char* period,
                             double amount) {
        Execute(std::string("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, "
                            "FinancialPeriod, AdjustedSalesAmount, CompanyID) VALUES ('") +
                project + "', '" + quote + "', '" + itemType + "', '2024', '" + period + "', " +
                std::to_string(amount) + ", 1)");
    };
    addSale("P1", "O1", "PP", "01", 60);
    addSale("P2", "O1", "SE", "02", 25);
    addSale("P2", "O2", "SW", "01", 9);
    addSale("P1", "~~~~~~~~", "SE", "01", 12);
    Execute("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, FinancialPeriod, "
            "AdjustedSalesAmount, CompanyID) VALUES ('P1', 'O1', 'PP', '2023', '12', 5, 1)");
    Execute("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, ProjectCode, QuoteOrderDate, ItemNettAmount, "
            "ItemTaxAmount, ProvisionalAmount) VALUES ('O1', 1, 'PP', 'P1', '2024-01-10', 110, 10, 0)");
    Execute("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, ProjectCode, QuoteOrderDate, ServiceDateFrom, "
            "ServiceDateTo, ItemNettAmount, ItemTaxAmount, ProvisionalAmount) VALUES ('O1', 2, 'SE', 'P2', "
            "'2023-12-20', '2024-01-01', '2024-03-31', 91, 0, 0)");
    Execute("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, ProjectCode, QuoteOrderDate, ItemNettAmount, "
            "ItemTaxAmount, ProvisionalAmount) VALUES ('O2', 1, 'MI', NULL, '2024-02-15', 20, 0, 1)");
    Execute("INSERT INTO ForecastTimesheetDetail (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
            "\"Project Code\", CustomerQuoteNumber, Hours, DefaultBillableHours, DefaultBillableRate, "
            "DefaultBillableRateIncludingTax, OverrideRate, OverrideRateIncludingTax, Billable, BillingDateOverride) "
            "VALUES ('2024-02-11', 'E1', 1, '2024-02-05', 'P2', 'O1', 2, 2, 50, 55, 0, 0, 1, '2024-03-04')");
    Execute("INSERT INTO QuoteProjectPeriodValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
            "qppvFinancialPeriod, qppvTMServiceAmountExTax, qppvTMServiceAmountIncTax) VALUES ('Q1', 'P1', '2024', "
            "'02', 40, 44)");

    // Billings.
    Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('O1', 1)");
    Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('O2', 0)");
    Execute("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
            "qppvFinancialPeriod, qppvProductAmountExTax, qppvProductAmountIncTax) VALUES ('O1', 'P1', '2024', '01', 100, 110)");
    Execute("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
            "qppvFinancialPeriod, qppvProductAmountExTax, qppvProductAmountIncTax) VALUES ('O2', 'P1', '2024', '02', 999, 999)");
    Execute("INSERT INTO QuoteProjectPeriodBillingScheduleBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
            "qppvFinancialPeriod, qppvServiceAmountExTax, qppvServiceAmountIncTax) VALUES ('O2', 'P2', '2024', '02', 40, 44)");
    Execute("INSERT INTO QuoteProjectWeekBDValues (qpwvQuoteNumber, qpwvProjectCode, qpwvWeekEndDate, "
            "qpwvProductAmountExTax, qpwvProductAmountIncTax) VALUES ('O1', 'P1', '2024-01-14', 100, 110)");
    Execute("INSERT INTO QuoteProjectWeekBillingScheduleBDValues (qpwvQuoteNumber, qpwvProjectCode, qpwvWeekEndDate, "
            "qpwvServiceAmountExTax, qpwvServiceAmountIncTax) VALUES ('O2', 'P2', '2024-01-21', 40, 44)");
    const auto addInvoice = [&](const char* number, const char* reference, const char* status, const char* date,
                                const char* basis) {
        Execute(std::string("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, Reference, Status, InvoiceDate, "
                            "ServiceChargeBasis) VALUES (1, '") +
                number + "', " + reference + ", '" + status + "', '" + date + "', '" + basis + "')");
    };
    const auto addInvoiceItem = [&](const char* number, int item, const char* type, const char* project, double amount) {
        Execute(std::string("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ItemType, ProjectCode, "
                            "ItemDiscountedAmount) VALUES (1, '") +
                number + "', " + std::to_string(item) + ", '" + type + "', " + project + ", " + std::to_string(amount) + ")");
    };
    addInvoice("I1", "'O1'", "30", "2024-01-20", "AC");
    addInvoiceItem("I1", 1, "PP", "'P1'", 90);
    addInvoice("I2", "'O1'", "10", "2024-01-25", "AC");
    addInvoiceItem("I2", 1, "PP", "'P1'", 500);
    addInvoice("I3", "NULL", "99", "2024-02-10", "AC");
    addInvoiceItem("I3", 1, "MI", "'P2'", 15);
    addInvoice("I4", "'O1'", "30", "2024-02-12", "TM");
    addInvoiceItem("I4", 1, "SE", "'P2'", 70);
    Execute("INSERT INTO InvoiceProjectServiceRevAlloc (CompanyID, israInvoiceNumber, israItemNumber, israProjectCode, "
            "israAmount) VALUES (1, 'I4', 1, 'P2', 70)");
    addInvoice("I5", "'ZZ'", "30", "2024-01-15", "AC");
    addInvoiceItem("I5", 1, "PP", "'P1'", 33);

    for (const char* object : {"CUSFC024", "CUSFC025"}) {
        Execute(std::string("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                            "ItemType, \"From Customer Code\", OpenCompletedAll, FromProfitCentre, "
                            "FromProjectCategory, FromLineOfBusinessCode) VALUES (1, 'tester', 4242, '") +
                object + "', '!!', '!!!!!!!!', 3, '!!', '!!!', '!!!!!!!!')");
        Execute(std::string("INSERT INTO MainMenuExtended (symeCompanyID, symeSystemUserID, symeLogonUserPID, "
                            "symeObjectID) VALUES (1, 'tester', 4242, '") + object + "')");
    }
}

void ForecastActualTest::Execute(const std::string& sql) { db.Connection()->Execute(sql); }

void ForecastActualTest::SetCriteria(const std::string& assignments) {
    Execute("UPDATE \"Main Menu\" SET " + assignments);
}

void ForecastActualTest::SetExtendedCriteria(const std::string& assignments) {
    Execute("UPDATE MainMenuExtended SET " + assignments);
}

std::map<std::string, orlan::testkit::ReadRow> ForecastActualTest::MappingRows() {
    std::map<std::string, orlan::testkit::ReadRow> rows;
    for (orlan::testkit::ReadRow& row : orlan::testkit::ReadRows(
             db.Connection(), "SELECT * FROM wkGenericReportMapping WHERE wkgrSystemUserID = 'tester' AND wkgrSystemPID = 4242")) {
        const std::string key = orlan::CStr(row["wkgrKeyField1"]) + "/" + orlan::CStr(row["wkgrKeyField2"]);
        EXPECT_FALSE(rows.count(key)) << "two mapping rows for " << key;
        rows[key] = row;
    }
    return rows;
}

std::map<std::string, orlan::testkit::ReadRow> ForecastActualTest::MainRows() {
    std::map<std::string, orlan::testkit::ReadRow> rows;
    for (orlan::testkit::ReadRow& row : orlan::testkit::ReadRows(
             db.Connection(), "SELECT * FROM wkForecastBillings WHERE wkfbSystemUserID = 'tester' AND wkfbSystemPID = 4242"))
        rows[orlan::CStr(row["wkfbQuoteNumber"])] = row;
    return rows;
}

std::optional<double> ForecastActualTest::AmountOf(const orlan::testkit::ReadRow& row, const std::string& column) {
    const orlan::Variant& value = row.at(column);
    if (value.IsNull()) return std::nullopt;
    return orlan::CDbl(value);
}

Amounts ForecastActualTest::Fields(const orlan::testkit::ReadRow& row) {
    Amounts amounts;
    for (int n = 1; n <= 9; ++n) amounts.push_back(AmountOf(row, "wkgrDoubleField" + std::to_string(n)));
    return amounts;
}

Amounts ForecastActualTest::MainValues(const orlan::testkit::ReadRow& row) {
    Amounts amounts;
    for (int n = 1; n <= 9; ++n) amounts.push_back(AmountOf(row, "wkfbFinancialPeriodValue0" + std::to_string(n)));
    return amounts;
}

std::unique_ptr<clsCUSFC024> ForecastActualTest::NewRevenueReport(bool forecast, bool actual, bool variance) {
    auto report = std::make_unique<clsCUSFC024>();
    report->pInitializeCUSFC024(context);
    AskForFigures(*report, forecast, actual, variance);
    return report;
}

std::set<std::string> ForecastActualTest::MappingKeys() {
    std::set<std::string> keys;
    for (const auto& [key, row] : MappingRows()) keys.insert(key);
    return keys;
}

}  // namespace AnalyticsBuilder::testing
