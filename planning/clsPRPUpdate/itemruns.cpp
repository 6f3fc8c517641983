// Calendar and resource runs: the selected work calendars or employees
// added to, changed in or deleted from the selected plans (and, for a pool,
// from the plans that share it first).
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// The calendar an employee's resource is built on; without a master work
// calendar it is the one named after the employee.
std::pair<std::int16_t, std::string> MasterCalendarOf(clsMSPPlanUpdate& update, const std::string& employee,
                                                      const std::string& employeeName) {
    std::string name;
    std::int16_t id = 0;
    // Fills name and id by reference; the values set above stand if it leaves them alone.
    update.pGetResourceBaseWorkingCalendar(employee, name, id);
    // The name and the id are tested together: a calendar called Standard with an id of its own,
    // say 7, is kept. In the replaced case the id stays 0, so the name is what identifies the
    // calendar.
    if (name == "Standard" && id == 0) name = employeeName + messages::kMasterCalendarSuffix;
    return {id, name};
}

}  // namespace

// Reads the calendars or employees selected for the run as a whole, which are the item rows with
// no project code. False means either no rows or a failure; the caller tells them apart by whether
// the recordset is still set.
bool clsPRPUpdate::OpenKeyItemsSelected(bool calendars) {
    Component& component = ThisComponent();
    try {
        modDataAccessHandler::CloseRecordset(component, mrstKeyItemsSelected);
        // The column names come from these fixed texts, which is why they can be joined into the
        // statement; the run number is passed as a parameter.
        const char* key = calendars ? "ppriCalendarID" : "ppriEmployeeNumber";
        const char* name = calendars ? "ppriCalendarName" : "ppriEmployeeName";
        mstatement = {std::string("SELECT ppriRunID, ") + key + ", " + name +
                          " FROM ProjectPlanRunItems WHERE ppriRunID = ? AND ppriProjectCode IS NULL AND " +
                          key + " IS NOT NULL AND ppriSelectedFlag <> 0",
                      {mRun.run}};
        // The rows are walked again for each plan of an add run, so the cursor has to be able to
        // go back to the first one.
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstKeyItemsSelected);
        return !mrstKeyItemsSelected->IsEOF();
    } catch (...) {
        if (calendars) ReportFailure("-027", messages::kErrorGettingPlanCalendarsSelected);
        else ReportFailure("-028", messages::kErrorGettingPlanResourcesSelected);
        modDataAccessHandler::CloseRecordset(component, mrstKeyItemsSelected);
        return false;
    }
}

bool clsPRPUpdate::UpdatePlansForCalendars() { return UpdatePlansForKeyItems(true); }

bool clsPRPUpdate::UpdatePlansForResources() { return UpdatePlansForKeyItems(false); }

// Carries one run through its selected plans. A plan that returns false does not stop the others,
// but it keeps the run from being completed; an exception ends the loop and has the same effect on
// the run. Items stamped before that keep their stamp.
bool clsPRPUpdate::UpdatePlansForKeyItems(bool calendars) {
    Component& component = ThisComponent();
    bool result = false;
    try {
        const bool hasKeys = OpenKeyItemsSelected(calendars);
        const bool hasProjects = GetPlanProjectsSelected();
        // A selection that failed is no empty run: it is not completed.
        if (!mrstKeyItemsSelected || !mrstProjectsSelected) {
            modDataAccessHandler::CloseRecordset(component, mrstKeyItemsSelected);
            modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
            return false;
        }
        bool failed = false;
        // When both selections opened but one has no rows, the loop is passed over and the run is
        // still completed, as there was nothing to do.
        if (hasKeys && hasProjects) {
            if (mobjProgressBar) InitialiseRunProgressBar();
            IncrementProgress();
            for (; !mrstProjectsSelected->IsEOF(); mrstProjectsSelected->MoveNext()) {
                if (ItemCarriedOut(*mrstProjectsSelected)) {
                    // A skipped item still moves the counts and the bar, so that the totals cover
                    // the whole run and not just this pass.
                    CountCarriedOutKeyItem(calendars);
                    continue;
                }
                const std::string code = NzString((*mrstProjectsSelected)["ppriProjectCode"].Value());
                const bool done = calendars ? UpdatePlanCalendars(code) : UpdatePlanResources(code);
                // Only a plan that took the change is stamped as updated, and its item as carried out.
                if (done) {
                    plan::UpdateProjectCrossReference(component, code, true, false, false);
                    // Stamped plan by plan, not at the end. If the second of three plans fails,
                    // the first and third are stamped and the run stays uncompleted.
                    MarkItemCarriedOut(orlan::CLng((*mrstProjectsSelected)["ppriItemID"].Value()));
                }
                failed = failed || !done;
            }
        }
        if (!failed) {
            // The completion time is set ahead of the status update, and not at all for a run with
            // a failed plan.
            mRun.completed = orlan::Now();
            result = UpdateRunStatusToComplete();
        }
    } catch (...) {
        if (calendars) ReportFailure("-022", messages::kErrorUpdatingPlansForProjects, false);
        else ReportFailure("-023", messages::kErrorUpdatingPlansForProjects, false);
        result = false;
    }
    // Reached after success, failure and exception alike; the early return above does its own
    // closing.
    modDataAccessHandler::CloseRecordset(component, mrstKeyItemsSelected);
    modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
    return result;
}

// Adds what UpdatePlanCalendars or UpdatePlanResources would have counted for the item. On an add
// run with three calendars selected, one finished plan counts three; on a change or delete run it
// counts one.
void clsPRPUpdate::CountCarriedOutKeyItem(bool calendars) {
    const clsPlanRunControls& types = RunTypes();
    const bool adding = mRun.type == (calendars ? types.pAddCalendar() : types.pAddResource());
    // A reference, so the increments below land in mRun itself.
    std::int32_t& count = calendars ? mRun.calendars : mRun.employees;
    // An add item took every selected calendar (resource); the others, their own one.
    std::int32_t steps = 1;
    if (adding) {
        steps = 0;
        // Leaves the cursor past the last row. That does no harm because the add branches go back
        // to the first row before they read. MoveFirst relies on there being a row, which hasKeys
        // has established.
        for (mrstKeyItemsSelected->MoveFirst(); !mrstKeyItemsSelected->IsEOF(); mrstKeyItemsSelected->MoveNext())
            ++steps;
    }
    for (std::int32_t step = 0; step < steps; ++step) {
        ++count;
        IncrementProgress();
    }
}

// Opens the plan, runs the change on it and closes it. Callers update the cross-reference rows
// after it returns true, when the plan has been closed successfully.
bool clsPRPUpdate::ChangePlan(const std::string& code, const std::string& title, bool calendars,
                              const std::function<bool()>& change) {
    // The change is not run if the plan could not be opened.
    bool done = mobjMSPPlanUpdate->pOpen_MPP_ORLAN_Project(code, title, false, true) && change();
    // An opened plan is always closed; a change that failed is not saved over.
    done = mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project() && done;
    if (!done)
        ReportItemFailure(calendars ? "-055" : "-056", messages::kErrorUpdatingPlansForProjects,
                          messages::kPlanNotChanged + RunItemPlanName(code, title));
    return done;
}

// On an add run the item names just the plan, and the calendars come from the key items. On change
// and delete runs the item row carries its own calendar. Another run type changes nothing and
// returns false.
bool clsPRPUpdate::UpdatePlanCalendars(const std::string& code) {
    Component& component = ThisComponent();
    const clsPlanRunControls& types = RunTypes();
    orlan::data::Recordset& item = *mrstProjectsSelected;
    const std::string title = NzString(item["Project Title"].Value());
    if (mRun.type == types.pAddCalendar()) {
        const bool done = ChangePlan(code, title, true, [&] {
            bool all = true;
            // The cursor stands past the end after the previous plan, so it has to be taken back
            // for this one.
            mrstKeyItemsSelected->MoveFirst();
            for (; !mrstKeyItemsSelected->IsEOF(); mrstKeyItemsSelected->MoveNext()) {
                // The update stands left of the &&, so the remaining calendars are still tried
                // after one has failed. The plan as a whole then counts as failed.
                all = mobjMSPPlanUpdate->pUPDATE_MPP_WorkingCalendar(
                          code, title, orlan::CInt((*mrstKeyItemsSelected)["ppriCalendarID"].Value()),
                          NzString((*mrstKeyItemsSelected)["ppriCalendarName"].Value())) && all;
                ++mRun.calendars;
                IncrementProgress();
            }
            return all;
        });
        // Done once for the plan, after its calendars, and passed over if one of them failed.
        if (done) plan::ReconcileCalendarCrossReference(component, true, true, code);
        return done;
    }
    const std::int16_t id = orlan::CInt(item["ppriCalendarID"].Value());
    const std::string name = NzString(item["ppriCalendarName"].Value());
    bool done = false;
    if (mRun.type == types.pChangeCalendarDetail()) {
        done = ChangePlan(code, title, true,
                          [&] { return mobjMSPPlanUpdate->pUPDATE_MPP_WorkingCalendar(code, title, id, name); });
        if (done) plan::ReconcileCalendarCrossReference(component, true, true, code, id);
    } else if (mRun.type == types.pDeleteCalendar()) {
        std::int32_t poolID = 0;
        std::string poolName;
        // A pool's sharers are dealt with before the pool's own plan. What goes wrong in a sharer
        // is not carried into done, which speaks for this plan alone.
        if (plan::CheckPlanIsResourcePool(component, code, poolID, poolName))
            DeleteSharerProjectItems(poolName, [&](const std::string& sharer, const std::string& sharerTitle) {
                mobjMSPPlanUpdate->pDELETE_MPP_WorkingCalendar(sharer, sharerTitle, id, name);
            });
        // A calendar the plan no longer holds is no failure: there is nothing left to delete.
        done = ChangePlan(code, title, true, [&] {
            mobjMSPPlanUpdate->pDELETE_MPP_WorkingCalendar(code, title, id, name);
            return true;
        });
        // The rows go only once the plan was closed successfully; otherwise the tables would say
        // the calendar is gone while the plan may still hold it.
        if (done) {
            plan::DeletePlanCalendarRows(component, code, id);
            plan::DeleteCalendarCrossReference(component, code, id);
        }
    }
    // Counts the item whether it worked or not, to keep the bar in step. The add branch has
    // returned by now, having counted in its loop.
    ++mRun.calendars;
    IncrementProgress();
    return done;
}

// Follows the same pattern as UpdatePlanCalendars, with employees in place of calendars. Deleting
// a resource takes its master calendar as well, so that branch has two things to remove from the
// plan and from the tables.
bool clsPRPUpdate::UpdatePlanResources(const std::string& code) {
    Component& component = ThisComponent();
    const clsPlanRunControls& types = RunTypes();
    orlan::data::Recordset& item = *mrstProjectsSelected;
    const std::string title = NzString(item["Project Title"].Value());
    if (mRun.type == types.pAddResource()) {
        const bool done = ChangePlan(code, title, false, [&] {
            bool all = true;
            mrstKeyItemsSelected->MoveFirst();
            for (; !mrstKeyItemsSelected->IsEOF(); mrstKeyItemsSelected->MoveNext()) {
                // As with calendars, the call comes before the && so that one failed employee does
                // not keep the others from being tried.
                all = mobjMSPPlanUpdate->pUPDATE_MPP_Resources(
                          code, title, NzString((*mrstKeyItemsSelected)["ppriEmployeeNumber"].Value()),
                          NzString((*mrstKeyItemsSelected)["ppriEmployeeName"].Value())) && all;
                ++mRun.employees;
                IncrementProgress();
            }
            return all;
        });
        if (done) plan::ReconcileResourceCrossReference(component, true, true, code);
        return done;
    }
    const std::string employee = NzString(item["ppriEmployeeNumber"].Value());
    const std::string name = NzString(item["ppriEmployeeName"].Value());
    bool done = false;
    if (mRun.type == types.pChangeResourceDetail()) {
        done = ChangePlan(code, title, false,
                          [&] { return mobjMSPPlanUpdate->pUPDATE_MPP_Resources(code, title, employee, name); });
        if (done) plan::ReconcileResourceCrossReference(component, true, true, code, employee);
    } else if (mRun.type == types.pDeleteResource()) {
        std::int32_t poolID = 0;
        std::string poolName;
        if (plan::CheckPlanIsResourcePool(component, code, poolID, poolName))
            DeleteSharerProjectItems(poolName, [&](const std::string& sharer, const std::string& sharerTitle) {
                mobjMSPPlanUpdate->pDELETE_MPP_Resources(sharer, sharerTitle, employee, name);
                // The calendar is looked up for the employee and deleted after the resource that
                // is built on it, the same order as in the pool's own plan below.
                const auto [id, calendar] = MasterCalendarOf(*mobjMSPPlanUpdate, employee, name);
                mobjMSPPlanUpdate->pDELETE_MPP_WorkingCalendar(sharer, sharerTitle, id, calendar);
            });
        // Declared outside the change because the id is needed again for the table rows, after the
        // plan has been closed.
        std::pair<std::int16_t, std::string> master{0, {}};
        // A resource or calendar the plan no longer holds is no failure.
        done = ChangePlan(code, title, false, [&] {
            mobjMSPPlanUpdate->pDELETE_MPP_Resources(code, title, employee, name);
            master = MasterCalendarOf(*mobjMSPPlanUpdate, employee, name);
            mobjMSPPlanUpdate->pDELETE_MPP_WorkingCalendar(code, title, master.first, master.second);
            return true;
        });
        // Also guards the calendar id: if the plan could not be opened, the change has not run and
        // master still holds its starting values.
        if (done) {
            plan::DeletePlanResourceReference(component, code, employee);
            // Both calendar deletes use the id found while the plan was being changed, so they
            // match the calendar removed from it.
            plan::DeletePlanCalendarRows(component, code, master.first);
            plan::DeleteResourceCrossReference(component, code, employee);
            plan::DeleteCalendarCrossReference(component, code, master.first);
        }
    }
    ++mRun.employees;
    IncrementProgress();
    return done;
}

// Runs deleteFrom on each plan that shares the pool, between opening and closing it. An exception
// ends the walk and is reported here without being passed on, so the caller goes on to the pool's
// own plan.
void clsPRPUpdate::DeleteSharerProjectItems(
    const std::string& poolName, const std::function<void(const std::string&, const std::string&)>& deleteFrom) {
    // Decides only which error text is shown; what is deleted is up to deleteFrom.
    const bool calendars = RunTypes().pDeleteCalendar() == mRun.type;
    try {
        // The shared look-up keeps its statement's text alone.
        mstatement = {};
        // The look-up writes its text into mstatement.sql. Clearing the statement first removes
        // parameters that belonged to an earlier one.
        for (const plan::PoolSharer& sharer : plan::FindPoolSharers(ThisComponent(), poolName, mstatement.sql)) {

            mobjMSPPlanUpdate->pOpen_MPP_ORLAN_Project(sharer.projectCode, sharer.projectTitle, false, false);
            deleteFrom(sharer.projectCode, sharer.projectTitle);
            mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
        }
    } catch (...) {
        if (calendars) ReportFailure("-122", messages::kErrorDeletingSharerCalendars, false);
        else ReportFailure("-123", messages::kErrorDeletingSharerResources, false);
    }
}

}  // namespace ProjectScheduler
