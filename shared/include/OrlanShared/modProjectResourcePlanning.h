#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

// Project plan look-ups over the plan tables mirrored from Microsoft Project,
// and the employee facts the plans' resources are kept in step with (PRJMD007).
namespace OrlanShared::modProjectResourcePlanning {

// The one read of a task's name by its project and task UID, from the plan
// tables alone: TASK_NAME, no row when the project's plan has no such task.
orlan::data::Statement TaskNameLookup(const std::string& projectCode, long taskUID);

// The name of a task of the project's plan; the empty text when the plan has
// no such task (or the task no name) and on failure.
std::string GetMSPTaskName(Component& component, const std::string& vstrProjectCode, long vlngTaskUID);

// Copies the time and user of the employee's latest maintenance-log row that
// matters to the plans onto the employee's last planning update columns.
// Nothing is written when there is no such row or no such employee. False
// after a failure, which it reports itself.
bool UpdateEmployeeLastUsed(Component& component, const std::string& vstrEmployeeNumber);

// The base calendar of the employee's latest availability period (by hire
// date, among the periods whose calendar has a name): its name and id, the
// period's hire and termination dates, and the number of such periods. The
// outputs are cleared first (empty name, 0, the zero date, the zero date, 0)
// and keep what was set when a failure stops it. False after a failure,
// which it reports itself.
bool FindResourceBaseCalendar(Component& component, const std::string& vstrEmployeeNumber,
                              std::string& rstrCalendarName, std::int32_t& rintCalendarID, orlan::Date& rdteHireDate,
                              orlan::Date& rdteTerminationDate, std::int32_t& rintPeriodCount);

// ---- Plan names and the installed Microsoft Project version ----

// The component-wide version values that every initialise of the planning
// classes sets: version 12 or 14, version 14, and the format a plan is saved
// in under a new name.
inline thread_local bool gbooMSProjectVersion12Or14 = false;
inline thread_local bool gbooMSProjectVersion14 = false;
inline thread_local std::string gstrMSProjectSaveFormat;

// Sets the three values from the registered "MSProject.Application\CurVer":
// version 12 or 14 as found, anything else (or no value) as neither, with the
// version-12 format. A value whose version is no number is reported.
void CheckMSProjectVersion(Component& component);

// The one builder of plan names: the base name (project code, "-" and title)
// and the extension, with every path separator of the base turned into "_"
// so that a plan file always lies directly in the plan root.
std::string PlanNameOf(std::string_view baseName, std::string_view extension);
// A project's plan name without its extension (code, "-", title), as the
// plan's file, its mirrored row and the planning application all know it.
std::string PlanBaseName(std::string_view projectCode, std::string_view projectTitle);
// A project's plan name: code, "-", title and ".mpp".
std::string PlanName(std::string_view projectCode, std::string_view projectTitle);
// The project's plan file in the plan root.
std::string PlanFilePath(std::string_view planRootPath, std::string_view projectCode, std::string_view projectTitle);
// Whether a pool attachment text names the pool plan file: the whole text, or
// a path separator followed by the name at its end (letter case aside).
bool PoolAttachmentNames(std::string_view attachment, std::string_view poolPlanFileName);

// The project code at the head of a plan or task name: the text before the
// last "-" among its first eight characters, or its first eight characters
// when only the ninth is a "-"; the empty text when none of the first nine is.
std::string TranslatePlanNameToProjectCode(Component& component, const std::string& vstrPlanName);

// ---- Project cross-references ----

// Pairs projects with their plans. Without a code every plan whose name
// yields an existing project's code; with one, only the plan named by that
// code and "-" (the first one found). Rows are added or re-pointed, never removed.
void ReconcileProjectCrossReference(Component& component, const std::optional<std::string>& vstrProjectCode = std::nullopt);
// The project's title; False (and the empty title) when there is no such project.
bool GetProjectTitle(Component& component, const std::string& vstrProjectCode, std::string& rstrProjectTitle);
// Whether a plan row carries the name (code "-" title, without extension) and ".mpp".
bool CheckPlanNameExists(Component& component, const std::string& vstrPlanName);
bool CheckProjectCrossReferenceExists(Component& component, const std::string& vstrProjectCode);
void AddOrUpdateProjectCrossReference(Component& component, const std::string& vstrProjectCode, std::int32_t vlngPlanID);
void UpdateProjectCrossReference(Component& component, const std::string& vstrProjectCode, bool vbooStampUpdated,
                                 bool vbooStampSynchronised, bool vbooStampOpened);
void DeleteProjectCrossReference(Component& component, const std::string& vstrProjectCode);
// The mirrored plan of that name (with its extension, letter case aside); none when there is no such row.
std::optional<std::int32_t> FindPlanID(Component& component, const std::string& vstrPlanName);
// The plan the project's cross-reference points at; none when the project has no row.
std::optional<std::int32_t> FindProjectPlanID(Component& component, const std::string& vstrProjectCode);
// What pairing a project with one named plan came to.
enum class PlanPairing {
    Paired,     // the project's cross-reference points at the plan
    NoPlanRow,  // the plan is not mirrored (yet): nothing to pair
    Failed      // reported
};
// Points the project's cross-reference at the mirrored plan of exactly that
// name, whatever other plans the project's code begins, and reads it back.
PlanPairing PairProjectWithPlan(Component& component, const std::string& vstrProjectCode,
                                const std::string& vstrPlanName);
// Deletes the header row of the project's plan (its other rows stay).
void DeletePlanProjectReference(Component& component, const std::string& vstrProjectCode);

// ---- Resource cross-references ----

// Pairs plan resources with the employees of the same name, plan by plan;
// a plan that shares a pool loses its pairs instead. The employee number is not used.
void ReconcileResourceCrossReference(Component& component, bool vbooStampUpdated, bool vbooStampSynchronised,
                                     const std::optional<std::string>& vstrProjectCode = std::nullopt,
                                     const std::optional<std::string>& vstrEmployeeNumber = std::nullopt);
void AddOrUpdateResourceCrossReference(Component& component, const std::string& vstrEmployeeNumber,
                                       std::int32_t vlngResourceUID, std::int32_t vlngPlanID, bool vbooStampUpdated,
                                       bool vbooStampSynchronised);
// Deletes the pairs of the project's plan: all, or the employee's.
void DeleteResourceCrossReference(Component& component, const std::string& vstrProjectCode,
                                  const std::optional<std::string>& vstrEmployeeNumber = std::nullopt);
bool CheckResourceCrossReferenceExists(Component& component, const std::string& vstrEmployeeNumber);
// The work calendar named as the employee's master calendar; "Standard" and 0 when there is none.
void FindResourceWorkingCalendar(Component& component, const std::string& vstrEmployeeNumber,
                                 std::string& rstrCalendarName, std::int32_t& rintCalendarID);
// Deletes the resource rows of the project's plan: all, or those bearing the employee's name.
void DeletePlanResourceReference(Component& component, const std::string& vstrProjectCode,
                                 const std::optional<std::string>& vstrEmployeeNumber = std::nullopt);

// ---- Calendar cross-references and work calendar facts ----

void ReconcileCalendarCrossReference(Component& component, bool vbooStampUpdated, bool vbooStampSynchronised,
                                     const std::optional<std::string>& vstrProjectCode = std::nullopt,
                                     const std::optional<std::int32_t>& vintWorkCalendarID = std::nullopt);
void AddOrUpdateCalendarCrossReference(Component& component, std::int32_t vintWorkCalendarID,
                                       std::int32_t vlngCalendarUID, std::int32_t vlngPlanID, bool vbooStampUpdated,
                                       bool vbooStampSynchronised);
bool CheckCalendarCrossReferenceExists(Component& component, std::int32_t vintWorkCalendarID);
void DeleteCalendarCrossReference(Component& component, const std::string& vstrProjectCode,
                                  const std::optional<std::int32_t>& vintWorkCalendarID = std::nullopt);
// Deletes the calendar rows of the project's plan: all, or those bearing the work calendar's name.
void DeletePlanCalendarRows(Component& component, const std::string& vstrProjectCode,
                            const std::optional<std::int32_t>& vintWorkCalendarID = std::nullopt);
bool UpdateWorkCalendarName(Component& component, std::int32_t vintWorkCalendarID, const std::string& vstrNewName);
// Deletes the work calendar's days and its name row together.
bool DeleteWorkCalendar(Component& component, std::int32_t vintWorkCalendarID);
// Whether the stamp was written (False: no change logged, no calendar, or a reported failure).
bool UpdateWorkCalendarLastUsed(Component& component, std::int32_t vintWorkCalendarID);
// The week day (Sunday 1 to Saturday 7) of the day after the last day of DAYS; 2 when there is none.
std::int32_t DetermineCalendarStartWeekDay(Component& component);

// A work calendar's working days and default shift times.
struct WorkCalendarDaysAndTimes {
    bool sunday = false, monday = true, tuesday = true, wednesday = true, thursday = true, friday = true,
         saturday = true;
    orlan::Date start1, end1, start2, end2, start3, end3;
};
bool DetermineWorkCalendarDaysAndTimes(Component& component, std::int32_t vintWorkCalendarID,
                                       WorkCalendarDaysAndTimes& rdaysAndTimes);
bool DetermineWorkCalendarStartAndEndDates(Component& component, std::int32_t vintWorkCalendarID,
                                           orlan::Date& rdteFirstDay, orlan::Date& rdteLastDay);

// ---- Employee details for plan resources ----

std::string GetEmployeeSupervisorName(Component& component, const std::string& vstrEmployeeNumber);
// The employee's skill descriptions in order, joined by ",".
std::string GetEmployeeSkills(Component& component, const std::string& vstrEmployeeNumber);
// The name of the employee's value of analysis code "1" to "9"; anything else gives the empty text.
std::string GetEmployeeAnalysisCodeName(Component& component, const std::string& vstrEmployeeNumber,
                                        const std::string& vstrAnalysisCodeNumber);

// ---- Plan open state and locks ----

bool CheckPlanOpenState(Component& component, const std::string& vstrProjectCode, std::string& rstrHolder,
                        std::int32_t& rlngReadOnlyCount, std::int32_t& rlngReadWriteCount);
bool CheckPlanOpenStateByName(Component& component, const std::string& vstrPlanName, std::string& rstrHolder,
                              std::int32_t& rlngReadOnlyCount, std::int32_t& rlngReadWriteCount);
// The same look-ups telling a plan that is not there from one whose state
// could not be read (reported), for checks that must refuse when unsure.
enum class PlanOpenLookup { NoPlan, Found, Failed };
PlanOpenLookup LookUpPlanOpenState(Component& component, const std::string& vstrProjectCode, std::string& rstrHolder,
                                   std::int32_t& rlngReadOnlyCount, std::int32_t& rlngReadWriteCount);
PlanOpenLookup LookUpPlanOpenStateByName(Component& component, const std::string& vstrPlanName,
                                         std::string& rstrHolder, std::int32_t& rlngReadOnlyCount,
                                         std::int32_t& rlngReadWriteCount);
// The cross-referenced plans holding a resource or calendar of that name:
// True when there is one; the list names the locked ones.
bool CheckResourcePlansLocked(Component& component, const std::string& vstrResourceName, std::string& rstrList);
bool CheckCalendarPlansLocked(Component& component, const std::string& vstrCalendarName, std::string& rstrList);
// The mark the caller's logon (system user and logon process) puts on a plan it holds.
std::string PlanHolderOf(const Component& component);
// What asking for a plan's mark found.
enum class PlanLock {
    Taken,   // the plan is the caller's to change
    NoPlan,  // the project has no plan: nothing to hold
    Held,    // another logon, or the planning application, holds it (reported, naming the holder)
    Failed   // the mark could not be written or read (reported)
};
// Marks the project's plan as held by the caller's logon, in one statement
// that takes only a plan that is free or already the caller's. A plan
// another holder has marked is refused: the refusal goes to the error log
// (and to the user when the caller shows messages) naming the holder, and
// nothing changes.
PlanLock TakePlanLock(Component& component, const std::string& vstrProjectCode);
// True, with the refusal reported as TakePlanLock reports it, when the
// plan of that name (with its extension) carries the mark of another holder.
bool PlanHeldByAnother(Component& component, const std::string& vstrPlanName);
// True when TakePlanLock took the plan.
bool LockPlan(Component& component, const std::string& vstrProjectCode);
// Releases the caller's own mark; False when there is no plan or another holds it.
bool UnlockPlan(Component& component, const std::string& vstrProjectCode);
bool CheckPlanAttachedToPool(Component& component, const std::string& vstrProjectCode, std::string& rstrPoolName,
                             bool& rbooIsPool);
bool CheckPlanIsResourcePool(Component& component, const std::string& vstrProjectCode, std::int32_t& rintPlanID,
                             std::string& rstrPlanName);

// A project's plan that shares a resource pool.
struct PoolSharer {
    std::string projectCode;
    std::string projectTitle;
    std::int32_t readWriteCount = 0;
};
// The cross-referenced plans whose pool attachment names the pool plan (code
// "-" title, with or without its extension).
std::vector<PoolSharer> FindPoolSharers(Component& component, const std::string& vstrPoolName, std::string& rstrSQL);
// True when a sharer is open for editing; the list names up to nine, then "and more...".
bool CheckPoolSharersLocked(Component& component, const std::string& vstrPoolName, std::string& rstrList);

// ---- Plan record edits ----

bool RenamePlan(Component& component, const std::string& vstrProjectCode, const std::string& vstrNewTitle);
bool SetPlanResourcePoolFlag(Component& component, const std::string& vstrProjectCode, bool vbooFlag);
// What a rename in every plan came to.
enum class PlanRename {
    Renamed,    // every plan item found carries the new name
    NoneFound,  // no cross-referenced plan holds the item under its current name
    Refused,    // a plan holding it is held by another (reported, naming the holder): nothing renamed
    Failed      // reported; nothing renamed
};
// Gives the employee's resource (the work calendar's calendar) its new name
// in every cross-referenced plan that holds it under the current name: every
// such plan is marked first, all are renamed in one transaction, then all
// released. One plan held by another refuses the whole rename.
PlanRename RenameResourceInEveryPlan(Component& component, const std::string& vstrEmployeeNumber,
                                     const std::string& vstrNewName);
PlanRename RenameCalendarInEveryPlan(Component& component, std::int32_t vintWorkCalendarID,
                                     const std::string& vstrNewName);
// True when renamed.
bool RenameResourceInPlans(Component& component, const std::string& vstrEmployeeNumber, const std::string& vstrNewName);
bool RenameCalendarInPlans(Component& component, std::int32_t vintWorkCalendarID, const std::string& vstrNewName);
bool SetPlanAnalysisProjectFlag(Component& component, const std::string& vstrPlanName, bool vbooFlag);
bool SetPlanConsolidatedProjectFlag(Component& component, const std::string& vstrPlanName, bool vbooFlag);
// Deletes the mirrored rows of the plan of that name (with its extension)
// from the six plan tables, all or none. False when no plan has the name, and
// after a failure, which it reports itself.
bool DeletePlanRows(Component& component, const std::string& vstrPlanName);


}  // namespace OrlanShared::modProjectResourcePlanning
