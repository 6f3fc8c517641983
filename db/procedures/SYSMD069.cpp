// spORLAN_SYSMD069_GetCurrencyExchangeRate: the exchange rate of a currency
// pair and rate type for a transaction date, and the effective date of the
// rate chosen. The option says how the date chooses among the pair's rates:
//   "Closest"     the rate whose effective day is nearest the transaction day
//                 (on a tie, the earlier one);
//   "OnOrBefore"  the latest rate effective on or before the day;
//   "Exact"       only a rate effective on that day.
// With no rate (or an option it does not know) both outputs are Null.
#include <cmath>
#include <optional>

#include "BoundQuery.h"
#include "Registration.h"
#include "orlan/data/Command.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {

namespace {

struct RateKey {
    std::string base;
    std::string foreign;
    std::string type;
};

constexpr const char* kPairCondition =
    " FROM CurrencyExchangeRates WHERE cuexBaseCurrencyCode = ? AND cuexForeignCurrencyCode = ? "
    "AND cuexCurrencyType = ?";

// The first column of the first row of a query over the pair, or Null.
Variant FirstValue(data::ProcedureContext& call, const std::string& sql, const RateKey& key,
                   const Variant& extra) {
    data::Command command;
    command.ActiveConnection = call.DatabasePtr();
    command.CommandText = sql;
    for (const std::string& text : {key.base, key.foreign, key.type})
        command.Parameters().Append(data::Command::CreateParameter("", data::adVarChar, data::adParamInput, 0, text));
    command.Parameters().Append(data::Command::CreateParameter("", data::adDBTimeStamp, data::adParamInput, 0, extra));
    data::RecordsetPtr rows = command.Execute();
    if (!rows || rows->IsEOF()) return Variant::Null();
    return rows->Fields(0L).Value();
}

std::optional<Date> EffectiveDay(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    return CDate(value);
}

std::optional<Date> LatestOnOrBefore(data::ProcedureContext& call, const RateKey& key, Date day) {
    return EffectiveDay(FirstValue(call, std::string("SELECT MAX(cuexEffectiveDate)") + kPairCondition +
                                             " AND cuexEffectiveDate <= ?", key, day));
}

std::optional<Date> EarliestAfter(data::ProcedureContext& call, const RateKey& key, Date day) {
    return EffectiveDay(FirstValue(call, std::string("SELECT MIN(cuexEffectiveDate)") + kPairCondition +
                                             " AND cuexEffectiveDate > ?", key, day));
}

std::optional<Date> ChooseEffectiveDay(data::ProcedureContext& call, const RateKey& key, Date day,
                                       const std::string& option) {
    if (EqualsNoCase(option, "OnOrBefore")) return LatestOnOrBefore(call, key, day);
    if (EqualsNoCase(option, "Exact")) {
        const std::optional<Date> before = LatestOnOrBefore(call, key, day);
        return before && *before == day ? before : std::nullopt;
    }
    if (!EqualsNoCase(option, "Closest")) return std::nullopt;
    const std::optional<Date> before = LatestOnOrBefore(call, key, day);
    const std::optional<Date> after = EarliestAfter(call, key, day);
    if (!before) return after;
    if (!after) return before;
    return after->Serial() - day.Serial() < day.Serial() - before->Serial() ? after : before;
}

void GetCurrencyExchangeRate(data::ProcedureContext& call) {
    call.Argument("@rdblExchangeRate") = Variant::Null();
    call.Argument("@rdteCurrencyEffectiveDate") = Variant::Null();
    const Variant& transactionDate = call.Argument("@vdteTransactionDate");
    if (transactionDate.IsNull()) return;
    // Rates are by day: the time of the transaction plays no part.
    const Date day = CDate(transactionDate).DatePart();
    const RateKey key{TextArgument(call, "@vstrBASECurrencyCode"), TextArgument(call, "@vstrFOREIGNCurrencyCode"),
                      TextArgument(call, "@vstrCurrencyType")};
    const std::optional<Date> effective = ChooseEffectiveDay(call, key, day, TextArgument(call, "@vstrOption"));
    if (!effective) return;
    const Variant rate = FirstValue(call, std::string("SELECT cuexExchangeRate") + kPairCondition +
                                              " AND cuexEffectiveDate = ?", key, *effective);
    if (rate.IsNull()) return;
    call.Argument("@rdblExchangeRate") = CDbl(rate);
    call.Argument("@rdteCurrencyEffectiveDate") = *effective;
}

}  // namespace

void RegisterSYSMD069() {
    data::RegisterProcedure({"spORLAN_SYSMD069_GetCurrencyExchangeRate",
                             {{"@SystemUserId", data::adVarChar, data::adParamInput, 30},
                              {"@SystemPID", data::adInteger, data::adParamInput, 0},
                              {"@vstrBASECurrencyCode", data::adVarChar, data::adParamInput, 3},
                              {"@vstrFOREIGNCurrencyCode", data::adVarChar, data::adParamInput, 3},
                              {"@vdteTransactionDate", data::adDate, data::adParamInput, 0},
                              {"@vstrCurrencyType", data::adVarChar, data::adParamInput, 8},
                              {"@vstrOption", data::adVarChar, data::adParamInput, 30},
                              {"@rdblExchangeRate", data::adDecimal, data::adParamOutput, 0},
                              {"@rdteCurrencyEffectiveDate", data::adDate, data::adParamOutput, 0}},
                             GetCurrencyExchangeRate});
}

}  // namespace orlan::procedures
