#pragma once

// The texts ProjectScheduler shows and logs.
namespace ProjectScheduler::messages {

// clsPlanRunControls (COMCL025)
inline constexpr const char* kRunControlsCode = "COMCL025";
inline constexpr const char* kErrorAddingRun = ":- Error Adding new Project Plan run.";
inline constexpr const char* kErrorUpdatingRun = ":- Error updating Project Plan run.";
inline constexpr const char* kErrorCheckingRunsFinished = ":- Error Checking Project Plans Finished.";
inline constexpr const char* kErrorGettingOpenMode = ":- Error Getting Project Open Mode.";
inline constexpr const char* kErrorGettingOpenOptions = ":- Error Getting Project Open Options.";
inline constexpr const char* kErrorGettingAnalysisOptions = ":- Error Getting Project Analysis Update Options.";
inline constexpr const char* kErrorGettingStandardRunFilters = ":- Error Getting Standard Run Filters.";
inline constexpr const char* kErrorUpdatingStandardRunFilters = ":- Error Updating Standard Run Filters.";
inline constexpr const char* kDefaultOpenView = "Task Usage";
inline constexpr const char* kDefaultOpenFilter = "All Tasks";
inline constexpr const char* kDefaultOpenSort = "by ID";
inline constexpr const char* kDefaultOpenGroup = "No Group";
inline constexpr const char* kDefaultAnalysisTimescale = "Daily";
inline constexpr const char* kNewRunAnalysisTimescale = "Weekly";

// clsProjOrlanParams (COMCL029)
inline constexpr const char* kParametersCode = "COMCL029";
inline constexpr const char* kErrorReadingParameters = ":- Read Project Orlan Parameters.";

// modFSOHandler (SYSMD037)
inline constexpr const char* kFileHandlerCode = "SYSMD037";
inline constexpr const char* kErrorFindingFile = ":- Error while trying to find file:-";
inline constexpr const char* kErrorDeletingFile = ":- Error while trying to delete file:-";
inline constexpr const char* kErrorRenamingFile = ":- Error while trying to rename file:-";
inline constexpr const char* kGeneralScriptingProblem = "General Scripting Problem";
inline constexpr const char* kReadOnlyDirectory = "Read Only Permissions on Directory";
inline constexpr const char* kFileCreateDeleteFailed = "File Create/Delete could not be completed";

// modResourceCalendarHandling (COMMD019)
inline constexpr const char* kCalendarHandlingCode = "COMMD019";
inline constexpr const char* kClearArraysError = ":- Clear Base Calendar Arrays.";
inline constexpr const char* kFindResourceCalendarError = ":- Find Resource Availability - Proj/ResCal/Date.";
inline constexpr const char* kLoadByExceptionError = ":- Load Resource Availability By Exception.";
inline constexpr const char* kResourceCalendarLoadedError = ":- Is Resource Base Calendar Loaded.";
inline constexpr const char* kLoadByDayError = ":- Load Resource Availability By Day.";
inline constexpr const char* kBaseCalendarLoadedError = ":- Is Base Calendar Loaded.";
inline constexpr const char* kAvailabilityByDayError = ":- Find Resource Availability - Proj/ResCal/Day.";
inline constexpr const char* kAvailabilityExceptionError = ":- Find Resource Availability Exception.";
inline constexpr const char* kAvailabilityByWeekDayError = ":- Find Resource Availability By Day.";
inline constexpr const char* kFirstAvailabilityDateError = ":- Setup 1st Availability Date to check.";
inline constexpr const char* kNextAvailabilityDateError = ":- Setup Next Availability Date to check.";

}  // namespace ProjectScheduler::messages
