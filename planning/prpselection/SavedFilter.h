#pragma once

// What the selections of plan runs share: the literals of the caller's
// database type, conditions joined by AND, and the saved plan-run filter of
// the logon with the conventions of its criteria columns.

#include <optional>
#include <string>
#include <string_view>

#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace ProjectScheduler::prpselection {

inline std::string TextSql(std::string_view text) {
    return OrlanShared::support::TextLiteral(ThisComponent(), text);
}
inline std::string NumberSql(long value) { return OrlanShared::support::NumberLiteral(ThisComponent(), value); }
inline std::string DaySql(orlan::Date date) { return OrlanShared::support::DateLiteral(ThisComponent(), date); }

// Conditions, each joined to the ones before by " AND "; an empty one adds nothing.
class ConditionList {
public:
    void Add(const std::string& condition) {
        if (condition.empty()) return;
        if (!text_.empty()) text_ += " AND ";
        text_ += condition;
    }
    // "column = literal" when the value is given.
    void AddText(const std::string& column, const std::optional<std::string>& value) {
        if (value) Add(column + " = " + TextSql(*value));
    }
    void AddDay(const std::string& column, std::optional<orlan::Date> value) {
        if (value) Add(column + " = " + DaySql(*value));
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The placeholders that restrict nothing, as long as the codes they stand for.
inline constexpr const char* kAnyTwoCharacterCode = "!!";
inline constexpr const char* kAnyThreeCharacterCode = "!!!";
inline constexpr const char* kAnyEightCharacterCode = "!!!!!!!!";
inline constexpr const char* kAnyThirtyCharacterCode = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// The fetch of the logon's saved filter: company, user, PID, filter form,
// option (when given) and number.
std::string SavedFilterStatement(const std::string& objectID, const std::optional<std::string>& option,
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
// at the end when `to` is not given.
std::string DayOnOrAfter(const std::string& column, orlan::Date from);
std::string DayOnOrBefore(const std::string& column, orlan::Date to);
std::string DayRangeCondition(const std::string& column, orlan::Date from, std::optional<orlan::Date> to);
// A stored date read as 1 January 1900 when missing.
std::string DateOrBase(const std::string& column);
// The periods from `start` to `finish` that meet the range: starting in it,
// finishing in it, lying within it or spanning it; each branch holding with
// the conditions `before` (when any).
std::string OverlapConditions(const std::string& before, const std::string& start, const std::string& finish,
                              const OverlapRange& range);

// The conditions an analysis-range routine answered. One that could not
// read the codes answers Empty (and reported why): taking every row in
// place of those the codes name would be a wrong selection, so it raises.
std::string FilterAnalysisConditions(const orlan::Variant& range);

}  // namespace ProjectScheduler::prpselection
