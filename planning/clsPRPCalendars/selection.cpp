// Choosing a calendar run's work calendars: by the saved calendar filter's
// fields, by automatic detection of changed or deleted calendars, or through
// the projects under review; and the run's calendar items written from them.
#include "CalendarSelection.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPRPCalendars.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using prpselection::ConditionList;

namespace {

// AddCalendarsToPlanRunItems reads the two synchronisation columns by these bare names, so each
// SELECT here has to return them, if need be as NULL.
constexpr const char* kPairingColumns =
    "WorkCalendarMSPCalendarCrossReference.LastUpdatedDateTime, "
    "WorkCalendarMSPCalendarCrossReference.LastUpdatedBySystemUserID, "
    "WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime, "
    "WorkCalendarMSPCalendarCrossReference.LastSynchronisedBySystemUserID";

// The result names, from wcnmCalendarID to wcnmTimeZoneID, are what the item writer reads. Another
// source of calendars has to deliver the same names, as the list for deleted calendars does with
// its aliases.
constexpr const char* kWorkCalendarColumns =
    "WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName, "
    "WorkCalendarNames.wcnmLastPlanningUpdatedDateTime, WorkCalendarNames.wcnmLastPlanningUpdatedBySystemUserID, "
    "WorkCalendarNames.wcnmTimeZoneID";

// A deleted calendar is known only by its log: its id, the name it had, when and by whom.
constexpr const char* kDeletedCalendarColumns =
    "WorkCalendarMaintenanceLog.WorkCalendarID AS wcnmCalendarID, WorkCalendarMaintenanceLog.OldFieldValue AS "
    "wcnmCalendarName, WorkCalendarMaintenanceLog.MaintenanceDateTime AS wcnmLastPlanningUpdatedDateTime, "
    "WorkCalendarMaintenanceLog.SystemUserID AS wcnmLastPlanningUpdatedBySystemUserID, NULL AS wcnmTimeZoneID";

// Each paired calendar of a project's plan, the plan's pairing joined on `projectJoin`.
std::string PairedPlanCalendarJoins(const std::string& projectJoin) {
    // The result starts with a space and is meant to follow a FROM or INNER JOIN. With an empty
    // `projectJoin` the cross reference is the first table; otherwise the text must supply the ON
    // clause that ties it to the table before. It ends inside the ON clause of the pairing join,
    // so a caller may extend that condition with AND.
    return " ProjectMSPPlanCrossReference" + projectJoin +
           " INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID"
           " INNER JOIN MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID"
           " INNER JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.PROJ_ID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID AND MSP_CALENDARS_Lite.CAL_UID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID";
}

// The plan of a reviewed project.
constexpr const char* kReviewedProjectPlan =
    " ON ProjectMSPPlanCrossReference.ProjectCode = wkProjectPlanProjectsSelected.wkppProjectCode";

// For add runs, which look at work calendars no plan needs to hold yet. The pairing columns are
// filled with NULL to keep the same result names as the other lists.
std::string CalendarListSelect() {
    return std::string("SELECT ") + kWorkCalendarColumns + ", NULL AS LastUpdatedDateTime, NULL AS "
           "LastUpdatedBySystemUserID, NULL AS LastSynchronisedDateTime, NULL AS LastSynchronisedBySystemUserID "
           "FROM WorkCalendarNames";
}

// Gives one row for each paired plan calendar, so a work calendar used by two projects appears
// twice. AddCalendarsToPlanRunItems copes with that by looking for an existing item first.
std::string PairedPlanCalendarsSelect() {
    return std::string("SELECT ProjectMSPPlanCrossReference.ProjectCode, ") + kWorkCalendarColumns + ", " +
           kPairingColumns + " FROM" + PairedPlanCalendarJoins("") +
           " INNER JOIN WorkCalendarNames ON WorkCalendarMSPCalendarCrossReference.WorkCalendarID = "
           "WorkCalendarNames.wcnmCalendarID";
}

// Joins the maintenance log where the list above joins WorkCalendarNames, because a deleted
// calendar can no longer be expected there. DISTINCT folds log rows that give the same values.
std::string DeletedPlanCalendarsSelect() {
    return std::string("SELECT DISTINCT ProjectMSPPlanCrossReference.ProjectCode, ") + kDeletedCalendarColumns + ", " +
           kPairingColumns + " FROM" + PairedPlanCalendarJoins("") +
           " INNER JOIN WorkCalendarMaintenanceLog ON WorkCalendarMSPCalendarCrossReference.WorkCalendarID = "
           "WorkCalendarMaintenanceLog.WorkCalendarID";
}

// Starts from the projects under review and the calendar each was listed for. The closing AND
// continues the ON clause that PairedPlanCalendarJoins leaves open, and limits the plan's pairings
// to that same calendar. Without it, each other pairing of the plan would add a row with the wrong
// synchronisation dates.
std::string ProjectCalendarsSelect() {
    return std::string("SELECT DISTINCT ") + kWorkCalendarColumns + ", " + kPairingColumns +
           " FROM wkProjectPlanProjectsSelected INNER JOIN WorkCalendarNames ON "
           "wkProjectPlanProjectsSelected.wkppCalendarID = WorkCalendarNames.wcnmCalendarID INNER JOIN" +
           PairedPlanCalendarJoins(kReviewedProjectPlan) +
           " AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID = WorkCalendarNames.wcnmCalendarID";
}

// Takes names and dates from the log through the aliases, so the result can be read like that of
// the list above.
std::string DeletedProjectCalendarsSelect() {
    return std::string("SELECT DISTINCT ") + kDeletedCalendarColumns + ", " + kPairingColumns +
           " FROM wkProjectPlanProjectsSelected INNER JOIN" + PairedPlanCalendarJoins(kReviewedProjectPlan) +
           " INNER JOIN WorkCalendarMaintenanceLog ON WorkCalendarMaintenanceLog.WorkCalendarID = "
           "wkProjectPlanProjectsSelected.wkppCalendarID";
}

std::string CalendarNotSystemControlled() { return "WorkCalendarNames.wcnmIsSystemControlledCalendar = 0"; }

// The column is a parameter because the company stands in WorkCalendarNames for existing calendars
// and in the log for deleted ones.
orlan::data::Statement CalendarOfCallersCompany(const std::string& column) {
    return column + " = " + orlan::data::Bound(ThisComponent().vlngCompanyID);
}

// Picks calendars whose planning update is newer than the last synchronisation. Synchronised on 3
// May and updated on 5 May is chosen; the other way round is not. A pairing that was never
// synchronised has Null there, and as a comparison with Null is not true in SQL, it needs the
// second test. The parentheses keep the OR together when callers add further conditions with AND.
std::string CalendarChangedSinceSynchronised() {
    return "(WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime < "
           "WorkCalendarNames.wcnmLastPlanningUpdatedDateTime OR "
           "WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime IS NULL)";
}

// Log entries of calendar deletions in the caller's company. The log also serves other objects and
// actions, hence the tests on ObjectID and MaintenanceOption.
orlan::data::Statement DeletedCalendarsOfCompany() {
    return "WorkCalendarMaintenanceLog.ObjectID = 'SYSFM069' AND WorkCalendarMaintenanceLog.MaintenanceOption = "
           "'Delete' AND " +
           CalendarOfCallersCompany("WorkCalendarMaintenanceLog.CompanyID");
}

}  // namespace

namespace prpcalendars {

// The calendars the saved filter's fields name: the caller's company, the
// calendar, time zone and created and planning-updated days it sets, never
// a system-controlled calendar.
orlan::data::Statement CalendarFilterFieldConditions(orlan::data::Recordset& filter) {
    // The company and the test for system-controlled calendars are added unconditionally, so the
    // result is not empty and can stand behind a WHERE even when the filter names nothing.
    ConditionList where;
    where.Add(CalendarOfCallersCompany("WorkCalendarNames.wcnmCompanyID"));
    // Each field adds a condition only when the filter sets it; an unset field leaves the
    // calendars unrestricted in that respect.
    if (const auto calendar = prpselection::FilterNumber(filter, "CalendarID"))
        where.Add("WorkCalendarNames.wcnmCalendarID = " + orlan::data::Bound(*calendar));
    if (const auto zone = prpselection::FilterNumber(filter, "TimeZoneID"))
        where.Add("WorkCalendarNames.wcnmTimeZoneID = " + orlan::data::Bound(*zone));
    // The range hangs on its first day: a last day without a first day adds no condition, while a
    // first day alone is passed on without an end.
    if (const auto from = prpselection::FilterFromDate(filter, "FromDateCreated"))
        where.Add(prpselection::DayRangeCondition("WorkCalendarNames.wcnmCreatedDate", *from,
                                                  prpselection::FilterToDate(filter, "ToDateCreated")));
    if (const auto from = prpselection::FilterFromDate(filter, "FromDateLastUpdated"))
        where.Add(prpselection::DayRangeCondition("WorkCalendarNames.wcnmLastPlanningUpdatedDateTime", *from,
                                                  prpselection::FilterToDate(filter, "ToDateLastUpdated")));
    where.Add(CalendarNotSystemControlled());
    return where.Joined();
}

}  // namespace prpcalendars

// Empties the logon's review, selects calendars into the run if a new filter is to be used, and
// copies the run's items into the review. Without a new filter only the review is rebuilt from the
// items the run already has. The answer is true only if each step that ran succeeded.
bool clsPRPCalendars::pBuildCalendarsSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                                         const std::string& strRunType, std::int32_t lngFilterID,
                                                         const std::string& strView, bool bolRelatedRecordsBuild) {
    try {
        // Called only for its check: an uninitialised object raises here, before any review row is
        // deleted and before mobjPlanRunControls is used below.
        RunTypes();
        prpselection::ShowProgressKey(mobjProgressBar, messages::kPreparingToRunFilter);
        prpselection::InitialiseProgress(mobjProgressBar, booUseNewFilter ? 4 : 3);
        prpselection::ShowProgressKey(mobjProgressBar, messages::kClearingWorkfiles);
        bool built = pClearWorkfiles();
        prpselection::IncrementProgress(mobjProgressBar);
        if (booUseNewFilter) {
            prpselection::ShowProgressKey(mobjProgressBar, messages::kAssigningCalendars);
            // The run is stamped with the user and the time only after a successful assignment; a
            // failed one leaves the run record as it was.
            if (AssignCalendarsToPlanRun(lngRunNumber, strRunType, lngFilterID, bolRelatedRecordsBuild)) {
                prpselection::IncrementProgress(mobjProgressBar);
                mobjPlanRunControls->pUpdate(lngRunNumber, RunStatus{0}, std::nullopt, std::nullopt,
                                             ThisComponent().vstrSystemUserID, orlan::Now());
            } else {
                built = false;
            }
        }
        // In the line below, the workfile call stands to the left of `&& built` on purpose. The
        // other way round, && would skip it after an earlier failure and leave the review empty.
        prpselection::ShowProgressKey(mobjProgressBar, messages::kGeneratingWorkfile);
        // The review shows the run's items as they stand, also after a failed selection.
        built = pBuildCalendarsSelectedWorkfile(lngRunNumber, strRunType, strView) && built;
        prpselection::IncrementProgress(mobjProgressBar);
        return built;
    } catch (...) {
        // Catches what AssignCalendarsToPlanRun does not handle itself, such as a transaction that
        // cannot be begun, and drops the selection left open by it.
        ReleaseSelection();
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-001"),
                                            messages::kErrorBuildingCalendarsSelected);
        return false;
    }
}

// Selects, checks and writes, stopping at the first step that fails and showing one message for
// it. A run type that is not about calendars has nothing to assign and counts as success.
bool clsPRPCalendars::AssignCalendarsToPlanRun(std::int32_t run, const std::string& runType, std::int32_t filterID,
                                               bool related) {
    const clsPlanRunControls& types = RunTypes();
    const bool addRun = runType == types.pAddCalendar();
    if (!addRun && runType != types.pChangeCalendarDetail() && runType != types.pDeleteCalendar()) return true;
    // An add run goes through the filter even when related records are asked for, since the
    // selection through projects knows only change and delete runs.
    const bool viaProjects = !addRun && related;
    // Comes before the selection, whose inner joins on the pairings would miss a plan calendar
    // that has none yet. An add run reads WorkCalendarNames alone and does not need it.
    if (!addRun && !related) ReconcileSelectedCalendarCrossReferences(runType, filterID);
    bool answer = true;
    const bool selected =
        viaProjects ? SelectCalendarsViaProjects(runType, filterID) : SelectCalendarsViaFilter(runType, filterID);
    if (!selected) {
        ShowCalendarSelectionMessage(kSelectingFailed);
        answer = false;
    } else if (!addRun && !CalendarHasAssignedProjects()) {
        // An empty selection ends here as well, because CalendarHasAssignedProjects answers false
        // for it. Which message fits depends on the side the search started from: the reviewed
        // projects or the calendars. Add runs skip this check, as a new calendar need not be in
        // any plan.
        ShowCalendarSelectionMessage(viaProjects ? kNoCalendars : kNoProjects);
        answer = false;
    } else if (!AddCalendarsToPlanRunItems(run, runType)) {
        ShowCalendarSelectionMessage(kAddingFailed);
        answer = false;
    }
    // The selection is needed only within this method, and all outcomes above come through here.
    ReleaseSelection();
    return answer;
}

// The codes fall into two groups: failures get a critical box with the support text, empty results
// a plain warning. A code in neither group shows nothing.
void clsPRPCalendars::ShowCalendarSelectionMessage(int code) const {
    const char* failure = code == kSelectingFailed ? messages::kErrorSelectingCalendarsForRun
                          : code == kAddingFailed  ? messages::kErrorAddingCalendarsForRun
                                                   : nullptr;
    if (failure) {
        orlan::ui::MsgBox(std::string(failure) + "\r\n\r\n" + messages::kContactSupportForAssistance,
                          orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kMessageTitle);
        return;
    }
    const char* empty = code == kNoProjects    ? messages::kNoRelatedProjectsForCalendars
                        : code == kNoCalendars ? messages::kNoRelatedCalendarsForProjects
                                               : nullptr;
    if (empty) orlan::ui::MsgBox(empty, orlan::ui::vbOKOnly + orlan::ui::vbExclamation, messages::kMessageTitle);
}

// Leaves the chosen calendars open in mrstCalendarsSelected for the two steps that follow. True
// does not mean that something was found: a missing filter also gives true, with no recordset at
// all, so later steps must allow for null.
bool clsPRPCalendars::SelectCalendarsViaFilter(const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    try {
        ReleaseSelection();
        const clsPlanRunControls& types = RunTypes();
        mstatement = prpselection::SavedFilterStatement(pProjectPlanUpdateRunFilterObjectID(runType),
                                                        pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        filter.OpenReadOnly(mstatement);
        // Without its saved filter the run selects nothing.
        if (filter.Empty()) return true;
        // A Null detection flag asks for no detection, for the body and the conditions alike.
        const bool detect = prpselection::FilterFlag(*filter, "AutoDetectUpdates");
        // Detection replaces the filter's fields instead of adding to them: a change run with
        // detection on ignores a calendar or time zone set in the filter. Deleted calendars are
        // looked up in the log when detected; with detection off, a delete run lists existing
        // paired calendars that match the fields.
        orlan::data::Statement statement;
        if (runType == types.pAddCalendar())
            statement = CalendarListSelect() + " WHERE " + prpcalendars::CalendarFilterFieldConditions(*filter);
        else if (runType == types.pChangeCalendarDetail())
            statement = PairedPlanCalendarsSelect() + " WHERE " +
                        (detect ? CalendarChangedSinceSynchronised() + " AND " + CalendarNotSystemControlled() + " AND " +
                                      CalendarOfCallersCompany("WorkCalendarNames.wcnmCompanyID")
                                : prpcalendars::CalendarFilterFieldConditions(*filter));
        else if (runType == types.pDeleteCalendar())
            statement = detect ? DeletedPlanCalendarsSelect() + " WHERE " + DeletedCalendarsOfCompany()
                               : PairedPlanCalendarsSelect() + " WHERE " + prpcalendars::CalendarFilterFieldConditions(*filter);
        else
            return true;
        // Stored in the member before opening, so that the handler shows this query and not the
        // one for the filter.
        mstatement = statement;
        // A keyset cursor is asked for because the selection is walked twice: once to look for
        // projects and once more, from the first row, to write the items.
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstCalendarsSelected);
        return true;
    } catch (...) {
        ReleaseSelection();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-003"),
                                            messages::kErrorUpdatingPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The counterpart of the selection by filter for related records. It takes the filter of the
// related object and uses nothing of it but the detection flag; which calendars come into question
// is decided by the projects under review.
bool clsPRPCalendars::SelectCalendarsViaProjects(const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    try {
        ReleaseSelection();
        const clsPlanRunControls& types = RunTypes();
        mstatement = prpselection::SavedFilterStatement(pProjectPlanUpdateRunRELATEDFilterObjectID(runType),
                                                        pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        filter.OpenReadOnly(mstatement);
        if (filter.Empty()) return true;
        const bool detect = prpselection::FilterFlag(*filter, "AutoDetectUpdates");
        // Limits the reviewed projects to those of this logon; other logons may have their own
        // reviews in the same table.
        const orlan::data::Statement logon{
            "wkProjectPlanProjectsSelected.wkppSystemUserID = ? AND wkProjectPlanProjectsSelected.wkppSystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
        orlan::data::Statement statement;
        if (runType == types.pChangeCalendarDetail()) {
            // With detection off the test for changes is left out, and the paired calendars of the
            // reviewed projects qualify whether they changed or not.
            ConditionList where;
            where.Add(logon);
            if (detect) where.Add(CalendarChangedSinceSynchronised());
            where.Add(CalendarNotSystemControlled());
            where.Add(CalendarOfCallersCompany("WorkCalendarNames.wcnmCompanyID"));
            statement = ProjectCalendarsSelect() + " WHERE " + where.Joined();
        } else if (runType == types.pDeleteCalendar()) {
            statement = detect ? DeletedProjectCalendarsSelect() + " WHERE " + logon + " AND " + DeletedCalendarsOfCompany()
                               : ProjectCalendarsSelect() + " WHERE " + logon;
        } else {
            return true;
        }
        mstatement = statement;
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstCalendarsSelected);
        return true;
    } catch (...) {
        ReleaseSelection();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-002"),
                                            messages::kErrorSelectingCalendarsViaProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Answers whether at least one selected calendar occurs in the plan of an existing project. It
// stops at the first hit, so it says nothing about the remaining calendars.
bool clsPRPCalendars::CalendarHasAssignedProjects() {
    try {
        // MoveFirst needs a row to go to, so a missing or empty selection is answered before the
        // loop. An empty recordset stands at its beginning and its end at once.
        if (!mrstCalendarsSelected || (mrstCalendarsSelected->IsBOF() && mrstCalendarsSelected->IsEOF())) return false;
        bool assigned = false;
        for (mrstCalendarsSelected->MoveFirst(); !assigned && !mrstCalendarsSelected->IsEOF();
             mrstCalendarsSelected->MoveNext()) {
            // Matches by calendar name, not by pairing. For a deleted calendar the name comes from
            // the log under the same column name, so this works for all selections.
            mstatement = {
                "SELECT PROJECT.\"Project Code\" FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference ON "
                "PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode INNER JOIN MSP_PROJECTS_Lite "
                "ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID INNER JOIN "
                "MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID WHERE "
                "MSP_CALENDARS_Lite.CAL_NAME = ?",
                {modStringHandler::NzString((*mrstCalendarsSelected)["wcnmCalendarName"].Value())}};
            support::ScopedRecordset plans(ThisComponent());
            plans.OpenReadOnly(mstatement);
            assigned = !plans.Empty();
        }
        // Every selected calendar becomes an item, not only those from the first one found.
        mrstCalendarsSelected->MoveFirst();
        return assigned;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-016"),
                                            messages::kErrorCheckingCalendarProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Writes one item for each selected calendar, or refreshes the items already there. When a
// calendar comes more than once, the first row adds the item and later ones find and overwrite it:
// calendar 12 in the plans of projects A and B ends as a single item with the values of the row
// read last.
bool clsPRPCalendars::AddCalendarsToPlanRunItems(std::int32_t run, const std::string& runType) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    const bool addRun = runType == RunTypes().pAddCalendar();
    // Taken once, so that all items added by this selection carry the same creation time.
    const orlan::Date createdAt = orlan::Now();
    support::ScopedRecordset item(component);
    // The items of one selection go in whole or not at all.
    const long level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
    try {
        // Clears the mark on all calendar items of the run, and `fill` sets it again on each one
        // selected now. Afterwards a cleared flag shows the items this selection did not touch.
        // The order matters: run later, this update would wipe the new marks.
        mstatement = {
            "UPDATE ProjectPlanRunItems SET ppriRefreshRelatedRecordsFlag = 0 WHERE ppriRunID = ?"
            " AND ppriProjectCode IS NULL",
            {run}};

        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        // With no selection the loop is skipped, but the cleared flags are still committed and the
        // answer is true.
        if (mrstCalendarsSelected && !(mrstCalendarsSelected->IsBOF() && mrstCalendarsSelected->IsEOF())) {
            for (mrstCalendarsSelected->MoveFirst(); !mrstCalendarsSelected->IsEOF(); mrstCalendarsSelected->MoveNext()) {
                orlan::data::Recordset& row = *mrstCalendarsSelected;
                // The calendar is looked up within this run and among its own items, so items of
                // projects that carry the same calendar ID are not overwritten.
                mstatement = {
                    "SELECT * FROM ProjectPlanRunItems WHERE ppriRunID = ? AND ppriCalendarID = ?"
                    " AND ppriProjectCode IS NULL",
                    {run, orlan::CLng(row["wcnmCalendarID"].Value())}};
                // The same recordset serves every calendar, so the one from the previous turn is
                // closed before it is opened again.
                item.Close();
                modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                                    item.Ptr());
                // Writes the selected row into the current record of `item`, whether that was just
                // added or found. It holds only what may be refreshed; run, type, creator and tick
                // are set for new records alone. In an add run the synchronisation fields become
                // Null, as nothing has been synchronised yet.
                const auto fill = [&] {
                    (*item)["ppriCalendarID"] = row["wcnmCalendarID"].Value();
                    (*item)["ppriCalendarName"] = row["wcnmCalendarName"].Value();
                    (*item)["ppriCalendarTimeZoneID"] = row["wcnmTimeZoneID"].Value();
                    (*item)["ppriLastUpdatedBySystemUserID"] = row["wcnmLastPlanningUpdatedBySystemUserID"].Value();
                    (*item)["ppriLastUpdatedDateTime"] = row["wcnmLastPlanningUpdatedDateTime"].Value();
                    (*item)["ppriLastSynchronisedBySystemUserID"] =
                        addRun ? orlan::Variant::Null() : row["LastSynchronisedBySystemUserID"].Value();
                    (*item)["ppriLastSynchronisedDateTime"] =
                        addRun ? orlan::Variant::Null() : row["LastSynchronisedDateTime"].Value();
                    (*item)["ppriRefreshRelatedRecordsFlag"] = true;
                    item->Update();
                };
                // A new item starts unticked, and choosing it is left to the review. An item that
                // was there before keeps its tick, so selecting again does not lose the user's
                // choice.
                if (item.Empty()) {
                    item->AddNew();
                    (*item)["ppriRunID"] = run;
                    (*item)["ppriType"] = runType;
                    (*item)["ppriCreatedBySystemUserID"] = component.vstrSystemUserID;
                    (*item)["ppriCreatedDateTime"] = createdAt;
                    (*item)["ppriSelectedFlag"] = false;
                    fill();
                } else {
                    // Every item of the calendar (a second logon may have added one too) takes the row; ticks stay.
                    for (; !item->IsEOF(); item->MoveNext()) fill();
                }
            }
        }
        // Closed before the commit, so no recordset is open on the items when the transaction
        // ends; the handler does the same before its rollback.
        item.Close();
        connection.CommitTrans();
        return true;
    } catch (...) {
        item.Close();
        // No test for -1 is needed here, unlike in the review methods: BeginTrans stands before
        // the try, so level is set whenever this handler runs. Checking the current level avoids
        // rolling back a transaction that has already ended.
        if (connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-005"),
                                            messages::kErrorAddingProjectPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
