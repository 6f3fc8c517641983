#pragma once

// The conditions a saved project filter gives a project selection: on the
// project tables of a calendar or resource run, on the analysis view of a
// planning or analysis run, on the run's timesheet items, or, when the
// filter detects changes itself, on the calendars and employees changed or
// deleted since their plans last had them.

#include <cstdint>
#include <optional>
#include <string>

#include "ProjectScheduler/clsPRPProjects.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Date.h"

namespace ProjectScheduler {
class clsPlanRunControls;
}

namespace ProjectScheduler::prpprojects {

inline constexpr const char* kAnalysisView = "vwORLAN_PRP_PRJ_ProjectAnalysis";
inline constexpr const char* kPlanView = "vwORLAN_PRP_PRJ_ProjectAnalysis_Plan";
inline constexpr const char* kPlanTaskView = "vwORLAN_PRP_PRJ_ProjectAnalysis_PlanTask";
inline constexpr const char* kForecastUsageView = "vwORLAN_PRP_PRJ_ProjectAnalysis_ForecastUsage";
inline constexpr const char* kActualUsageView = "vwORLAN_PRP_PRJ_ProjectAnalysis_ActualUsage";
inline constexpr const char* kUsageView = "vwORLAN_PRP_PRJ_ProjectAnalysis_Usage";

// What the builders read besides the filter row: the run types, the form
// the analysis ranges are logged under and the statement that fetched the row.
struct ProjectFilterSource {
    const clsPlanRunControls& types;
    const std::string& callingObjectID;
    orlan::data::Recordset& filter;
    const orlan::data::Statement& filterStatement;
};

// The condition text of the run type (no WHERE), or empty text for a run
// type the filter does not select.
orlan::data::Statement BuildProjectsViaFilterWhereSQL(const ProjectFilterSource& source, std::int32_t run,
                                                      const std::string& runType);
// Conditions on PROJECT, CUSTOMER, "PROJECT STATUS" and MSP_PROJECTS_Lite.
orlan::data::Statement BuildProjectCriteria(const ProjectFilterSource& source);
// The analysis view the filter's advanced criteria choose (the actual-usage
// one when both usages are wanted and `actual`); nothing for an unknown choice.
std::optional<std::string> AnalysisViewOf(orlan::data::Recordset& filter, bool actual);
// Conditions on that view; empty text when there is none.
orlan::data::Statement BuildAnalysisCriteria(const ProjectFilterSource& source, bool actual);
// Every timesheet item of the run, whatever its type.
orlan::data::Statement BuildTimesheetItemsCriteria(std::int32_t run);
// Calendars or employees changed since their plan counterparts were last
// synchronised, by run type; empty text for other run types.
orlan::data::Statement BuildUnsynchronisedCriteria(const clsPlanRunControls& types, const std::string& runType);
// Calendars or employees deleted through their maintenance forms; empty text for other run types.
orlan::data::Statement BuildDeletedRecordsCriteria(const clsPlanRunControls& types, const std::string& runType);

// The whole statement of the filter selection (without the closing ";"):
// the run type's select with the filter's conditions, and for a planning or
// analysis filter wanting both usages the forecast-usage half united with
// the actual-usage one. Empty text for a run type the filter does not select.
orlan::data::Statement BuildProjectsViaFilterStatement(const ProjectFilterSource& source, std::int32_t run,
                                                       const std::string& runType);

// The statement of the related build of a calendar run: the projects whose
// plans use the calendars the logon flagged in its calendar review (for a
// delete run with detection, the logged deletions of those calendars).
// Empty text for other run types.
orlan::data::Statement BuildProjectsViaCalendarsStatement(const ProjectFilterSource& source,
                                                          const std::string& runType);
// The same for resource, planning and analysis runs: the projects of the
// resources the logon flagged in its resource review, one row per project
// and employee. Empty text for other run types or a filter that names no view.
orlan::data::Statement BuildProjectsViaResourcesStatement(const ProjectFilterSource& source,
                                                          const std::string& runType);

// The caller's logon in a review table by its column prefix ("wkpp", "wkpc", "wkpr").
orlan::data::Statement ReviewLogonCondition(const std::string& prefix);

// A project's plan as its mirrored plan row gives it to a run item.
struct ProjectPlanDetails {
    // Whether a plan row was read; otherwise every value below is its reset value.
    bool found = false;
    std::string projectTitle;
    std::string projectStatus;
    ProjectPlanValues values;
    // 0 not read, 1 not open, 2 open for editing, 3 open read-only.
    std::int16_t planStatus = 0;
    // Only for a plan open for editing: who has it and when it was last saved.
    std::string lockedBy;
    orlan::Date lockedDateTime = orlan::DateSerial(1900, 1, 1);
    std::string lastOpenedBy;
    orlan::Date lastOpenedDateTime = orlan::DateSerial(1900, 1, 1);
};

// Which plan row a selection row names: the project, and on calendar and
// resource change or delete runs its paired calendar or employee.
struct PlanRowKey {
    std::string projectCode;
    std::int32_t calendarID = 0;
    std::string employeeNumber;
};

// The plan's details for a run item of the run type, read from the mirrored
// plan tables; on "Add Project Plan" and "Delete Project Plan" runs nothing
// is read. Raises when the read fails.
ProjectPlanDetails ReadMSPProjectPlanDetails(const clsPlanRunControls& types, const std::string& runType,
                                             const PlanRowKey& key);
// The plan-detail statement of the run type; empty text for a run type that reads no plan.
orlan::data::Statement PlanDetailsStatement(const clsPlanRunControls& types, const std::string& runType,
                                            const PlanRowKey& key);

// The selection's rows, from its current row to its end, as run items of
// the run type: a new item for a row no item of the run has yet, the item
// found again otherwise (its select flags kept). Before, the run's items of
// the run type's kind lose their refresh flag; each item written gets it
// back. The plan values of an "Add Project Plan" or "Delete Project Plan"
// item are `direct`. All items or none: False, reported, on failure.
bool AddProjectPlanRunItems(const clsPlanRunControls& types, std::int32_t run, const std::string& runType,
                            orlan::data::Recordset* selection, const ProjectPlanValues& direct);
// The plan details into an item's plan columns.
void WriteProjectPlanDetails(orlan::data::Recordset& item, const ProjectPlanDetails& details);
// The same but the template file and the plan-is-to-be-pool flag, which
// only the run's own choice sets: what a refresh from the plan writes.
void WriteRefreshedPlanDetails(orlan::data::Recordset& item, const ProjectPlanDetails& details);

}  // namespace ProjectScheduler::prpprojects
