#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CommonKit {
class clsProgressBar;
}
namespace orlan::data {
class Recordset;
}

namespace ProjectScheduler {

class clsMSPPlanUpdate;
class clsPlanRunControls;

// The resources a plan run covers (employees, employee-project pairs or
// employee weeks) and the logon's review of them: which saved filter
// belongs to a run type, the employee's base working calendar, the
// employee's last planning update, and clearing the logon's review rows.
class clsPRPResources {
public:
    clsPRPResources();
    // Lets go of the progress bar, the run controls and the plan updater,
    // and releases the component's statement executor.
    ~clsPRPResources();
    clsPRPResources(const clsPRPResources&) = delete;
    clsPRPResources& operator=(const clsPRPResources&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context and makes new run controls and a new plan updater.
    void pInitializeResourcesSelected(const OrlanShared::CallerContext& context);
    // The filter form of the run type's own resource filter, of the filter
    // of its related projects, and the option both are saved under.
    std::string pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const;
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) { mobjProgressBar = std::move(progressBar); }
    void pClearProgressBar() { mobjProgressBar.reset(); }

    // Builds the resource side of a run: clears the logon's review rows,
    // with booUseNewFilter lets the run type's saved filter lngFilterID (or,
    // with bolRelatedRecordsBuild, the logon's ticked project review rows)
    // choose the run's items and stamps the run, then rebuilds the review
    // rows from the run's items. False when the selection or the review
    // rows failed (the selection has shown its own message).
    bool pBuildResourcesSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                            const std::string& strRunType, std::int32_t lngFilterID,
                                            const std::string& strView, bool bolRelatedRecordsBuild);
    // The saved filter's automatic-detection and pool-only flags (Null reads
    // as False). False, with the flags untouched, when the filter is not
    // there for the logon, or, reported, on failure.
    bool pRETURNFilterOptionsUsed(std::int32_t lngFilterID, const std::string& strRunType,
                                  bool& rbolAutoDetectUpdates, bool& rbolRestrictToResourcePoolProjects);

    // For an "Add Resource" run: whether the plan of a ticked project holds a
    // resource of the name already (the list names those projects); True
    // also when the question could not be answered (reported).
    bool pCheckProjectsSelectedForThisResource(std::int32_t lngRunNumber, const std::string& strRunType,
                                               const std::string& vstrEmployeeName, std::string& rstrProjectList);
    // For "Add Resource" and "Change Resource Detail" runs: False when the
    // plan of a ticked project lacks the employee's base calendar; the lists
    // name at most nine projects and the calendar, then "and more....".
    bool pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(
        std::int32_t lngRunNumber, const std::string& strRunType, const std::string& vstrEmployeeNumber,
        const std::string& vstrEmployeeName, std::string& rstrProjectList, std::string& rstrCalendarList);
    // Whether the employee has a base calendar from its availability.
    bool pCheckResource_Has_EmployeeAvailability(const std::string& vstrEmployeeNumber);
    // Whether the employee may be planned (True without an employee row).
    bool pCheckResourceAvailableForPlanning(const std::string& vstrEmployeeNumber);
    // The name and id of the employee's base working calendar ("Standard"
    // and 0 when none). False, reported, when it could not be found.
    bool pGetEmployeeBaseWorkingCalendar(const std::string& vstrEmployeeNumber, std::string& rstrWorkingCalendarName,
                                         std::int16_t& rintWorkingCalendarID);
    // The time and user of the employee's latest planning change into the
    // employee's last planning update. False when it was not written.
    bool pUpdateEMPLOYEELastUpdatedForPlanning(const std::string& vstrEmployeeNumber);
    // Adds the logon's review rows of the run's items of the run type's
    // family (employees, employee-project pairs or employee weeks); nothing
    // for a run type of no family. Clear the rows first. False, reported,
    // when the rows could not be added.
    bool pBuildResourcesSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                         const std::string& strView = {});
    // Take review rows out of the logon's review and their run items out of
    // the run: the employee's rows (of that week in a work run), the
    // project's rows, the unticked rows (a Null tick is no untick), or the
    // rows of the projects unticked in the project review (project runs
    // only). A row stays while its run items could not be removed. False
    // when no row was chosen, or, reported, after a failure.
    bool pRemoveRelatedResources(std::int32_t lngRunNumber, const std::string& strRunType,
                                 const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate);
    bool pRemoveRelatedResourcesForProject(std::int32_t lngRunNumber, const std::string& strRunType,
                                           const std::string& vstrProjectCode);
    bool pRemoveNonSelectedResources(std::int32_t lngRunNumber, const std::string& strRunType,
                                     const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
                                     std::optional<orlan::Date> vvarWeekEndDate = std::nullopt);
    bool pRemoveNonSelectedProjectResources(std::int32_t lngRunNumber, const std::string& strRunType);
    // Every review row's tick onto its run item; False when the logon has no rows.
    bool pUpdatedSelectedResources(std::int32_t lngRunNumber, const std::string& strRunType);
    // Deletes the logon's review rows; False, reported, when they could not be.
    bool pClearWorkfiles();

private:
    // The families of run types, by the kind of their items.
    enum class Family { None, Resource, Project, Work };
    // What a selection left for the run-item step.
    enum class Selected { Rows, Nothing, Failed };

    // The run type's selection, checks and run items; False after a selection message.
    bool SelectResourcesForRunType(std::int32_t run, const std::string& runType, std::int32_t filterID, bool related);
    void DisplaySelectionMessage(int number) const;
    // The source rows from the run type's own saved filter, or through the
    // logon's ticked project review rows and the related filter's options.
    Selected SelectResourcesViaFilter(std::int32_t run, const std::string& runType, std::int32_t filterID);
    Selected SelectResourcesViaProjects(const std::string& runType, std::int32_t filterID);
    orlan::data::Statement ViaFilterStatement(std::int32_t run, const std::string& runType,
                                              orlan::data::Recordset& filter,
                                              const orlan::data::Statement& filterStatement);
    orlan::data::Statement ViaProjectsStatement(const std::string& runType, orlan::data::Recordset& filter);
    // The conditions a saved filter gives (without WHERE or HAVING).
    orlan::data::Statement BuildEmployeeCriteria(const std::string& runType, orlan::data::Recordset& filter,
                                                 const orlan::data::Statement& filterStatement);
    orlan::data::Statement BuildAnalysisCriteria(orlan::data::Recordset& filter,
                                                 const orlan::data::Statement& filterStatement, bool actual);
    // Pairs the employees the run type's own filter chooses with the plan
    // resources of their name in plans of no pool, and unpairs them in pooled plans.
    bool ReconcileFilterResourceCrossReferences(const std::string& runType, std::int32_t filterID);
    // Whether a source row's employee is a resource of a project's plan.
    bool CheckResourcesHaveAssignedProjects();
    // The source rows as run items of the run type; the run's items of the
    // kind that the rows do not name lose their refresh flag.
    bool AddProjectPlanRunItems(std::int32_t run, const std::string& runType);
    void ClearProjectPlanRunItemsRelatedFlag(std::int32_t run, const std::string& runType);
    void SetProjectPlanRunItems(orlan::data::Recordset& item, const std::string& runType);
    std::string BuildEmployeeDataChangedList(const std::string& employee);
    void ReleaseSource();

    // Raises when the selection was not initialised.
    const clsPlanRunControls& RunTypes() const;
    Family FamilyOf(const std::string& runType) const;
    // The projects the logon ticked in the project review (of the employee when given).
    std::vector<std::string> TickedReviewProjects(const std::optional<std::string>& employee);
    orlan::data::Statement RunItemOfReviewRow(Family family, std::int32_t run, const std::string& employee,
                                              const std::string& project, orlan::Date weekEnd) const;
    bool DeletePlanRunItems(std::int32_t run, const std::string& runType, const std::string& employee,
                            const std::string& project, orlan::Date weekEnd);
    bool RemoveReviewRows(std::int32_t run, const std::string& runType, const orlan::data::Statement& where,
                          bool showProgress);
    bool UpdatePlanRunItemSelectedFlag(std::int32_t run, const std::string& runType, const std::string& employee,
                                       const std::string& project, orlan::Date weekEnd, const orlan::Variant& select,
                                       const orlan::Variant& workSelect);

    std::unique_ptr<clsPlanRunControls> mobjPlanRunControls;
    std::unique_ptr<clsMSPPlanUpdate> mobjMSPPlanUpdate;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    // The rows the selection chose, from the selection to the run-item step.
    std::shared_ptr<orlan::data::Recordset> mrstSource;
    std::string mstrCallingObjectID;
    orlan::data::Statement mstatement;
};

}  // namespace ProjectScheduler
