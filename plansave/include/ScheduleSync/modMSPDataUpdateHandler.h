#pragma once

#include <cstdint>
#include <string>

namespace ScheduleSync::modMSPDataUpdateHandler {

// A plan's name as Microsoft Project reports it, turned into its key in the
// mirrored plan tables.
std::string SetupProjName(const std::string& planName);
// True when the plan counts as a template, by its name and template name.
bool CheckPlanIsTemplate(const std::string& planName, const std::string& templateName);

// Characters 10 to 33 of the name are "Analysis Project for Run".
bool IsAnalysisPlanName(const std::string& planName);
// The name begins with "Consolidated Project-".
bool IsConsolidatedPlanName(const std::string& planName);
// The project code in a plan's name: the text before a "-" at positions 2
// to 8, else the first 8 characters; blanks trimmed.
std::string ProjectCodeFromPlanName(const std::string& planName);

}  // namespace ScheduleSync::modMSPDataUpdateHandler

namespace orlan::project {
class Plan;
}

namespace ScheduleSync::modMSPDataUpdateHandler {

// What the handler's routines share beside the component state.
struct HandlerState {
    // The statement a routine is about to run, logged with its failure.
    std::string statementText;
    // Rows of time-phased data written by the current save.
    std::int32_t timephasedRows = 0;
    // Failures reported so far; a save compares it before and after staging.
    long failures = 0;
};
HandlerState& State();

// The machine id of an opening: host name, "\" and user name.
std::string MachineID();

// Open marks on the plan's mirrored row; each answers whether a row was changed.
bool LockPlan(const std::string& projName, bool readOnly, bool readWrite);
bool LockPlanForUpdate(const std::string& projName, bool lockForUpdate);
// Clears what the opening of that kind marked; other openings' marks stay.
bool UnlockPlan(const std::string& projName, bool openedReadOnly);

// True when the plan's newest staged header carries a stamp from the last three seconds.
bool pPROJECTAlreadyUpdated(const std::string& projName);
// False for an analysis or consolidated plan, whose header alone is staged.
bool pIS_ProjectDetailUpdateRequired(const orlan::project::Plan& pj);

// Header staging: settles the PROJ_ID and writes the save's header row,
// whose identity is the staging key. A PROJ_ID of 0: nothing was settled.
void pProcessPROJECTS(const orlan::project::Plan& pj, std::int32_t& rlngPROJ_ID, bool& rbooIsResourcePool,
                      std::int32_t& rlngStagingKey);
// The PROJ_ID of a plan name that was never staged.
std::int32_t Get_Next_PROJ_ID(const std::string& projName);
void pUpdatePROJECT_LastUpdated(std::int32_t vlngPROJ_ID);
// Tells the mirror update that every part of the save was staged.
void MarkStagingComplete(std::int32_t stagingKey);

void pAddBackgroundTransactionQueueRecord(const std::string& queueType, const std::string& documentNumber,
                                          std::int32_t queueStatus, std::int32_t subTypeID);
bool StartLiteTablesUpdate();

}  // namespace ScheduleSync::modMSPDataUpdateHandler

namespace ScheduleSync::modMSPDataUpdateHandler {

// The plan's calendars, resources, tasks, assignments and time-phased data,
// in that order, under the save's staging key.
void pProcessCALENDARS(const orlan::project::Plan& pj, std::int32_t projId, std::int32_t stagingKey);
void pProcessRESOURCES(const orlan::project::Plan& pj, std::int32_t projId, std::int32_t stagingKey);
void pProcessTASKS(const orlan::project::Plan& pj, std::int32_t projId, std::int32_t stagingKey);
void pProcessASSIGNMENTS(const orlan::project::Plan& pj, std::int32_t projId, std::int32_t stagingKey);
void pProcessTIMEPHASED_DATA(const orlan::project::Plan& pj, std::int32_t projId, bool isResourcePool,
                             std::int32_t stagingKey);
// A transaction of a save: answers its level, 0 when it did not begin; ends
// it, keeping the rows only when they are whole (a level that could not be
// committed is rolled back and the failure logged).
long BeginStaging();
void EndStaging(long level, bool whole);
void StageDetails(const orlan::project::Plan& pj, std::int32_t projId, bool isResourcePool, std::int32_t stagingKey);

}  // namespace ScheduleSync::modMSPDataUpdateHandler
