// The figures of one quote or order over a run of financial periods, its
// rows read once: each table the money functions read is read for the whole
// range with the conditions that do not depend on the period, and each
// period takes the rows the function's own statement would have selected.
#include "OrlanShared/QuoteOrderFiguresOverPeriods.h"

#include <optional>
#include <tuple>

#include "ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "modQuoteOrderProcessing/FigureRules.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using orlan::data::Statement;
using support::ScopedRecordset;

// Works out the money figures of one quote for each of several financial periods from rows fetched
// once. The constructor finds each period's dates and runs the reads over the widest range;
// Figures then filters the kept rows in memory for the period asked for. Each read leaves a flag,
// and a figure whose flag is false, or whose summing throws, comes from its own GetQuoteOrder
// function instead. The recordsets are shared and walked with a moving cursor, so two threads must
// not ask one object for figures at the same time.
constexpr const char* kEveryAgreedChargeKind = "('SE','PP','MI','SW')";
constexpr bool kEveryKind[4] = {true, true, true, true};
// ForecastTM passes this with a separate true after it, mirroring the false, false, false, false,
// true that GetQuoteOrderForecastTMBillingByPeriod hands to its planned-amount function.
constexpr bool kNoKind[4] = {false, false, false, false};
// The same five choices GetQuoteOrderForecastTMRevenueByPeriod passes to
// GetQuoteOrderPeriodAmount; the two must stay equal or the two routes would give different sums.
constexpr bool kTMServicesOnly[5] = {false, false, false, false, true};

// A statement's test of a date column against a day literal, made in memory:
// a Null matches nothing, and the literal stands for the day's midnight.
bool OnOrAfter(const std::optional<orlan::Date>& value, orlan::Date day) {
    // With a first day of 1 March 14:00 the bound is 1 March 00:00, so a row dated 1 March 09:00
    // still passes.
    return value && *value >= day.DatePart();
}
bool OnOrBefore(const std::optional<orlan::Date>& value, orlan::Date day) {
    // A time of day on the last day puts a value outside: 31 March 10:00 is later than 31 March
    // 00:00. The bound dates in the statements are cut the same way, so both routes agree.
    return value && *value <= day.DatePart();
}
bool Between(const std::optional<orlan::Date>& value, orlan::Date first, orlan::Date last) {
    return OnOrAfter(value, first) && OnOrBefore(value, last);
}
std::optional<orlan::Date> DateOf(orlan::data::Recordset& row, const char* column) {
    const orlan::Variant value = row[column].Value();
    // An empty optional makes each of the date tests above false, as a Null does in a WHERE
    // clause.
    if (value.IsNull()) return std::nullopt;
    return orlan::CDate(value);
}

// A statement's test of a text column for equality, made in memory (texts
// compare without regard to case; a Null matches nothing).
bool SameText(orlan::data::Recordset& row, const char* column, const std::string& text) {
    const orlan::Variant value = row[column].Value();
    return !value.IsNull() && orlan::EqualsNoCase(orlan::CStr(value), text);
}

// The test SelectForecastACRevenueItems writes for the items that can touch
// the period from s to e, made in memory.
bool ItemTouchesPeriod(orlan::data::Recordset& item, orlan::Date s, orlan::Date e) {
    // An order date in the period is enough for an item of whatever type; the service span tests
    // below apply to type SE alone.
    if (Between(DateOf(item, "QuoteOrderDate"), s, e)) return true;
    if (!SameText(item, "ItemType", "SE")) return false;
    const std::optional<orlan::Date> from = DateOf(item, "ServiceDateFrom");
    const std::optional<orlan::Date> to = DateOf(item, "ServiceDateTo");
    // Take the period 1 to 31 March. A service from 10 February to 10 April passes here, one from
    // 20 February to 5 March passes on the next test, and one from 20 March to 5 April on the
    // last. An item that meets several tests is still added once. A change here has to be made in
    // the WHERE clause of SelectForecastACRevenueItems too.
    if (OnOrBefore(from, s) && OnOrAfter(to, e)) return true;
    if (OnOrBefore(from, s) && OnOrAfter(to, s) && OnOrBefore(to, e)) return true;
    return Between(from, s, e);
}

// A figure left to its function is computed again there, which reports what
// fails; the event log keeps why the rows read once did not serve.
void LeftToFunction(const std::string& what) {
    // Each call stands inside a catch block, so the exception is still the current one while the
    // log entry is written.
    orlan::ui::WriteCaughtFailure("Quote figures over periods: " + what + "; left to the figure's function");
}

// Walks the rows that pass the test.
template <typename Test, typename Add>
void EachRow(ScopedRecordset& rows, Test test, Add add) {
    // Both ends at once mean an empty set, which has no first row to move to. A set walked earlier
    // stands at its end but not at its beginning, so it gets past this test and is rewound.
    if (rows->IsEOF() && rows->IsBOF()) return;
    // The rewind is needed because the same rows are walked again for each period.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        if (test(*rows)) add(*rows);
}

// A figure from the rows read, or, when they could not be read or summed,
// from its function, which reads again and reports what fails.
template <typename FromRows, typename ByFunction>
auto Figure(bool rowsRead, FromRows fromRows, ByFunction byFunction) -> decltype(byFunction()) {
    // When the read failed, the rows are not touched at all and the function is called straight
    // away.
    if (rowsRead) {
        try {
            // The summing methods keep their totals in local variables, so a throw halfway loses
            // the partial sum and nothing of it reaches the function's result.
            return fromRows();
        } catch (...) {
            LeftToFunction("a figure could not be summed from the rows read");
        }
    }
    // This call is outside the try block, so whatever the function throws goes on to the caller of
    // Figures.
    return byFunction();
}

}  // namespace

// Holds the quote, its periods, the open recordsets and the flags that tell which of them can be
// used. It sits behind a pointer, so its members can change without touching the class
// declaration.
struct QuoteOrderFiguresOverPeriods::Rows {
    struct Period {
        std::string year, period;
        orlan::Date first, last;
    };

    // Kept by reference, so the component has to outlive this object. The quote number below is a
    // copy.
    Component& component;
    std::string quote;
    bool includesTax;
    std::vector<Period> periods;

    // The quote's header and billing terms.
    bool headerRead = false;
    // To be read together with headerRead. With headerRead true and this false, the quote is known
    // not to exist and its billing and time-and-materials figures are zero; with headerRead false
    // nothing is known and the functions are asked.
    bool quoteFound = false;
    orlan::Variant typeId;
    bool hasTerms = false;
    // Kept unconverted, because the conversion can throw and each place that needs it handles that
    // in its own way.
    orlan::Variant usesBillingDates;

    ScopedRecordset billingValues, stages, invoicedItems, allocations, revenue, plannedTM, forecastRows, acItems;
    // All start false, so a read that is skipped or fails looks the same to the code that chooses
    // between rows and function.
    bool billingValuesRead = false, stagesRead = false, invoicedRead = false, revenueRead = false,
         plannedTMRead = false, forecastRowsRead = false, acItemsRead = false;

    // Runs no statement. The periods have to be added before ReadAll is called, since the date
    // range is built from them.
    Rows(Component& c, const std::string& q, bool tax)
        : component(c), quote(q), includesTax(tax), billingValues(c), stages(c), invoicedItems(c), allocations(c),
          revenue(c), plannedTM(c), forecastRows(c), acItems(c) {}

    // Opens the statement; false when it fails, the figures that need its
    // rows then being left to their functions.
    static bool Read(ScopedRecordset& rows, const Statement& sql) {
        try {
            rows.OpenReadOnly(sql);
            return true;
        } catch (...) {
            LeftToFunction("a statement failed: " + orlan::data::ShownStatement(sql));
            return false;
        }
    }

    // A Null choice counts as false. The conversion may throw, so the caller has to be ready to
    // catch.
    bool UsesBillingDates() const { return !usesBillingDates.IsNull() && orlan::CBool(usesBillingDates); }
    // Callers test typeId for Null before they come here.
    long TypeId() const { return orlan::CLng(typeId); }

    // Needs at least one period; with none, the range would be two default dates.
    void ReadAll() {
        orlan::Date first, last;
        for (std::size_t i = 0; i < periods.size(); ++i) {
            // The first period sets both ends, because a default date would otherwise win as the
            // earliest. The periods need not be sorted: March followed by February gives 1
            // February to 31 March. A period the calendar lacks carries the zero date and can pull
            // the start back that far, which just reads more rows, as each period tests its rows
            // again.
            if (i == 0 || periods[i].first < first) first = periods[i].first;
            if (i == 0 || periods[i].last > last) last = periods[i].last;
        }
        const orlan::Variant q = quote;
        const orlan::Date from = first.DatePart(), to = last.DatePart();
        // Has to come first: the billing and forecast reads below depend on the flags and the type
        // it sets.
        ReadHeader(q);
        // Without billing terms BillingValue returns before it walks these rows, so there is
        // nothing to read.
        if (headerRead && hasTerms) ReadBillingRows(q, from, to);
        const Statement invoices = rules::InvoiceConditions(component, quote, first, last);
        // Both statements share one set of conditions and select the invoice date in front, by
        // which Invoiced places each row. One flag covers the two reads because the figure is the
        // sum of both; if the first fails, the second is not tried.
        invoicedRead = Read(invoicedItems, rules::InvoicedItemsStatement("InvoiceHeader.InvoiceDate, ", invoices,
                                                                         true, true, true)) &&
                       Read(allocations, rules::InvoicedAllocationsStatement("InvoiceHeader.InvoiceDate, ", invoices));
        // No period is tested here. Grouping gives one row for each year and period, and
        // ActualRevenue picks the one it needs.
        revenueRead = Read(revenue, {std::string("SELECT FinancialYear, FinancialPeriod, SUM(AdjustedSalesAmount) AS "
                                                 "SumOfAdjustedSalesAmount FROM ProjectPeriodOrderSales WHERE "
                                                 "QuoteNumber = ? AND ItemType IN ") +
                                         kEveryAgreedChargeKind + " GROUP BY FinancialYear, FinancialPeriod",
                                     {q}});
        ReadForecastTMRows(q, from, to);
        // The items are read without a date condition, since ItemTouchesPeriod decides for each
        // period. The columns are those of SelectForecastACRevenueItems, because
        // rules::AddForecastACItem is given rows from either statement.
        acItemsRead = Read(acItems, {std::string("SELECT QuoteHeader.QuoteNumber, QuoteItemAC.ProjectCode, "
                                                 "QuoteItemAC.QuoteOrderDate, QuoteItemAC.ServiceDateFrom, "
                                                 "QuoteItemAC.ServiceDateTo, QuoteItemAC.ItemNettAmount, "
                                                 "QuoteItemAC.ItemTaxAmount, QuoteItemAC.ItemType, "
                                                 "QuoteItemAC.ProvisionalAmount FROM QuoteHeader INNER JOIN "
                                                 "QuoteItemAC ON QuoteHeader.QuoteNumber = QuoteItemAC.QuoteNumber "
                                                 "WHERE QuoteHeader.QuoteNumber = ? AND QuoteItemAC.ItemType IN ") +
                                         kEveryAgreedChargeKind,
                                     {q}});
    }

    void ReadHeader(const orlan::Variant& q) {
        ScopedRecordset header(component);
        // The left join keeps the header row of a quote without billing terms; pbteQuoteNumber is
        // then Null, which is how hasTerms is found. If the statement fails, headerRead stays
        // false.
        if (!Read(header, {"SELECT QuoteHeader.QuoteNumber, QuoteHeader.QuoteOrderTypeID, "
                           "QuoteBillingTerms.pbteQuoteNumber, QuoteBillingTerms.pbteUseCurrentQuoteSaleDate "
                           "FROM QuoteHeader LEFT JOIN QuoteBillingTerms "
                           "ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber "
                           "WHERE QuoteHeader.QuoteNumber = ?",
                           {q}}))
            return;
        try {
            if (!header.Empty()) {
                quoteFound = true;
                typeId = (*header)["QuoteOrderTypeID"].Value();
                hasTerms = !(*header)["pbteQuoteNumber"].Value().IsNull();
                usesBillingDates = (*header)["pbteUseCurrentQuoteSaleDate"].Value();
            }
            // Set for an empty result too: finding no such quote is an answer, not a failure.
            headerRead = true;
        } catch (...) {
            LeftToFunction("the quote's header could not be read");
            headerRead = false;
        }
    }

    // The billing value rows and the items whose stages give the status, of
    // the tables the billing terms choose.
    void ReadBillingRows(const orlan::Variant& q, orlan::Date from, orlan::Date to) {
        bool byBillingDates = false;
        try {
            byBillingDates = UsesBillingDates();
        } catch (...) {
            LeftToFunction("the quote's billing terms or type could not be read");
            // Leaves both billing flags false, so the billing figures of a quote with terms go to
            // their functions.
            return;
        }
        // The same choice picks the value table here and the stage table below; mixing them would
        // pair amounts from one source with a status from the other.
        billingValuesRead =
            Read(billingValues, {"SELECT qppvFinancialYear, qppvFinancialPeriod, " + rules::BillingValueColumns("qppv") +
                                     " FROM " +
                                     (byBillingDates ? "QuoteProjectPeriodBDValues"
                                                     : "QuoteProjectPeriodBillingScheduleBDValues") +
                                     " WHERE qppvQuoteNumber = ?",
                                 {q}});
        // These rows carry a date, so the range limits them. BillingValue tests them again for its
        // own period.
        stagesRead = Read(stages, {"SELECT RevenueDateFrom, QuoteItemStageSequence FROM " +
                                       std::string(byBillingDates ? "QuoteItemAC" : "QuoteBillingScheduleAC") +
                                       " WHERE QuoteNumber = ? AND RevenueDateFrom >= ? AND RevenueDateFrom <= ? AND "
                                       "ItemType IN " + kEveryAgreedChargeKind,
                                   {q, from, to}});
    }

    // The planned amounts of a type-1 quote, or the forecast rows of a type 2.
    void ReadForecastTMRows(const orlan::Variant& q, orlan::Date from, orlan::Date to) {
        // If the quote is missing or has no type, ForecastTM returns zero without rows. If the
        // header was not read, ForecastTMRowsRead sends the figure to its function.
        if (!headerRead || !quoteFound || typeId.IsNull()) return;
        long type = 0;
        try {
            type = TypeId();
        } catch (...) {
            LeftToFunction("the quote's billing terms or type could not be read");
            return;
        }
        if (type == rules::kPlannedAmountsType)
            plannedTMRead = Read(plannedTM, {"SELECT qppvFinancialYear, qppvFinancialPeriod, " +
                                                 rules::ValueColumns("qppv", false) +
                                                 " FROM QuoteProjectPeriodValues WHERE qppvQuoteNumber = ?",
                                             {q}});
        if (type != rules::kForecastTimesheetsType) return;
        const std::string worked = "ForecastTimesheetDetail.\"Todays Date\"";
        const std::string billed = "ForecastTimesheetDetail.BillingDateOverride";
        // Both dates are selected because revenue is placed by the day worked and billing by the
        // billing date. A row worked on 30 March and billed on 5 April belongs to March's revenue
        // and April's billing.
        Statement rows = rules::ForecastRowsOfQuote(worked + ", " + billed, quote);
        // The outer brackets matter: without them the OR would let in rows of other quotes.
        rows.sql += " AND ((" + worked + " >= ? AND " + worked + " <= ?) OR (" + billed + " >= ? AND " + billed +
                    " <= ?))";
        // The values follow the order of the question marks, after those ForecastRowsOfQuote has
        // already bound.
        rows.parameters.insert(rows.parameters.end(), {from, to, from, to});
        forecastRowsRead = Read(forecastRows, rows);
    }

    bool InPeriod(orlan::data::Recordset& row, const char* yearColumn, const char* periodColumn,
                  const Period& p) const {
        // Year and period are compared as texts, so a period stored as 1 does not match 01.
        return SameText(row, yearColumn, p.year) && SameText(row, periodColumn, p.period);
    }

    std::pair<orlan::Currency, std::string> BillingValue(const Period& p) {
        orlan::Currency result, provisional;
        std::string status;
        // No quote or no terms gives a zero amount and an empty status. The recordsets may not be
        // open in this case, so they must not be walked.
        if (!quoteFound || !hasTerms) return {result, status};
        const auto inPeriod = [&](orlan::data::Recordset& row) {
            return InPeriod(row, "qppvFinancialYear", "qppvFinancialPeriod", p);
        };
        // The provisional part is gathered beside the total because the status text built at the
        // end needs it.
        EachRow(billingValues, inPeriod, [&](orlan::data::Recordset& row) {
            rules::AddBillingValueRow(row, "qppv", kEveryKind, true, includesTax, true, result, provisional);
        });
        long billed = 0, unbilled = 0;
        // The amounts are matched by year and period, but the stages by revenue date, as their
        // statement selects no period columns.
        EachRow(
            stages, [&](orlan::data::Recordset& row) { return Between(DateOf(row, "RevenueDateFrom"), p.first, p.last); },
            [&](orlan::data::Recordset& row) {
                rules::CountBillingStage(row["QuoteItemStageSequence"].Value(), billed, unbilled);
            });
        return {result, rules::WithProvisional(rules::BillingStatusOfCounts(billed, unbilled), provisional)};
    }

    orlan::Currency Invoiced(const Period& p) {
        orlan::Currency total;
        const auto dated = [&](orlan::data::Recordset& row) {
            return Between(DateOf(row, "InvoiceDate"), p.first, p.last);
        };
        // Items and allocations go into the same total. The caller's choice on tax is not
        // consulted here.
        EachRow(invoicedItems, dated, [&](orlan::data::Recordset& row) { rules::AddInvoicedItemRow(row, true, total); });
        EachRow(allocations, dated,
                [&](orlan::data::Recordset& row) { rules::AddInvoicedAllocationRow(row, true, true, total); });
        return total;
    }

    orlan::Currency ActualRevenue(const Period& p) {
        orlan::Currency total;
        EachRow(
            revenue, [&](orlan::data::Recordset& row) { return InPeriod(row, "FinancialYear", "FinancialPeriod", p); },
            [&](orlan::data::Recordset& row) { total += figures::AmountOf(row["SumOfAdjustedSalesAmount"].Value()); });
        // Stays zero when the period has no row.
        return total;
    }

    // Type 1: the planned amount; type 2: the forecast rows placed in the period by the date named.
    orlan::Currency ForecastTM(const Period& p, bool billing) {
        orlan::Currency total;
        // A quote that is missing or has no type has no forecast; this is a zero result, not an
        // error.
        if (!quoteFound || typeId.IsNull()) return total;
        const long type = TypeId();
        if (type == rules::kPlannedAmountsType) {
            if (billing) {
                orlan::Currency unusedProvisional;
                // Without terms billingValues was not opened, so it is left alone and the total
                // stays zero.
                if (hasTerms)
                    EachRow(
                        billingValues,
                        [&](orlan::data::Recordset& row) {
                            return InPeriod(row, "qppvFinancialYear", "qppvFinancialPeriod", p);
                        },
                        [&](orlan::data::Recordset& row) {
                            rules::AddBillingValueRow(row, "qppv", kNoKind, true, includesTax, true, total,
                                                      unusedProvisional);
                        });
                return total;
            }
            EachRow(
                plannedTM,
                [&](orlan::data::Recordset& row) {
                    return InPeriod(row, "qppvFinancialYear", "qppvFinancialPeriod", p);
                },
                [&](orlan::data::Recordset& row) {
                    rules::AddValueRow(row, "qppv", kTMServicesOnly, includesTax, total);
                });
            return total;
        }
        // Types other than the two handled here have no time-and-materials forecast.
        if (type != rules::kForecastTimesheetsType) return total;
        // The same field both selects the rows of the period and is handed to
        // rules::ForecastRowValue, so a row is placed and valued by one date.
        const char* placing = billing ? "BillingDateOverride" : "Todays Date";
        EachRow(
            forecastRows, [&](orlan::data::Recordset& row) { return Between(DateOf(row, placing), p.first, p.last); },
            [&](orlan::data::Recordset& row) {
                total += rules::ForecastRowValue(component, row, includesTax, placing);
            });
        return total;
    }

    orlan::Currency ForecastAC(const Period& p) {
        orlan::Currency total;
        EachRow(
            acItems, [&](orlan::data::Recordset& item) { return ItemTouchesPeriod(item, p.first, p.last); },
            [&](orlan::data::Recordset& item) {
                // The period's dates are passed on uncut, as
                // GetQuoteOrderForecastACRevenueByPeriod does.
                rules::AddForecastACItem(component, item, p.first, p.last, includesTax, total);
            });
        return total;
    }

    // Whether the rows a type needs were read.
    bool ForecastTMRowsRead(bool billing) const {
        if (!headerRead) return false;
        // True although nothing was read, because ForecastTM then returns zero without walking a
        // recordset.
        if (!quoteFound || typeId.IsNull()) return true;
        long type = 0;
        try {
            type = TypeId();
        } catch (...) {
            LeftToFunction("the quote's type could not be read");
            return false;
        }
        // Billing of planned amounts goes by BillingRowsRead, so a failed read of the stages sends
        // this figure to its function as well.
        if (type == rules::kPlannedAmountsType) return billing ? !hasTerms || BillingRowsRead() : plannedTMRead;
        return type != rules::kForecastTimesheetsType || forecastRowsRead;
    }
    // With no quote or no terms there was nothing to read, and that counts as read.
    bool BillingRowsRead() const { return headerRead && (!quoteFound || !hasTerms || (billingValuesRead && stagesRead)); }
};

// All the statements run here, so the cost is paid once at construction. The order of the periods
// is kept, and a position in the list is the index Figures expects.
QuoteOrderFiguresOverPeriods::QuoteOrderFiguresOverPeriods(
    Component& component, const std::string& vstrQuoteOrderNumber,
    const std::vector<std::pair<std::string, std::string>>& periods, bool vbooAmountIncludesTax)
    : rows_(std::make_unique<Rows>(component, vstrQuoteOrderNumber, vbooAmountIncludesTax)) {
    for (const auto& [year, period] : periods) {
        // The dates every function of a period finds (the zero date when the calendar lacks the period).
        Rows::Period p{year, period, orlan::Date(), orlan::Date()};
        modCalendarHandling::GetFinancialPeriodDates(component, year, period, p.first, p.last);
        rows_->periods.push_back(p);
    }
    // An empty list has no date range, so nothing is read.
    if (!rows_->periods.empty()) rows_->ReadAll();
}

// Defined here because the unique_ptr can delete Rows only where the type is complete.
QuoteOrderFiguresOverPeriods::~QuoteOrderFiguresOverPeriods() = default;

// An index outside the list throws std::out_of_range. Each figure chooses its own route, so one
// failed read does not slow down or change the others.
QuoteOrderPeriodFigures QuoteOrderFiguresOverPeriods::Figures(std::size_t index) {
    Rows& rows = *rows_;
    const Rows::Period& p = rows.periods.at(index);
    Component& component = rows.component;
    const std::string& quote = rows.quote;
    const bool tax = rows.includesTax;
    QuoteOrderPeriodFigures figures;
    std::tie(figures.billingValue, figures.billingStatus) = Figure(
        rows.BillingRowsRead(), [&] { return rows.BillingValue(p); },
        [&] {
            std::string status;
            // The amount is taken into a variable first, so that status has been filled by the
            // call before the pair copies it.
            const orlan::Currency value = GetQuoteOrderBillingValuesByPeriod(
                component, quote, p.year, p.period, true, true, true, true, true, tax, status, false, true, "");
            return std::make_pair(value, status);
        });
    // Neither route is given the tax choice for this figure or for the actual revenue below.
    figures.invoiced = Figure(rows.invoicedRead, [&] { return rows.Invoiced(p); }, [&] {
        return GetQuoteOrderActualBillingAmountByPeriod(component, quote, p.year, p.period, true, true, true, true,
                                                        true, false, "");
    });
    figures.actualRevenue = Figure(rows.revenueRead, [&] { return rows.ActualRevenue(p); }, [&] {
        return GetQuoteOrderActualRevenueByPeriod(component, quote, p.year, p.period, true, true, true, true, false,
                                                  "");
    });
    // This and the next figure share ForecastTM; the flag picks the placing date and the source of
    // the planned amounts, and has to be the same in both calls.
    figures.forecastTMRevenue = Figure(rows.ForecastTMRowsRead(false), [&] { return rows.ForecastTM(p, false); }, [&] {
        return GetQuoteOrderForecastTMRevenueByPeriod(component, quote, p.year, p.period, tax, false, "");
    });
    figures.forecastTMBilling = Figure(rows.ForecastTMRowsRead(true), [&] { return rows.ForecastTM(p, true); }, [&] {
        return GetQuoteOrderForecastTMBillingByPeriod(component, quote, p.year, p.period, tax, false, "");
    });
    // The literals ask for all four kinds, no project restriction and provisional items included,
    // which is what the statement behind acItems selects.
    figures.forecastACRevenue = Figure(rows.acItemsRead, [&] { return rows.ForecastAC(p); }, [&] {
        return GetQuoteOrderForecastACRevenueByPeriod(component, quote, p.year, p.period, tax, true, true, true, true,
                                                      false, true, "");
    });
    return figures;
}

}  // namespace OrlanShared::modQuoteOrderProcessing
