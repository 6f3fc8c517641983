#include "modQuoteOrderProcessing/OrderFigures.h"

#include <cctype>

#include "OrlanShared/modStringHandler.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/RuntimeError.h"

namespace OrlanShared::modQuoteOrderProcessing::figures {
namespace {
constexpr long kTypeMismatch = 13;

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

std::string ItemTypeList(std::initializer_list<ChosenKind> kinds, const char* allChosen) {
    std::string list;
    bool all = true;
    for (const auto& [code, chosen] : kinds) {
        if (!chosen) {
            all = false;
            continue;
        }
        list += (list.empty() ? "'" : ",'") + std::string(code) + "'";
    }
    if (all) return allChosen;
    return "(" + (list.empty() ? std::string("''") : list) + ")";
}

std::string AgreedChargeKindList(bool products, bool software, bool misc, bool services) {
    return ItemTypeList({{"PP", products}, {"SW", software}, {"MI", misc}, {"SE", services}}, "('SE','PP','MI','SW')");
}

bool AnyChosen(bool products, bool software, bool misc, bool services) {
    return products || software || misc || services;
}

std::string RestrictedProjectCode(const std::string& projectCode) {
    return modStringHandler::IsNullOrEmpty(orlan::Variant(projectCode)) ? std::string(kNoProjectCode) : projectCode;
}

void AppendProjectCodeCondition(orlan::data::Statement& sql, const std::string& column, const std::string& projectCode) {
    support::AppendBound(sql, " AND " + column + " = ", RestrictedProjectCode(projectCode));
}

void AppendItemProjectCondition(orlan::data::Statement& sql, const std::string& column, const std::string& projectCode) {
    const std::string code = RestrictedProjectCode(projectCode);
    if (code == kNoProjectCode) sql.sql += " AND " + column + " IS NULL";
    else support::AppendBound(sql, " AND " + column + " = ", code);
}

orlan::Currency AmountOf(const orlan::Variant& value) { return modStringHandler::NzCurrency(value); }

std::int64_t PeriodKey(const std::string& year, const std::string& period) {
    const std::string twoDigitPeriod = period.size() == 1 ? "0" + period : period;
    const std::string key = year + twoDigitPeriod;
    if (!AllDigits(key) || key.size() > 18) orlan::Raise(kTypeMismatch, "Type mismatch");
    return std::stoll(key);
}

std::string PeriodKeyExpression(const std::string& yearColumn, const std::string& periodColumn) {
    // A one-digit period stands for its two-digit form ("_" is one character on every server).
    const std::string pad = "CASE WHEN " + periodColumn + " LIKE '_' THEN '0' ELSE '' END";
    return "CAST(" + orlan::data::SqlConcat({yearColumn, pad, periodColumn}) + " AS INTEGER)";
}

}  // namespace OrlanShared::modQuoteOrderProcessing::figures
