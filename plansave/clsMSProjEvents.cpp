#include "ScheduleSync/clsMSProjEvents.h"

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ScheduleSync/ScheduleSync.h"
#include "ScheduleSync/messages.h"
#include "ScheduleSync/modMSPDataUpdateHandler.h"
#include "orlan/data/Connection.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/registry/AppSettings.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/ui/EventLog.h"

namespace ScheduleSync {

namespace mod = modMSPDataUpdateHandler;
namespace access = OrlanShared::modDataAccessHandler;
using orlan::ui::MsgBox;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::int32_t kQueueWaiting = 5;
constexpr const char* kQueueType = "ProjectPlanning";

bool HasOpenConnection() {
    const auto& connection = ThisComponent().connection;
    return connection && connection->IsOpen();
}

// A template, by the plan's name and template name; a failed read counts as one.
bool IsTemplate(const orlan::project::Plan& pj) {
    try {
        return mod::CheckPlanIsTemplate(pj.Name(), pj.TemplateName());
    } catch (...) {
        orlan::ui::WriteCaughtFailure("ScheduleSync: a plan's template name could not be read; it is taken for a template");
        return true;
    }
}

std::string ReadDataSourceSetting() {
    try {
        return orlan::registry::GetSetting(access::kSettingsApplication, access::kPlanInterfaceSection,
                                           access::kDataSourceSetting);
    } catch (...) {
        orlan::ui::WriteCaughtFailure("ScheduleSync: the data-source setting could not be read");
        return {};
    }
}

// The name the component's connection was opened from goes back into the
// setting, so that the next plan opened reaches the same database.
void KeepDataSourceName() {
    const std::string& name = ThisComponent().dataSourceName;
    if (name.empty()) return;
    try {
        access::SaveODBCDataSource(name);
    } catch (...) {
        orlan::ui::WriteCaughtFailure("ScheduleSync: the data-source setting could not be written");
    }
}

}  // namespace

void clsMSProjEvents::pInitializeMSProjectEvents(
    const orlan::project::Plan& pj, const std::string& vstrSystemUserID, long vlngPID, const std::string& vstrDBtype,
    const std::string& vstrOrlanDateEntryFormat, const std::string& vstrCallingObjectID, bool vbooDisplayErrorMessage,
    const std::string& vstrOrlanBuildNumber, const std::string& vstrOrlanBuildDate,
    const std::shared_ptr<orlan::data::Connection>& vadoDBConnection) {
    OrlanShared::Component& component = ThisComponent();
    std::string setting = ReadDataSourceSetting();
    if (OrlanShared::modStringHandler::IsNullOrEmpty(setting) && !component.dataSourceName.empty()) {
        KeepDataSourceName();
        setting = ReadDataSourceSetting();
    }
    if (OrlanShared::modStringHandler::IsNullOrEmpty(setting)) return WarnNoDatabase(pj);
    if (vadoDBConnection) {
        component.UseConnection(setting, vadoDBConnection);
    } else {
        bool opened = false;
        try {
            std::string text = setting;
            opened = access::OpenDatabase(component, text);
        } catch (...) {
            orlan::ui::WriteCaughtFailure("ScheduleSync: the database of the data-source setting could not be opened");
            opened = false;
        }
        if (!opened) return WarnNoDatabase(pj);
    }
    component.StoreContext(OrlanShared::ContextOf(vstrSystemUserID, vlngPID, vstrDBtype, vstrOrlanDateEntryFormat,
                                                  vstrCallingObjectID, vbooDisplayErrorMessage, vstrOrlanBuildNumber,
                                                  vstrOrlanBuildDate));
    try {
        mstrPROJ_NAME = mod::SetupProjName(pj.Name());
        openedReadOnly_ = pj.ReadOnly();
        mod::LockPlan(mstrPROJ_NAME, openedReadOnly_, !openedReadOnly_);
    } catch (...) {
        // The plan could not be read: it is then not marked.
        orlan::ui::WriteCaughtFailure("ScheduleSync: an opened plan could not be marked open");
    }
}

void clsMSProjEvents::WarnNoDatabase(const orlan::project::Plan& pj) const {
    if (IsTemplate(pj)) return;
    std::string name, templateName;
    try {
        name = pj.Name();
        templateName = pj.TemplateName();
    } catch (...) {
        orlan::ui::WriteCaughtFailure("ScheduleSync: a plan's name could not be read for the warning");
    }
    const std::string gap = std::string(kCrLf) + kCrLf;
    MsgBox(std::string(messages::kNoDatabaseWarning) + gap + messages::kUpdatesNotSaved + gap +
               messages::kProjectNameLabel + name + "'" + gap + messages::kTemplateNameLabel + templateName + "'" + gap +
               messages::kReopenAdvice,
           orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kTitle);
}

void clsMSProjEvents::pMSProjectApp_ProjectBeforeSave2(const orlan::project::Plan& pj, bool& SaveAsUi,
                                                       orlan::project::EventInfo& Info) {
    if (pj.IsNothing() || IsTemplate(pj)) return;
    if (!HasOpenConnection()) {
        MsgBox(messages::kNoDatabaseStop, orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kTitle);
        Info.Cancel = true;
        return;
    }
    std::string projName;
    try {
        projName = mod::SetupProjName(pj.Name());
        if (mod::pPROJECTAlreadyUpdated(projName)) return;
    } catch (...) {
        orlan::ui::WriteCaughtFailure("ScheduleSync: a plan's save could not be checked; it is not staged");
        return;
    }
    if (SaveAsUi) {
        if (mstrPROJ_NAME == projName)
            MsgBox(messages::kSaveAsWarning, orlan::ui::vbOKOnly + orlan::ui::vbInformation, messages::kTitle);
        return;
    }
    StageAndHandOver(pj, projName);
}

void clsMSProjEvents::StageAndHandOver(const orlan::project::Plan& pj, const std::string& projName) {
    // The update mark is committed on its own, so that other logons see the save under way.
    mod::LockPlanForUpdate(projName, true);
    // The save's rows (header, details, cleared mark, stamp, queue row) are
    // committed together, so they wait on the disk once; a failing statement
    // undoes only itself and is logged, as it would outside a transaction.
    const long save = mod::BeginStaging();
    const bool staged = StageSave(pj, projName);
    mod::EndStaging(save, true);
    if (!staged) return;
    mod::StartLiteTablesUpdate();
    KeepDataSourceName();
}

bool clsMSProjEvents::StageSave(const orlan::project::Plan& pj, const std::string& projName) {
    const long failuresBefore = mod::State().failures;
    std::int32_t projId = 0, stagingKey = 0;
    bool isResourcePool = false;
    mod::pProcessPROJECTS(pj, projId, isResourcePool, stagingKey);
    if (projId == 0) return false;
    const bool details = mod::pIS_ProjectDetailUpdateRequired(pj);
    // The details go in a transaction of their own within the save's: a save
    // staged only in part leaves none of them, is logged, and is never
    // applied to the mirror.
    const long detailLevel = details && stagingKey != 0 ? mod::BeginStaging() : 0;
    if (details) mod::StageDetails(pj, projId, isResourcePool, stagingKey);
    if (stagingKey != 0 && mod::State().failures == failuresBefore) mod::MarkStagingComplete(stagingKey);
    mod::EndStaging(detailLevel, mod::State().failures == failuresBefore);
    mod::LockPlanForUpdate(projName, false);
    mod::pUpdatePROJECT_LastUpdated(projId);
    mod::pAddBackgroundTransactionQueueRecord(kQueueType, std::to_string(projId).substr(0, 8), kQueueWaiting,
                                              stagingKey);
    return true;
}

clsMSProjEvents::~clsMSProjEvents() {
    try {
        if (HasOpenConnection() && !mstrPROJ_NAME.empty()) mod::UnlockPlan(mstrPROJ_NAME, openedReadOnly_);
        access::ReleaseDataAccessViaSP(ThisComponent());
    } catch (...) {
        // A release never raises to the host.
        orlan::ui::WriteCaughtFailure("ScheduleSync: a plan could not be released");
    }
}

}  // namespace ScheduleSync
