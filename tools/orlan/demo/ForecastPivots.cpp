#include <fmt/core.h>

#include "CrossTabBuilder/PivotClass.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The three periods of the default calendar after today's, as the criteria
// of a forecast pivot; false when the calendar holds none.
bool SaveNextQuarter(const DemoContext& demo, const OrlanShared::CallerContext& context) {
    data::Recordset periods;
    periods.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate "
                 "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                 "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                 "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 ORDER BY FinancialCalendar.StartDate",
                 demo.connection);
    std::vector<std::pair<Variant, Variant>> next;
    for (; !periods.IsEOF() && next.size() < 3; periods.MoveNext())
        if (CDate(periods["StartDate"].Value()) > Today())
            next.emplace_back(periods["FinancialYear"].Value(), periods["FinancialPeriod"].Value());
    if (next.empty()) return false;
    const std::vector<Variant> key{Variant(*context.vlngCompanyID), Variant(context.vstrSystemUserID),
                                   Variant(context.vlngPID), Variant(context.vstrCallingObjectID)};
    demo.connection->Execute("DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? "
                             "AND symmLogonUserPID = ? AND symmObjectID = ?",
                             key);
    std::vector<Variant> values = key;
    for (const Variant& bound : {next.front().first, next.front().second, next.back().first, next.back().second})
        values.push_back(bound);
    demo.connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, "
                             "symmObjectID, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod, PricesIncludeTax) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                             values);
    return true;
}

}  // namespace

void WriteForecastPivots(DemoContext& demo) {
    fmt::print("Forecast pivot workbooks (the next quarter)\n");
    for (const char* id : {"PRJFR019", "PRJFR020"}) {
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        const OrlanShared::CallerContext context = FrontEndContext(demo, id);
        if (!SaveNextQuarter(demo, context)) {
            fmt::print("  {:<9} no period after today in the calendar\n", id);
            continue;
        }
        WriteDemoPivot(demo, *pivot, context);
    }
}

}  // namespace orlan::host::demo
