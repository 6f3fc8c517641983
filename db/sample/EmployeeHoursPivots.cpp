// The employee hours pivots' forecasts: the forecast lines of this week and
// later are booked to the tasks of the projects' plans, as the forecast grid
// does when a plan task is picked: design to task 2 and consulting to task 3,
// the ids the last week's time is booked to, which the plans made later from
// the installation's template carry with their names.
#include <utility>

#include "FinanceSections.h"
#include "SampleBuilder.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace orlan::sample {

void AddEmployeeHoursPivots(const SampleBuilder& builder) {
    const Date thisWeek = SundayOnOrAfter(Today());
    for (const auto& [service, taskUID] : {std::pair{"CONSULT", 3L}, {"DESIGN", 2L}})
        builder.connection.Execute("UPDATE ForecastTimesheetDetail SET MSP_TASK_UID = ? WHERE \"Week End Date\" >= ? "
                                   "AND ServiceID = ? AND MSP_TASK_UID IS NULL",
                                   {Variant(taskUID), Variant(thisWeek), Variant(service)});
    builder.Report("plan tasks of the forecasts", 1, 1);
}

}  // namespace orlan::sample
