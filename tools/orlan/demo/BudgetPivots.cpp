#include <fmt/core.h>

#include "CrossTabBuilder/PivotClass.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"

namespace orlan::host::demo {
namespace {

// The criteria of a budget pivot: the default calendar's first to last period.
void SaveBudgetPivotRange(const DemoContext& demo, const OrlanShared::CallerContext& context) {
    data::Recordset bounds;
    bounds.Open("SELECT MIN(FinancialCalendar.FinancialYear) AS FirstYear, MAX(FinancialCalendar.FinancialYear) AS LastYear "
                "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0",
                demo.connection);
    const Variant firstYear = bounds["FirstYear"].Value();
    const Variant lastYear = bounds["LastYear"].Value();
    bounds.Close();
    const std::vector<Variant> key{Variant(*context.vlngCompanyID), Variant(context.vstrSystemUserID),
                                   Variant(context.vlngPID), Variant(context.vstrCallingObjectID)};
    demo.connection->Execute("DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? "
                             "AND symmLogonUserPID = ? AND symmObjectID = ?",
                             key);
    std::vector<Variant> values = key;
    for (const Variant& bound : {firstYear, Variant("01"), lastYear, Variant("12")}) values.push_back(bound);
    demo.connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, "
                             "symmObjectID, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             values);
}

}  // namespace

void WriteBudgetPivots(DemoContext& demo) {
    fmt::print("Budget pivot workbooks (the calendar's two years)\n");
    for (const char* id : {"SYSFR001", "SYSFR002", "SYSFR003", "SYSFR004", "SYSFR005"}) {
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        const OrlanShared::CallerContext context = FrontEndContext(demo, id);
        SaveBudgetPivotRange(demo, context);
        WriteDemoPivot(demo, *pivot, context);
    }
}

}  // namespace orlan::host::demo
