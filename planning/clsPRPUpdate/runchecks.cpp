// Whether a calendar, resource or timesheet run may be carried out: every
// item ticked, every plan there and closed, every timesheet line writable.
#include <set>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;

namespace {

// A Null tick is no tick: the item stays unticked on the run, so it is refused like one.
bool RunItemTicked(const orlan::Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

// The texts of the calendar check and of its resource twin.
struct ItemCheckTexts {
    // Joined into the SQL text as a column name and used again to read the value back, so it must
    // stay a fixed name from the constants below, never a value from the user.
    const char* keyColumn;
    const char* noItems;
    const char* nonSelectedItems;
    const char* planMissingHead;
    // Used for add runs only; a change or delete run is not refused for having no calendar or
    // resource rows.
    const char* noneAssigned;
    const char* step;
    const char* failure;
};

// The values are matched to the fields by position, and all are plain texts: two in the wrong
// order would still compile and show the user the wrong message.
constexpr ItemCheckTexts kCalendarCheck{"ppriCalendarID",
                                        messages::kNoCalendarsOrProjects,
                                        messages::kNonSelectedCalendars,
                                        messages::kCalendarRunPlanMissingHead,
                                        messages::kNoCalendarsAssigned,
                                        "-005",
                                        messages::kErrorCheckingCalendarUpdate};
constexpr ItemCheckTexts kResourceCheck{"ppriEmployeeNumber",
                                        messages::kNoResourcesOrProjects,
                                        messages::kNonSelectedResources,
                                        messages::kResourceRunPlanMissingHead,
                                        messages::kNoResourcesAssigned,
                                        "-006",
                                        messages::kErrorCheckingResourceUpdate};

}  // namespace

bool clsPRPUpdate::OkToProceedWithCalendarUpdate(std::int32_t run, const std::string& runType) {
    return OkToProceedWithItemUpdate(run, runType, true);
}

bool clsPRPUpdate::OkToProceedWithResourceUpdate(std::int32_t run, const std::string& runType) {
    return OkToProceedWithItemUpdate(run, runType, false);
}

// One check serves both kinds of run, with the texts and key column chosen by the flag. A row may
// carry a key, a project, both or neither, and each part is counted for itself: a ticked row with
// only a calendar and another with only a project give itemCount 1 and projectCount 1.
bool clsPRPUpdate::OkToProceedWithItemUpdate(std::int32_t run, const std::string& runType, bool calendars) {
    const ItemCheckTexts& texts = calendars ? kCalendarCheck : kResourceCheck;
    Component& component = ThisComponent();
    support::ScopedRecordset items(component);
    try {
        mstatement = {std::string("SELECT ppriProjectCode, ppriProjectTitle, ") + texts.keyColumn +
                          ", ppriSelectedFlag FROM ProjectPlanRunItems WHERE ppriRunID = ?",
                      {run}};
        items.OpenDynamic(mstatement);
        if (items.Empty()) {
            Refuse(texts.noItems);
            return false;
        }
        long itemCount = 0, projectCount = 0;
        CodeList locked, viewed;
        for (; !items->IsEOF(); items->MoveNext()) {
            const bool hasKey = !IsNullOrEmpty((*items)[texts.keyColumn].Value());
            const bool hasProject = !IsNullOrEmpty((*items)["ppriProjectCode"].Value());
            // An unticked row refuses the run as soon as it carries anything. With a key alone it
            // is reported as an item, with a project, key or not, as a project; only a row with
            // neither is passed over.
            if (!RunItemTicked((*items)["ppriSelectedFlag"].Value())) {
                if (hasKey && !hasProject) {
                    Refuse(texts.nonSelectedItems);
                    return false;
                }
                if (hasProject) {
                    Refuse(messages::kNonSelectedProjects);
                    return false;
                }
                continue;
            }
            if (hasKey) ++itemCount;
            // A row without a project has no plan to look for, so its key is counted and the plan
            // checks are left out.
            if (!hasProject) continue;
            ++projectCount;
            const std::string code = NzString((*items)["ppriProjectCode"].Value());
            const std::string title = NzString((*items)["ppriProjectTitle"].Value());
            // A missing plan ends the check at once, while open plans are collected so that one
            // message can name them all.
            if (!modProjectResourcePlanning::CheckPlanNameExists(component, RunItemPlanName(code, title))) {
                Refuse(texts.planMissingHead + RunItemPlanName(code, title) + messages::kRefreshOrRemoveTail);
                return false;
            }
            AddOpenPlan(code, locked, viewed);
        }
        // Only an add run must have at least one ticked item and one ticked project, since it
        // brings the two together. The counts are tested after the loop because the rows may come
        // in any order.
        const bool addRun = runType == (calendars ? RunTypes().pAddCalendar() : RunTypes().pAddResource());
        if (addRun && itemCount == 0) {
            Refuse(texts.noneAssigned);
            return false;
        }
        if (addRun && projectCount == 0) {
            Refuse(messages::kNoProjectsAssigned);
            return false;
        }
        return NoOpenPlans(locked, viewed, messages::kPlansLockedHead, messages::kPlansViewedHead,
                           messages::kPlansNotLockedTail);
    } catch (...) {
        ReportFailure(texts.step, texts.failure);
        return false;
    }
}

// Works through the lines in one pass, with the plan checks made once per plan and the timesheet
// check once per line. What concerns the run as a whole, negative timesheets and open plans, waits
// until every line has passed.
bool clsPRPUpdate::OkToProceedWithTimesheetUpdate(std::int32_t run, const std::string& runType) {
    Component& component = ThisComponent();
    support::ScopedRecordset lines(component);
    try {
        // A line meets every employee week of its project on the run: each is checked once.
        mstatement = {
            "SELECT DISTINCT ProjectPlanRunTimesheetItems.pprtRunID, ProjectPlanRunTimesheetItems.pprtType, "
            "ProjectPlanRunTimesheetItems.pprtProjectCode, ProjectPlanRunItems.ppriProjectTitle, "
            "ProjectPlanRunTimesheetItems.pprtSelectedFlag, ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID "
            "FROM ProjectPlanRunTimesheetItems INNER JOIN ProjectPlanRunItems "
            "ON ProjectPlanRunTimesheetItems.pprtProjectCode = ProjectPlanRunItems.ppriProjectCode "
            "AND ProjectPlanRunTimesheetItems.pprtType = ProjectPlanRunItems.ppriType "
            "AND ProjectPlanRunTimesheetItems.pprtRunID = ProjectPlanRunItems.ppriRunID "
            "WHERE ProjectPlanRunTimesheetItems.pprtRunID = ? AND ProjectPlanRunTimesheetItems.pprtType = ?",
            {run, runType}};
        // The inner join keeps only lines whose project is also an item of this run with the same
        // type. If none is left, the run is refused as having no timesheets, even though lines may
        // be stored for it.
        lines.OpenReadOnly(mstatement);
        if (lines.Empty()) {
            Refuse(messages::kNoTimesheetsOnRun);
            return false;
        }
        CodeList locked, viewed;
        // A plan found, and its open state read, once for all its lines.
        std::set<std::string> plansFound;
        for (; !lines->IsEOF(); lines->MoveNext()) {
            // The tick is tested before the project code, so an unticked line refuses the run even
            // when it names no project.
            if (!RunItemTicked((*lines)["pprtSelectedFlag"].Value())) {
                Refuse(messages::kNonSelectedTimesheets);
                return false;
            }
            if (IsNullOrEmpty((*lines)["pprtProjectCode"].Value())) continue;
            const std::string code = NzString((*lines)["pprtProjectCode"].Value());
            const std::string named = RunItemPlanName(code, NzString((*lines)["ppriProjectTitle"].Value()));
            // Taken before the name is inserted, as it is needed twice below. For three lines of
            // one plan, the name check and the open state are each asked once, the timesheet check
            // three times.
            const bool firstOfPlan = !plansFound.contains(named);
            if (firstOfPlan && !modProjectResourcePlanning::CheckPlanNameExists(component, named)) {
                Refuse(messages::kTimesheetRunPlanMissingHead + named + messages::kRefreshOrRemoveTimesheetTail);
                return false;
            }
            plansFound.insert(named);
            std::string refusal;
            // The timesheet object answers yes or no and gives its reason through the last
            // argument, which goes into the message with the plan's name.
            if (!mobjTimesheetsSelected->pCanTimesheetBeSelected(
                    run, runType, orlan::CLng((*lines)["pprtTimesheetUniqueID"].Value()), refusal)) {
                Refuse(messages::kPlanTimeCannotBeUpdated + refusal + "\r\n\r\n" + named +
                       messages::kDeselectSelectTail);
                return false;
            }
            // Comes after the timesheet check, so a line that cannot be written is reported ahead
            // of any open plan.
            if (firstOfPlan) AddOpenPlan(code, locked, viewed);
        }
        // Asked for actual work only, and once for the whole run; a remaining work run goes
        // straight on to the open plans.
        if (runType == RunTypes().pUpdateActualWork()) {
            std::string refusal;
            if (!mobjTimesheetsSelected->pCanNegativeTimesheetsBeSelected(run, runType, refusal)) {
                // The reason is worded for a single case, but here it speaks for the whole run, so
                // "for this" becomes "for a". The match is on the exact text: if the wording
                // changes where it is made, the message passes through unaltered.
                refusal = orlan::Replace(refusal, "timesheets for this", "timesheets for a");
                Refuse(messages::kPlanTimeCannotBeUpdated + refusal + messages::kDeselectSelectTail);
                return false;
            }
        }
        // Reached only when all lines are writable, so the last thing that can hold the run back
        // is a plan someone has open.
        return NoOpenPlans(locked, viewed, messages::kPlansLockedHead, messages::kPlansViewedHead,
                           messages::kPlansNotLockedTail);
    } catch (...) {
        ReportFailure("-007", messages::kErrorCheckingTimesheetUpdate);
        return false;
    }
}

}  // namespace ProjectScheduler
