#include "SavedFilter.h"

#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::prpselection {

using orlan::Variant;

std::string SavedFilterStatement(const std::string& objectID, const std::optional<std::string>& option,
                                 std::int32_t filterID) {
    const OrlanShared::Component& component = ThisComponent();
    std::string sql = "SELECT * FROM ProjectPlanUpdateFilter WHERE ProjectPlanUpdateFilter.ppufCompanyID = " +
                      NumberSql(component.vlngCompanyID) +
                      " AND ProjectPlanUpdateFilter.ppufSystemUserID = " + TextSql(component.vstrSystemUserID) +
                      " AND ProjectPlanUpdateFilter.ppufSystemPID = " + NumberSql(component.vlngPID) +
                      " AND ProjectPlanUpdateFilter.ppufObjectID = " + TextSql(objectID);
    if (option) sql += " AND ProjectPlanUpdateFilter.ppufOption = " + TextSql(*option);
    return sql + " AND ProjectPlanUpdateFilter.ppufUniqueID = " + NumberSql(filterID);
}

std::optional<std::string> FilterCode(orlan::data::Recordset& filter, const char* column, const char* placeholder) {
    const Variant& value = filter[column].Value();
    if (value.IsNull()) return std::nullopt;
    std::string text = orlan::CStr(value);
    if (text == placeholder) return std::nullopt;
    return text;
}

bool FilterFlag(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    return !value.IsNull() && orlan::CBool(value);
}

std::optional<std::int32_t> FilterNumber(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    if (value.IsNull() || orlan::CLng(value) == 0) return std::nullopt;
    return orlan::CLng(value);
}

std::optional<orlan::Date> FilterFromDate(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    if (value.IsNull()) return std::nullopt;
    const orlan::Date date = orlan::CDate(value);
    if (date.DatePart() == orlan::DateSerial(1900, 1, 1)) return std::nullopt;
    return date;
}

std::optional<orlan::Date> FilterToDate(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    if (value.IsNull()) return std::nullopt;
    return orlan::CDate(value);
}

std::optional<OverlapRange> FilterOverlapRange(orlan::data::Recordset& filter, const char* fromColumn,
                                               const char* toColumn) {
    const orlan::Date noLimitFrom = orlan::DateSerial(1900, 1, 1);
    const orlan::Date noLimitTo = orlan::DateSerial(2100, 1, 1);
    const Variant& from = filter[fromColumn].Value();
    const Variant& to = filter[toColumn].Value();
    OverlapRange range{from.IsNull() ? noLimitFrom : orlan::CDate(from).DatePart(),
                       to.IsNull() ? noLimitTo : orlan::CDate(to).DatePart()};
    if (range.from == noLimitFrom && range.to == noLimitTo) return std::nullopt;
    return range;
}

long FilterOption(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    return value.IsNull() ? 0 : orlan::CLng(value);
}

std::string DayOnOrAfter(const std::string& column, orlan::Date from) {
    return column + " >= " + DaySql(from.DatePart());
}

std::string DayOnOrBefore(const std::string& column, orlan::Date to) {
    return column + " < " + DaySql(orlan::Date(to.DatePart().Serial() + 1));
}

std::string DayRangeCondition(const std::string& column, orlan::Date from, std::optional<orlan::Date> to) {
    std::string condition = DayOnOrAfter(column, from);
    if (to) condition += " AND " + DayOnOrBefore(column, *to);
    return "(" + condition + ")";
}

std::string DateOrBase(const std::string& column) {
    return "COALESCE(" + column + ", " + DaySql(orlan::DateSerial(1900, 1, 1)) + ")";
}

std::string OverlapConditions(const std::string& before, const std::string& start, const std::string& finish,
                              const OverlapRange& range) {
    const std::string s = DateOrBase(start);
    const std::string f = DateOrBase(finish);
    const std::string terms[] = {DayOnOrAfter(s, range.from) + " AND " + DayOnOrBefore(s, range.to),
                                 DayOnOrAfter(f, range.from) + " AND " + DayOnOrBefore(f, range.to),
                                 DayOnOrAfter(s, range.from) + " AND " + DayOnOrBefore(f, range.to),
                                 DayOnOrBefore(s, range.from) + " AND " + DayOnOrAfter(f, range.to)};
    std::string text;
    for (const std::string& term : terms) {
        if (!text.empty()) text += " OR ";
        text += "(" + (before.empty() ? std::string() : "(" + before + ") AND ") + "(" + term + "))";
    }
    return "(" + text + ")";
}

std::string FilterAnalysisConditions(const Variant& range) {
    if (!range.IsString()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kFilterAnalysisUnread);
    const std::string conditions = range.AsString();
    return conditions.empty() ? conditions : "(" + conditions + ")";
}

}  // namespace ProjectScheduler::prpselection
