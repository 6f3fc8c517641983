// The value of time booked against a time-and-materials quote and not yet billed.
#include "ModuleSupport.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using orlan::data::Statement;

bool IsEmptyText(const std::string& text) { return modStringHandler::IsNullOrEmpty(orlan::Variant(text)); }

Statement BillingDateBetween(orlan::Date from, orlan::Date to) {
    return {"DAYSHEETDETAIL.BillingDateOverride >= ? AND DAYSHEETDETAIL.BillingDateOverride <= ?",
            {from.DatePart(), to.DatePart()}};
}

}  // namespace

std::string BuildUnbilledTimesheetsSelect(Component& component) {
    std::string sql;
    try {
        sql = "SELECT DAYSHEETDETAIL.\"Project Code\", DAYSHEETDETAIL.\"Employee Number\", "
              "DAYSHEETDETAIL.BillingDateOverride, DAYSHEETDETAIL.\"Todays Date\", "
              "DAYSHEETDETAIL.ServiceID, DAYSHEETDETAIL.ServiceItemNumber, "
              "DAYSHEETDETAIL.Hours, "
              "DAYSHEETDETAIL.OverrideRate, DAYSHEETDETAIL.OverrideRateIncludingTax, "
              "DAYSHEETDETAIL.OverrideRateTaxCode, DAYSHEETDETAIL.OverrideRateTaxPercentage, "
              "DAYSHEETDETAIL.DefaultBillableHours, DAYSHEETDETAIL.DefaultBillableRate, "
              "DAYSHEETDETAIL.DefaultBillableRateIncludingTax, "
              "DAYSHEETDETAIL.DefaultBillableRateTaxCode, DAYSHEETDETAIL.DefaultBillableRateTaxPercentage, "
              "DAYSHEETDETAIL.CustomerQuoteNumber, QuoteHeader.PricesIncludeGST, "
              "DAYSHEETDETAIL.TXCOverrideBillableRate, DAYSHEETDETAIL.TXCOverrideBillableRateIncludingTax, "
              "DAYSHEETDETAIL.TXCDefaultBillableRate, DAYSHEETDETAIL.TXCDefaultBillableRateIncludingTax, "
              "DAYSHEETDETAIL.TimesheetUniqueID "
              "FROM (((DAYSHEETDETAIL "
              "INNER JOIN DAYSHEETHEADER "
              "ON (DAYSHEETDETAIL.\"Employee Number\" = DAYSHEETHEADER.\"Employee Number\") "
              "AND (DAYSHEETDETAIL.\"Week End Date\" = DAYSHEETHEADER.\"Week End Date\")) "
              "INNER JOIN QuoteHeader "
              "ON DAYSHEETDETAIL.CustomerQuoteNumber = QuoteHeader.QuoteNumber) "
              "LEFT JOIN InvoiceRunControl "
              "ON DAYSHEETDETAIL.InvoiceRunID = InvoiceRunControl.inrcInvoiceRunID "
              "AND (DAYSHEETDETAIL.ProjectCompanyID = InvoiceRunControl.CompanyID)) "
              "LEFT JOIN InvoiceRunStatus "
              "ON InvoiceRunControl.inrcStatus = InvoiceRunStatus.inrsStatus ";
        return sql;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-UB3"), messages::kUnbilledTimesheetsSelectError, sql);
        return sql;
    }
}

std::string BuildUnbilledTimesheetsWhere(Component& component, const std::string& vstrFinancialYear,
                                         const std::string& vstrFinancialPeriod, orlan::Date vdteWeekEndDate,
                                         const std::string& vstrEmployeeNumber, const std::string& vstrQuoteNumber,
                                         const std::string& vstrProjectCode) {
    return support::WrittenWithLiterals(
        component, UnbilledTimesheetsWhere(component, vstrFinancialYear, vstrFinancialPeriod, vdteWeekEndDate,
                                           vstrEmployeeNumber, vstrQuoteNumber, vstrProjectCode));
}

Statement UnbilledTimesheetsWhere(Component& component, const std::string& vstrFinancialYear,
                                  const std::string& vstrFinancialPeriod, orlan::Date vdteWeekEndDate,
                                  const std::string& vstrEmployeeNumber, const std::string& vstrQuoteNumber,
                                  const std::string& vstrProjectCode) {
    std::vector<Statement> conditions = {
        {"DAYSHEETDETAIL.CustomerQuoteNumber IS NOT NULL", {}},
        {"DAYSHEETDETAIL.Billable = 1", {}},
        {"DAYSHEETDETAIL.ServiceChargeBasis = 'TM'", {}},
        // Rows in runs that are created, generating or under review are still unbilled.
        {"(InvoiceRunStatus.inrsStatus IS NULL OR InvoiceRunStatus.inrsStatus < '90')", {}},
    };
    // The period and the week look-ups write into one pair of bounds; their
    // answers are not tested, so a period not found matches no row.
    orlan::Date from, to;
    if (IsEmptyText(vstrFinancialYear) || IsEmptyText(vstrFinancialPeriod)) {
        conditions.push_back({"DAYSHEETDETAIL.BillingDateOverride IS NOT NULL", {}});
    } else {
        modCalendarHandling::GetFinancialPeriodDates(component, vstrFinancialYear, vstrFinancialPeriod, from, to);
        conditions.push_back(BillingDateBetween(from, to));
    }
    if (!vdteWeekEndDate.IsZero()) {
        modCalendarHandling::GetWeekEndDateStartEndDates(component, vdteWeekEndDate, from, to);
        conditions.push_back(BillingDateBetween(from, to));
    }
    if (!IsEmptyText(vstrEmployeeNumber))
        conditions.push_back({"DAYSHEETDETAIL.\"Employee Number\" = ?", {vstrEmployeeNumber}});
    if (!IsEmptyText(vstrProjectCode)) conditions.push_back({"DAYSHEETDETAIL.\"Project Code\" = ?", {vstrProjectCode}});
    if (IsEmptyText(vstrQuoteNumber))
        conditions.push_back({"DAYSHEETDETAIL.CustomerQuoteNumber IS NOT NULL", {}});
    else
        conditions.push_back({"DAYSHEETDETAIL.CustomerQuoteNumber = ?", {vstrQuoteNumber}});
    conditions.push_back({"DAYSHEETDETAIL.ProjectCompanyID = ?", {component.vlngCompanyID}});
    Statement where;
    for (const Statement& condition : conditions) {
        where.sql += (where.sql.empty() ? "" : "AND ") + condition.sql + " ";
        where.parameters.insert(where.parameters.end(), condition.parameters.begin(), condition.parameters.end());
    }
    return where;
}

Statement UnbilledTimesheetsQuery(Component& component, const std::string& vstrFinancialYear,
                                  const std::string& vstrFinancialPeriod, orlan::Date vdteWeekEndDate,
                                  const std::string& vstrEmployeeNumber, const std::string& vstrQuoteNumber,
                                  const std::string& vstrProjectCode) {
    const std::string select = BuildUnbilledTimesheetsSelect(component);
    const Statement where = UnbilledTimesheetsWhere(component, vstrFinancialYear, vstrFinancialPeriod, vdteWeekEndDate,
                                                    vstrEmployeeNumber, vstrQuoteNumber, vstrProjectCode);
    // The quote's index holds only the lines before a run; a line in a run is
    // reached through the run, and only the few runs not yet billed are asked.
    const Statement unbilledRuns{
        "DAYSHEETDETAIL.InvoiceRunID IN (SELECT InvoiceRunControl.inrcInvoiceRunID FROM InvoiceRunControl "
        "LEFT JOIN InvoiceRunStatus ON InvoiceRunControl.inrcStatus = InvoiceRunStatus.inrsStatus "
        "WHERE InvoiceRunControl.CompanyID = ? "
        "AND (InvoiceRunStatus.inrsStatus IS NULL OR InvoiceRunStatus.inrsStatus < '90')) AND ",
        {component.vlngCompanyID}};
    Statement query{select + "WHERE DAYSHEETDETAIL.InvoiceRunID IS NULL AND " + where.sql + "UNION ALL " + select +
                        "WHERE " + unbilledRuns.sql + where.sql + "ORDER BY TimesheetUniqueID",
                    where.parameters};
    query.parameters.insert(query.parameters.end(), unbilledRuns.parameters.begin(), unbilledRuns.parameters.end());
    query.parameters.insert(query.parameters.end(), where.parameters.begin(), where.parameters.end());
    return query;
}

orlan::Currency GetTimesheetRecordValue(Component& component, bool vbooPricesIncludeTax, const std::string&,
                                        const std::string&, const std::string&, double vdblHours, orlan::Date,
                                        std::int16_t, orlan::Currency vcurOverrideRate,
                                        orlan::Currency vcurOverrideRateIncludingTax, double vdblDefaultBillableHours,
                                        orlan::Currency vcurDefaultRate, orlan::Currency vcurDefaultRateIncludingTax) {
    try {
        double hours = 0, rate = 0, taxPercentage = 0;
        std::string taxCode;
        modPrice::SelectChargeRates(vbooPricesIncludeTax, vdblHours, vcurOverrideRate.ToDouble(),
                                    vcurOverrideRateIncludingTax.ToDouble(), "", 0, vdblDefaultBillableHours,
                                    vcurDefaultRate.ToDouble(), vcurDefaultRateIncludingTax.ToDouble(), "", 0, hours,
                                    rate, taxCode, taxPercentage);
        return orlan::Currency::FromDouble(hours * rate);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-UB2"), messages::kTimesheetRecordValueError);
        return orlan::Currency();
    }
}

}  // namespace OrlanShared::modQuoteOrderProcessing
