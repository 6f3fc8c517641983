#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Date.h"

namespace orlan::data {
class Recordset;
}

namespace CommonKit {
class clsProgressBar;
}

namespace ProjectScheduler {

class clsMSPPlanUpdate;
class clsPlanRunControls;

// The settings of one plan as a run creates or deletes it, and as a project
// item of a run carries them.
struct ProjectPlanValues {
    std::int16_t scheduleFrom = 0;
    orlan::Date startDate;
    orlan::Date finishDate;
    orlan::Date currentDate;
    orlan::Date statusDate;
    std::int16_t calendarID = 0;
    std::string calendarName;
    bool shareResources = false;
    std::string resourcePoolName;
    bool resourcePoolTakesPrecedence = false;
    std::int16_t priority = 0;
    std::string templateFilename;
    bool isToBeResourcePool = false;
};

// The projects a plan run touches and the logon's review of them: which
// saved filter belongs to a run type, the plan values of a direct add or
// delete run and their read-back from the run, and clearing the review rows.
class clsPRPProjects {
public:
    clsPRPProjects();
    // Lets go of the progress bar, the run controls and the plan updater,
    // and releases the component's statement executor.
    ~clsPRPProjects();
    clsPRPProjects(const clsPRPProjects&) = delete;
    clsPRPProjects& operator=(const clsPRPProjects&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context and makes new run controls and a new plan updater.
    void pInitializeProjectsSelected(const OrlanShared::CallerContext& context);
    // The project and plan values of an "Add Project Plan" or "Delete Project Plan" run.
    void pSetupADD_DELETE_PLAN_Parameters(const std::string& strProjectCode, const ProjectPlanValues& values);
    const std::string& ProjectCodeToPlan() const { return mstrProjectCode; }
    const ProjectPlanValues& PlanValues() const { return mPlanValues; }
    // The filter form of the run type's own project filter, of the filter
    // of its related records, and the option both are saved under.
    std::string pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const;
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) { mobjProgressBar = std::move(progressBar); }
    void pClearProgressBar() { mobjProgressBar.reset(); }

    // The project and plan values of the run's first item of the run type.
    // False, with every output empty, when the run has none; False,
    // reported, when a value other than the template file is Null.
    bool pFindProjectAssignedToRun(std::int32_t lngRunNumber, const std::string& strRunType, std::string& rstrProjectCode,
                                   ProjectPlanValues& rvalues);
    // The saved project filter's automatic-detection flag (Null reads as
    // False). False, with the flag untouched, when the filter is not there
    // for the logon, or, reported, on failure.
    bool pRETURNFilterOptionsUsed(std::int32_t lngFilterID, const std::string& strRunType,
                                  bool& rbolAUTOProjectFilterUsed);
    // Every review row's tick onto each run item it stands for, in one
    // transaction; False when the logon has no review rows, or, reported, on failure.
    bool pUpdatedSelectedProjects(std::int32_t lngRunNumber, const std::string& strRunType);
    // Builds the project side of a run: clears the logon's review rows
    // (not for "Add Project Plan" or "Delete Project Plan"), with
    // booUseNewFilter selects the run type's projects (directly, from the
    // saved filter, or with bolRelatedRecordsBuild through the logon's
    // flagged calendar or resource review rows) as run items and stamps the
    // run, then rebuilds the review rows. False when the selection failed
    // (the user was told) or, reported, on failure.
    bool pBuildProjectsSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                           const std::string& strRunType, std::int32_t lngFilterID,
                                           const std::string& strView, bool bolRelatedRecordsBuild);
    // Whether the file is a plan template made for the system.
    bool pCheckForValid_Project_Template(const std::string& vstrTemplatePathAndFilename);
    // Deletes the logon's project review rows; False, reported, when they could not be.
    bool pClearWorkfiles();
    // The run's project items of the run type as the logon's review rows, in
    // one statement; True also for a run type without review rows. False,
    // reported, on failure (rows the logon still has included).
    bool pBuildProjectsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                        const std::string& strView);

private:
    // The run type's selection and run items; False after a selection message.
    bool SelectProjectsForRunType(std::int32_t run, const std::string& runType, std::int32_t filterID, bool related);
    void DisplaySelectionMessage(int number) const;
    // Each opens the selection; True also when the saved filter is not
    // there (the selection then stays closed). False, reported, on failure.
    bool SelectProjectDirect();
    bool SelectProjectsViaFilter(std::int32_t run, const std::string& runType, std::int32_t filterID);
    bool SelectProjectsRelated(const std::string& runType, std::int32_t filterID, bool viaCalendars);
    void ReleaseSource();

    // Raises when the selection was not initialised.
    const clsPlanRunControls& RunTypes() const;

    std::unique_ptr<clsPlanRunControls> mobjPlanRunControls;
    std::unique_ptr<clsMSPPlanUpdate> mobjMSPPlanUpdate;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrCallingObjectID;
    std::string mstrProjectCode;
    ProjectPlanValues mPlanValues;
    std::string mstrSQL;
    // The rows the selection chose, from the selection to the run-item step.
    std::shared_ptr<orlan::data::Recordset> mrstSource;
};

}  // namespace ProjectScheduler
