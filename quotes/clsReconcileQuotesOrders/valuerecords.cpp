// The value rows of an agreed-charge item by financial period and by week,
// each by the item's own date and by its billing date; and the find-or-add
// of a value row that every writer of the value tables uses.
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::Variant;

// Files agreed-charge amounts under a financial period or a week, and passes value rows on to the
// rebuild. The four record methods differ only in the date they stand for and the span they file
// under. They lead into two shared bodies, which turn the date into a calendar key, build the
// columns for the item's kind and hand both to AddToValueRow. That method needs mRebuild to be set
// and takes the company from the thread's component state, so callers do not pass it.
void clsReconcileQuotesOrders::AddToValueRow(const char* table, const std::vector<ValueKey>& keys,
                                             const std::vector<ValueColumn>& columns) {
    mRebuild->valueRows.Add(table, keys, columns, ThisComponent().vlngCompanyID);
}

bool clsReconcileQuotesOrders::IsOnQuoteDate(const Variant& date) const {
    const Variant& quoteDate = QuoteField("QuoteDate");
    // A missing date on either side counts as no match, even when both are missing, and is caught
    // before the conversion. AgreedChargeColumns then treats the item as a variation sale.
    if (date.IsNull() || date.IsEmpty() || quoteDate.IsNull() || quoteDate.IsEmpty()) return false;
    return orlan::CDate(date) == orlan::CDate(quoteDate);
}

std::vector<ValueColumn> clsReconcileQuotesOrders::AgreedChargeColumns(const std::string& prefix,
                                                                       const std::string& itemKind,
                                                                       double amountIncTax, double taxAmount,
                                                                       std::optional<double> hours, bool provisional,
                                                                       std::optional<orlan::Date> splitBySaleDate) {
    const Kind* kind = KindOfCode(itemKind);
    // An unknown code gives an empty list instead of an error, and the callers still pass that
    // list on with the row's keys.
    if (!kind) return {};
    const std::string columnStart = prefix + kind->word;
    // Here the tax is that of the whole amount, not of one unit as in AddTMItemCrossReference: 110
    // with 10 tax gives 100. Nothing is rounded.
    const double amountExTax = amountIncTax - taxAmount;
    std::vector<ValueColumn> columns = {{columnStart + "AmountIncTax", amountIncTax},
                                        {columnStart + "AmountExTax", amountExTax}};
    // The amounts go in a second time under exactly one sale kind. With a quote date of 1 March,
    // an item dated 1 March is an OriginalSale and one dated 2 March a VariationSale.
    if (splitBySaleDate) {
        const char* sale = IsOnQuoteDate(Variant(*splitBySaleDate)) ? "OriginalSale" : "VariationSale";
        columns.push_back({columnStart + sale + "AmountIncTax", amountIncTax});
        columns.push_back({columnStart + sale + "AmountExTax", amountExTax});
    }
    // This compares addresses, not contents, so KindOfCode must return a pointer to kServices
    // itself; a copy would never match.
    const bool service = kind == &kServices;
    // The test is for presence, not for a value above zero, so a service with zero hours still
    // gets the column.
    if (service && hours) columns.push_back({prefix + "ServiceHours", *hours});
    // Provisional figures repeat part of the full ones: a provisional 110 stands in both columns,
    // so adding the two would count it twice.
    if (provisional) {
        columns.push_back({columnStart + "AmountProvOnlyIncTax", amountIncTax});
        columns.push_back({columnStart + "AmountProvOnlyExTax", amountExTax});
        if (service && hours) columns.push_back({prefix + "ServiceHoursProvOnly", *hours});
    }
    return columns;
}

void clsReconcileQuotesOrders::AddProjectPeriodValuesRecord(const std::string& quoteNumber,
                                                            const std::string& itemKind,
                                                            const std::string& projectCode, double amountIncTax,
                                                            double taxAmount, double hours, orlan::Date itemDate,
                                                            long tableChoice, bool provisional) {
    AddAgreedChargePeriodRecord(false, quoteNumber, itemKind, projectCode, amountIncTax, taxAmount, hours, itemDate,
                                tableChoice, provisional);
}

void clsReconcileQuotesOrders::AddProjectPeriodBillingDateValuesRecord(
    const std::string& quoteNumber, const std::string& itemKind, const std::string& projectCode, double amountIncTax,
    double taxAmount, double hours, orlan::Date billingDate, long tableChoice, bool provisional) {
    AddAgreedChargePeriodRecord(true, quoteNumber, itemKind, projectCode, amountIncTax, taxAmount, hours,
                                billingDate, tableChoice, provisional);
}

void clsReconcileQuotesOrders::AddProjectWeekValuesRecord(const std::string& quoteNumber, const std::string& itemKind,
                                                          const std::string& projectCode, double amountIncTax,
                                                          double taxAmount, double hours, orlan::Date itemDate,
                                                          long tableChoice, bool provisional) {
    AddAgreedChargeWeekRecord(false, quoteNumber, itemKind, projectCode, amountIncTax, taxAmount, hours, itemDate,
                              tableChoice, provisional);
}

void clsReconcileQuotesOrders::AddProjectWeekBillingDateValuesRecord(
    const std::string& quoteNumber, const std::string& itemKind, const std::string& projectCode, double amountIncTax,
    double taxAmount, double hours, orlan::Date billingDate, long tableChoice, bool provisional) {
    AddAgreedChargeWeekRecord(true, quoteNumber, itemKind, projectCode, amountIncTax, taxAmount, hours, billingDate,
                              tableChoice, provisional);
}

void clsReconcileQuotesOrders::AddAgreedChargePeriodRecord(bool byBillingDate, const std::string& quoteNumber,
                                                           const std::string& itemKind,
                                                           const std::string& projectCode, double amountIncTax,
                                                           double taxAmount, double hours, orlan::Date date,
                                                           long tableChoice, bool provisional) {
    try {
        std::string year;
        std::string period;
        // The calendar has reported its own failure.
        if (!YearPeriodOf(date, year, period)) return;
        // Only quote items filed by their own date are split into original and variation sales. A
        // billing date does not tell when the item was sold, so comparing it with the quote date
        // would sort sales wrongly.
        const bool split = !byBillingDate && tableChoice == kQuoteItems;
        // Year and period are not checked for being empty here, whereas the week record refuses a
        // day without a week. The plain double hours always fills the optional, so services get
        // their hours column even at zero.
        AddToValueRow(PeriodValuesTable(byBillingDate, tableChoice), PeriodKeys(quoteNumber, projectCode, year, period),
                      AgreedChargeColumns("qppv", itemKind, amountIncTax, taxAmount, hours, provisional,
                                          split ? std::optional(date) : std::nullopt));
    } catch (...) {
        modErrorHandler::ReportCurrentError(
            ThisComponent(), Point(byBillingDate ? "-025" : "-024"),
            byBillingDate ? messages::kErrorAddingPeriodBDValues : messages::kErrorAddingPeriodValues,
            orlan::data::ShownStatement(mstatement));
    }
}

void clsReconcileQuotesOrders::AddAgreedChargeWeekRecord(bool byBillingDate, const std::string& quoteNumber,
                                                         const std::string& itemKind, const std::string& projectCode,
                                                         double amountIncTax, double taxAmount, double hours,
                                                         orlan::Date date, long tableChoice, bool provisional) {
    try {
        orlan::Date weekEnd;
        // False ends the call without a row. A true result with a zero weekEnd is a separate case:
        // the error raised for it lands in this method's own catch, so it is reported and no row
        // is added.
        if (!WeekEndOf(date, weekEnd)) return;
        // No week holds the day: filing it under the zero date would invent a week.
        if (weekEnd.IsZero())
            orlan::Raise(messages::kErrNoWeekForDate, messages::kNoWeekForDate + orlan::IsoDate(date) + ".");
        const bool split = !byBillingDate && tableChoice == kQuoteItems;
        // Apart from the prefix, the column names match those of the period record because one
        // builder makes them. A column added there must exist in both the period and the week
        // tables.
        AddToValueRow(WeekValuesTable(byBillingDate, tableChoice), WeekKeys(quoteNumber, projectCode, weekEnd),
                      AgreedChargeColumns("qpwv", itemKind, amountIncTax, taxAmount, hours, provisional,
                                          split ? std::optional(date) : std::nullopt));
    } catch (...) {
        modErrorHandler::ReportCurrentError(
            ThisComponent(), Point(byBillingDate ? "-027" : "-026"),
            byBillingDate ? messages::kErrorAddingWeekBDValues : messages::kErrorAddingWeekValues,
            orlan::data::ShownStatement(mstatement));
    }
}

}  // namespace SalesDesk
