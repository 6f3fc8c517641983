// The plan tasks of last week's time: the employees booked their lines of the
// week waiting for approval to the tasks of the projects' plans, as the
// timesheet grid does when a plan task is picked. The plans made later carry
// the tasks of the installation's project template, by unique ID 1
// Initiate, 2 Design, 3 Build and 4 Hand over: consulting goes to Build,
// design to Design. One employee's design was booked to a task the plan no
// longer has, which a plan update leaves to its audit log.
#include <utility>

#include "FinanceSections.h"
#include "SampleBuilder.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr long kTemplateDesignTaskUID = 2;
constexpr long kTemplateBuildTaskUID = 3;
constexpr long kDeletedTaskUID = 9;

}  // namespace

void AddPlanTaskTime(const SampleBuilder& builder) {
    const Date waitingWeek(SundayOnOrAfter(Today()).Serial() - 7);
    for (const auto& [service, taskUID] : {std::pair{"CONSULT", kTemplateBuildTaskUID}, {"DESIGN", kTemplateDesignTaskUID}})
        builder.connection.Execute(
            "UPDATE DAYSHEETDETAIL SET MSP_TASK_UID = ? WHERE \"Week End Date\" = ? AND ServiceID = ?",
            {Variant(taskUID), Variant(waitingWeek), Variant(service)});
    builder.connection.Execute(
        "UPDATE DAYSHEETDETAIL SET MSP_TASK_UID = ? WHERE \"Week End Date\" = ? AND ServiceID = 'DESIGN' "
        "AND \"Employee Number\" = (SELECT MAX(\"Employee Number\") FROM DAYSHEETDETAIL WHERE \"Week End Date\" = ?)",
        {Variant(kDeletedTaskUID), Variant(waitingWeek), Variant(waitingWeek)});
    builder.Report("plan tasks of last week's time", 1, 1);
}

}  // namespace orlan::sample
