#pragma once

#include <array>
#include <string>

#include "OrlanShared/Component.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

// Quote and order helpers (COMMD017): agreed-charge order items on their way
// through invoicing, timesheet billing dates from a quote's billing terms,
// and the value of unbilled time-and-materials timesheets.
namespace OrlanShared::modQuoteOrderProcessing {

// ---- Order items ("AC" agreed-charge items, "BS" billing-schedule items)

bool OrderItemHasInvoiceHistory(Component& component, const std::string& vstrQuoteNumber, long vlngItemNumber,
                                const std::string& vstrLineItemType);
bool OrderItemReferencesInvoice(Component& component, const std::string& vstrQuoteNumber, long vlngItemNumber,
                                const std::string& vstrLineItemType, const std::string& vstrInvoiceNumber);
// True when the item has history and its debit and credit invoices differ in number.
bool OrderItemCanBeCredited(Component& component, const std::string& vstrQuoteNumber, long vlngItemNumber,
                            const std::string& vstrLineItemType);
// The stage sequence (5 draft, 55 in a run, 60 awaiting review, 99
// completed) an item moves to as an invoice run moves on; the current one
// when it does not move.
long GetNextSystemControlledOrderItemStage(Component& component, long vlngCurrentStage, long vlngInvoiceRunID,
                                           const std::string& vstrInvoiceRunType,
                                           const orlan::Variant& vstrInvoiceNumber);

// ---- Timesheet billing dates

// A quote's billing terms as QuoteBillingTerms holds them.
struct QuoteBillingTerms {
    std::string strBillingCycleCode;  // "Daily", "Weekly", "Monthly", "Yearly", "Financial Period"
    bool booUseSpecificDates = false;
    orlan::Date dteBillingCyclePatternStartDate;
    orlan::Date dteBillingCyclePatternFinishDate;
    double dblDailyRecurrenceDays = 0;
    double dblWeeklyRecurrenceWeeks = 0;
    std::array<bool, 7> booWeeklyRecurrenceOn{};  // Monday to Sunday
    double dblMonthlyRecurrenceMonths = 0;
    double dblMonthlyRecurrenceOnDay = 0;
    std::string strYearlyRecurrenceMonth;
    double dblYearlyRecurrenceDayOfMonth = 0;
};

// Sets BillingDateDefault and BillingDateOverride of the quote's unbilled
// timesheet rows and of all its forecast rows to the first billing date of
// its terms on or after the row's service date. False, nothing written, when
// the quote has no terms.
bool CalculateTimesheetBillingDates(Component& component, const std::string& vstrQuoteNumber);
// The billing date of one time-and-materials day charged to the quote: the
// first billing date of its terms on or after the service date, else the
// service date. True when the quote has billing terms, whether or not they
// placed the day.
bool DetermineTimesheetBillingDates(Component& component, const std::string& vstrQuoteNumber,
                                    orlan::Date vdteServiceDate, orlan::Date& rdteBillingDate);
bool GetQuoteBillingTerms(Component& component, const std::string& vstrQuoteNumber, QuoteBillingTerms& rTerms);
// Open the quote's rows into the component's row sets (closed by CalculateTimesheetBillingDates).
bool FindActualTimesheets(Component& component, const std::string& vstrQuoteNumber);
void CalculateActualTimesheetBillingDates(Component& component, const std::string& vstrQuoteNumber,
                                          const QuoteBillingTerms& vTerms);
bool FindForecastTimesheets(Component& component, const std::string& vstrQuoteNumber);
void CalculateForecastTimesheetBillingDates(Component& component, const std::string& vstrQuoteNumber,
                                            const QuoteBillingTerms& vTerms);

// The rules, one row at a time. Each sets the billing date to the service
// date and overwrites it only when it finds a billing date (its answer). A
// pattern start after the service date, or a count of zero or less, finds none.
bool ComputeDailyBillingDate(Component& component, orlan::Date vdteServiceDate, orlan::Date vdtePatternStartDate,
                             double vdblDays, orlan::Date& rdteBillingDate);
bool ComputeWeeklyBillingDate(Component& component, orlan::Date vdteServiceDate, orlan::Date vdtePatternStartDate,
                              double vdblWeeks, const std::array<bool, 7>& vbooWeekdays,
                              orlan::Date& rdteBillingDate);
bool ComputeMonthlyBillingDate(Component& component, orlan::Date vdteServiceDate, orlan::Date vdtePatternStartDate,
                               double vdblMonths, double vdblOnDay, orlan::Date& rdteBillingDate);
bool ComputeYearlyBillingDate(Component& component, orlan::Date vdteServiceDate, orlan::Date vdtePatternStartDate,
                              const std::string& vstrMonth, double vdblDayOfMonth, orlan::Date& rdteBillingDate);
bool ComputeFinancialPeriodBillingDate(Component& component, orlan::Date vdteServiceDate,
                                       orlan::Date& rdteBillingDate);
bool ComputeSpecificBillingDate(Component& component, const std::string& vstrQuoteNumber,
                                orlan::Date vdteServiceDate, orlan::Date& rdteBillingDate);

// ---- Unbilled time-and-materials value

// The select and from clauses of unbilled timesheet rows, without WHERE.
std::string BuildUnbilledTimesheetsSelect(Component& component);
// The filter, without WHERE and ending with a blank. Empty texts and the
// zero date leave their condition out.
std::string BuildUnbilledTimesheetsWhere(Component& component, const std::string& vstrFinancialYear,
                                         const std::string& vstrFinancialPeriod, orlan::Date vdteWeekEndDate,
                                         const std::string& vstrEmployeeNumber, const std::string& vstrQuoteNumber,
                                         const std::string& vstrProjectCode);
// Default billable hours × the rate modPrice::SelectChargeRates chooses; 0 on failure.
orlan::Currency GetTimesheetRecordValue(Component& component, bool vbooPricesIncludeTax,
                                        const std::string& vstrQuoteNumber, const std::string& vstrEmployeeNumber,
                                        const std::string& vstrServiceID, double vdblHours,
                                        orlan::Date vdteBillingDate, std::int16_t vintServiceItemNumber,
                                        orlan::Currency vcurOverrideRate, orlan::Currency vcurOverrideRateIncludingTax,
                                        double vdblDefaultBillableHours, orlan::Currency vcurDefaultRate,
                                        orlan::Currency vcurDefaultRateIncludingTax);

}  // namespace OrlanShared::modQuoteOrderProcessing
