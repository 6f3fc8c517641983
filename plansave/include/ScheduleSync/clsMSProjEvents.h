#pragma once

#include <memory>
#include <string>

namespace orlan::data {
class Connection;
}
namespace orlan::project {
class Plan;
struct EventInfo;
}  // namespace orlan::project

namespace ScheduleSync {

// The save handler of one plan open in the planning application: marks the
// plan open on its mirrored row, stages every save and hands it to the
// database, and clears its own mark when released.
class clsMSProjEvents {
public:
    clsMSProjEvents() = default;
    ~clsMSProjEvents();
    clsMSProjEvents(const clsMSProjEvents&) = delete;
    clsMSProjEvents& operator=(const clsMSProjEvents&) = delete;

    void pInitializeMSProjectEvents(const orlan::project::Plan& pj, const std::string& vstrSystemUserID, long vlngPID,
                                    const std::string& vstrDBtype, const std::string& vstrOrlanDateEntryFormat,
                                    const std::string& vstrCallingObjectID, bool vbooDisplayErrorMessage,
                                    const std::string& vstrOrlanBuildNumber, const std::string& vstrOrlanBuildDate,
                                    const std::shared_ptr<orlan::data::Connection>& vadoDBConnection = nullptr);

    // The older save event does nothing: only the second one is acted on.
    void pMSProjectApp_ProjectBeforeSave(const orlan::project::Plan& pj, bool& SaveAsUi, bool& Cancel) {}
    void pMSProjectApp_ProjectBeforeSave2(const orlan::project::Plan& pj, bool& SaveAsUi,
                                          orlan::project::EventInfo& Info);

    const std::string& PlanKeyName() const { return mstrPROJ_NAME; }

private:
    void WarnNoDatabase(const orlan::project::Plan& pj) const;
    void StageAndHandOver(const orlan::project::Plan& pj, const std::string& projName);

    std::string mstrPROJ_NAME;
    bool openedReadOnly_ = false;
};

}  // namespace ScheduleSync
