// The order value report's look-ups by quote and project: the quote amount
// and the value total prior. Each is read for every quote of the run in one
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

constexpr const char* kValueKinds[] = {"Product", "Software", "Misc", "Service", "TMService"};

bool KindChosen(const ItemKinds& kinds, int kind) {
    const bool chosen[] = {kinds.products, kinds.software, kinds.misc, kinds.services, kinds.tmServices};
    return chosen[kind];
}

// The value columns of the kinds, each pair including and excluding tax.
std::string ValueColumns(const std::string& prefix, bool summed) {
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
    orlan::Currency total;
    const std::string tax = includesTax ? "AmountIncTax" : "AmountExTax";
    for (int k = 0; k < 5; ++k)
        if (KindChosen(kinds, k))
            total += OrlanShared::modStringHandler::NzCurrency(row[prefix + kValueKinds[k] + tax].Value());
    return total;
}

}  // namespace

namespace orderreport {

std::string QuoteLookups::QuoteKey(const std::string& quoteNumber) { return orlan::FoldCase(quoteNumber); }

std::string QuoteLookups::ProjectKey(const std::string& quoteNumber, const std::string& projectCode) {
    return orlan::FoldCase(quoteNumber) + '\x1f' + orlan::FoldCase(projectCode);
}

}  // namespace orderreport

std::string clsCUSFC020::LookupScope(const std::string& quoteColumn) {
    Component& component = ThisComponent();
    std::string quotes = "SELECT QuoteHeader.QuoteNumber FROM QuoteHeader WHERE QuoteHeader.CompanyID = " +
                         std::to_string(component.vlngCompanyID);
    if (!mbooAllQuotesOrders)
        quotes += " AND QuoteHeader.QuoteNumber = " + support::TextLiteral(component, mCriteria->quoteNumber.value_or(""));
    return quoteColumn + " IN (" + quotes + ")";
}

orlan::Currency clsCUSFC020::LookUpQuoteAmount(const std::string& quoteNumber, bool pricesIncludeTax) {
    QuoteLookups& lookups = *mLookups;
    if (!lookups.quoteAmounts) {
        const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
        std::map<std::string, orlan::Currency> amounts;
        mstrSQL = "SELECT qpcrQuoteNumber" + ValueColumns("qpcr", false) +
                  " FROM QuoteProjectCrossReference WHERE " + LookupScope("qpcrQuoteNumber");
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mstrSQL);
        for (; !rows->IsEOF(); rows->MoveNext())
            amounts[QuoteLookups::QuoteKey(orlan::CStr((*rows)["qpcrQuoteNumber"].Value()))] +=
                ChosenAmount(*rows, "qpcr", kinds, pricesIncludeTax);
        lookups.quoteAmounts = std::move(amounts);
    }
    const auto found = lookups.quoteAmounts->find(QuoteLookups::QuoteKey(quoteNumber));
    return found == lookups.quoteAmounts->end() ? orlan::Currency() : found->second;
}

orlan::Currency clsCUSFC020::LookUpPriorValue(const std::string& quoteNumber, bool pricesIncludeTax, bool byProject,
                                              const std::string& projectCode) {
    QuoteLookups& lookups = *mLookups;
    auto& cache = byProject ? lookups.priorValueByProject : lookups.priorValueByQuote;
    if (!cache) {
        const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
        const std::string groups = byProject ? "qppvQuoteNumber, qppvProjectCode" : "qppvQuoteNumber";
        mstrSQL = "SELECT " + groups + ValueColumns("qppv", true) + " FROM QuoteProjectPeriodValues WHERE " +
                  LookupScope("qppvQuoteNumber") + " AND " +
                  orderkeys::PeriodKeyExpression("qppvFinancialYear", "qppvFinancialPeriod") + " < " +
                  std::to_string(mdblFromPeriodKey) + " GROUP BY " + groups;
        std::map<std::string, orlan::Currency> sums;
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mstrSQL);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const std::string quote = orlan::CStr((*rows)["qppvQuoteNumber"].Value());
            std::string key = QuoteLookups::QuoteKey(quote);
            if (byProject) {
                // A row without a project is found by no project code.
                const orlan::Variant project = (*rows)["qppvProjectCode"].Value();
                if (project.IsNull()) continue;
                key = QuoteLookups::ProjectKey(quote, orlan::CStr(project));
            }
            sums[key] += ChosenAmount(*rows, "qppv", kinds, pricesIncludeTax);
        }
        cache = std::move(sums);
    }
    // A project code that is blank stands for no project, as in the single look-up.
    const std::string project = OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(projectCode))
                                    ? std::string(orderreport::kUnallocated)
                                    : projectCode;
    const auto found =
        cache->find(byProject ? QuoteLookups::ProjectKey(quoteNumber, project) : QuoteLookups::QuoteKey(quoteNumber));
    return found == cache->end() ? orlan::Currency() : found->second;
}

}  // namespace AnalyticsBuilder
