// The time-and-materials figures of the quote's value tables: per quote and
// project, then by period and week of the service date and of the billing date.
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;

namespace {

// Turns one time-and-materials item into an ex-tax amount, an inc-tax amount and hours, and adds
// them to the rows of one table set. The figures are worked out from a rate, read from an estimate
// held in the object, or passed in ready-made. One shared method then files them under quote and
// project, and under the period and week of both dates. Rows go out through AddToValueRow, so
// mRebuild must be set first. Failures are caught at two levels: in the period and week writers,
// and in the entry methods above them.
std::vector<ValueColumn> TMColumns(const std::string& prefix, double amountExTax, double amountIncTax, double hours) {
    return {{prefix + "TMServiceAmountExTax", amountExTax},
            {prefix + "TMServiceAmountIncTax", amountIncTax},
            {prefix + "TMServiceHours", hours}};
}

}  // namespace

// taxAmount is the tax on one unit, since it is combined with the rate before the quantity is
// applied. Whether the rate already holds that tax depends on mbooPricesIncludeGST, which must
// match the prices passed in.
void clsReconcileQuotesOrders::AddTMItemCrossReference(const std::string& quoteNumber, const std::string& projectCode,
                                                       double rate, double taxAmount, double estimatedQuantity,
                                                       double minimumQuantity, const std::string& serviceUnit,
                                                       orlan::Date serviceDate, long tableSet,
                                                       orlan::Date billingDate) {
    try {
        const int digits = mintCurrencyDigitsAfterDecimal;
        // The larger quantity counts, for amounts and hours alike: an estimate of 1.5 with a
        // minimum of 2 gives 2, while 3 with a minimum of 2 stays 3.
        const double quantity = minimumQuantity > estimatedQuantity ? minimumQuantity : estimatedQuantity;
        // Only the line total is rounded, so fractions of a unit price are not lost on each unit.
        // With tax in the price, rate 110, tax 10 and quantity 2 give 220; with tax outside it,
        // rate 100 gives (100 + 10) * 2, also 220.
        const double incTax = mbooPricesIncludeGST ? RoundAmount(quantity * rate, digits)
                                                   : RoundAmount((rate + taxAmount) * quantity, digits);
        // The same two cases without tax: (110 - 10) * 2 or 100 * 2, both 200.
        const double exTax = mbooPricesIncludeGST ? RoundAmount((rate - taxAmount) * quantity, digits)
                                                  : RoundAmount(quantity * rate, digits);
        // Hours are rounded like money; an empty Minutes fails the item.
        const auto minutes = ServiceUnitMinutes(serviceUnit);
        // A unit with no minutes counts as zero hours, but its amounts are still added. Otherwise
        // a 30-minute unit and quantity 3 give 30 / 60 * 3 = 1.5 hours. A currency without
        // decimals leaves whole hours only.
        const double hours = minutes ? RoundAmount(orlan::CDbl(*minutes) / 60 * quantity, digits) : 0;
        AddTMFigures(quoteNumber, projectCode, serviceDate, tableSet, billingDate, exTax, incTax, hours);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-028"), messages::kErrorAddingCrossReference,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// The three estimated figures come from members that this method neither sets nor clears, so they
// must already belong to this item when it is called.
void clsReconcileQuotesOrders::AddTMEstimateCrossReference(const std::string& quoteNumber,
                                                           const std::string& projectCode, orlan::Date serviceDate,
                                                           long tableSet, orlan::Date billingDate) {
    try {
        AddTMFigures(quoteNumber, projectCode, serviceDate, tableSet, billingDate, mdblEstimatedChargeAmountExTax,
                     mdblEstimatedChargeAmountIncTax, mdblEstimatedChargeHours);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-029"),
                                            messages::kErrorAddingEstimatedCrossReference,
                                            orlan::data::ShownStatement(mstatement));
    }
}

void clsReconcileQuotesOrders::AddTMActualCrossReference(const std::string& quoteNumber,
                                                         const std::string& projectCode, orlan::Date serviceDate,
                                                         long tableSet, orlan::Date billingDate, double hours,
                                                         double amountExTax, double amountIncTax) {
    try {
        // Hours come first in this method's parameters but last in AddTMFigures. All three figures
        // are doubles, so the compiler would not notice a swap.
        AddTMFigures(quoteNumber, projectCode, serviceDate, tableSet, billingDate, amountExTax, amountIncTax, hours);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-A29"), messages::kErrorAddingActualCrossReference,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// The same figures go to five tables that are different views of one item, so totals must not be
// summed across them. tableSet picks the tables; the dates matter only for the period and week
// rows.
void clsReconcileQuotesOrders::AddTMFigures(const std::string& quoteNumber, const std::string& projectCode,
                                            orlan::Date serviceDate, long tableSet, orlan::Date billingDate,
                                            double amountExTax, double amountIncTax, double hours) {
    // This step has no handler of its own: a failure goes up to the entry method's catch, and none
    // of the four writers below runs.
    AddToValueRow(CrossReferenceTable(tableSet), CrossReferenceKeys(quoteNumber, projectCode),
                  TMColumns("qpcr", amountExTax, amountIncTax, hours));
    // Each writer reports its own failure and the next one still runs.
    AddTMPeriodValues(quoteNumber, projectCode, amountExTax, amountIncTax, hours, serviceDate, tableSet);
    // The two BD writers take the billing date and the other two the service date, so an item can
    // land in different periods in the two tables.
    AddTMPeriodBDValues(quoteNumber, projectCode, amountExTax, amountIncTax, hours, billingDate, tableSet);
    AddTMWeekValues(quoteNumber, projectCode, amountExTax, amountIncTax, hours, serviceDate, tableSet);
    AddTMWeekBDValues(quoteNumber, projectCode, amountExTax, amountIncTax, hours, billingDate, tableSet);
}

void clsReconcileQuotesOrders::AddTMPeriodValues(const std::string& quoteNumber, const std::string& projectCode,
                                                 double amountExTax, double amountIncTax, double hours,
                                                 orlan::Date date, long tableSet) {
    AddTMPeriodFigures(false, quoteNumber, projectCode, amountExTax, amountIncTax, hours, date, tableSet);
}

void clsReconcileQuotesOrders::AddTMPeriodBDValues(const std::string& quoteNumber, const std::string& projectCode,
                                                   double amountExTax, double amountIncTax, double hours,
                                                   orlan::Date date, long tableSet) {
    AddTMPeriodFigures(true, quoteNumber, projectCode, amountExTax, amountIncTax, hours, date, tableSet);
}

void clsReconcileQuotesOrders::AddTMWeekValues(const std::string& quoteNumber, const std::string& projectCode,
                                               double amountExTax, double amountIncTax, double hours, orlan::Date date,
                                               long tableSet) {
    AddTMWeekFigures(false, quoteNumber, projectCode, amountExTax, amountIncTax, hours, date, tableSet);
}

void clsReconcileQuotesOrders::AddTMWeekBDValues(const std::string& quoteNumber, const std::string& projectCode,
                                                 double amountExTax, double amountIncTax, double hours,
                                                 orlan::Date date, long tableSet) {
    AddTMWeekFigures(true, quoteNumber, projectCode, amountExTax, amountIncTax, hours, date, tableSet);
}

// The flag picks the table, the error point and the message. The column prefix stays qppv because
// the tables by either date share it.
void clsReconcileQuotesOrders::AddTMPeriodFigures(bool byBillingDate, const std::string& quoteNumber,
                                                  const std::string& projectCode, double amountExTax,
                                                  double amountIncTax, double hours, orlan::Date date, long tableSet) {
    try {
        // A day no period covers files under an empty year and period.
        std::string year;
        std::string period;
        if (!YearPeriodOf(date, year, period)) return;
        AddToValueRow(PeriodValuesTable(byBillingDate, tableSet), PeriodKeys(quoteNumber, projectCode, year, period),
                      TMColumns("qppv", amountExTax, amountIncTax, hours));
    } catch (...) {
        modErrorHandler::ReportCurrentError(
            ThisComponent(), Point(byBillingDate ? "-031" : "-030"),
            byBillingDate ? messages::kErrorAddingPeriodBDValues : messages::kErrorAddingPeriodValues,
            orlan::data::ShownStatement(mstatement));
    }
}

void clsReconcileQuotesOrders::AddTMWeekFigures(bool byBillingDate, const std::string& quoteNumber,
                                                const std::string& projectCode, double amountExTax,
                                                double amountIncTax, double hours, orlan::Date date, long tableSet) {
    try {
        // A day the week table does not hold files under the zero date.
        orlan::Date weekEnd;
        // Only a false result stops here. A true result with a zero weekEnd goes on to the row,
        // unlike in AddAgreedChargeWeekRecord, which raises an error for it.
        if (!WeekEndOf(date, weekEnd)) return;
        AddToValueRow(WeekValuesTable(byBillingDate, tableSet), WeekKeys(quoteNumber, projectCode, weekEnd),
                      TMColumns("qpwv", amountExTax, amountIncTax, hours));
    } catch (...) {
        modErrorHandler::ReportCurrentError(
            ThisComponent(), Point(byBillingDate ? "-033" : "-032"),
            byBillingDate ? messages::kErrorAddingWeekBDValues : messages::kErrorAddingWeekValues,
            orlan::data::ShownStatement(mstatement));
    }
}

}  // namespace SalesDesk
