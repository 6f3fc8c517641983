/*
 * Builds a small company in the test database and hands pro forma tests a generator ready to run
 * on it. The constructor inserts the master data and run 1; tests then add time lines, order items
 * or billing items, call Generate, and read the work tables back in a fixed order. Each Add method
 * starts from a complete, consistent row and applies the test's changes to it. The amounts in
 * those rows are stored figures, so a test that changes one must change the related ones as well.
 */
#include "ProFormaFixture.h"

#include <cstdlib>
#include <iostream>

#include "SalesDesk/ReconcileHost.h"

namespace BillingEngine::testing {

using orlan::Variant;

namespace {
// The day sheet headers and the lines share this date, so a line finds its header. AddLine keeps
// it whatever day it is given, which makes days 1 to 7 the ones that fit the week.
const orlan::Date kWeekEnd = D(2024, 1, 7);
}

ProFormaTest::ProFormaTest(orlan::testkit::TestDatabase::SqliteStorage storage) : BillingTest(storage) {
    // The generator's reconciler would otherwise keep the connection of an earlier test's database.
    SalesDesk::host::ForgetThreadConnections();
    // Different digit counts let a test see rounding: amounts in JPY have no decimals, those in
    // AUD and USD have two.
    for (const auto& [code, digits] : {std::pair{"AUD", 2}, {"USD", 2}, {"JPY", 0}})
        Insert("CurrencyCodes", {{"cucoCurrencyCode", code}, {"cucoCurrencyDigitsAfterDecimal", digits}});
    Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}, {"TaxSystem", 2}, {"ZeroRatedGSTFreeCode", "FRE"},
                       {"DefaultGSTTaxCode", "GST"}, {"WholesaleCompany", false}, {"PriceIncludesGST", false},
                       {"DefaultInvoiceType", "INV"}, {"DefaultCreditNoteType", "CRN"}});
    // The 12.5 percent here is the rate already worked into the amounts of the time, order and
    // billing rows below. FRE, at zero, is the code the company names for zero-rated sales.
    Insert("TaxCodes", {{"CompanyID", 1}, {"tcdeTaxCode", "GST"}, {"tcdeDescription", "Goods and services tax"},
                        {"tcdeTaxRate", 12.5}});
    Insert("TaxCodes", {{"CompanyID", 1}, {"tcdeTaxCode", "FRE"}, {"tcdeDescription", "GST free"}, {"tcdeTaxRate", 0.0}});
    Insert("InvoiceTypes", {{"InvoiceType", "INV"}, {"DebitFlag", true}, {"ManualOverride", false}});
    Insert("InvoiceTypes", {{"InvoiceType", "CRN"}, {"DebitFlag", false}, {"ManualOverride", false}});
    Insert("SalesOrlanParameters", {{"CompanyID", 1}, {"saapUniqueID", 1}, {"saapGLCodesMandatoryForInvoicing", false},
                                    {"saapInvoiceDefaultAddress", 0}});
    Insert("Carrier", {{"CompanyID", 1}, {"CarrierCode", "CAR"}, {"Description", "Road freight"}});
    Insert("EMPLOYEE", {{"CompanyID", 1}, {"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("EMPLOYEE", {{"CompanyID", 1}, {"Employee Number", "E2"}, {"First Name", "Bo"}, {"Surname", "Ng"}});
    // Both employees get a header for the week, so a test can move a line to E2 without adding
    // one.
    for (const char* employee : {"E1", "E2"})
        Insert("DAYSHEETHEADER", {{"Employee Number", employee}, {"Week End Date", kWeekEnd}, {"EmployeeCompanyID", 1}});
    Insert("SERVICES", {{"ServiceID", "CONSULT"}, {"Description", "Consulting"}});
    Insert("SERVICES", {{"ServiceID", "DESIGN"}, {"Description", "Design"}});
    // C1's postal, street and delivery addresses all differ, so the address on a generated invoice
    // shows which one was taken. C2 has no address, carrier or discount and serves for the case
    // where these are missing.
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Acme"},
                        {"PostalStreet", "PO Box 1"}, {"PostalStateProvince", "NSW"}, {"PostalPostcode", "2000"},
                        {"Street", "1 Main St"}, {"StateProvince", "VIC"}, {"Postcode", "3000"},
                        {"DeliverStreet", "Dock 4"}, {"CarrierCode", "CAR"}, {"SettlementCode", "030"},
                        {"Discount%", 2.5}, {"PONumberRequired", true}, {"ServiceDetailLevelID", 1},
                        {"ServiceDetailPrintOptionID", 1}, {"InvoiceDetailLevelID", 5},
                        {"InvoiceDetailPrintOptionID", 2}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C2"}, {"Customer Name", "Bolt"},
                        {"ServiceDetailLevelID", 1}, {"ServiceDetailPrintOptionID", 1}});
    // P1 and P3 share customer C1 while P2 belongs to C2, so lines can be split by project within
    // one customer or across customers. The projects carry invoice detail level 4 against C1's 5,
    // which shows whose setting was followed.
    for (const auto& [project, customer, option] : {std::tuple{"P1", "C1", 1}, {"P2", "C2", 2}, {"P3", "C1", 3}})
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", project}, {"Project Title", std::string("Project ") + project},
                           {"Customer Code", customer}, {"ServiceDetailCustomerObtainedOptionID", option},
                           {"ServiceDetailLevelID", 1}, {"ServiceDetailPrintOptionID", 1}, {"InvoiceDetailLevelID", 4},
                           {"InvoiceDetailPrintOptionID", 2}, {"RevenueAllocationLevelID", 1},
                           {"GLCodeGroupID", 7}, {"TimeApprovalChargeProcessID", 1}});
    Insert("RequestMaster", {{"CompanyID", 1}, {"RequestNumber", "R1"}, {"RequestTitle", "Fix the pump"},
                             {"CustomerCode", "C2"}});
    // Process 1 and stage 155 are what AddLine gives its time lines. Without this row their stage
    // would have no sequence to look up.
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 155},
                                     {"tiasProcessStageSequence", 55}, {"tiasProcessIsPosted", false}});
    // Q1 has an address and purchase order number of its own, unlike those of customer C1. Q2
    // leaves them out, along with its description and notes.
    Insert("QuoteHeader", {{"QuoteNumber", "Q1"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CustomerCode", "C1"},
                           {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}, {"ZeroRatedGSTFree", false},
                           {"QuoteDescription", "Quote one"}, {"Notes", "Quote notes"}, {"Street", "9 Quote Rd"},
                           {"StateProvince", "QLD"}, {"Postcode", "4000"}, {"CustomerPONumber", "PO-7"}});
    Insert("QuoteHeader", {{"QuoteNumber", "Q2"}, {"CompanyID", 1}, {"ProjectCode", "P2"}, {"CustomerCode", "C2"},
                           {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}, {"ZeroRatedGSTFree", false}});
    // Time lines belong to this run by default. Order and billing items point at run 2, which is
    // not added here, so a test that bills them adds it with the type "Agreed Charge Invoice".
    AddRun(1, "TM Service Invoice");
    // The context is handed over once, and later calls to Generate rely on it.
    generator->pInitializeGenerateProFormaInvoices(context);
}

// The run is dated 31 January 2024, the end of the period the default items cover. The changes go
// in last, over these values.
void ProFormaTest::AddRun(std::int32_t run, const std::string& type, const Row& changes) const {
    Insert("InvoiceRunControl", {{"CompanyID", 1}, {"inrcInvoiceRunID", run}, {"inrcStatus", "10"}, {"inrcType", type},
                                 {"inrcGenerateInvoiceOnNew", 1}, {"inrcGenerateInvoiceDate", D(2024, 1, 31)},
                                 {"inrcPricesIncludeTax", false}},
           changes);
}

// Each column gets an update of its own, so an empty row changes nothing. The run is found by its
// ID alone, without the company.
void ProFormaTest::SetRun(const Row& changes, std::int32_t run) const {
    for (const auto& [column, value] : changes) {
        // Null is tested first because it has no value to convert. Text is put between quotes
        // exactly as it stands, so it must not contain an apostrophe; booleans are written as 1 or
        // 0.
        std::string literal = value.IsNull()     ? "NULL"
                              : value.IsString() ? "'" + value.AsString() + "'"
                              : value.IsBoolean() ? (orlan::CBool(value) ? "1" : "0")
                                                  : orlan::CStr(value);
        Execute("UPDATE InvoiceRunControl SET " + column + " = " + literal + " WHERE inrcInvoiceRunID = " +
                std::to_string(run));
    }
}

// One row covers one direction, from this base to this foreign currency. A test that needs the
// opposite pair adds it separately. The rate takes effect on 1 January 2024, no later than the
// dates of the default rows.
void ProFormaTest::AddExchangeRate(const std::string& base, const std::string& foreign, double rate) const {
    Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", base}, {"cuexForeignCurrencyCode", foreign},
                                     {"cuexCurrencyType", "Daily"}, {"cuexEffectiveDate", D(2024, 1, 1)},
                                     {"cuexExchangeRate", rate}});
}

// The table name contains a space and so carries its own quotes. The row belongs to one user,
// process and calling object; the object ID is taken from the context so that the two agree.
void ProFormaTest::AddMainMenu(const Row& changes) const {
    Insert("\"Main Menu\"",
           {{"symmCompanyID", 1}, {"symmSystemUserID", "tester"}, {"symmLogonUserPID", 4242},
            {"symmObjectID", context.vstrCallingObjectID}, {"CustomerAnalysis", false}, {"ProjectAnalysis", false},
            {"EmployeeAnalysis", false}, {"ServiceAnalysis", false}, {"From Customer Code", "!!!!!!!!"},
            {"FromLineOfBusinessCode", "!!!!!!!!"}, {"FromProjectCode", "!!!!!!!!"}, {"FromEmployeeCode", "!!!!!!!!"},
            {"FromServiceCode", "!!!!!!!!"}, {"FromProfitCentre", "!!"}, {"FromProjectCategory", "!!!"},
            {"FromProjectType", "!!!"}, {"UseBillingDate", false}, {"BeginDate", D(2024, 1, 1)},
            {"EndDate", D(2024, 1, 31)}, {"PostedOrAllHours", "All"}, {"BillingType", "All"},
            {"QuoteNumber", "!!!!!!!!"}, {"PricesIncludeTax", false}, {"GenerateInvoiceOnNew", 1},
            {"InvoiceTemplateID", 0}, {"GenerateInvoiceDate", D(2024, 1, 31)}},
           changes);
}

// The default line is worth 7.5 hours at 120, which is 900, or 1012.5 with tax, since 135 is 120
// plus 12.5 percent. The TXC rates equal the plain ones because the currency rate is 1. All
// override rates are zero, leaving the default rates to apply until a test sets them.
void ProFormaTest::AddLine(int item, int day, const Row& changes) const {
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", kWeekEnd}, {"Employee Number", "E1"}, {"Item Number", item}, {"Todays Date", D(2024, 1, day)},
            {"Project Code", "P1"}, {"ServiceID", "CONSULT"}, {"Activity", "Meeting"}, {"Work Type", 1},
            {"Hours", 7.5}, {"Billable", true}, {"ServiceChargeBasis", "TM"}, {"CustomerQuoteNumber", "Q1"},
            {"ProjectCompanyID", 1}, {"EmployeeCompanyID", 1}, {"ProjectCurrencyCode", "AUD"},
            {"CustomerQuoteCurrencyCode", "AUD"}, {"OverrideRate", 0.0}, {"OverrideRateIncludingTax", 0.0},
            {"TXCOverrideBillableRate", 0.0}, {"TXCOverrideBillableRateIncludingTax", 0.0},
            {"OverrideRateTaxCode", Variant::Null()}, {"OverrideRateTaxPercentage", 0.0},
            {"DefaultBillableHours", 7.5}, {"DefaultBillableRate", 120.0}, {"DefaultBillableRateIncludingTax", 135.0},
            {"TXCDefaultBillableRate", 120.0}, {"TXCDefaultBillableRateIncludingTax", 135.0},
            {"DefaultBillableRateTaxCode", "GST"}, {"DefaultBillableRateTaxPercentage", 12.5},
            {"ChargingCurrencyRate", 1.0}, {"ChargingCurrencyRateLockedFlag", false},
            {"TimeApprovalChargeProcessID", 1}, {"TimeApprovalChargeStageID", 155}, {"InvoiceRunID", 1},
            {"InvoiceRunType", "TM Service Invoice"}},
           changes);
}

// The figures follow from each other: 3 at 10 make 30, less 10 percent leaves 27, and 12.5 percent
// tax on that is 3.375, stored as 3.38, for a nett of 30.38. The discount including tax keeps its
// third decimal, 3.375. Changing the quantity alone leaves all of these as they are.
void ProFormaTest::AddOrderItem(int item, const Row& changes) const {
    Insert("QuoteItemAC",
           {{"QuoteNumber", "Q1"}, {"ItemNumber", item}, {"CompanyID", 1}, {"ItemType", "PP"},
            {"ServiceID", "~~~~~~~~"}, {"ProjectCode", "P1"}, {"ItemDescription", "Pump"}, {"ItemUnit", "EACH"},
            {"ItemQuantity", 3.0}, {"ItemDisc%", 10.0}, {"ItemTax%", 12.5}, {"ItemTaxCode", "GST"},
            {"ItemPrice", 10.0}, {"ItemPriceIncludingTax", 11.25}, {"ItemGrossAmount", 30.0},
            {"ItemDiscAmount", 3.0}, {"ItemDiscAmountIncludingTax", 3.375}, {"ItemDiscountedAmount", 27.0},
            {"ItemTaxAmount", 3.38}, {"ItemNettAmount", 30.38}, {"ItemTaxableCost", 0.0},
            {"TXCItemPrice", 10.0}, {"TXCItemPriceIncludingTax", 11.25}, {"TXCItemGrossAmount", 30.0},
            {"TXCItemDiscAmount", 3.0}, {"TXCItemDiscAmountIncludingTax", 3.375}, {"TXCItemDiscountedAmount", 27.0},
            {"TXCItemTaxAmount", 3.38}, {"TXCItemNettAmount", 30.38}, {"TXCItemTaxableCost", 0.0},
            {"CurrencyCode", "AUD"}, {"CurrencyRate", 1.0}, {"InvoiceRunID", 2},
            {"InvoiceRunType", "Agreed Charge Invoice"}, {"QuoteItemStageSequence", 55},
            {"ServiceDateFrom", D(2024, 1, 1)}, {"ServiceDateTo", D(2024, 1, 31)}},
           changes);
}

// A single service at 100 with no discount, so tax is 12.5 and the nett 112.5, with nothing to
// round. It sits in the same run and at the same stage as the default order item, so both kinds
// can be billed together.
void ProFormaTest::AddBillingItem(int item, const Row& changes) const {
    Insert("QuoteBillingScheduleAC",
           {{"QuoteNumber", "Q1"}, {"ItemNumber", item}, {"CompanyID", 1}, {"ItemType", "SE"},
            {"ServiceID", "CONSULT"}, {"ProjectCode", "P1"}, {"ItemDescription", "Stage payment"},
            {"ItemUnit", "EACH"}, {"ItemQuantity", 1.0}, {"ItemDisc%", 0.0}, {"ItemTax%", 12.5},
            {"ItemTaxCode", "GST"}, {"ItemPrice", 100.0}, {"ItemPriceIncludingTax", 112.5},
            {"ItemGrossAmount", 100.0}, {"ItemDiscAmount", 0.0}, {"ItemDiscAmountIncludingTax", 0.0},
            {"ItemDiscountedAmount", 100.0}, {"ItemTaxAmount", 12.5}, {"ItemNettAmount", 112.5},
            {"ItemTaxableCost", 0.0}, {"TXCItemPrice", 100.0}, {"TXCItemPriceIncludingTax", 112.5},
            {"TXCItemGrossAmount", 100.0}, {"TXCItemDiscAmount", 0.0}, {"TXCItemDiscAmountIncludingTax", 0.0},
            {"TXCItemDiscountedAmount", 100.0}, {"TXCItemTaxAmount", 12.5}, {"TXCItemNettAmount", 112.5},
            {"TXCItemTaxableCost", 0.0}, {"CurrencyCode", "AUD"}, {"CurrencyRate", 1.0}, {"InvoiceRunID", 2},
            {"InvoiceRunType", "Agreed Charge Invoice"}, {"QuoteItemStageSequence", 55},
            {"ServiceDateFrom", D(2024, 1, 1)}, {"ServiceDateTo", D(2024, 1, 31)}},
           changes);
}

// The generator takes the level before the run, the reverse of the order here.
bool ProFormaTest::Generate(std::int32_t run, std::int32_t level) {
    const bool done = generator->pGenerateProFormaInvoice(level, run);
    // When the variable is set, the whole error log is printed after the generation, including
    // rows from earlier calls in the test. The answer is not affected.
    if (std::getenv("ORLAN_SHOW_ERRORS"))
        for (const auto& row : ErrorLog()) std::cerr << row.point << " " << row.description << "\n  " << row.detail << "\n";
    return done;
}

// Like the readers below, this sorts by a number in the rows, so a test can address a row by its
// position.
std::vector<Values> ProFormaTest::Work() const {
    return RowsOf("SELECT * FROM wkCustomerServiceReport ORDER BY ItemNumber");
}
std::vector<Values> ProFormaTest::Headers() const {
    return RowsOf("SELECT * FROM wkInvoiceGenerateHeader ORDER BY wighSequenceNumber");
}
std::vector<Values> ProFormaTest::Items() const {
    return RowsOf("SELECT * FROM wkInvoiceGenerateItemDetail ORDER BY wigiSequenceItemNumber");
}
// The header's sequence number comes first, which keeps the lines of one invoice together before
// those of the next.
std::vector<Values> ProFormaTest::Lines() const {
    return RowsOf("SELECT * FROM wkInvoiceGenerateItemSummary ORDER BY wigsSequenceNumber, wigsSequenceItemNumber");
}
std::vector<Values> ProFormaTest::ProjectDates() const {
    return RowsOf("SELECT * FROM wkInvoiceGenerateProjectDates ORDER BY wigpRowID");
}
std::vector<Values> ProFormaTest::Allocations() const {
    return RowsOf("SELECT * FROM wkInvoiceGenerateRevenueAllocations ORDER BY wigaSequenceNumber, "
                  "wigaSequenceItemNumber");
}

// A match at position 0 means the point starts with the generator's prefix. Errors logged under
// other prefixes are left out, and the order of the log is kept.
std::vector<std::string> ProFormaTest::GenerationErrors() const {
    std::vector<std::string> points;
    for (const std::string& point : ErrorPoints())
        if (point.rfind("COMCL013", 0) == 0) points.push_back(point);
    return points;
}

}  // namespace BillingEngine::testing
