/*
 * Fetches one saved filter row of a plan run and turns its columns into SQL conditions with bound
 * values. SavedFilterStatement makes the fetch, and the Filter readers then take single columns
 * from the recordset's current row without moving it. For most readers an empty optional means the
 * column restricts nothing, so a caller can leave that condition out. The day and overlap builders
 * turn dates into Statement pieces, bracketed where they hold an AND or OR chain of their own.
 * Nothing is kept between calls; the logon comes from ThisComponent() each time.
 */
#include "SavedFilter.h"

#include "PlanDayWindow.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::prpselection {

using orlan::Variant;

Statement SavedFilterStatement(const std::string& objectID, const std::optional<std::string>& option,
                               std::int32_t filterID) {
    const OrlanShared::Component& component = ThisComponent();
    // The four values must stand in the order of the four question marks, since they are matched
    // by position. The conditions added below bring their own value with them.
    Statement fetch{
        "SELECT * FROM ProjectPlanUpdateFilter WHERE ProjectPlanUpdateFilter.ppufCompanyID = ?"
        " AND ProjectPlanUpdateFilter.ppufSystemUserID = ? AND ProjectPlanUpdateFilter.ppufSystemPID = ?"
        " AND ProjectPlanUpdateFilter.ppufObjectID = ?",
        {component.vlngCompanyID, component.vstrSystemUserID, component.vlngPID, objectID}};
    // Without an option the fetch matches rows of every option saved under the same form and
    // number, so it may find more than one.
    if (option) fetch += " AND ProjectPlanUpdateFilter.ppufOption = " + orlan::data::Bound(*option);
    return fetch + " AND ProjectPlanUpdateFilter.ppufUniqueID = " + orlan::data::Bound(filterID);
}

std::optional<std::string> FilterCode(orlan::data::Recordset& filter, const char* column, const char* placeholder) {
    const Variant& value = filter[column].Value();
    if (value.IsNull()) return std::nullopt;
    std::string text = orlan::CStr(value);
    // The match is exact, so the placeholder must have the column's own length: "!!" read against
    // "!!!" comes back as a code to filter on. An empty string also counts as a code.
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
    // Only the day is compared, so 1 January 1900 at 08:00 also means no limit. Any other date
    // goes back with its time still on it.
    if (date.DatePart() == orlan::DateSerial(1900, 1, 1)) return std::nullopt;
    return date;
}

// There is no no-limit value here, unlike FilterFromDate: 1 January 2100 comes back as an ordinary
// bound.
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
    // A Null bound takes its no-limit value, so one real bound is enough to keep the range. Null
    // to 30 June 2024 gives 1 January 1900 to 30 June 2024; Null to Null gives nothing.
    OverlapRange range{from.IsNull() ? noLimitFrom : orlan::CDate(from).DatePart(),
                       to.IsNull() ? noLimitTo : orlan::CDate(to).DatePart()};
    if (range.from == noLimitFrom && range.to == noLimitTo) return std::nullopt;
    return range;
}

long FilterOption(orlan::data::Recordset& filter, const char* column) {
    const Variant& value = filter[column].Value();
    return value.IsNull() ? 0 : orlan::CLng(value);
}

Statement DayOnOrAfter(const std::string& column, orlan::Date from) {
    return column + " >= " + orlan::data::BoundDay(from);
}

Statement DayOnOrBefore(const std::string& column, orlan::Date to) {
    // The time is dropped and one day added, then compared with "<". A `to` of 31 March 2024 15:00
    // becomes "before 1 April 2024", which keeps a row stamped 31 March 23:30.
    return column + " < " + orlan::data::BoundDay(orlan::Date(to.DatePart().Serial() + 1));
}

Statement DayRangeCondition(const std::string& column, orlan::Date from, std::optional<orlan::Date> to) {
    Statement condition = DayOnOrAfter(column, from);
    if (to) condition += " AND " + DayOnOrBefore(column, *to);
    return "(" + condition + ")";
}

Statement DayRangeOrBase(const std::string& column, orlan::Date from, std::optional<orlan::Date> to) {
    // The plandays:: prefix matters: without it the calls would go to this namespace's functions
    // of the same names, which a Null date never meets.
    Statement condition = plandays::DayOnOrAfter(column, from);
    if (to) condition += " AND " + plandays::DayOnOrBefore(column, *to);
    return "(" + condition + ")";
}

Statement OverlapConditions(const Statement& before, const std::string& start, const std::string& finish,
                            const OverlapRange& range) {
    using plandays::DayOnOrAfter;
    using plandays::DayOnOrBefore;
    // Take a range of 10 to 20 June. A period of 15 to 25 June meets the first term, 5 to 12 June
    // the second, 12 to 18 June the first three, and 1 to 30 June only the fourth.
    const Statement terms[] = {DayOnOrAfter(start, range.from) + " AND " + DayOnOrBefore(start, range.to),
                               DayOnOrAfter(finish, range.from) + " AND " + DayOnOrBefore(finish, range.to),
                               DayOnOrAfter(start, range.from) + " AND " + DayOnOrBefore(finish, range.to),
                               DayOnOrBefore(start, range.from) + " AND " + DayOnOrAfter(finish, range.to)};
    Statement text;
    for (const Statement& term : terms) {
        if (!text.sql.empty()) text += " OR ";
        // An empty `before` is left out altogether, because "() AND" would not be valid SQL.
        text += "(" + (before.sql.empty() ? Statement{} : "(" + before + ") AND ") + "(" + term + "))";
    }
    // The outer brackets hold the OR chain together when a caller joins it to other conditions
    // with AND, which binds tighter.
    return "(" + text + ")";
}

std::string FilterAnalysisConditions(const Variant& range) {
    if (!range.IsString()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kFilterAnalysisUnread);
    const std::string conditions = range.AsString();
    // An empty string is a valid answer meaning no condition. It stays unbracketed so that
    // ConditionList::Add can skip it; "()" would be joined in as a condition.
    return conditions.empty() ? conditions : "(" + conditions + ")";
}

}  // namespace ProjectScheduler::prpselection
