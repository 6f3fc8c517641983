#include "CrossTabBuilder/clsPRJFR020.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/ForecastSource.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr const char* kBillingsNoProject = "~~~~~~~~";

// One selection of the period's quote list: the quote's columns, its
// project and title, from a source joined to the quote and its stage.
std::string BillingsQuoteSelection(const std::string& projectColumn, const std::string& from,
                                   const std::string& joins, const std::string& conditions) {
    return "SELECT QuoteHeader.QuoteNumber, QuoteHeader.TMServiceBasedOnActual, QuoteHeader.PricesIncludeGST, "
           "QuoteHeader.DefaultTaxRate, QuoteHeader.QuoteDate, QuoteHeader.SaleDate, QuoteHeader.QuoteOrderTypeID, " +
           projectColumn + " AS ProjectCode, PROJECT.\"Project Title\" FROM " + from + " " + joins +
           " INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID "
           "INNER JOIN QuoteOrderTypesStatus ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID "
           "AND QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID WHERE " + conditions;
}

}  // namespace

clsPRJFR020::clsPRJFR020() : ForecastPivot(*FindPivot("PRJFR020")) {}

std::vector<orlan::Variant> clsPRJFR020::RowValues(const ForecastPivotRow& row) const {
    return ForecastBillingsRowValues(row);
}

bool clsPRJFR020::ReportBillingStep(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(Definition().componentCode, step), text,
                                        orlan::data::ShownStatement(mstrSQL));
    return false;
}

struct clsPRJFR020::BillingSources {
    BillingSources(clsPRJFR020& pivot, const ForecastPeriod& period)
        : orderItems(AgreedCharges(pivot, "vwORLANPRJFC015_ForecastAC_OrderItems", period)),
          billingItems(AgreedCharges(pivot, "vwORLANPRJFC015_ForecastAC_BillingItems", period)),
          quoteValues(QuoteValues(pivot, "vwORLANPRJFC015_ForecastTM_Quote", period)),
          scheduleValues(QuoteValues(pivot, "vwORLANPRJFC015_ForecastTM_Quote_BillingSchedule", period)),
          orderLines(OrderLines(pivot, period)) {}

    void QuoteRefreshed(const std::string& quoteNumber) {
        for (ForecastSource* source : {&orderItems, &billingItems, &quoteValues, &scheduleValues, &orderLines})
            source->QuoteRefreshed(quoteNumber);
    }

    // Agreed-charge items by their revenue-from date.
    static ForecastSource AgreedCharges(clsPRJFR020& pivot, const char* view, const ForecastPeriod& period) {
        return ForecastSource({std::string("SELECT * FROM ") + view + " WHERE RevenueDateFrom >= ? AND RevenueDateFrom <= ?",
                               {orlan::Variant(period.start.DatePart()), orlan::Variant(period.end.DatePart())}},
                              "ItemNumber", ForecastSource::ByQuoteAndProject(false),
                              [&pivot, &period](orlan::data::Recordset& item) -> std::optional<ForecastPivotRow> {
                                  const orlan::Currency amount = pivot.AgreedChargeAmount(item, 1);
                                  if (amount.Scaled() == 0) return std::nullopt;
                                  ForecastPivotRow row = AgreedChargeRowOf(item, period, amount);
                                  row.chargeBasis = "AC";
                                  return row;
                              });
    }
    // Time-and-materials values of quotes by billing period.
    static ForecastSource QuoteValues(clsPRJFR020& pivot, const char* view, const ForecastPeriod& period) {
        return ForecastSource({std::string("SELECT * FROM ") + view + " WHERE qppvFinancialYear = ? AND qppvFinancialPeriod = ?",
                               {orlan::Variant(period.year), orlan::Variant(period.period)}},
                              "", ForecastSource::ByQuoteAndProject(false),
                              [&pivot, &period](orlan::data::Recordset& value) {
                                  std::optional<ForecastPivotRow> row = pivot.TMQuoteRowOf(value, period);
                                  if (row) row->chargeBasis = "TM";
                                  return row;
                              });
    }
    // Order forecast lines by billing date.
    static ForecastSource OrderLines(clsPRJFR020& pivot, const ForecastPeriod& period) {
        return ForecastSource({"SELECT * FROM vwORLANPRJFC015_ForecastTM_Order WHERE BillingDateOverride >= ? AND "
                               "BillingDateOverride <= ?",
                               {orlan::Variant(period.start.DatePart()), orlan::Variant(period.end.DatePart())}},
                              "BillingDateOverride, \"Employee Number\", \"Item Number\"",
                              ForecastSource::ByQuoteAndProject(true),
                              [&pivot, &period](orlan::data::Recordset& line) {
                                  std::optional<ForecastPivotRow> row = pivot.TMOrderRowOf(line, period);
                                  if (row) row->chargeBasis = "TM";
                                  return row;
                              });
    }

    ForecastSource orderItems, billingItems, quoteValues, scheduleValues, orderLines;
};

bool clsPRJFR020::GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset quotes(component);
    try {
        const orlan::Variant company(component.vlngCompanyID);
        const orlan::Variant year(period.year);
        const orlan::Variant number(period.period);
        // Each selection's conditions: the period's year and number (or its days) and the company.
        const auto valuesOf = [&](const char* table, const char* saleDateCondition) {
            return BillingsQuoteSelection(
                std::string(table) + ".qppvProjectCode", table,
                "LEFT JOIN PROJECT ON " + std::string(table) + ".qppvProjectCode = PROJECT.\"Project Code\" "
                "INNER JOIN QuoteHeader ON " + table + ".qppvQuoteNumber = QuoteHeader.QuoteNumber "
                "INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber",
                std::string("QuoteBillingTerms.pbteUseCurrentQuoteSaleDate ") + saleDateCondition + " AND " + table +
                    ".qppvFinancialYear = ? AND " + table + ".qppvFinancialPeriod = ? AND QuoteHeader.CompanyID = ?");
        };
        quotes.OpenReadOnly(SetLastStatement(
            {valuesOf("QuoteProjectPeriodBDValues", "<> 0") + " UNION " +
            valuesOf("QuoteProjectPeriodBillingScheduleBDValues", "= 0") + " UNION " +
            BillingsQuoteSelection(
                "ForecastTimesheetDetail.\"Project Code\"", "ForecastTimesheetDetail",
                "INNER JOIN PROJECT ON ForecastTimesheetDetail.\"Project Code\" = PROJECT.\"Project Code\" "
                "INNER JOIN QuoteHeader ON ForecastTimesheetDetail.CustomerQuoteNumber = QuoteHeader.QuoteNumber",
                "QuoteOrderTypes.QuoteOrderTypeID = 2 AND ForecastTimesheetDetail.BillingDateOverride >= ? "
                "AND ForecastTimesheetDetail.BillingDateOverride <= ? AND ForecastTimesheetDetail.ProjectCompanyID = ?") +
            " UNION " +
            BillingsQuoteSelection(
                "QuoteProjectPeriodValues.qppvProjectCode", "QuoteProjectPeriodValues",
                "LEFT JOIN PROJECT ON QuoteProjectPeriodValues.qppvProjectCode = PROJECT.\"Project Code\" "
                "INNER JOIN QuoteHeader ON QuoteProjectPeriodValues.qppvQuoteNumber = QuoteHeader.QuoteNumber",
                "QuoteOrderTypes.QuoteOrderTypeID = 1 AND QuoteProjectPeriodValues.qppvFinancialYear = ? "
                "AND QuoteProjectPeriodValues.qppvFinancialPeriod = ? "
                "AND QuoteProjectPeriodValues.qppvTMServiceAmountIncTax <> 0 AND QuoteHeader.CompanyID = ?") +
                 " ORDER BY 1, 8",
             {year, number, company, year, number, company, orlan::Variant(period.start.DatePart()),
              orlan::Variant(period.end.DatePart()), company, year, number, company}}));
        BillingSources sources(*this, period);
        std::string previous;
        for (; !quotes.Empty() && !quotes->IsEOF(); quotes->MoveNext()) {
            orlan::data::Recordset& quote = *quotes;
            const std::string quoteNumber = ForecastText(quote, "QuoteNumber");
            if (quoteNumber != previous) {
                if (RefreshQuoteActuals(quote)) sources.QuoteRefreshed(quoteNumber);
                previous = quoteNumber;
            }
            std::string project = orlan::Trim(ForecastText(quote, "ProjectCode"));
            if (project.empty()) project = kBillingsNoProject;
            if (!GenerateForecastACBillings(sources, quoteNumber, project, writer)) return false;
            const long type = orlan::CLng(quote["QuoteOrderTypeID"].Value());
            if (type == 1) GenerateForecastTMQuoteBillings(sources, quoteNumber, project, writer);
            if (type == 2) GenerateForecastTMOrderBillings(sources, quoteNumber, project, writer);
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportBillingStep("-FRTM1", messages::kForecastBillingsText);
    }
}

const std::vector<bool>& clsPRJFR020::BillingTermsOf(const std::string& quoteNumber) {
    if (!billingTermsRead_) ReadBillingTerms();
    static const std::vector<bool> none;
    const auto known = billingTerms_.find(orlan::FoldCase(quoteNumber));
    return known == billingTerms_.end() ? none : known->second;
}

void clsPRJFR020::ReadBillingTerms() {
    billingTerms_.clear();
    Component& component = ThisComponent();
    support::ScopedRecordset terms(component);
    terms.OpenReadOnly(SetLastStatement({"SELECT QuoteHeader.QuoteNumber, QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, "
                                         "QuoteBillingTerms.pbteUseAgreedChargeBillingSchedule FROM QuoteHeader INNER JOIN "
                                         "QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber",
                                         {}}));
    for (; !terms.Empty() && !terms->IsEOF(); terms->MoveNext())
        billingTerms_[orlan::FoldCase(ForecastText(*terms, "QuoteNumber"))].push_back(
            modStringHandler::VariantToBoolean((*terms)["pbteUseCurrentQuoteSaleDate"].Value()));
    billingTermsRead_ = true;
}

bool clsPRJFR020::GenerateForecastACBillings(BillingSources& sources, const std::string& quoteNumber,
                                             const std::string& projectCode, PivotRowWriter& writer) {
    try {
        for (const bool currentSaleDate : BillingTermsOf(quoteNumber))
            (currentSaleDate ? sources.orderItems : sources.billingItems)
                .Write(*this, quoteNumber, ForecastQuoteProjectKey(quoteNumber, projectCode), writer, false);
        return true;
    } catch (...) {
        return ReportBillingStep("-FRAC1", messages::kForecastACBillingsText);
    }
}

bool clsPRJFR020::GenerateForecastTMQuoteBillings(BillingSources& sources, const std::string& quoteNumber,
                                                  const std::string& projectCode, PivotRowWriter& writer) {
    try {
        for (const bool currentSaleDate : BillingTermsOf(quoteNumber)) {
            (currentSaleDate ? sources.quoteValues : sources.scheduleValues)
                .Write(*this, quoteNumber, ForecastQuoteProjectKey(quoteNumber, projectCode), writer, false);
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportBillingStep("-FRTM2", messages::kForecastTMQuoteBillingsText);
    }
}

bool clsPRJFR020::GenerateForecastTMOrderBillings(BillingSources& sources, const std::string& quoteNumber,
                                                  const std::string& projectCode, PivotRowWriter& writer) {
    try {
        // The lines' project is their own column, which compares without regard to case.
        sources.orderLines.Write(*this, quoteNumber, ForecastQuoteProjectKey(quoteNumber, orlan::FoldCase(projectCode)),
                                 writer, true);
        return true;
    } catch (...) {
        return ReportBillingStep("-FRTM3", messages::kForecastTMOrderBillingsText);
    }
}

}  // namespace CrossTabBuilder
