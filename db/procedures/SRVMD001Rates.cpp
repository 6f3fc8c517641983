#include "SRVMD001Rates.h"

#include <tuple>
#include <vector>

#include "BoundQuery.h"
#include "FieldValues.h"
#include "ProcedureReport.h"
#include "orlan/value/Value.h"

namespace orlan::procedures::servicerates {
namespace {

constexpr const char* kExchangeRateProcedure = "spORLAN_SYSMD069_GetCurrencyExchangeRate";

bool Blank(const std::string& text) { return Trim(text).empty(); }

std::string NumberText(double value) { return CStr(Variant(value)); }
std::string DateText(Date date) { return date.IsZero() ? std::string() : IsoDate(date); }

// How well one column of a quote item fits the line: 0 it names the line's
// value, 1 it stands for every value, nullopt it names another.
std::optional<int> Fit(const Variant& named, const Variant& allFlag, bool equal) {
    if (IsSet(named) && !Blank(CStr(named))) {
        if (equal) return 0;
        return IsTrue(allFlag) ? std::optional<int>(1) : std::nullopt;
    }
    return 1;
}

struct ExchangeRate {
    double rate = 0;
    Date effective;
};

// The "Daily" rate closest to the day that turns the first currency into the
// second; 1 for equal codes; nothing when the pair has no rate.
std::optional<ExchangeRate> ExchangeRateOf(data::ProcedureContext& call, const RateLine& line,
                                           const std::string& from, const std::string& to) {
    if (from == to) return ExchangeRate{1, Date()};
    const data::ProcedureOutcome outcome =
        data::CallProcedure(call.Database(), kExchangeRateProcedure,
                            {{"", line.systemUserID}, {"", Variant(static_cast<std::int32_t>(0))}, {"", from},
                             {"", to}, {"", line.serviceDate}, {"", "Daily"}, {"", "Closest"}, {"", Variant::Null()},
                             {"", Variant::Null()}});
    const Variant& rate = outcome.arguments.at(7);
    const Variant& effective = outcome.arguments.at(8);
    if (!IsSet(rate) || !IsSet(effective)) return std::nullopt;
    return ExchangeRate{CDbl(rate), CDate(effective)};
}

double TaxPercentageOf(data::Connection& db, long companyID, const std::string& taxCode) {
    if (Blank(taxCode)) return 0;
    const std::optional<Row> row =
        FirstLookUpRow(db, "SELECT tcdeTaxRate FROM TaxCodes WHERE CompanyID = ? AND tcdeTaxCode = ?",
                 {Variant(static_cast<std::int32_t>(companyID)), taxCode});
    return row ? NumberOrZero((*row)[0]) : 0;
}

}  // namespace

RateLine ReadLine(data::ProcedureContext& call, const char* documentParameter) {
    RateLine line;
    line.systemUserID = TextArgument(call, "@SystemUserID");
    line.projectCompanyID = CLng(call.Argument("@vlngProjectCompanyID"));
    line.projectCurrency = TextArgument(call, "@vstrProjectCurrencyCode");
    line.documentNumber = TextArgument(call, documentParameter);
    line.employeeNumber = TextArgument(call, "@strEmployeeNumber");
    line.serviceCode = TextArgument(call, "@strServiceCode");
    line.serviceItem = IsSet(call.Argument("@intServiceItem")) ? CLng(call.Argument("@intServiceItem")) : 0;
    // Rates are by day: the time of the work plays no part.
    line.serviceDate = CDate(call.Argument("@dteServiceDate")).DatePart();
    line.hours = NumberOrZero(call.Argument("@dblServiceHours"));
    return line;
}

std::string AnswerText(const RateAnswer& answer) {
    return NumberText(answer.hours) + "|" + NumberText(answer.rate) + "|" + answer.taxCode + "|" +
           NumberText(answer.taxPercentage) + "|" + NumberText(answer.transactionRate) + "|" +
           NumberText(answer.exchangeRate) + "|" + DateText(answer.rateEffectiveDate) + "|" +
           DateText(answer.exchangeEffectiveDate);
}

std::optional<QuoteItemRate> QuoteItemRateOf(data::Connection& db, const RateLine& line) {
    const std::vector<Row> items = LookUpRows(
        db,
        "SELECT ItemNumber, EmployeeNumber, AllEmployees, ServiceID, AllServices, ServiceItemNumber, AllServiceItems, "
        "Rate, TXCRate, TaxCode, \"Tax%\" FROM QuoteItemTM WHERE QuoteNumber = ? ORDER BY ItemNumber",
        {line.documentNumber});
    const Row* best = nullptr;
    std::tuple<int, int, int> bestFit{};
    for (const Row& item : items) {
        const std::optional<int> employee = Fit(item[1], item[2], EqualsNoCase(TextOrEmpty(item[1]), line.employeeNumber));
        const std::optional<int> service = Fit(item[3], item[4], EqualsNoCase(TextOrEmpty(item[3]), line.serviceCode));
        const std::optional<int> serviceItem =
            Fit(item[5], item[6], IsSet(item[5]) && CLng(item[5]) == line.serviceItem);
        if (!employee || !service || !serviceItem) continue;
        const std::tuple<int, int, int> fit{*employee, *service, *serviceItem};
        // Items come in number order: the first of equals stays.
        if (best == nullptr || fit < bestFit) {
            best = &item;
            bestFit = fit;
        }
    }
    if (best == nullptr) return std::nullopt;
    const Row& item = *best;
    return QuoteItemRate{NumberOrZero(item[7]), NumberOrZero(item[8]), TextOrEmpty(item[9]), NumberOrZero(item[10])};
}

std::optional<FoundRate> StandardRateOf(data::Connection& db, const RateTable& table, const RateLine& line,
                                        const std::string& projectCode) {
    const std::string p = table.prefix;
    const std::vector<Row> rows =
        LookUpRows(db,
                  "SELECT " + p + "ProjectCode, " + p + "EmployeeNumber, " + p + "EffectiveDate, " + p +
                      "CurrencyCode, " + p + "Rate, " + p + "TaxCode FROM " + table.name + " WHERE " + p +
                      "ServiceID = ? AND " + p + "EffectiveDate <= ? ORDER BY " + p + "EffectiveDate DESC, " + p +
                      "RateID",
                  {line.serviceCode, line.serviceDate});
    const Row* best = nullptr;
    int bestRank = 0;
    for (const Row& row : rows) {
        const std::string project = TextOrEmpty(row[0]);
        const std::string employee = TextOrEmpty(row[1]);
        const bool forProject = !Blank(project);
        const bool forEmployee = !Blank(employee);
        if (forProject && (Blank(projectCode) || !EqualsNoCase(project, projectCode))) continue;
        if (forEmployee && !EqualsNoCase(employee, line.employeeNumber)) continue;
        const int rank = (forProject ? 2 : 0) + (forEmployee ? 1 : 0);
        // Rows come latest first: a later one of the same rank never wins.
        if (best == nullptr || rank > bestRank) {
            best = &row;
            bestRank = rank;
        }
    }
    if (best == nullptr) return std::nullopt;
    const Row& row = *best;
    return FoundRate{NumberOrZero(row[4]), TextOrEmpty(row[3]), TextOrEmpty(row[5]), std::nullopt, CDate(row[2])};
}

std::optional<FoundRate> LoadedCostRateOf(data::Connection& db, const RateLine& line) {
    const std::optional<Row> row =
        FirstLookUpRow(db,
                 "SELECT empcLoadedHourlyCostRate, empcCurrencyCode, empcEffectiveDate FROM EmployeeCosting "
                 "WHERE empcEmployeeNumber = ? AND empcEffectiveDate <= ? ORDER BY empcEffectiveDate DESC",
                 {line.employeeNumber, line.serviceDate});
    if (!row || !IsSet((*row)[0])) return std::nullopt;
    return FoundRate{NumberOrZero((*row)[0]), TextOrEmpty((*row)[1]), std::string(), 0.0, CDate((*row)[2])};
}

RateAnswer AnswerFor(data::ProcedureContext& call, const RateLine& line, const std::optional<FoundRate>& found,
                     const std::string& transactionCurrency, const std::string& errorPoint, const std::string& what) {
    RateAnswer answer;
    answer.hours = line.hours;
    if (!found) return answer;
    answer.taxCode = found->taxCode;
    answer.taxPercentage = found->taxPercentage ? *found->taxPercentage
                                                : TaxPercentageOf(call.Database(), line.projectCompanyID, found->taxCode);
    answer.rateEffectiveDate = found->effectiveDate;
    const std::optional<ExchangeRate> toProject = ExchangeRateOf(call, line, found->currency, line.projectCurrency);
    const std::optional<ExchangeRate> toTransaction = ExchangeRateOf(call, line, found->currency, transactionCurrency);
    if (!toProject || !toTransaction) {
        const std::string& missing = toProject ? transactionCurrency : line.projectCurrency;
        ReportProblem(call.Database(), line.systemUserID, errorPoint,
                      errorPoint + ":- No exchange rate from " + found->currency + " to " + missing + " for the " +
                          what + " of service " + line.serviceCode + " on " + IsoDate(line.serviceDate) +
                          ": the rate is given as 0.");
        return answer;
    }
    answer.rate = found->rate * toProject->rate;
    answer.transactionRate = found->rate * toTransaction->rate;
    answer.exchangeRate = toTransaction->rate;
    answer.exchangeEffectiveDate = toTransaction->effective;
    return answer;
}

}  // namespace orlan::procedures::servicerates
