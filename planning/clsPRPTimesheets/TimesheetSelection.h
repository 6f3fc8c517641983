#pragma once

// What the sources of clsPRPTimesheets share: the literals of the caller's
// database type, conditions joined by AND, and the logon's work-file rows.

#include <optional>
#include <string>

#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "orlan/value/Date.h"

namespace ProjectScheduler::prptimesheets {

inline std::string TextSql(std::string_view text) {
    return OrlanShared::support::TextLiteral(ThisComponent(), text);
}
inline std::string NumberSql(long value) { return OrlanShared::support::NumberLiteral(ThisComponent(), value); }
inline std::string DaySql(orlan::Date date) { return OrlanShared::support::DateLiteral(ThisComponent(), date); }

// Conditions, each joined to the ones before by " AND ".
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

// The condition that picks the logon's rows of a work table by its column prefix.
std::string LogonRows(const std::string& table, const std::string& prefix);

// A timesheet-line key as conditions rebuilt from its parts; nothing when it
// is not conditions "column = value" joined by AND, each value a quoted text
// or a number.
std::optional<std::string> DaysheetKeyConditions(const std::string& key);

}  // namespace ProjectScheduler::prptimesheets
