// The order value report's look-ups by quote and project: the quote amount,
// the value and revenue totals prior, and the projects with figures before
// the range. Each is read for every quote of the run in one
// statement the first time a generation asks for it, rather than once per
// quote and project, and summed exactly as the single look-ups sum.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC020.h"
#include "OrderReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace orderkeys = OrlanShared::modQuoteOrderProcessing::figures;
using OrlanShared::Component;
using orderreport::ItemKinds;
using orderreport::QuoteLookups;

namespace {

// The position in this list is the kind number KindChosen takes, so its array must keep the same
// order. The texts are also parts of column names, as in qppvProductAmountIncTax.
constexpr const char* kValueKinds[] = {"Product", "Software", "Misc", "Service", "TMService"};

bool KindChosen(const ItemKinds& kinds, int kind) {
    const bool chosen[] = {kinds.products, kinds.software, kinds.misc, kinds.services, kinds.tmServices};
    return chosen[kind];
}

// The value columns of the kinds, each pair including and excluding tax.
std::string ValueColumns(const std::string& prefix, bool summed) {
    // The list begins with a comma, since callers put it straight after a key column. With the
    // prefix qppv and summed set, the first entry is ", SUM(qppvProductAmountIncTax) AS
    // qppvProductAmountIncTax". The alias repeats the column name, so ChosenAmount reads summed
    // and plain rows alike.
    std::string columns;
    for (const char* kind : kValueKinds)
        for (const char* tax : {"AmountIncTax", "AmountExTax"}) {
            const std::string column = prefix + kind + tax;
            columns += ", " + (summed ? "SUM(" + column + ") AS " + column : column);
        }
    return columns;
}

// The chosen kinds of a row, each added as the currency it reads as.
orlan::Currency ChosenAmount(orlan::data::Recordset& row, const std::string& prefix, const ItemKinds& kinds,
                             bool includesTax) {
    // Only one of a kind's two tax columns is added. With products 100, misc 30 and services 50,
    // and just products and services chosen, the total is 150. SUM yields Null for a group whose
    // values are all Null, hence NzCurrency.
    orlan::Currency total;
    const std::string tax = includesTax ? "AmountIncTax" : "AmountExTax";
    for (int k = 0; k < 5; ++k)
        if (KindChosen(kinds, k))
            total += OrlanShared::modStringHandler::NzCurrency(row[prefix + kValueKinds[k] + tax].Value());
    return total;
}

}  // namespace

namespace orderreport {

// Maps are filled and searched through this same folding, so quote numbers that differ only in
// case meet under one key.
std::string QuoteLookups::QuoteKey(const std::string& quoteNumber) { return orlan::FoldCase(quoteNumber); }

// The separator keeps the two parts apart. Without it, quote A1 with project 2 and quote A with
// project 12 would share a key.
std::string QuoteLookups::ProjectKey(const std::string& quoteNumber, const std::string& projectCode) {
    return orlan::FoldCase(quoteNumber) + '\x1f' + orlan::FoldCase(projectCode);
}

// byProject must match the way the map was filled. A quote or project without an entry gives a
// zero amount, not an error.
orlan::Currency QuoteLookups::Find(const std::map<std::string, orlan::Currency>& sums, const std::string& quoteNumber,
                                   bool byProject, const std::string& projectCode) {
    // A project code that is blank stands for no project, as in the single look-ups.
    const std::string project = OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(projectCode))
                                    ? std::string(kUnallocated)
                                    : projectCode;
    const auto found = sums.find(byProject ? ProjectKey(quoteNumber, project) : QuoteKey(quoteNumber));
    return found == sums.end() ? orlan::Currency() : found->second;
}

}  // namespace orderreport

// Limits a read to the company's quotes, or to the one quote in the criteria. Text and parameter
// values are added together, so the values stay in the order of their question marks: company,
// quote number, then kUnallocated.
clsCUSFC020::Statement clsCUSFC020::LookupScope(const std::string& quoteColumn, bool withUnallocated,
                                                bool ordersOnly) {
    Statement scope;
    // The outer brackets are needed because callers append AND conditions. AND binds tighter than
    // OR, so without them a period limit would apply to the unallocated rows alone and let later
    // periods of the quotes through.
    scope.Add(withUnallocated ? "(" : "")
        .Add(quoteColumn + " IN (SELECT QuoteHeader.QuoteNumber FROM QuoteHeader WHERE QuoteHeader.CompanyID = ?",
             {ThisComponent().vlngCompanyID});
    if (ordersOnly) scope.Add(" AND QuoteHeader.QuoteOrderTypeID = 2");
    if (!mbooAllQuotesOrders) scope.Add(" AND QuoteHeader.QuoteNumber = ?", {mCriteria->quoteNumber.value_or("")});
    scope.Add(")");
    if (withUnallocated) scope.Add(" OR " + quoteColumn + " = ?)", {orderreport::kUnallocated});
    return scope;
}

// The first call reads the amounts of the quotes in scope, and later calls only search the map.
// The tax choice is therefore settled by the first call; a different one needs new look-ups, which
// LoadRange creates for each pass.
orlan::Currency clsCUSFC020::LookUpQuoteAmount(const std::string& quoteNumber, bool pricesIncludeTax) {
    QuoteLookups& lookups = *mLookups;
    if (!lookups.quoteAmounts) {
        const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
        std::map<std::string, orlan::Currency> amounts;
        mStatement = {"SELECT qpcrQuoteNumber" + ValueColumns("qpcr", false) + " FROM QuoteProjectCrossReference WHERE ",
                      {}};
        mStatement.Add(LookupScope("qpcrQuoteNumber", false));
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mStatement);
        // The statement has no GROUP BY, so a quote with several project rows is summed here: 100
        // and 250 come to 350.
        for (; !rows->IsEOF(); rows->MoveNext())
            amounts[QuoteLookups::QuoteKey(orlan::CStr((*rows)["qpcrQuoteNumber"].Value()))] +=
                ChosenAmount(*rows, "qpcr", kinds, pricesIncludeTax);
        // Stored only when the read is complete, so an exception midway leaves the look-up unread
        // and not holding part of the amounts.
        lookups.quoteAmounts = std::move(amounts);
    }
    const auto found = lookups.quoteAmounts->find(QuoteLookups::QuoteKey(quoteNumber));
    return found == lookups.quoteAmounts->end() ? orlan::Currency() : found->second;
}

// Sums the value before the range, for the whole quote or for one project of it. The two have
// separate caches, because their keys differ.
orlan::Currency clsCUSFC020::LookUpPriorValue(const std::string& quoteNumber, bool pricesIncludeTax, bool byProject,
                                              const std::string& projectCode) {
    QuoteLookups& lookups = *mLookups;
    auto& cache = byProject ? lookups.priorValueByProject : lookups.priorValueByQuote;
    if (!cache) {
        const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
        const std::string groups = byProject ? "qppvQuoteNumber, qppvProjectCode" : "qppvQuoteNumber";
        mStatement = {"SELECT " + groups + ValueColumns("qppv", true) + " FROM QuoteProjectPeriodValues WHERE ", {}};
        // The period comparison is strict, so the first period of the range does not count as
        // prior.
        mStatement.Add(LookupScope("qppvQuoteNumber", false))
            .Add(" AND " + orderkeys::PeriodKeyExpression("qppvFinancialYear", "qppvFinancialPeriod") + " < ?",
                 {mdblFromPeriodKey})
            .Add(" GROUP BY " + groups);
        cache = ReadGroupedSums(byProject, "qppvQuoteNumber", "qppvProjectCode", [&](orlan::data::Recordset& row) {
            return ChosenAmount(row, "qppv", kinds, pricesIncludeTax);
        });
    }
    return QuoteLookups::Find(*cache, quoteNumber, byProject, projectCode);
}

// Unlike the value look-up, this one filters item kinds in the SQL: the amount is a single column
// beside an ItemType, so unwanted kinds must be left out before they are summed.
orlan::Currency clsCUSFC020::LookUpPriorRevenue(const std::string& quoteNumber, bool byProject,
                                                const std::string& projectCode) {
    QuoteLookups& lookups = *mLookups;
    auto& cache = byProject ? lookups.priorRevenueByProject : lookups.priorRevenueByQuote;
    if (!cache) {
        const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
        const std::string groups = byProject ? "QuoteNumber, ProjectCode" : "QuoteNumber";
        mStatement = {"SELECT " + groups + ", SUM(AdjustedSalesAmount) AS SumOfAdjustedSalesAmount "
                      "FROM ProjectPeriodOrderSales WHERE ",
                      {}};
        // Passing true lets in the rows under kUnallocated, so that a prior total can be found for
        // the unallocated step too.
        mStatement.Add(LookupScope("QuoteNumber", true))
            .Add(" AND " + orderkeys::PeriodKeyExpression("FinancialYear", "FinancialPeriod") + " < ?",
                 {mdblFromPeriodKey})
            .Add(" AND ItemType IN " +
                 orderkeys::AgreedChargeKindList(kinds.products, kinds.software, kinds.misc, kinds.services) +
                 " GROUP BY " + groups);
        cache = ReadGroupedSums(byProject, "QuoteNumber", "ProjectCode", [](orlan::data::Recordset& row) {
            return OrlanShared::modStringHandler::NzCurrency(row["SumOfAdjustedSalesAmount"].Value());
        });
    }
    return QuoteLookups::Find(*cache, quoteNumber, byProject, projectCode);
}

// Lists the projects of a quote that have figures before the range. The reference points into the
// cache and holds until LoadRange replaces the look-ups, so it must not be kept from one pass to
// the next.
const std::vector<orderreport::PriorProject>& clsCUSFC020::LookUpPriorProjects(const std::string& quoteNumber,
                                                                             bool orderValue) {
    QuoteLookups& lookups = *mLookups;
    auto& cache = orderValue ? lookups.valueProjectsBefore : lookups.revenueProjectsBefore;
    if (!cache) {
        const std::string table = orderValue ? "QuoteProjectPeriodValues" : "ProjectPeriodOrderSales";
        const std::string quote = table + (orderValue ? ".qppvQuoteNumber" : ".QuoteNumber");
        const std::string project = table + (orderValue ? ".qppvProjectCode" : ".ProjectCode");
        const std::string key = orderValue ? orderkeys::PeriodKeyExpression("QuoteProjectPeriodValues.qppvFinancialYear",
                                                                             "QuoteProjectPeriodValues.qppvFinancialPeriod")
                                           : orderkeys::PeriodKeyExpression("ProjectPeriodOrderSales.FinancialYear",
                                                                             "ProjectPeriodOrderSales.FinancialPeriod");
        // The LEFT JOIN keeps projects that have no PROJECT row. The company test belongs in the
        // ON clause: in the WHERE it would drop those rows again. Its question mark comes before
        // those of the scope, so its value is the first parameter.
        mStatement = {"SELECT " + quote + " AS QuoteNumber, " + project + " AS ProjectCode, PROJECT.\"Project Title\" FROM " +
                          table + " LEFT JOIN PROJECT ON " + project +
                          " = PROJECT.\"Project Code\" AND PROJECT.CompanyID = ? WHERE ",
                      {ThisComponent().vlngCompanyID}};
        mStatement.Add(LookupScope(quote, !orderValue))
            .Add(" AND " + key + " < ?", {mdblFromPeriodKey})
            .Add(" GROUP BY " + quote + ", " + project + ", PROJECT.\"Project Title\" ORDER BY " + quote + ", " +
                 project);
        std::map<std::string, std::vector<orderreport::PriorProject>> projects;
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mStatement);
        // Grouping folds a project's many periods into one row, and the ORDER BY means that
        // push_back leaves a quote's projects in code order.
        for (; !rows->IsEOF(); rows->MoveNext())
            projects[QuoteLookups::QuoteKey(orlan::CStr((*rows)["QuoteNumber"].Value()))].push_back(
                {OrlanShared::modStringHandler::NzString((*rows)["ProjectCode"].Value()),
                 OrlanShared::modStringHandler::NzString((*rows)["Project Title"].Value())});
        cache = std::move(projects);
    }
    // A quote without earlier projects gets this shared empty list, as a reference to a local one
    // would dangle.
    static const std::vector<orderreport::PriorProject> none;
    const auto found = cache->find(QuoteLookups::QuoteKey(quoteNumber));
    return found == cache->end() ? none : found->second;
}

// Reads the pass's value rows once and files them under the folded quote number, in the order the
// statement returns them. An outstanding pass is limited to orders.
std::map<std::string, std::vector<orderreport::SourceAmount>> clsCUSFC020::ReadValueSources(
    const orderreport::ReportPass& pass) {
    using OrlanShared::modStringHandler::NzString;
    mStatement = BuildOrderPeriodValuesSQL(
        LookupScope("QuoteProjectPeriodValues.qppvQuoteNumber", false, pass.outstanding), !pass.outstanding);
    std::map<std::string, std::vector<orderreport::SourceAmount>> sources;
    support::ScopedRecordset values(ThisComponent());
    values.OpenReadOnly(mStatement);
    for (; !values->IsEOF(); values->MoveNext()) {
        orderreport::SourceAmount source;
        source.financialYear = NzString((*values)["qppvFinancialYear"].Value());
        source.financialPeriod = NzString((*values)["qppvFinancialPeriod"].Value());
        source.projectCode = NzString((*values)["qppvProjectCode"].Value());
        source.projectTitle = NzString((*values)["Project Title"].Value());
        source.amount = orlan::Currency::FromDouble(GetQuoteProjectPeriodValue(*values, pass.pricesIncludeTax));
        sources[QuoteLookups::QuoteKey(orlan::CStr((*values)["qppvQuoteNumber"].Value()))].push_back(std::move(source));
    }
    return sources;
}

// The caller supplies the condition, so one method serves both the orders and the revenue under
// kUnallocated. Quotes without rows get no entry, which AddRevenueSources counts as zero rows.
std::map<std::string, std::vector<orderreport::SourceAmount>> clsCUSFC020::ReadRevenueSources(
    const orderreport::ReportPass& pass, const Statement& quoteCondition) {
    using OrlanShared::modStringHandler::NzString;
    mStatement = BuildOrderPeriodRevenueSQL(quoteCondition, !pass.outstanding);
    std::map<std::string, std::vector<orderreport::SourceAmount>> sources;
    support::ScopedRecordset revenue(ThisComponent());
    revenue.OpenReadOnly(mStatement);
    for (; !revenue->IsEOF(); revenue->MoveNext()) {
        orderreport::SourceAmount source;
        source.financialYear = NzString((*revenue)["FinancialYear"].Value());
        source.financialPeriod = NzString((*revenue)["FinancialPeriod"].Value());
        source.projectCode = NzString((*revenue)["ProjectCode"].Value());
        source.projectTitle = NzString((*revenue)["Project Title"].Value());
        source.amount = OrlanShared::modStringHandler::NzCurrency((*revenue)["AdjustedSalesAmount"].Value());
        // Turned negative so that adding it to the value pass's figures leaves what is
        // outstanding: a value of 1,000 and revenue of 400 give 1,000 + (-400) = 600.
        if (pass.outstanding) source.amount = -source.amount;
        sources[QuoteLookups::QuoteKey(orlan::CStr((*revenue)["QuoteNumber"].Value()))].push_back(std::move(source));
    }
    return sources;
}

// Runs the statement the caller has just put in mStatement and asks the callback for the amount of
// each row it keeps.
template <class Amount>
std::map<std::string, orlan::Currency> clsCUSFC020::ReadGroupedSums(bool byProject, const char* quoteColumn,
                                                                    const char* projectColumn, Amount amount) {
    std::map<std::string, orlan::Currency> sums;
    support::ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(mStatement);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const std::string quote = orlan::CStr((*rows)[quoteColumn].Value());
        std::string key = QuoteLookups::QuoteKey(quote);
        if (byProject) {
            // A row without a project is found by no project code.
            const orlan::Variant project = (*rows)[projectColumn].Value();
            if (project.IsNull()) continue;
            key = QuoteLookups::ProjectKey(quote, orlan::CStr(project));
        }
        // Added rather than assigned, because groups the database keeps apart may fold to one key.
        // If AB1 has 100 and ab1 has 50, the total is 150; assigning would leave only the last.
        sums[key] += amount(*rows);
    }
    return sums;
}

}  // namespace AnalyticsBuilder
