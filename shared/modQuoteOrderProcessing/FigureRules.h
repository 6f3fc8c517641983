#pragma once

// The rules that turn one row read by a money function of a quote or order
// into its share of the figure. The functions read their rows for one period
// or week; the reader of a quote's figures over many periods reads them once
// for all the periods and applies the same rules to each period's rows.
#include <string>

#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace OrlanShared::modQuoteOrderProcessing::rules {

// The quote types with a forecast of time and materials: planned amounts (1)
// and forecast timesheet rows (2).
inline constexpr long kPlannedAmountsType = 1;
inline constexpr long kForecastTimesheetsType = 2;

// The four agreed-charge kinds of the billing value tables, in the order they are added.
inline constexpr const char* kAgreedChargeKinds[] = {"Product", "Software", "Misc", "Service"};
// The kinds of the value tables, each with an amount including and excluding tax.
inline constexpr const char* kValueKinds[] = {"Product", "Software", "Misc", "Service", "TMService"};

// The columns a billing value statement selects: time-and-materials first,
// then each agreed-charge kind's whole and provisional amounts.
std::string BillingValueColumns(const std::string& prefix);
// Adds the current row of a billing value table: each chosen agreed-charge
// kind (less its provisional share unless provisional amounts count) to the
// result and its provisional share to the provisional total, then the
// time-and-materials amount when chosen.
void AddBillingValueRow(orlan::data::Recordset& row, const std::string& prefix, const bool (&kinds)[4],
                        bool includeTM, bool includesTax, bool includeProvisional, orlan::Currency& result,
                        orlan::Currency& provisionalTotal);
// The billing status of the counted items, "N" turned into "V" while
// provisional amounts fall in the span; empty when no item was counted.
void CountBillingStage(const orlan::Variant& stage, long& billed, long& unbilled);
std::string BillingStatusOfCounts(long billed, long unbilled);
std::string WithProvisional(const std::string& status, const orlan::Currency& provisionalTotal);

// The value columns of the kinds, each pair including and excluding tax;
// summed under their own names when asked.
std::string ValueColumns(const std::string& prefix, bool summed);
// Adds the chosen kinds of the current row of a value table.
void AddValueRow(orlan::data::Recordset& row, const std::string& prefix, const bool (&kinds)[5], bool includesTax,
                 orlan::Currency& total);

// The invoices that count: of the quote (or of none, for the no-project
// code), dated from first to last, in a status that counts, of the caller's
// company.
orlan::data::Statement InvoiceConditions(const Component& component, const std::string& quoteNumber, orlan::Date first,
                                         orlan::Date last);
// The invoiced lines of the chosen product kinds and the service revenue
// allocations of the invoices; leadingColumns, when not empty, are selected
// first and end with ", ".
orlan::data::Statement InvoicedItemsStatement(const std::string& leadingColumns, const orlan::data::Statement& invoices,
                                              bool products, bool software, bool misc);
orlan::data::Statement InvoicedAllocationsStatement(const std::string& leadingColumns,
                                                    const orlan::data::Statement& invoices);
// Adds an invoiced product, software or miscellaneous line: every line when
// all three kinds are asked for, else only the lines of agreed-charge invoices.
void AddInvoicedItemRow(orlan::data::Recordset& row, bool everyBasis, orlan::Currency& total);
// Adds a service revenue allocation: of agreed-charge invoices, of
// time-and-materials ones, or of both as the two flags ask.
void AddInvoicedAllocationRow(orlan::data::Recordset& row, bool services, bool tmServices, orlan::Currency& total);

// The forecast timesheet rows of the quote with the columns that price
// them; placingColumns name the dates selected. Ends with the quote's condition.
orlan::data::Statement ForecastRowsOfQuote(const std::string& placingColumns, const std::string& quoteNumber);
// A forecast timesheet row's billable hours times its rate.
orlan::Currency ForecastRowValue(Component& component, orlan::data::Recordset& row, bool includesTax,
                                 const char* placingDateField);

// Adds an agreed-charge item's forecast revenue in the period from first to
// last: in full in the period of its order date, or a service's share of its
// service span. A span without days is reported and left out.
void AddForecastACItem(Component& component, orlan::data::Recordset& item, orlan::Date first, orlan::Date last,
                       bool includesTax, orlan::Currency& total);

}  // namespace OrlanShared::modQuoteOrderProcessing::rules
