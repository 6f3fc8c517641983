#include <fmt/core.h>

#include "CrossTabBuilder/PivotClass.h"
#include "DemoSteps.h"
#include "orlan/value/Clock.h"

namespace orlan::host::demo {
namespace {

// The criteria of an employee hours pivot: the days of this month, in hours.
void SaveEmployeeHoursCriteria(const DemoContext& demo, const OrlanShared::CallerContext& context) {
    const std::vector<Variant> key{Variant(*context.vlngCompanyID), Variant(context.vstrSystemUserID),
                                   Variant(context.vlngPID), Variant(context.vstrCallingObjectID)};
    demo.connection->Execute("DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? "
                             "AND symmLogonUserPID = ? AND symmObjectID = ?",
                             key);
    const Date first = DateSerial(Year(Today()), Month(Today()), 1);
    const Date last = Date(DateSerial(Year(Today()), Month(Today()) + 1, 1).Serial() - 1);
    std::vector<Variant> values = key;
    values.emplace_back(first);
    values.emplace_back(last);
    values.emplace_back("HR");
    demo.connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, "
                             "symmObjectID, FromServiceOrWeekEndDate, ToServiceOrWeekEndDate, ServiceUnitOfMeasure) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)",
                             values);
}

}  // namespace

void WriteEmployeeHoursPivots(DemoContext& demo) {
    fmt::print("Employee hours pivot workbooks (this month)\n");
    for (const char* id : {"HRMFR005", "HRMFR006", "HRMFR007", "HRMFR008"}) {
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        const OrlanShared::CallerContext context = FrontEndContext(demo, id);
        SaveEmployeeHoursCriteria(demo, context);
        WriteDemoPivot(demo, *pivot, context);
    }
}

}  // namespace orlan::host::demo
