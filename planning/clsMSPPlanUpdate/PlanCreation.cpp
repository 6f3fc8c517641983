// Making plan files (blank, from a template, complete with the project's
// settings), saving a plan under a new title, deleting a plan, and the
// templates made for the system.
#include "OrlanShared/modDataAccessHandler.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modFSOHandler.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"
#include "orlan/ui/EventLog.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

// Opens a new plan, sets its options and, if asked, saves it under the path built from code and
// title. The record of the own plan is emptied first, so a failure before the new plan is taken
// over leaves it empty, and pCREATE_MPP_ORLAN_Project_Plan tests exactly that.
bool clsMSPPlanUpdate::CreateNewPlanFile(const std::string& code, const std::string& title, bool save,
                                         const orlan::Variant& templateFilename) {
    mstrOwnPlan.clear();
    try {
        StoreDataSource();
        // Stays unset both when no template was passed and when the named file does not exist;
        // either way the plan is created without a template and no error is raised.
        std::optional<std::string> templatePath;
        if (!templateFilename.IsMissing()) {
            const std::string text = orlan::CStr(templateFilename);
            if (modFSOHandler::FileExists(text)) templatePath = text;
        }
        // The analysis text may stand anywhere in the title. It matters only for the extra option
        // below, which also needs the version 14 flag and the version 14 save format.
        const bool analysisPlan = title.find(messages::kAnalysisPlanTitle) != std::string::npos;
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetFileDisplay(false); });
        Retrying([&] { app.NewPlan(templatePath); });
        TakeActivePlanAsOwn();
        // One setting to send: the call number, the position within that call and the value. Rows
        // may share a call number and differ only in position.
        struct Option {
            int call;
            int position;
            orlan::Variant value;
        };
        const Option options[] = {{642, 1, orlan::Variant(false)}, {642, 4, orlan::Variant(false)},
                                  {642, 12, orlan::Variant(false)}, {642, 15, orlan::Variant(false)},
                                  {646, 17, orlan::Variant(false)}, {646, 18, orlan::Variant(true)},
                                  {644, 6, orlan::Variant(7L)},     {644, 7, orlan::Variant(5L)},
                                  {644, 10, orlan::Variant(0L)}};
        for (const Option& option : options)
            Retrying([&] { app.SetPlanOption(option.call, option.position, option.value); });
        if (analysisPlan && plan::gbooMSProjectVersion14 && plan::gstrMSProjectSaveFormat == messages::kVersion14SaveFormat)
            Retrying([&] { app.SetPlanOption(606, 0, orlan::Variant("False")); });
        // Uses the same format setting that SavePlanAs is given below, so the plan's option and
        // its saved file agree.
        Retrying([&] { app.SetPlanOption(650, 0, orlan::Variant(plan::gstrMSProjectSaveFormat)); });
        Retrying([&] { app.SetPlanOption(650, 4, orlan::Variant(true)); });
        project::CalendarOptionsArgs calendar;
        // The first day of the week is looked up rather than fixed.
        // Set_MPP_ProjectOptions_Calendar sends its own fixed value, which comes later when a full
        // creation also asks for the calendar options.
        calendar.startWeekOn = plan::DetermineCalendarStartWeekDay(ThisComponent());
        Retrying([&] { app.SetCalendarOptions(calendar); });
        if (save) {
            const std::string path = PlanPath(code, title);
            Retrying([&] { app.SavePlanAs(path, plan::gstrMSProjectSaveFormat); });
            // The plan is taken as own a second time because the first record was made before it
            // had been saved under its path.
            TakeActivePlanAsOwn();
        }
        return true;
    } catch (...) {
        ReportFailure("-P36", messages::kCreateNewPlanFileError);
        return false;
    }
}

// Saves the own plan under the same code with a new title. From then on the new file is the own
// plan, so a following ClosePlan acts on it and not on the file first opened.
bool clsMSPPlanUpdate::SaveAsNewPlanFile(const std::string& code, const std::string& newTitle) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        const std::string path = PlanPath(code, newTitle);
        Retrying([&] { ApplicationOf(mobjMSProject).SavePlanAs(path, plan::gstrMSProjectSaveFormat); });
        TakeActivePlanAsOwn();
        return true;
    } catch (...) {
        ReportFailure("-P37", messages::kSaveAsNewPlanFileError);
        return false;
    }
}

// Creates the plan file, then adds custom fields, resource sharing, calendar, summary and title,
// and finally saves and closes it. The unnamed text parameters are not used. Both application
// handles are released on success and on failure.
bool clsMSPPlanUpdate::pCREATE_MPP_ORLAN_Project_Plan(
    const std::string& vstrProjectCode, const std::string& vstrProjectTitle, const std::string&, const std::string&,
    const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
    orlan::Date vdteStartDate, orlan::Date vdteFinishDate, std::int32_t vlngScheduleFrom, orlan::Date vdteCurrentDate,
    std::int16_t vintPlanCalendarID, const std::string& vstrPlanCalendarName, orlan::Date vdteStatusDate,
    std::int16_t vintPlanPriority, bool vbolShareResources, const std::string& vstrResourcePoolName,
    bool vbolResourcePoolTakesPrecedence, bool vbolAddCUSTOMTaskFields, bool vbolAddCUSTOMResourceFields,
    bool vbolSetProjectOptionsCalendar, const orlan::Variant& vvarTemplateFilename) {
    bool done = false;
    try {
        GetMSProjectApplication();
        done = CreateNewPlanFile(vstrProjectCode, vstrProjectTitle, true, vvarTemplateFilename);
        if (done) {
            // The step stands to the left of the && so that it runs whatever done holds; with the
            // operands swapped, a failure here would also skip the task fields.
            if (vbolAddCUSTOMResourceFields) done = SetCustomResourceFields() && done;
            if (vbolAddCUSTOMTaskFields) done = SetCustomTaskFields() && done;
            if (vbolShareResources) {
                // Sharing needs the plan out of the way first: it is saved and closed, the pool is
                // opened for writing, and the plan is then opened again with the pool read-only.
                // ClosePlan empties the own-plan record, so if reopening fails the later steps are
                // skipped.
                done = ClosePlan(true, false) && done;
                pOpenPool_MPP_ORLAN_Project(vstrResourcePoolName, true, false);
                GetMSProjectApplication();
                done = OpenExistingPlan(vstrProjectCode, vstrProjectTitle, false, project::pjPoolReadOnly) && done;
                // By now done also covers closing and reopening, so sharing is set only on a plan
                // that got through those steps.
                if (done)
                    done = Set_MPP_ResourceSharing(vstrProjectCode, vstrProjectTitle, vbolShareResources,
                                                   vstrResourcePoolName, vbolResourcePoolTakesPrecedence);
            } else {
                // A plan that does not share is still passed through the sharing step, with
                // sharing off and no pool name.
                done = Set_MPP_ResourceSharing(vstrProjectCode, vstrProjectTitle, false, "",
                                               vbolResourcePoolTakesPrecedence);
            }
        }
        // Only the plan created here, or reopened here, is changed and saved.
        if (!mstrOwnPlan.empty()) {
            // The calendar steps are for plans that do not share resources and have a calendar ID
            // above zero. They come before the summary information, which refers to the calendar
            // by name.
            if (!vbolShareResources && vintPlanCalendarID > 0)
                done = RunCalendarSteps(vintPlanCalendarID, vstrPlanCalendarName) && done;
            done = SetProjectSummaryInfo(vstrProjectCode, vstrProjectTitle, vdteStartDate, vdteFinishDate, vlngScheduleFrom,
                                  vdteCurrentDate, vstrPlanCalendarName, vdteStatusDate, vintPlanPriority) && done;
            done = SetProjectTitle(vstrProjectTitle) && done;
            if (vbolSetProjectOptionsCalendar) done = Set_MPP_ProjectOptions_Calendar() && done;
            done = ClosePlan(true, false) && done;
        }
    } catch (...) {
        ReportFailure("-P03", messages::kCreatePlanDetailsError);
        // An earlier step may already have set done to true, so it has to be taken back here.
        done = false;
    }
    mobjMSProject.reset();
    mobjResourcePoolProject.reset();
    return done;
}

// Makes the plan file with its basic options only, then saves and closes it. ClosePlan is reached
// only when the creation succeeded.
bool clsMSPPlanUpdate::pCREATE_A_NEW_MPP_ORLAN_Project(const std::string& vstrProjectCode,
                                                       const std::string& vstrProjectTitle,
                                                       const orlan::Variant& vvarTemplateFilename) {
    bool done = false;
    try {
        GetMSProjectApplication();
        done = CreateNewPlanFile(vstrProjectCode, vstrProjectTitle, true, vvarTemplateFilename) && ClosePlan(true, false);
    } catch (...) {
        ReportFailure("-P04", messages::kCreatePlanError);
    }
    mobjMSProject.reset();
    return done;
}

// Opens the existing plan for writing without its pool, saves it under the new title and closes
// it. The project code stays the same; only the title part of the path changes.
bool clsMSPPlanUpdate::pSAVE_AS_NEW_MPP_Project(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                                const std::string& vstrNEWProjectTitle) {
    bool done = false;
    try {
        GetMSProjectApplication();
        if (OpenExistingPlan(vstrProjectCode, vstrProjectTitle, false, project::pjDoNotOpenPool)) {
            done = SaveAsNewPlanFile(vstrProjectCode, vstrNEWProjectTitle);
            // Runs even when saving under the new title failed, so the opened plan is not left
            // behind. It closes the new file after a success and the original one after a failure.
            done = ClosePlan(true, false) && done;
        }
    } catch (...) {
        ReportFailure("-P14", messages::kSaveAsError);
    }
    mobjMSProject.reset();
    return done;
}

// Passes the deletion to DeletePlanData with the plan root path. No planning application is
// requested for this, but a handle still held from an earlier call is released.
bool clsMSPPlanUpdate::pDELETE_MPP_ProjectPlan(const std::string& vstrProjectCode, const std::string& vstrProjectTitle) {
    bool done = false;
    try {
        done = plan::DeletePlanData(ThisComponent(), vstrProjectCode, vstrProjectTitle, PlanRootPath());
    } catch (...) {
        ReportFailure("-P20", messages::kDeletePlanError);
    }
    mobjMSProject.reset();
    return done;
}

// Opens a template by the name given, without building a path from code and title. Unlike the
// openers of project plans, it clears the data source instead of storing one. On success the
// template becomes the own plan, which ClosePlan requires.
bool clsMSPPlanUpdate::OpenTemplatePlan(const std::string& templateName, bool readOnly) {
    mstrOwnPlan.clear();
    try {
        modDataAccessHandler::ClearODBCDataSource();
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetFileDisplay(false); });
        Retrying([&] { app.OpenPlan(templateName, messages::kTemplateFormat, std::nullopt, readOnly); });
        TakeActivePlanAsOwn();
        return true;
    } catch (...) {
        ReportFailure("-P23", messages::kOpenTemplateError);
        return false;
    }
}

// Leaves the application handle and the own-plan record in place after success, so later calls can
// work on the open template and close it.
bool clsMSPPlanUpdate::pOpen_MPT_ORLAN_Template_Project(const std::string& vstrProjectName, bool vbolOpenReadOnly) {
    try {
        GetMSProjectApplication();
        return OpenTemplatePlan(vstrProjectName, vbolOpenReadOnly);
    } catch (...) {
        ReportFailure("-P80", messages::kOpenPlanError);
        return false;
    }
}

// Opens the template, compares its publisher with the system's and closes it unsaved. False can
// mean a different publisher, a property that could not be read, or a template that could not be
// opened.
bool clsMSPPlanUpdate::pIS_MPT_Template_Project_for_ORLAN(const std::string& vstrProjectName, bool vbolOpenReadOnly) {
    bool madeForSystem = false;
    try {
        GetMSProjectApplication();
        if (OpenTemplatePlan(vstrProjectName, vbolOpenReadOnly)) {
            project::Application& app = ApplicationOf(mobjMSProject);
            app.SetFileDisplay(false);
            // This inner try keeps a failed read from jumping past the ClosePlan below, which
            // would leave the template open.
            try {
                // The template just opened, whichever place it takes among the open plans.
                const orlan::Variant publisher = app.ActivePlan().DocumentProperty("Publisher");
                madeForSystem = orlan::CStr(publisher) == messages::kTemplatePublisher;
            } catch (...) {
                // A template without the property is not the system's.
                orlan::ui::WriteCaughtFailure("ProjectScheduler: the publisher of template " + vstrProjectName +
                                              " could not be read");
                madeForSystem = false;
            }
            // The result of closing is not used: the answer about the publisher is already known
            // and a failed close does not change it.
            ClosePlan(false, false);
        }
    } catch (...) {
        ReportFailure("-P82", messages::kOpenPlanError);
        madeForSystem = false;
    }
    mobjMSProject.reset();
    return madeForSystem;
}

}  // namespace ProjectScheduler
