// spORLAN_SRVMD001_GetServiceCharge and spORLAN_SRVMD001_GetServiceCost: what
// one piece of service work costs the customer and the company, as the text
// "hours|rate|tax code|tax %|transaction-currency rate|exchange rate|rate's
// effective date|exchange rate's effective date" (see SRVMD001Rates.h).
//
// Charge: the time-and-materials item of the line's quote or order that fits
// the line gives its rate, its transaction-currency rate, tax code and
// percentage. Without a quote or a fitting item, the standard charge rate of
// the service, converted into the project currency and into the quote's.
// Cost: the standard cost rate of the service, else the employee's loaded
// cost rate, converted into the project currency and into the purchase
// order's (the project currency when there is no order).
// The hours are the hours asked. No rate gives 0; so does a rate that cannot
// be converted for want of an exchange rate, which is also reported.
#include "BoundQuery.h"
#include "Registration.h"
#include "SRVMD001Rates.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using namespace servicerates;

constexpr const char* kChargeErrorPoint = "SRVMD001-CR01";
constexpr const char* kCostErrorPoint = "SRVMD001-CR02";

bool Named(const std::string& number) { return !Trim(number).empty(); }

std::string TextOf(const Variant& value) { return value.IsNull() || value.IsEmpty() ? std::string() : CStr(value); }

void GetServiceCharge(data::ProcedureContext& call) {
    call.Argument("@rtnBillableHoursTaxCodeRate") = Variant::Null();
    const RateLine line = ReadLine(call, "@strQuoteNumber");
    std::string transactionCurrency = line.projectCurrency;
    std::string quoteProject;
    if (Named(line.documentNumber)) {
        const std::optional<Row> quote = FirstLookUpRow(
            call.Database(), "SELECT CurrencyCode, ProjectCode FROM QuoteHeader WHERE QuoteNumber = ?",
            {line.documentNumber});
        if (quote) {
            if (Named(TextOf((*quote)[0]))) transactionCurrency = TextOf((*quote)[0]);
            quoteProject = TextOf((*quote)[1]);
            if (const std::optional<QuoteItemRate> item = QuoteItemRateOf(call.Database(), line)) {
                RateAnswer answer;
                answer.hours = line.hours;
                answer.rate = item->rate;
                answer.taxCode = item->taxCode;
                answer.taxPercentage = item->taxPercentage;
                answer.transactionRate = item->transactionRate;
                answer.exchangeRate = 1;
                call.Argument("@rtnBillableHoursTaxCodeRate") = AnswerText(answer);
                return;
            }
        }
    }
    // Only a quote tells which project the line is for.
    const std::optional<FoundRate> standard = StandardRateOf(call.Database(), kChargeRates, line, quoteProject);
    call.Argument("@rtnBillableHoursTaxCodeRate") =
        AnswerText(AnswerFor(call, line, standard, transactionCurrency, kChargeErrorPoint, "charge"));
}

void GetServiceCost(data::ProcedureContext& call) {
    call.Argument("@rtnCostHoursTaxCodeRate") = Variant::Null();
    const RateLine line = ReadLine(call, "@strOrderNumber");
    std::string transactionCurrency = line.projectCurrency;
    if (Named(line.documentNumber)) {
        // A purchase order is in the currency of the company that placed it.
        const std::optional<Row> order =
            FirstLookUpRow(call.Database(),
                     "SELECT Company.CurrencyCode FROM PurchaseOrderHeader INNER JOIN Company "
                     "ON PurchaseOrderHeader.CompanyID = Company.CompanyID "
                     "WHERE PurchaseOrderHeader.PurchaseOrderNumber = ?",
                     {line.documentNumber});
        if (order && Named(TextOf((*order)[0]))) transactionCurrency = TextOf((*order)[0]);
    }
    std::optional<FoundRate> rate = StandardRateOf(call.Database(), kCostRates, line, std::string());
    if (!rate) rate = LoadedCostRateOf(call.Database(), line);
    call.Argument("@rtnCostHoursTaxCodeRate") =
        AnswerText(AnswerFor(call, line, rate, transactionCurrency, kCostErrorPoint, "cost"));
}

std::vector<data::ProcedureParameter> ParametersWith(const char* documentParameter, const char* resultParameter) {
    return {{"@SystemUserID", data::adVarChar, data::adParamInput, 30},
            {"@SystemPID", data::adInteger, data::adParamInput, 0},
            {"@vlngProjectCompanyID", data::adInteger, data::adParamInput, 0},
            {"@vstrProjectCurrencyCode", data::adVarChar, data::adParamInput, 3},
            {documentParameter, data::adVarChar, data::adParamInput, 8},
            {"@strEmployeeNumber", data::adVarChar, data::adParamInput, 8},
            {"@strServiceCode", data::adVarChar, data::adParamInput, 8},
            {"@intServiceItem", data::adInteger, data::adParamInput, 0},
            {"@dteServiceDate", data::adDate, data::adParamInput, 0},
            {"@dblServiceHours", data::adCurrency, data::adParamInput, 0},
            {"@bolServiceGSTInclusive", data::adBoolean, data::adParamInput, 0},
            {resultParameter, data::adVarChar, data::adParamOutput, 200}};
}

}  // namespace

void RegisterSRVMD001() {
    data::RegisterProcedure({"spORLAN_SRVMD001_GetServiceCharge",
                             ParametersWith("@strQuoteNumber", "@rtnBillableHoursTaxCodeRate"), GetServiceCharge});
    data::RegisterProcedure({"spORLAN_SRVMD001_GetServiceCost",
                             ParametersWith("@strOrderNumber", "@rtnCostHoursTaxCodeRate"), GetServiceCost});
}

}  // namespace orlan::procedures
