#include "CrossTabBuilder/clsPRJFR020.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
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

std::vector<std::string> clsPRJFR020::RowLiterals(const ForecastPivotRow& row) const {
    return ForecastBillingsRowLiterals(row);
}

bool clsPRJFR020::ReportBillingStep(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(Definition().componentCode, step), text,
                                        LastStatement());
    return false;
}

bool clsPRJFR020::GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset quotes(component);
    try {
        const std::string company = std::to_string(component.vlngCompanyID);
        const std::string year = support::TextLiteral(component, period.year);
        const std::string number = support::TextLiteral(component, period.period);
        const auto valuesOf = [&](const char* table, const char* saleDateCondition) {
            return BillingsQuoteSelection(
                std::string(table) + ".qppvProjectCode", table,
                "LEFT JOIN PROJECT ON " + std::string(table) + ".qppvProjectCode = PROJECT.\"Project Code\" "
                "INNER JOIN QuoteHeader ON " + table + ".qppvQuoteNumber = QuoteHeader.QuoteNumber "
                "INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber",
                std::string("QuoteBillingTerms.pbteUseCurrentQuoteSaleDate ") + saleDateCondition + " AND " + table +
                    ".qppvFinancialYear = " + year + " AND " + table + ".qppvFinancialPeriod = " + number +
                    " AND QuoteHeader.CompanyID = " + company);
        };
        SetLastStatement(
            valuesOf("QuoteProjectPeriodBDValues", "<> 0") + " UNION " +
            valuesOf("QuoteProjectPeriodBillingScheduleBDValues", "= 0") + " UNION " +
            BillingsQuoteSelection(
                "ForecastTimesheetDetail.\"Project Code\"", "ForecastTimesheetDetail",
                "INNER JOIN PROJECT ON ForecastTimesheetDetail.\"Project Code\" = PROJECT.\"Project Code\" "
                "INNER JOIN QuoteHeader ON ForecastTimesheetDetail.CustomerQuoteNumber = QuoteHeader.QuoteNumber",
                "QuoteOrderTypes.QuoteOrderTypeID = 2 AND ForecastTimesheetDetail.BillingDateOverride >= " +
                    support::DateLiteral(component, period.start) +
                    " AND ForecastTimesheetDetail.BillingDateOverride <= " +
                    support::DateLiteral(component, period.end) +
                    " AND ForecastTimesheetDetail.ProjectCompanyID = " + company) +
            " UNION " +
            BillingsQuoteSelection(
                "QuoteProjectPeriodValues.qppvProjectCode", "QuoteProjectPeriodValues",
                "LEFT JOIN PROJECT ON QuoteProjectPeriodValues.qppvProjectCode = PROJECT.\"Project Code\" "
                "INNER JOIN QuoteHeader ON QuoteProjectPeriodValues.qppvQuoteNumber = QuoteHeader.QuoteNumber",
                "QuoteOrderTypes.QuoteOrderTypeID = 1 AND QuoteProjectPeriodValues.qppvFinancialYear = " + year +
                    " AND QuoteProjectPeriodValues.qppvFinancialPeriod = " + number +
                    " AND QuoteProjectPeriodValues.qppvTMServiceAmountIncTax <> 0 AND QuoteHeader.CompanyID = " +
                    company) +
            " ORDER BY 1, 8");
        quotes.OpenReadOnly(LastStatement());
        std::string previous;
        for (; !quotes.Empty() && !quotes->IsEOF(); quotes->MoveNext()) {
            orlan::data::Recordset& quote = *quotes;
            const std::string quoteNumber = ForecastText(quote, "QuoteNumber");
            if (quoteNumber != previous) {
                RefreshQuoteActuals(quote);
                previous = quoteNumber;
            }
            std::string project = orlan::Trim(ForecastText(quote, "ProjectCode"));
            if (project.empty()) project = kBillingsNoProject;
            if (!GenerateForecastACBillings(quoteNumber, project, period, writer)) return false;
            const long type = orlan::CLng(quote["QuoteOrderTypeID"].Value());
            if (type == 1) GenerateForecastTMQuoteBillings(quoteNumber, project, period, writer);
            if (type == 2) GenerateForecastTMOrderBillings(quoteNumber, project, period, writer);
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportBillingStep("-FRTM1", messages::kForecastBillingsText);
    }
}

std::vector<bool> clsPRJFR020::BillingTermsOf(const std::string& quoteNumber) {
    const std::string key = orlan::UCase(quoteNumber);
    if (const auto known = billingTerms_.find(key); known != billingTerms_.end()) return known->second;
    Component& component = ThisComponent();
    support::ScopedRecordset terms(component);
    SetLastStatement("SELECT QuoteHeader.QuoteNumber, QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, "
                     "QuoteBillingTerms.pbteUseAgreedChargeBillingSchedule FROM QuoteHeader INNER JOIN "
                     "QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber "
                     "WHERE QuoteHeader.QuoteNumber = " + support::TextLiteral(component, quoteNumber));
    terms.OpenReadOnly(LastStatement());
    std::vector<bool> currentSaleDate;
    for (; !terms.Empty() && !terms->IsEOF(); terms->MoveNext())
        currentSaleDate.push_back(modStringHandler::VariantToBoolean((*terms)["pbteUseCurrentQuoteSaleDate"].Value()));
    return billingTerms_[key] = currentSaleDate;
}

bool clsPRJFR020::GenerateForecastACBillings(const std::string& quoteNumber, const std::string& projectCode,
                                             const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    try {
        for (const bool currentSaleDate : BillingTermsOf(quoteNumber)) {
            support::ScopedRecordset items(component);
            SetLastStatement(std::string("SELECT * FROM ") +
                             (currentSaleDate ? "vwORLANPRJFC015_ForecastAC_OrderItems"
                                              : "vwORLANPRJFC015_ForecastAC_BillingItems") +
                             " WHERE \"Quote Number\" = " + support::TextLiteral(component, quoteNumber) +
                             " AND \"Project Code\" = " + support::TextLiteral(component, projectCode) +
                             " AND RevenueDateFrom >= " + support::DateLiteral(component, period.start) +
                             " AND RevenueDateFrom <= " + support::DateLiteral(component, period.end) +
                             " ORDER BY ItemNumber");
            items.OpenReadOnly(LastStatement());
            for (; !items.Empty() && !items->IsEOF(); items->MoveNext()) {
                orlan::data::Recordset& item = *items;
                const orlan::Currency amount = AgreedChargeAmount(item, 1);
                if (amount.Scaled() == 0) continue;
                ForecastPivotRow row = AgreedChargeRowOf(item, period, amount);
                row.chargeBasis = "AC";
                SplitBySalesPerson(row, writer);
            }
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportBillingStep("-FRAC1", messages::kForecastACBillingsText);
    }
}

bool clsPRJFR020::GenerateForecastTMQuoteBillings(const std::string& quoteNumber, const std::string& projectCode,
                                                  const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    try {
        for (const bool currentSaleDate : BillingTermsOf(quoteNumber)) {
            support::ScopedRecordset values(component);
            SetLastStatement(std::string("SELECT * FROM ") +
                             (currentSaleDate ? "vwORLANPRJFC015_ForecastTM_Quote"
                                              : "vwORLANPRJFC015_ForecastTM_Quote_BillingSchedule") +
                             " WHERE \"Quote Number\" = " + support::TextLiteral(component, quoteNumber) +
                             " AND \"Project Code\" = " + support::TextLiteral(component, projectCode) +
                             " AND qppvFinancialYear = " + support::TextLiteral(component, period.year) +
                             " AND qppvFinancialPeriod = " + support::TextLiteral(component, period.period));
            values.OpenReadOnly(LastStatement());
            for (; !values.Empty() && !values->IsEOF(); values->MoveNext()) {
                orlan::data::Recordset& value = *values;
                const orlan::Currency amount = orlan::CCur(orlan::Variant(modStringHandler::NzDouble(
                    value[PricesIncludeTax() ? "qppvTMServiceAmountIncTax" : "qppvTMServiceAmountExTax"].Value())));
                if (amount.Scaled() == 0) continue;
                ForecastPivotRow row = SourceRowOf(value, "TM For Quote", period);
                row.chargeBasis = "TM";
                row.amount = amount;
                SplitBySalesPerson(row, writer);
            }
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportBillingStep("-FRTM2", messages::kForecastTMQuoteBillingsText);
    }
}

bool clsPRJFR020::GenerateForecastTMOrderBillings(const std::string& quoteNumber, const std::string& projectCode,
                                                  const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset lines(component);
    try {
        SetLastStatement("SELECT * FROM vwORLANPRJFC015_ForecastTM_Order WHERE \"Quote Number\" = " +
                         support::TextLiteral(component, quoteNumber) +
                         " AND \"Project Code\" = " + support::TextLiteral(component, projectCode) +
                         " AND BillingDateOverride >= " + support::DateLiteral(component, period.start) +
                         " AND BillingDateOverride <= " + support::DateLiteral(component, period.end) +
                         " ORDER BY BillingDateOverride, \"Employee Number\", \"Item Number\"");
        lines.OpenReadOnly(LastStatement());
        for (; !lines.Empty() && !lines->IsEOF(); lines->MoveNext()) {
            orlan::data::Recordset& line = *lines;
            const orlan::Currency amount = ForecastLineAmount(line);
            if (amount.Scaled() != 0) {
                ForecastPivotRow row = SourceRowOf(line, "TM For Order", period);
                row.chargeBasis = "TM";
                row.service = ForecastText(line, "Service");
                row.employeeName = ForecastText(line, "Employee Name");
                row.employeeProfitCentre = ForecastText(line, "Employee Profit Centre");
                row.employeeLineOfBusiness = ForecastText(line, "Employee Line Of Business");
                row.employmentBasis = ForecastText(line, "Employment Basis");
                row.amount = amount;
                SplitBySalesPerson(row, writer);
            }
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportBillingStep("-FRTM3", messages::kForecastTMOrderBillingsText);
    }
}

}  // namespace CrossTabBuilder
