#include "OrlanShared/LinesByTheirIds.h"

#include <algorithm>
#include <string>

#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::support {

orlan::data::Statement UncountedByPlanner(const orlan::data::Statement& test) {
    return "CASE WHEN " + test + " THEN 1 ELSE 0 END <> 0";
}

orlan::data::Statement HeaderWeeksBetween(const orlan::Date& first, const orlan::Date& last) {
    return {" AND DAYSHEETHEADER.\"Week End Date\" >= ? AND DAYSHEETHEADER.\"Week End Date\" <= ?", {first, last}};
}

std::optional<NamedLines> LinesByTheirIds(Component& component, const orlan::data::Statement& test,
                                          orlan::data::Statement& shown) {
    if (component.connection->Dialect() != orlan::data::SqlDialect::PostgreSql) return NamedLines{test, {}};
    shown = orlan::data::Statement{"SELECT DAYSHEETDETAIL.TimesheetUniqueID, DAYSHEETDETAIL.\"Week End Date\" "
                                   "FROM DAYSHEETDETAIL WHERE ",
                                   {}} +
            test;
    ScopedRecordset found(component);
    found.OpenReadOnly(shown);
    if (found.Empty()) return std::nullopt;
    std::string ids;
    orlan::Date firstWeek = orlan::CDate(found->Fields(1L).Value()), lastWeek = firstWeek;
    for (; !found->IsEOF(); found->MoveNext()) {
        ids += (ids.empty() ? "{" : ",") + std::to_string(orlan::CLng(found->Fields(0L).Value()));
        const orlan::Date week = orlan::CDate(found->Fields(1L).Value());
        firstWeek = std::min(firstWeek, week);
        lastWeek = std::max(lastWeek, week);
    }
    return NamedLines{
        orlan::data::Statement{"DAYSHEETDETAIL.TimesheetUniqueID = ANY(CAST(? AS INTEGER[])) AND ", {ids + "}"}} +
            UncountedByPlanner(test),
        HeaderWeeksBetween(firstWeek, lastWeek)};
}

}  // namespace OrlanShared::support
