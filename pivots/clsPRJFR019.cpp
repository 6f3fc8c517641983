#include "CrossTabBuilder/clsPRJFR019.h"

#include <cmath>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/ForecastSource.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kRevenueDivisionByZero = 11;

bool RevenueWithin(const orlan::Variant& day, const ForecastPeriod& period) {
    if (day.IsNull()) return false;
    const double serial = orlan::CDate(day).Serial();
    return serial >= period.start.Serial() && serial <= period.end.Serial();
}

}  // namespace

double GetPeriodPercentage(orlan::Date periodStart, orlan::Date periodEnd, orlan::Date itemStart, orlan::Date itemEnd) {
    const auto days = [](orlan::Date from, orlan::Date to) {
        return std::floor(to.Serial()) - std::floor(from.Serial()) + 1;
    };
    const double itemDays = days(itemStart, itemEnd);
    if (itemDays <= 0) orlan::Raise(kRevenueDivisionByZero, "Division by zero");
    const double ps = std::floor(periodStart.Serial()), pe = std::floor(periodEnd.Serial());
    const double is = std::floor(itemStart.Serial()), ie = std::floor(itemEnd.Serial());
    double overlap = 0;
    if (is < ps && ie > pe) overlap = pe - ps + 1;
    else if (is < ps && ie >= ps && ie <= pe) overlap = ie - ps + 1;
    else if (is >= ps && is <= pe && ie <= pe) overlap = ie - is + 1;
    else if (is >= ps && is <= pe && ie > pe) overlap = pe - is + 1;
    return overlap / itemDays;
}

clsPRJFR019::clsPRJFR019() : ForecastPivot(*FindPivot("PRJFR019")) {}

std::vector<orlan::Variant> clsPRJFR019::RowValues(const ForecastPivotRow& row) const {
    return ForecastRevenueRowValues(row);
}

bool clsPRJFR019::ReportStep(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(Definition().componentCode, step), text,
                                        orlan::data::ShownStatement(mstrSQL));
    return false;
}

bool clsPRJFR019::GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) {
    if (!GenerateForecastACRevenue(period, writer) || Cancelled()) return false;
    return GenerateForecastTMRevenue(period, writer);
}

bool clsPRJFR019::GenerateForecastACRevenue(const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset items(component);
    try {
        const orlan::Variant start(period.start.DatePart());
        const orlan::Variant end(period.end.DatePart());
        items.OpenReadOnly(SetLastStatement(
            {"SELECT * FROM vwORLANPRJFC024_ForecastAC WHERE ((QuoteOrderDate >= ? AND QuoteOrderDate <= ?) "
             "OR (\"Item Type\" = 'SE' AND ServiceDateFrom <= ? AND ServiceDateTo >= ?) "
             "OR (\"Item Type\" = 'SE' AND ServiceDateFrom <= ? AND ServiceDateTo >= ? AND ServiceDateTo <= ?) "
             "OR (\"Item Type\" = 'SE' AND ServiceDateFrom >= ? AND ServiceDateFrom <= ?)) AND CompanyID = ? "
             "ORDER BY \"Quote Number\", \"Project Code\", ItemNumber",
             {start, end, start, end, start, start, end, start, end, orlan::Variant(component.vlngCompanyID)}}));
        for (; !items.Empty() && !items->IsEOF(); items->MoveNext()) {
            orlan::data::Recordset& item = *items;
            const std::string type = orlan::UCase(ForecastText(item, "Item Type"));
            const orlan::Variant from = item["ServiceDateFrom"].Value();
            const orlan::Variant to = item["ServiceDateTo"].Value();
            const bool dated = RevenueWithin(item["QuoteOrderDate"].Value(), period);
            double share = 0;
            if (type == "MI" || type == "PP" || type == "SW") {
                share = dated ? 1 : 0;
            } else if (type == "SE" && !from.IsNull() && !to.IsNull()) {
                const bool zeroDate = orlan::CDate(from).Serial() == 0 || orlan::CDate(to).Serial() == 0;
                if (!zeroDate) {
                    try {
                        share = GetPeriodPercentage(period.start, period.end, orlan::CDate(from), orlan::CDate(to));
                    } catch (...) {
                        // A span without days is left out, named; the others go on.
                        modErrorHandler::ReportCurrentError(
                            component, support::Point(Definition().componentCode, "-FR2"),
                            messages::kForecastPercentageText,
                            ForecastText(item, "Quote Number") + " item " + ForecastText(item, "ItemNumber"));
                        share = 0;
                    }
                }
            } else if (type == "SE") {
                share = dated ? 1 : 0;
            }
            if (share != 0) {
                const orlan::Currency amount = AgreedChargeAmount(item, share);
                if (amount.Scaled() != 0) {
                    ForecastPivotRow row = AgreedChargeRowOf(item, period, amount);
                    SplitBySalesPerson(row, writer);
                }
            }
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportStep("-FRAC1", messages::kForecastACRevenueText);
    }
}

bool clsPRJFR019::GenerateForecastTMRevenue(const ForecastPeriod& period, PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset quotes(component);
    try {
        const orlan::Variant company(component.vlngCompanyID);
        const std::string quoteColumns =
            "QuoteHeader.QuoteOrderTypeID, QuoteHeader.PricesIncludeGST, QuoteHeader.DefaultTaxRate, "
            "QuoteHeader.QuoteDate, QuoteHeader.SaleDate, QuoteHeader.TMServiceBasedOnActual";
        const std::string stage =
            "INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID "
            "INNER JOIN QuoteOrderTypesStatus ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID "
            "AND QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID ";
        quotes.OpenReadOnly(SetLastStatement(
            {"SELECT DISTINCT ForecastTimesheetDetail.CustomerQuoteNumber AS QuoteNumber, " + quoteColumns +
                 " FROM ForecastTimesheetDetail INNER JOIN PROJECT ON ForecastTimesheetDetail.\"Project Code\" = "
                 "PROJECT.\"Project Code\" INNER JOIN QuoteHeader ON ForecastTimesheetDetail.CustomerQuoteNumber = "
                 "QuoteHeader.QuoteNumber " + stage + "WHERE QuoteOrderTypes.QuoteOrderTypeID = 2 AND "
                 "ForecastTimesheetDetail.\"Todays Date\" >= ? AND ForecastTimesheetDetail.\"Todays Date\" <= ? "
                 "AND ForecastTimesheetDetail.ProjectCompanyID = ? UNION SELECT DISTINCT QuoteHeader.QuoteNumber AS "
                 "QuoteNumber, " + quoteColumns + " FROM QuoteHeader " + stage +
                 "INNER JOIN QuoteProjectPeriodValues ON QuoteHeader.QuoteNumber = "
                 "QuoteProjectPeriodValues.qppvQuoteNumber WHERE QuoteOrderTypes.QuoteOrderTypeID = 1 AND "
                 "QuoteProjectPeriodValues.qppvFinancialYear = ? AND QuoteProjectPeriodValues.qppvFinancialPeriod = ? "
                 "AND QuoteProjectPeriodValues.qppvTMServiceAmountIncTax <> 0 AND QuoteHeader.CompanyID = ? ORDER BY 1",
             {orlan::Variant(period.start.DatePart()), orlan::Variant(period.end.DatePart()), company,
              orlan::Variant(period.year), orlan::Variant(period.period), company}}));
        ForecastSource quoteValues = TMQuoteValues(period);
        ForecastSource orderLines = TMOrderLines(period);
        std::string previous;
        for (; !quotes.Empty() && !quotes->IsEOF(); quotes->MoveNext()) {
            orlan::data::Recordset& quote = *quotes;
            const std::string number = ForecastText(quote, "QuoteNumber");
            if (number != previous) {
                if (RefreshQuoteActuals(quote)) {
                    quoteValues.QuoteRefreshed(number);
                    orderLines.QuoteRefreshed(number);
                }
                previous = number;
            }
            const long type = orlan::CLng(quote["QuoteOrderTypeID"].Value());
            if (type == 1) GenerateForecastTMQuoteRevenue(quoteValues, number, writer);
            if (type == 2) GenerateForecastTMOrderRevenue(orderLines, number, writer);
            if (Cancelled()) return true;
        }
        return true;
    } catch (...) {
        return ReportStep("-FRTM1", messages::kForecastTMRevenueText);
    }
}

ForecastSource clsPRJFR019::TMQuoteValues(const ForecastPeriod& period) {
    Component& component = ThisComponent();
    return ForecastSource(
        {"SELECT * FROM vwORLANPRJFC024_ForecastTM_Quote WHERE qppvFinancialYear = ? AND qppvFinancialPeriod = ? "
         "AND CompanyID = ?",
         {orlan::Variant(period.year), orlan::Variant(period.period), orlan::Variant(component.vlngCompanyID)}},
        "\"Project Code\"", ForecastSource::ByQuote,
        [this, &period](orlan::data::Recordset& value) { return TMQuoteRowOf(value, period); });
}

ForecastSource clsPRJFR019::TMOrderLines(const ForecastPeriod& period) {
    Component& component = ThisComponent();
    return ForecastSource(
        {"SELECT * FROM vwORLANPRJFC024_ForecastTM_Order WHERE \"Todays Date\" >= ? AND \"Todays Date\" <= ? "
         "AND CompanyID = ?",
         {orlan::Variant(period.start.DatePart()), orlan::Variant(period.end.DatePart()),
          orlan::Variant(component.vlngCompanyID)}},
        "\"Todays Date\", \"Employee Number\", \"Item Number\"", ForecastSource::ByQuote,
        [this, &period](orlan::data::Recordset& line) { return TMOrderRowOf(line, period); });
}

bool clsPRJFR019::GenerateForecastTMQuoteRevenue(ForecastSource& values, const std::string& quoteNumber,
                                                 PivotRowWriter& writer) {
    try {
        values.Write(*this, quoteNumber, ForecastQuoteKey(quoteNumber), writer, false);
        return true;
    } catch (...) {
        return ReportStep("-FRTM2", messages::kForecastTMQuoteText);
    }
}

bool clsPRJFR019::GenerateForecastTMOrderRevenue(ForecastSource& lines, const std::string& quoteNumber,
                                                 PivotRowWriter& writer) {
    try {
        lines.Write(*this, quoteNumber, ForecastQuoteKey(quoteNumber), writer, false);
        return true;
    } catch (...) {
        return ReportStep("-FRTM3", messages::kForecastTMOrderText);
    }
}

}  // namespace CrossTabBuilder
