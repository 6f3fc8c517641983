#pragma once

// What the selections of plan runs share: conditions joined by AND with
// their values, and the saved plan-run filter of the logon with the
// conventions of its criteria columns.

#include <optional>
#include <string>
#include <string_view>

#include "ProjectScheduler/ProjectScheduler.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace ProjectScheduler::prpselection {

using orlan::data::Statement;

// Conditions, each joined to the ones before by " AND "; an empty one adds nothing.
class ConditionList {
public:
    void Add(const std::string& condition) { Add(Statement{condition, {}}); }
    void Add(const Statement& condition) {
        if (condition.sql.empty()) return;
        if (!joined_.sql.empty()) joined_ += " AND ";
        joined_ += condition;
    }
    // "column = ?" when the value is given; a day without its time.
    void AddText(const std::string& column, const std::optional<std::string>& value) {
        if (value) Add(column + " = " + orlan::data::Bound(*value));
    }
    void AddDay(const std::string& column, std::optional<orlan::Date> value) {
        if (value) Add(column + " = " + orlan::data::BoundDay(*value));
    }
    const Statement& Joined() const { return joined_; }

private:
    Statement joined_;
};

// The select with " WHERE " and the conditions; the select alone when there are none.
inline Statement SelectWhere(const std::string& select, const Statement& conditions) {
    return conditions.sql.empty() ? Statement{select, {}} : select + " WHERE " + conditions;
}

// The placeholders that restrict nothing, as long as the codes they stand for.
inline constexpr const char* kAnyTwoCharacterCode = "!!";
inline constexpr const char* kAnyThreeCharacterCode = "!!!";
inline constexpr const char* kAnyEightCharacterCode = "!!!!!!!!";
inline constexpr const char* kAnyThirtyCharacterCode = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// The fetch of the logon's saved filter: company, user, PID, filter form,
// option (when given) and number.
Statement SavedFilterStatement(const std::string& objectID, const std::optional<std::string>& option,
                               std::int32_t filterID);

// A code of the filter that restricts: neither Null nor its placeholder.
std::optional<std::string> FilterCode(orlan::data::Recordset& filter, const char* column, const char* placeholder);
// A flag of the filter that is set (Null is not).
bool FilterFlag(orlan::data::Recordset& filter, const char* column);
// A number that restricts: neither Null nor 0.
std::optional<std::int32_t> FilterNumber(orlan::data::Recordset& filter, const char* column);
// The From date of a range that restricts: neither Null nor 1 January 1900.
std::optional<orlan::Date> FilterFromDate(orlan::data::Recordset& filter, const char* column);
// The To date of a range; nothing when Null (the range is then open at that end).
std::optional<orlan::Date> FilterToDate(orlan::data::Recordset& filter, const char* column);
// The bounds of an overlap range (task or assignment dates); a Null bound is
// no bound. Nothing when both stand at their no-limit values (1 January 1900
// and 1 January 2100).
struct OverlapRange {
    orlan::Date from;
    orlan::Date to;
};
std::optional<OverlapRange> FilterOverlapRange(orlan::data::Recordset& filter, const char* fromColumn,
                                               const char* toColumn);
// A small-integer option of the filter; Null reads as 0.
long FilterOption(orlan::data::Recordset& filter, const char* column);

// The day of a date-time column from day `from` to day `to` (whole days):
// at or after the first midnight and before the midnight after `to`; open
// at the end when `to` is not given. A Null date meets neither.
Statement DayOnOrAfter(const std::string& column, orlan::Date from);
Statement DayOnOrBefore(const std::string& column, orlan::Date to);
Statement DayRangeCondition(const std::string& column, orlan::Date from, std::optional<orlan::Date> to);
// The same where a missing date is read as 1 January 1900.
Statement DayRangeOrBase(const std::string& column, orlan::Date from, std::optional<orlan::Date> to);
// The periods from `start` to `finish` that meet the range: starting in it,
// finishing in it, lying within it or spanning it, a missing date read as
// 1 January 1900; each branch holding with the conditions `before` (when
// any).
Statement OverlapConditions(const Statement& before, const std::string& start, const std::string& finish,
                            const OverlapRange& range);

// The conditions an analysis-range routine answered. One that could not
// read the codes answers Empty (and reported why): taking every row in
// place of those the codes name would be a wrong selection, so it raises.
std::string FilterAnalysisConditions(const orlan::Variant& range);

}  // namespace ProjectScheduler::prpselection
