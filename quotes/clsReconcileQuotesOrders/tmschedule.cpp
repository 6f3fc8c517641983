// A quote's time-and-materials billing schedule in the logon's work table:
// the estimate or line-items amount, or the unbilled time, beside what was
// invoiced; and the schedule's total or outstanding amounts.
#include <limits>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using modStringHandler::NzCurrency;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

// The condition is never true, so opening this reads no rows and yields just the table's columns,
// ready for AddNew. Both ways of opening the schedule for writing use it.
constexpr const char* kEmptySchedule = "SELECT * FROM wkQuoteBillingSchedule WHERE 1 = 0;";

// One row per invoice item, with its amounts and quantity summed. The text stops before its WHERE:
// InvoicedTMItemsSelect adds the conditions and the GROUP BY, which must name each column here
// that is not inside a Sum.
constexpr const char* kInvoicedItems =
    "SELECT InvoiceItem.InvoiceNumber, InvoiceItem.ItemNumber, InvoiceItem.ProjectCode, "
    "Sum(InvoiceItem.ItemNettAmount) AS ItemAmount, "
    "Sum(InvoiceItem.ItemDiscountedAmount) AS ItemDiscountedAmount, "
    "Sum(InvoiceItem.TXCItemNettAmount) AS TXCItemAmount, "
    "Sum(InvoiceItem.TXCItemDiscountedAmount) AS TXCItemDiscountedAmount, "
    "Sum(InvoiceItem.ItemQuantity) AS ItemQuantity, "
    "InvoiceHeader.ServiceChargeBasis, InvoiceHeader.InvoiceDate, InvoiceTypes.DebitFlag "
    "FROM (InvoiceHeader "
    // Invoice numbers are kept per company: items pair with their own company's header.
    "INNER JOIN InvoiceItem "
    "ON InvoiceHeader.CompanyID = InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = InvoiceItem.InvoiceNumber) "
    "INNER JOIN InvoiceTypes "
    "ON InvoiceHeader.InvoiceType = InvoiceTypes.InvoiceType ";

// Floating-point division by zero would quietly give an infinity or NaN that ends up in an amount;
// raising makes it a reported failure. Taxed gets here with a zero divisor at a rate of -100,
// since -100 / 100 + 1 is 0.
double Divided(double dividend, double divisor) {
    if (divisor == 0) orlan::Raise(orlan::err::DivisionByZero);
    return dividend / divisor;
}

// Used for the timesheet amounts, which are calculated here; the quoted and invoiced rows store
// their doubles as they come.
Variant AsCurrency(double value) { return Variant(orlan::Currency::FromDouble(value)); }

// An amount at the quote's tax rate: prices that include tax are taken apart,
// prices that exclude it get their rounded tax added.
struct TaxedAmounts {
    double exTax;
    double incTax;
};
// The rate is a percentage, so 10 means 10%. With tax included, 110 at 10 gives 110 / 1.1 = 100
// without tax and 110 with it. With tax excluded, 100 at 10 gives 100 without tax and 100 + 10 =
// 110 with it.
TaxedAmounts Taxed(double value, bool pricesIncludeGST, double rate, int digits) {
    if (pricesIncludeGST) return {RoundAmount(Divided(value, rate / 100 + 1), digits), RoundAmount(value, digits)};
    return {RoundAmount(value, digits), value + RoundAmount(value * (rate / 100), digits)};
}

}  // namespace

// Builds the schedule on the actual basis, unbilled time first and then the invoices, and has the
// figures worked out from it. The answer is that of the figures step, or false when an exception
// reaches this method.
bool clsReconcileQuotesOrders::pReconcile_TM_Services_ACTUAL_CrossReference(
    const std::string& vstrQuoteNumber, bool vbolPricesIncludeGST, double vdblDefaultTaxRate,
    orlan::Date vdteQuoteOrderDate, orlan::Date vdteQuoteSaleDate) {
    try {
        RefuseWithoutSetUp();
        // These come from the same functions that the later steps call, so the statements read
        // ahead match in text and bound values the ones those steps open.
        std::vector<Statement> reads{UnbilledTimeSelect(vstrQuoteNumber), InvoicedTMItemsSelect(vstrQuoteNumber)};
        // The same test as in StartTMSchedule: the quote's currency is read ahead just when that
        // method is going to load it.
        if (modStringHandler::IsNullOrEmpty(Variant(mstrTXCCurrencyName)) || vstrQuoteNumber != mstrTXCQuoteNumber)
            reads.push_back(CurrencyCodeSelect(vstrQuoteNumber));
        // Anything left from an earlier run goes first, so this run cannot mix with it.
        mReadAhead.clear();
        ReadAhead(reads);
        // This has to come before the rows are added: it empties the schedule, restarts the
        // numbering and loads the currency digits that the timesheet amounts are rounded to.
        StartTMSchedule(vstrQuoteNumber);
        // The schedule rows and the figures built from them wait on the disk
        // once. The clearing above runs on the statement executor's
        // connection, so it stays outside.
        support::CommittedStep step(*ThisComponent().connection);
        AddTMActualTimesheetScheduleRows(vstrQuoteNumber, vbolPricesIncludeGST, vdblDefaultTaxRate);
        // With both flags false the invoices keep their own sign and dates: here they stand beside
        // the unbilled time instead of reducing a quoted amount.
        AddTMInvoicedScheduleRows(vstrQuoteNumber, vdteQuoteOrderDate, vdteQuoteSaleDate, false, false);
        // The row steps have done their reading by now. The failure path clears the same store, so
        // nothing read ahead outlives this call either way.
        mReadAhead.clear();
        const bool figured = RunTMServicesActualCrossReferenceSP(vstrQuoteNumber, vbolPricesIncludeGST,
                                                                 vdblDefaultTaxRate, vdteQuoteOrderDate,
                                                                 vdteQuoteSaleDate);
        // The rows stand whatever the figures answered: each part reported its own failure.
        step.Commit();
        return figured;
    } catch (...) {
        mReadAhead.clear();
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-500"), messages::kErrorReconcilingTMActual,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Builds the schedule for one basis. When several flags are set the first wins, in the order
// estimate, line items, actual; with none set the schedule holds just the invoices. The four
// amounts serve the first two bases, the tax flag and rate the third. True means that no exception
// reached this method: the methods that add rows catch and report their own.
bool clsReconcileQuotesOrders::pBuild_TM_Services_Amount(
    const std::string& vstrQuoteNumber, bool vbolPricesIncludeGST, double vdblDefaultTaxRate,
    orlan::Date vdteQuoteOrderDate, orlan::Date vdteQuoteSaleDate, bool vbolTMServiceBasedOnEstimate,
    bool vbolTMServiceBasedOnLineItems, bool vbolTMServiceBasedOnActual, double vdblTMServiceAmountIncTax,
    double vdblTMServiceAmountExTax, double vdblTXCTMServiceAmountIncTax, double vdblTXCTMServiceAmountExTax) {
    try {
        RefuseWithoutSetUp();
        StartTMSchedule(vstrQuoteNumber);
        if (vbolTMServiceBasedOnEstimate)
            AddTMEstimateScheduleRow(vstrQuoteNumber, vdteQuoteOrderDate, vdteQuoteSaleDate, vdblTMServiceAmountIncTax,
                                     vdblTMServiceAmountExTax, vdblTXCTMServiceAmountIncTax,
                                     vdblTXCTMServiceAmountExTax);
        else if (vbolTMServiceBasedOnLineItems)
            AddTMLineItemsScheduleRow(vstrQuoteNumber, vdteQuoteOrderDate, vdteQuoteSaleDate,
                                      vdblTMServiceAmountIncTax, vdblTMServiceAmountExTax,
                                      vdblTXCTMServiceAmountIncTax, vdblTXCTMServiceAmountExTax);
        else if (vbolTMServiceBasedOnActual)
            AddTMActualTimesheetScheduleRows(vstrQuoteNumber, vbolPricesIncludeGST, vdblDefaultTaxRate);
        // Runs on every basis and after the other rows, because it numbers its rows onward from
        // theirs. On an estimate of 1000 with 400 invoiced, the schedule ends up with 1000 as item
        // 1 and -400 as item 2.
        AddTMInvoicedScheduleRows(vstrQuoteNumber, vdteQuoteOrderDate, vdteQuoteSaleDate,
                                  vbolTMServiceBasedOnEstimate, vbolTMServiceBasedOnLineItems);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-501"), messages::kErrorBuildingTMAmount);
        return false;
    }
}

// Adds up the schedule rows that StartTMSchedule and the row methods left for this logon, so the
// schedule must have been built for the same quote and basis first. A selector of 1 asks for the
// total and 2 for the outstanding part. The unnamed parameters play no part in the result.
bool clsReconcileQuotesOrders::pCalculate_TM_Services_Amount_Totals(
    std::int16_t vintTotalOrOustanding, const std::string& vstrQuoteNumber, bool, double, orlan::Date, orlan::Date,
    bool vbolTMServiceBasedOnEstimate, bool vbolTMServiceBasedOnLineItems, bool vbolTMServiceBasedOnActual,
    double& rdblServiceAmountExTax, double& rdblServiceAmountIncTax, double& rdblServiceHours,
    double& rdblTXCServiceAmountExTax, double& rdblTXCServiceAmountIncTax) {
    RecordsetPtr sums;
    ClosedAtEnd closed(sums);
    try {
        RefuseWithoutSetUp();
        // The TXC sums below are rounded to the digits of this quote's currency, which may not be
        // the one last loaded.
        if (modStringHandler::IsNullOrEmpty(Variant(mstrTXCCurrencyName)) || vstrQuoteNumber != mstrTXCQuoteNumber)
            LoadTXCCurrencyDetails(vstrQuoteNumber);
        // Zeroed before the selector is checked, so a refused selector, an empty schedule or a
        // failed read gives zeros and not the caller's old values. A failure in the set-up check
        // above comes earlier and leaves them untouched.
        rdblServiceAmountExTax = rdblServiceAmountIncTax = rdblServiceHours = 0;
        rdblTXCServiceAmountExTax = rdblTXCServiceAmountIncTax = 0;
        // Anything but a total or the outstanding part has no sound answer: nothing.
        if (vintTotalOrOustanding != 1 && vintTotalOrOustanding != 2) return false;
        // Whether only the rows not invoiced yet count; with no basis every row
        // of the quote counts (they are all invoiced).
        bool notInvoicedOnly = false;
        // The two kinds of basis are opposites because of the sign of their invoice rows. On
        // actual these are positive: 300 unbilled and 400 invoiced give a total of 700 from all
        // rows and 300 outstanding from those without a reference. On an estimate or line items
        // they are negative: 1000 quoted and 400 invoiced give a total of 1000 from the row
        // without a reference and 1000 - 400 = 600 outstanding from all rows.
        if (vbolTMServiceBasedOnActual)
            notInvoicedOnly = vintTotalOrOustanding == 2;
        else if (vbolTMServiceBasedOnEstimate || vbolTMServiceBasedOnLineItems)
            notInvoicedOnly = vintTotalOrOustanding == 1;

        // The null test on the reference works because quoted and timesheet rows are written with
        // a null one and invoice rows with their invoice number. Because of the GROUP BY, a
        // schedule with no matching rows returns no row at all instead of one row of nulls.
        mstatement =
            "SELECT Sum(wkQuoteBillingSchedule.wkqbBillingAmountExTax) AS SumOfwkqbBillingAmountExTax, "
            "Sum(wkQuoteBillingSchedule.wkqbBillingAmountIncTax) AS SumOfwkqbBillingAmountIncTax, "
            "Sum(wkQuoteBillingSchedule.wkqbServiceHours) AS SumOfwkqbServiceHours, "
            "Sum(wkQuoteBillingSchedule.wkqbTXCBillingAmountExTax) AS SumOfwkqbTXCBillingAmountExTax, "
            "Sum(wkQuoteBillingSchedule.wkqbTXCBillingAmountIncTax) AS SumOfwkqbTXCBillingAmountIncTax "
            "FROM wkQuoteBillingSchedule WHERE " +
            LogonCondition("wkQuoteBillingSchedule", "wkqb") +
            " AND wkQuoteBillingSchedule.wkqbQuoteNumber = " + Bound(vstrQuoteNumber) +
            " AND wkQuoteBillingSchedule.wkqbServiceChargeBasis = " + Bound(messages::kTimeAndMaterials) +
            (notInvoicedOnly ? " AND wkQuoteBillingSchedule.wkqbReference IS NULL" : "") +
            " GROUP BY wkQuoteBillingSchedule.wkqbSystemUserID, wkQuoteBillingSchedule.wkqbSystemPID, "
            "wkQuoteBillingSchedule.wkqbQuoteNumber, wkQuoteBillingSchedule.wkqbServiceChargeBasis;";
        // A schedule the run knows holds none of the logon's rows has no sums to read.
        if (mWorkTablesKnownClear && mWorkTablesKnownClear->count("wkQuoteBillingSchedule")) return true;
        // Past this point, finding no rows is not a failure: the zeros set above stand and the
        // answer is true.
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstatement.sql, mstatement.parameters, sums);
        if (!HasNoRows(sums)) {
            orlan::data::Recordset& row = *sums;
            // The hours are passed on unrounded, unlike the amounts. The quoted row sets no hours,
            // so this sum can be null, which counts as zero.
            rdblServiceHours = NzDouble(row["SumOfwkqbServiceHours"].Value());
            rdblServiceAmountIncTax =
                RoundAmount(NzDouble(row["SumOfwkqbBillingAmountIncTax"].Value()), mintCurrencyDigitsAfterDecimal);
            rdblServiceAmountExTax =
                RoundAmount(NzDouble(row["SumOfwkqbBillingAmountExTax"].Value()), mintCurrencyDigitsAfterDecimal);
            rdblTXCServiceAmountIncTax = RoundAmount(NzDouble(row["SumOfwkqbTXCBillingAmountIncTax"].Value()),
                                                     mintTXCCurrencyDigitsAfterDecimal);
            rdblTXCServiceAmountExTax = RoundAmount(NzDouble(row["SumOfwkqbTXCBillingAmountExTax"].Value()),
                                                    mintTXCCurrencyDigitsAfterDecimal);
        }
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-600"), messages::kErrorCalculatingTMTotals,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Must run before any schedule row is added: the row methods rely on the cleared table, the number
// set here and the loaded currency.
void clsReconcileQuotesOrders::StartTMSchedule(const std::string& quoteNumber) {
    // Every quote's rows of this logon go: the schedule holds one quote at a time.
    ClearQuoteBillingScheduleWorkFile(std::string(messages::kTimeAndMaterials));
    mintBillingScheduleItemNumber = 1;
    // The details are kept from one call to the next and loaded again just when there are none or
    // they belong to another quote.
    if (modStringHandler::IsNullOrEmpty(Variant(mstrTXCCurrencyName)) || quoteNumber != mstrTXCQuoteNumber)
        LoadTXCCurrencyDetails(quoteNumber);
}

// Fills the TXC currency members from the currency code on the quote header. A failure is reported
// here and not passed on, so callers carry on with whatever the members hold.
void clsReconcileQuotesOrders::LoadTXCCurrencyDetails(const std::string& quoteNumber) {
    Component& component = ThisComponent();
    RecordsetPtr quote;
    ClosedAtEnd closed(quote);
    try {
        OpenReadOnly(CurrencyCodeSelect(quoteNumber), quote);
        if (HasNoRows(quote)) return;
        const Variant code = (*quote)["CurrencyCode"].Value();
        // When the quote is in the company's own currency, the details already held are copied and
        // no lookup is needed. The null test comes first so that a missing code is never
        // converted; it takes the other branch.
        if (!code.IsNull() && orlan::CStr(code) == component.vstrCurrencyCode) {
            mstrTXCCurrencyName = mstrCurrencyName;
            mstrTXCCurrencyAbbreviatedName = mstrCurrencyAbbreviatedName;
            mstrTXCCurrencySymbol = mstrCurrencySymbol;
            mstrTXCCurrencyDecimalSymbol = mstrCurrencyDecimalSymbol;
            mstrTXCCurrencyDigitGroupingSymbol = mstrCurrencyDigitGroupingSymbol;
            mintTXCCurrencyDigitsAfterDecimal = mintCurrencyDigitsAfterDecimal;
            mintTXCCurrencyDigitGrouping = mintCurrencyDigitGrouping;
        } else {
            modCompanyProcessing::GetCurrencyDetails(component, NzString(code), mstrTXCCurrencyName,
                                                     mstrTXCCurrencyAbbreviatedName, mstrTXCCurrencySymbol,
                                                     mstrTXCCurrencyDecimalSymbol, mstrTXCCurrencyDigitGroupingSymbol,
                                                     mintTXCCurrencyDigitsAfterDecimal, mintTXCCurrencyDigitGrouping);
        }
        // Recorded last, once the details are in place. After a failure, or for a quote that was
        // not found, the number stays as it was, so the next caller that compares it tries again.
        mstrTXCQuoteNumber = quoteNumber;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-LTXC"), messages::kErrorLoadingTXCCurrency);
    }
}

// Shared by the read-ahead list and LoadTXCCurrencyDetails, so that both ask with the same
// statement.
Statement clsReconcileQuotesOrders::CurrencyCodeSelect(const std::string& quoteNumber) const {
    return "SELECT QuoteHeader.CurrencyCode FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = " + Bound(quoteNumber) +
           ";";
}

// The quote number is the one filter given a value; the others are passed empty. The read-ahead
// list and the timesheet step both take their statement from here and must keep doing so to match.
Statement clsReconcileQuotesOrders::UnbilledTimeSelect(const std::string& quoteNumber) {
    return modQuoteOrderProcessing::UnbilledTimesheetsQuery(ThisComponent(), "", "", orlan::Date(), "", quoteNumber, "");
}

// The header's Reference is matched with the quote number, and invoices in the three listed
// statuses are left out. The GROUP BY repeats the columns kInvoicedItems selects outside its sums:
// a column added there has to be added here too, or the database rejects the statement.
Statement clsReconcileQuotesOrders::InvoicedTMItemsSelect(const std::string& quoteNumber) const {
    return std::string(kInvoicedItems) + "WHERE InvoiceHeader.Reference = " + Bound(quoteNumber) +
           " AND InvoiceHeader.ServiceChargeBasis = " + Bound(messages::kTimeAndMaterials) +
           " AND InvoiceHeader.Status <> '90' AND InvoiceHeader.Status <> '15' "
           "AND InvoiceHeader.Status <> '10' "
           "GROUP BY InvoiceItem.InvoiceNumber, InvoiceItem.ItemNumber, InvoiceItem.ProjectCode, "
           "InvoiceHeader.ServiceChargeBasis, InvoiceHeader.InvoiceDate, InvoiceTypes.DebitFlag ";
}

// Starts a row and fills the columns that identify it: logon, quote, item number and charge basis.
// The caller sets the rest and calls Update, and moves the item number on itself, since the quoted
// row does not.
void clsReconcileQuotesOrders::StartScheduleRow(orlan::data::Recordset& schedule, const std::string& quoteNumber) {
    const Component& component = ThisComponent();
    // Announced before the row is added, so that the run's note of which work tables are clear
    // does not lag behind the write.
    WritingWorkTable("wkQuoteBillingSchedule");
    schedule.AddNew();
    schedule["wkqbSystemUserID"] = component.vstrSystemUserID;
    schedule["wkqbSystemPID"] = component.vlngPID;
    schedule["wkqbQuoteNumber"] = quoteNumber;
    schedule["wkqbItemNumber"] = mintBillingScheduleItemNumber;
    schedule["wkqbServiceChargeBasis"] = messages::kTimeAndMaterials;
}

// The limit is tested before the increment because going past the largest signed integer is
// undefined in C++. At 2147483647 this raises an overflow and leaves the number as it was.
void clsReconcileQuotesOrders::AdvanceBillingScheduleItemNumber() {
    if (mintBillingScheduleItemNumber == std::numeric_limits<std::int32_t>::max()) orlan::Raise(orlan::err::Overflow);
    ++mintBillingScheduleItemNumber;
}

// This and the line-items method after it write the same kind of row; they differ in the point and
// message that a failure is reported under.
void clsReconcileQuotesOrders::AddTMEstimateScheduleRow(const std::string& quoteNumber, orlan::Date orderDate,
                                                        orlan::Date saleDate, double amountIncTax, double amountExTax,
                                                        double txcAmountIncTax, double txcAmountExTax) {
    AddTMQuotedScheduleRow("-502", messages::kErrorLoadingTMEstimateSchedule, quoteNumber, orderDate, saleDate,
                           amountIncTax, amountExTax, txcAmountIncTax, txcAmountExTax);
}

void clsReconcileQuotesOrders::AddTMLineItemsScheduleRow(const std::string& quoteNumber, orlan::Date orderDate,
                                                         orlan::Date saleDate, double amountIncTax, double amountExTax,
                                                         double txcAmountIncTax, double txcAmountExTax) {
    AddTMQuotedScheduleRow("-503", messages::kErrorLoadingTMLineItemsSchedule, quoteNumber, orderDate, saleDate,
                           amountIncTax, amountExTax, txcAmountIncTax, txcAmountExTax);
}

// Writes the quoted amount as a single positive row, which the invoice rows later reduce. A
// failure is reported and not passed on, so the caller still goes on to add the invoices.
void clsReconcileQuotesOrders::AddTMQuotedScheduleRow(const char* step, const char* text,
                                                      const std::string& quoteNumber, orlan::Date orderDate,
                                                      orlan::Date saleDate, double amountIncTax, double amountExTax,
                                                      double txcAmountIncTax, double txcAmountExTax) {
    RecordsetPtr schedule;
    ClosedAtEnd closed(schedule);
    try {
        mstatement = {kEmptySchedule, {}};
        modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), mstatement.sql, mstatement.parameters, schedule);
        // The one row takes the current item number and does not advance it.
        StartScheduleRow(*schedule, quoteNumber);
        orlan::data::Recordset& row = *schedule;
        // The null reference marks the row as not invoiced; pCalculate_TM_Services_Amount_Totals
        // finds the quoted amount by it.
        row["wkqbReference"] = Variant::Null();
        row["wkqbProjectCode"] = Variant::Null();
        // Invoice rows on the estimate and line-items bases get these same two dates, so an amount
        // and what is taken off it fall on the same day.
        row["wkqbBillingDate"] = saleDate;
        row["wkqbServiceDate"] = orderDate;
        row["wkqbBillingAmountExTax"] = amountExTax;
        row["wkqbBillingAmountIncTax"] = amountIncTax;
        row["wkqbTXCBillingAmountExTax"] = txcAmountExTax;
        row["wkqbTXCBillingAmountIncTax"] = txcAmountIncTax;
        schedule->Update();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point(step), text);
    }
}

// Turns each unbilled timesheet line into a schedule row, valued once in each currency and split
// into amounts with and without tax. With no lines it returns before the schedule is opened and
// the item number does not move.
void clsReconcileQuotesOrders::AddTMActualTimesheetScheduleRows(const std::string& quoteNumber, bool pricesIncludeGST,
                                                                double defaultTaxRate) {
    Component& component = ThisComponent();
    RecordsetPtr schedule;
    ClosedAtEnd closeTimesheets(mrstTimesheets);
    ClosedAtEnd closeSchedule(schedule);
    try {
        mstatement = UnbilledTimeSelect(quoteNumber);
        OpenReadOnly(mstatement, mrstTimesheets);
        if (HasNoRows(mrstTimesheets)) return;
        OpenScheduleForAdding(schedule);
        for (; !mrstTimesheets->IsEOF(); mrstTimesheets->MoveNext()) {
            orlan::data::Recordset& line = *mrstTimesheets;
            StartScheduleRow(*schedule, quoteNumber);
            orlan::data::Recordset& row = *schedule;
            row["wkqbReference"] = Variant::Null();
            row["wkqbProjectCode"] = line["Project Code"].Value();
            row["wkqbBillingDate"] = line["BillingDateOverride"].Value();
            row["wkqbServiceDate"] = line["Todays Date"].Value();

            // The line's value at one rate: override or default, each currency choosing for itself.
            auto value = [&](const char* overrideRate, const char* overrideRateIncludingTax, const char* defaultRate,
                             const char* defaultRateIncludingTax) {
                // Both calls pass the same line, hours and billing date and differ just in the
                // four rate columns. An empty rate or hours figure is passed as zero.
                return modQuoteOrderProcessing::GetTimesheetRecordValue(
                           component, pricesIncludeGST, orlan::CStr(line["CustomerQuoteNumber"].Value()),
                           orlan::CStr(line["Employee Number"].Value()), NzString(line["ServiceID"].Value()),
                           NzDouble(line["Hours"].Value()), orlan::CDate(line["BillingDateOverride"].Value()),
                           modStringHandler::NzInteger(line["ServiceItemNumber"].Value()),
                           NzCurrency(line[overrideRate].Value()), NzCurrency(line[overrideRateIncludingTax].Value()),
                           NzDouble(line["DefaultBillableHours"].Value()), NzCurrency(line[defaultRate].Value()),
                           NzCurrency(line[defaultRateIncludingTax].Value()))
                    .ToDouble();
            };
            const double x = value("OverrideRate", "OverrideRateIncludingTax", "DefaultBillableRate",
                                   "DefaultBillableRateIncludingTax");
            const double y = value("TXCOverrideBillableRate", "TXCOverrideBillableRateIncludingTax",
                                   "TXCDefaultBillableRate", "TXCDefaultBillableRateIncludingTax");
            // Both values are taken apart at the same tax rate, but each is rounded to the digits
            // of its own currency.
            const TaxedAmounts amounts = Taxed(x, pricesIncludeGST, defaultTaxRate, mintCurrencyDigitsAfterDecimal);
            const TaxedAmounts txcAmounts = Taxed(y, pricesIncludeGST, defaultTaxRate, mintTXCCurrencyDigitsAfterDecimal);
            row["wkqbBillingAmountExTax"] = AsCurrency(amounts.exTax);
            row["wkqbBillingAmountIncTax"] = AsCurrency(amounts.incTax);
            row["wkqbTXCBillingAmountExTax"] = AsCurrency(txcAmounts.exTax);
            row["wkqbTXCBillingAmountIncTax"] = AsCurrency(txcAmounts.incTax);
            // The hours worked, not the billable hours.
            row["wkqbServiceHours"] = NzDouble(line["Hours"].Value());
            schedule->Update();
            // Moved on after the row is accepted, so a line that fails uses up no number. When the
            // loop ends, the number is one past the last row.
            AdvanceBillingScheduleItemNumber();
        }
        // Inside the try, so that a failed batch write is reported as a failure of this step.
        WriteKeptScheduleRows(schedule);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-504"), messages::kErrorBuildingActualTMItems,
                                            orlan::data::ShownStatement(mstatement));
        // Has its own point, which tells a failure to save the earlier rows apart from the failure
        // that stopped the loop.
        WriteScheduleRowsBeforeFailure(schedule, "-506");
    }
}

// Adds one row per invoiced item. The two flags choose whether the rows reduce a quoted amount or
// stand as amounts of their own, which sets their sign and their dates.
void clsReconcileQuotesOrders::AddTMInvoicedScheduleRows(const std::string& quoteNumber, orlan::Date orderDate,
                                                         orlan::Date saleDate, bool basedOnEstimate,
                                                         bool basedOnLineItems) {
    Component& component = ThisComponent();
    RecordsetPtr schedule;
    ClosedAtEnd closeInvoiced(mrstInvoiceItems);
    ClosedAtEnd closeSchedule(schedule);
    try {
        mstatement = InvoicedTMItemsSelect(quoteNumber);
        OpenReadOnly(mstatement, mrstInvoiceItems);
        if (HasNoRows(mrstInvoiceItems)) return;
        OpenScheduleForAdding(schedule);
        // The quoted row did not move the number on, so without this step the first invoice would
        // share its item 1. After timesheet rows the number has already moved, which leaves a gap:
        // three lines take 1 to 3 and the first invoice gets 5.
        AdvanceBillingScheduleItemNumber();
        // On the estimate and line-items bases the invoices are taken off the quoted amount.
        const bool takenOff = basedOnEstimate || basedOnLineItems;
        const double sign = takenOff ? -1 : 1;
        for (; !mrstInvoiceItems->IsEOF(); mrstInvoiceItems->MoveNext()) {
            orlan::data::Recordset& item = *mrstInvoiceItems;
            // Read on every basis: an invoice without a date fails the step.
            const orlan::Date invoiceDate = orlan::CDate(item["InvoiceDate"].Value());
            StartScheduleRow(*schedule, quoteNumber);
            orlan::data::Recordset& row = *schedule;
            row["wkqbReference"] = item["InvoiceNumber"].Value();
            row["wkqbProjectCode"] = item["ProjectCode"].Value();
            row["wkqbBillingDate"] = takenOff ? saleDate : invoiceDate;
            row["wkqbServiceDate"] = takenOff ? orderDate : invoiceDate;
            // The discounted sum supplies the amount without tax and the nett sum, read under the
            // name ItemAmount, the amount with tax. The TXC pair follows the same pattern.
            row["wkqbBillingAmountExTax"] = sign * NzDouble(item["ItemDiscountedAmount"].Value());
            row["wkqbBillingAmountIncTax"] = sign * NzDouble(item["ItemAmount"].Value());
            row["wkqbTXCBillingAmountExTax"] = sign * NzDouble(item["TXCItemDiscountedAmount"].Value());
            row["wkqbTXCBillingAmountIncTax"] = sign * NzDouble(item["TXCItemAmount"].Value());
            const Variant debit = item["DebitFlag"].Value();
            const double quantity = NzDouble(item["ItemQuantity"].Value());
            // The sign of the hours follows the invoice type and not the basis: a quantity of 5 is
            // stored as 5 when the debit flag is set and as -5 when it is clear or null.
            row["wkqbServiceHours"] = !debit.IsNull() && orlan::CBool(debit) ? quantity : -quantity;
            schedule->Update();
            AdvanceBillingScheduleItemNumber();
        }
        WriteKeptScheduleRows(schedule);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-505"), messages::kErrorBuildingActualTMItems,
                                            orlan::data::ShownStatement(mstatement));
        WriteScheduleRowsBeforeFailure(schedule, "-507");
    }
}

// Opens the schedule in one of two ways. Outside a run that tracks its clear work tables, or when
// the work files were already loaded, Update writes each row as it is added. Otherwise the rows
// are held in the recordset until UpdateBatch.
void clsReconcileQuotesOrders::OpenScheduleForAdding(RecordsetPtr& schedule) {
    mstatement = {kEmptySchedule, {}};
    if (!mWorkTablesKnownClear || mbooWorkfilesAlreadyLoaded) {
        modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), mstatement.sql, mstatement.parameters, schedule);
        return;
    }
    // In a run's quote transaction, undone whole on any failure, the rows
    // are kept until the step has added them all and go together.
    schedule = std::make_shared<orlan::data::Recordset>();
    // The batch lock type does more than hold the rows back: WriteKeptScheduleRows and
    // WriteScheduleRowsBeforeFailure test it to tell which way the schedule was opened.
    schedule->Open(mstatement.sql, ThisComponent().connection, orlan::data::adOpenDynamic,
                   orlan::data::adLockBatchOptimistic);
}

// Does nothing when the rows were written one by one, so the row methods can call it without
// knowing how the schedule was opened.
void clsReconcileQuotesOrders::WriteKeptScheduleRows(const RecordsetPtr& schedule) {
    if (schedule->LockType() != orlan::data::adLockBatchOptimistic) return;
    mstatement = {kEmptySchedule, {}};
    try {
        schedule->UpdateBatch();
    } catch (...) {
        // Reported once, by the step: the rows are not tried again.
        schedule->Close();
        // Passed on to the calling step, whose handler reports it and then calls
        // WriteScheduleRowsBeforeFailure; that finds the recordset closed and returns.
        throw;
    }
}

// Called from the handlers of the row methods. The schedule may be null if the failure came before
// it was opened, closed if the batch itself failed, or already written if the rows went one by
// one; in each case nothing is left to do.
void clsReconcileQuotesOrders::WriteScheduleRowsBeforeFailure(const RecordsetPtr& schedule, const char* step) {
    // The rows added before the failure stand, as they would had each been written at once.
    if (!schedule || schedule->State() != orlan::data::adStateOpen ||
        schedule->LockType() != orlan::data::adLockBatchOptimistic)
        return;
    try {
        // The row in hand when the failure came may be half-set. It is dropped first so that the
        // batch holds just finished rows.
        schedule->CancelPendingEdit();
        schedule->UpdateBatch();
    } catch (...) {
        // Caught here because the caller is already handling a failure: an exception let out now
        // would escape the row method and stop the steps after it.
        modErrorHandler::ReportCurrentError(ThisComponent(), Point(step), messages::kErrorBuildingActualTMItems,
                                            orlan::data::ShownStatement(mstatement));
    }
}

}  // namespace SalesDesk
