/*
 * Receives the events the host forwards for one plan and carries what must last from the plan's
 * opening to its release. pInitializeMSProjectEvents comes first and takes the plan with the
 * caller's details; the object then waits for saves, and its destructor ends the opening. A save
 * passes from the event through StageAndHandOver, with StageSave answering whether a PROJ_ID was
 * settled. The two fields at the end are the only state held here; the failure count and the
 * statement text live in HandlerState.
 */
#pragma once

#include <memory>
#include <string>

namespace orlan {
// Forward declarations are enough because these types are used below only by reference or through
// a shared_ptr. A member or parameter held by value would need the full header.
class Variant;
}
namespace orlan::data {
class Connection;
}
namespace orlan::project {
class Plan;
class Task;
class Resource;
class Assignment;
struct EventInfo;
struct Window;
struct View;
struct Selection;
}  // namespace orlan::project

namespace ScheduleSync {

// The save handler of one plan open in the planning application: marks the
// plan open on its mirrored row, stages every save and hands it to the
// database, and clears its own mark when released.
class clsMSProjEvents {
public:
    // A new object has an empty plan key and a false read-only flag; it stands for no plan until
    // pInitializeMSProjectEvents has been called.
    clsMSProjEvents() = default;
    // Takes no plan, so the mark to clear has to be found from the fields: UnlockPlan asks for
    // just such a name and read-only flag.
    ~clsMSProjEvents();
    // Copying is barred because the mark belongs to one opening. A copy going out of scope would
    // clear it while the plan is still open in the original.
    clsMSProjEvents(const clsMSProjEvents&) = delete;
    clsMSProjEvents& operator=(const clsMSProjEvents&) = delete;

    // The connection is the one argument that may be left out, and it is then null. The add-in
    // starts the handler this way, so a missing connection is an expected case and not a wrong
    // call.
    void pInitializeMSProjectEvents(const orlan::project::Plan& pj, const std::string& vstrSystemUserID, long vlngPID,
                                    const std::string& vstrDBtype, const std::string& vstrOrlanDateEntryFormat,
                                    const std::string& vstrCallingObjectID, bool vbooDisplayErrorMessage,
                                    const std::string& vstrOrlanBuildNumber, const std::string& vstrOrlanBuildDate,
                                    const std::shared_ptr<orlan::data::Connection>& vadoDBConnection = nullptr);

    // The application's events, in the order the host's macro knows them. Only
    // the second save event is acted on; every other one returns at once, so a
    // host that forwards only the older save event gets no mirroring.
    using Plan = orlan::project::Plan;
    using EventInfo = orlan::project::EventInfo;
    using AppWindow = orlan::project::Window;
    using AppView = orlan::project::View;
    using Task = orlan::project::Task;
    using Resource = orlan::project::Resource;
    using Assignment = orlan::project::Assignment;
    using Variant = orlan::Variant;
    // The empty bodies leave their reference arguments as they came. A Cancel that arrives false
    // goes back false, so none of these handlers can stop the host's action or alter a value it is
    // about to store.
    void pMSProjectApp_ApplicationBeforeClose(EventInfo& Info) {}
    void pMSProjectApp_LoadWebPage(AppWindow& Window, std::string& TargetPage) {}
    void pMSProjectApp_NewProject(Plan& pj) {}
    void pMSProjectApp_ProjectAfterSave() {}
    void pMSProjectApp_ProjectAssignmentNew(Plan& pj, long& ID) {}
    void pMSProjectApp_ProjectBeforeAssignmentChange(Assignment& asg, long& Field, Variant& NewVal, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeAssignmentChange2(Assignment& asg, long& Field, Variant& NewVal, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeAssignmentDelete(Assignment& asg, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeAssignmentDelete2(Assignment& asg, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeAssignmentNew(Plan& pj, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeAssignmentNew2(Plan& pj, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeClearBaseline(Plan& pj, bool& Interim, long& bl, long& InterimFrom,
                                                  bool& AllTasks, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeClose(Plan& pj, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeClose2(Plan& pj, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforePrint(Plan& pj, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforePrint2(Plan& pj, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeResourceChange(Resource& res, long& Field, Variant& NewVal, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeResourceChange2(Resource& res, long& Field, Variant& NewVal, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeResourceDelete(Resource& res, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeResourceDelete2(Resource& res, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeResourceNew(Plan& pj, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeResourceNew2(Plan& pj, EventInfo& Info) {}
    // Kept empty beside the handler below so that a host raising both events for one save gets it
    // staged once. Giving this one a body as well would stage such a save twice.
    void pMSProjectApp_ProjectBeforeSave(const Plan& pj, bool& SaveAsUi, bool& Cancel) {}
    // The plan is const here, so the handler can read it for staging but not change it through
    // this reference while the host is saving.
    void pMSProjectApp_ProjectBeforeSave2(const Plan& pj, bool& SaveAsUi, EventInfo& Info);
    void pMSProjectApp_ProjectBeforeSaveBaseline(Plan& pj, bool& Interim, long& bl, long& InterimCopy,
                                                 long& InterimInto, bool& AllTasks, bool& RollupToSummaryTasks,
                                                 bool& RollupFromSubtasks, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeTaskChange(Task& tsk, long& Field, Variant& NewVal, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeTaskChange2(Task& tsk, long& Field, Variant& NewVal, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeTaskDelete(Task& tsk, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeTaskDelete2(Task& tsk, EventInfo& Info) {}
    void pMSProjectApp_ProjectBeforeTaskNew(Plan& pj, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeTaskNew2(Plan& pj, EventInfo& Info) {}
    void pMSProjectApp_ProjectCalculate(Plan& pj) {}
    void pMSProjectApp_ProjectResourceNew(Plan& pj, long& ID) {}
    void pMSProjectApp_ProjectTaskNew(Plan& pj, long& ID) {}
    void pMSProjectApp_WindowActivate(AppWindow& activatedWindow) {}
    void pMSProjectApp_WindowBeforeViewChange(AppWindow& Window, AppView& prevView, AppView& newView,
                                              bool& projectHasViewWindow, EventInfo& Info) {}
    void pMSProjectApp_WindowDeactivate(AppWindow& deactivatedWindow) {}
    void pMSProjectApp_WindowGoalAreaChange(AppWindow& Window, long& goalArea) {}
    void pMSProjectApp_WindowSelectionChange(AppWindow& Window, orlan::project::Selection& sel, Variant& selType) {}
    void pMSProjectApp_WindowSidepaneTaskChange(AppWindow& Window, long& ID, bool& IsGoalArea) {}
    void pMSProjectApp_WindowViewChange(AppWindow& Window, AppView& prevView, AppView& newView, bool& success) {}
    void pMSProjectApp_WorkpaneDisplayChange(bool& DisplayState) {}

    // Answers a reference to the field, so it is valid only as long as this handler lives; a
    // caller that needs the key after the plan closes must copy it.
    const std::string& PlanKeyName() const { return mstrPROJ_NAME; }

private:
    // Being const, the warning cannot change the plan key or the read-only flag.
    void WarnNoDatabase(const orlan::project::Plan& pj) const;
    // Returns nothing, so a caller cannot tell from it whether the save was staged; staging
    // failures are counted in HandlerState::failures.
    void StageAndHandOver(const orlan::project::Plan& pj, const std::string& projName);
    // Header, details, cleared update mark, stamp and queue row; false when no PROJ_ID was settled.
    bool StageSave(const orlan::project::Plan& pj, const std::string& projName);

    std::string mstrPROJ_NAME;
    // Has to keep the value used when the plan was marked open. UnlockPlan clears only marks of
    // the kind it is told, so a flag changed in between would leave this opening's mark behind.
    bool openedReadOnly_ = false;
};

}  // namespace ScheduleSync
