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

std::string FilterAnalysisConditions(const Variant& range) {
    if (!range.IsString()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kFilterAnalysisUnread);
    const std::string conditions = range.AsString();
    return conditions.empty() ? conditions : "(" + conditions + ")";
}

}  // namespace ProjectScheduler::prpselection
