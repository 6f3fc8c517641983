#pragma once

// The texts and codes clsAvailability and clsUtilisation log and write.
namespace CapacityPlanner::messages {

inline constexpr const char* kAvailabilityCode = "COMCL032";

// Day look-ups.
inline constexpr const char* kErrorGettingAvailableHours = ":- Error Getting Employee Available Hours.";
inline constexpr const char* kErrorGettingMasterCalendarHours = ":- Error Getting Master Calendar Working Hours.";
inline constexpr const char* kErrorGettingCalendarID = ":- Error Getting Employee Calendar ID.";
inline constexpr const char* kErrorFindingMasterCalendarID = ":- Error Finding Employee Master Calendar ID.";
inline constexpr const char* kErrorCheckingCalendarDay = ":- Error Checking Calendar Exists for Day.";
inline constexpr const char* kErrorGettingBaseCalendar = ":- Get Employee Base Calendar from Employee Availability.";

// Master calendar maintenance.
inline constexpr const char* kErrorCreatingMasterCalendar = ":- Error Creating Employee Master Calendar.";
inline constexpr const char* kErrorCreatingEmptyMasterCalendar = ":- Error Creating EMPTY Employee Master Calendar.";
inline constexpr const char* kErrorCreatingMasterCalendarDays = ":- Error Creating Employee Master Calendar Days.";
inline constexpr const char* kErrorDeletingMasterCalendarDays = ":- Error Deleting Employee Master Calendar Days.";
inline constexpr const char* kErrorCreatingOverrideDays =
    ":- Error Creating Employee Override Employee Master Calendar Days.";
inline constexpr const char* kErrorUpdatingOverrideDays =
    ":- Error Updating Employee Override Employee Master Calendar Days.";
// A maintenance-log row that cannot be written is logged with the error's description alone.
inline constexpr const char* kMaintenanceLogError = ":- ";

// Master calendar reconcile.
inline constexpr const char* kErrorReconcilingByMainMenu = ":- Error Reconciling Employee Master Calendar.";
inline constexpr const char* kErrorReconcilingByCalendar = ":- Error Reconciling Employee Master Calendar By Calendar.";
inline constexpr const char* kErrorReconcilingByEmployee = ":- Error Reconciling Employee Master Calendar By Employee.";
inline constexpr const char* kErrorReconcilingByEmployeeArray =
    ":- Error Reconciling Employee Master Calendar By Employee Array.";
inline constexpr const char* kErrorReconcilingMasterCalendar = ":- Error Reconciling Employee Master Calendar.";
// Why a rebuild was undone when the step that failed said nothing (a refused duplicate).
inline constexpr const char* kRebuildUndone =
    "A step of the rebuild failed: the employee's master calendar was left as it was.";
inline constexpr const char* kMasterCalendarNotFound =
    "The employee's master calendar was created but is not found under the employee's name: ";
// What a logon rebuilding master calendars is doing, as a second logon refused meanwhile is told.
inline constexpr const char* kClaimRebuildingMenuEmployees = "rebuilding the master calendars of the menu's employees";
inline constexpr const char* kClaimRebuildingCalendar = "rebuilding the master calendars of base calendar ";
inline constexpr const char* kClaimRebuildingEmployee = "rebuilding the master calendar of employee ";
inline constexpr const char* kClaimRebuildingEmployeeList = "rebuilding the master calendars of a list of employees";
// Every report made during an employee's rebuild names the employee.
inline constexpr const char* kEmployeeSubject = "Employee: ";

// The master calendar of an employee is named after the employee: name, this text, number.
inline constexpr const char* kMasterCalendarNameInfix = " Master Calendar-";
// Criteria of the menu row: no employee chosen; an employee never reconciled from the menu.
inline constexpr const char* kNoEmployeeChosen = "!!!!!!!!";
inline constexpr const char* kNeverSelectedEmployee = "~~~~~~~~";

// Maintenance-log rows.
inline constexpr const char* kEmployeeMaintenanceLog = "EmployeeMaintenanceLog";
inline constexpr const char* kWorkCalendarMaintenanceLog = "WorkCalendarMaintenanceLog";
// The object a calendar-driven reconcile logs an employee's calendar change under.
inline constexpr const char* kCalendarChangeObjectID = "SYSFM005";
inline constexpr const char* kAddOption = "Add";
inline constexpr const char* kAllFields = "All Fields";
// Objects whose employee log rows carry the effective date given.
inline constexpr const char* kEffectiveDateObjects[] = {"SYSFM005", "SYSFM006", "HRMFM058",
                                                        "HRMFM037", "HRMFM038", "HRMFM039"};

// Errors clsAvailability raises itself.
inline constexpr long kErrRebuildUndone = -2147221504 + 3201;
inline constexpr long kErrMasterCalendarNotFound = -2147221504 + 3202;
inline constexpr long kErrUnknownMaintenanceLog = -2147221504 + 3203;

// ---- clsUtilisation.
inline constexpr const char* kUtilisationCode = "COMCL031";

// The capacity option and its formula.
inline constexpr const char* kErrorGettingCapacityOption = ":- Error Getting Employee Capacity Calculation Option ID.";
inline constexpr const char* kErrorGettingMasterCapacityOption = ":- Error Getting Employee Master Capacity Details.";
// Actual and forecast hours.
inline constexpr const char* kErrorGettingEmployeesHoursByDay = ":- Error Getting Hours of Employees by Day.";
inline constexpr const char* kErrorGettingEmployeesForecastHoursByDay =
    ":- Error Getting Forecast Hours of Employees by Day.";
inline constexpr const char* kErrorGettingActualHoursByDate = ":- Error Getting Actual Hours By Date.";
inline constexpr const char* kErrorGettingActualHoursByPeriod = ":- Error Getting Actual Hours By Period.";
inline constexpr const char* kErrorGettingForecastHoursByPeriod = ":- Error Getting Forecast Hours By Period.";
inline constexpr const char* kErrorGettingForecastHoursByDate = ":- Error Getting Forecast Hours By Date.";
// Available hours.
inline constexpr const char* kErrorGettingAvailableHoursByPeriod = ":- Error Getting Available Hours By Period.";
inline constexpr const char* kErrorGettingForecastAvailableHoursByPeriod =
    ":- Error Getting Forecast Available Hours By Period.";
inline constexpr const char* kErrorGettingAvailableHoursByDate = ":- Error Getting Available Hours by Date.";
inline constexpr const char* kErrorGettingAvailableForecastHoursByDate =
    ":- Error Getting Available Forecast Hours by Date.";
inline constexpr const char* kErrorGettingAllAvailableHoursByDate =
    ":- Error Getting Available Hours by Date for all employees.";
// Excluded hours.
inline constexpr const char* kErrorGettingExcludedByPeriod = ":- Error Getting Employee Excluded Capacity By Period.";
inline constexpr const char* kErrorGettingExcludedByDate = ":- Error Getting Employee Excluded Capacity by Date.";
inline constexpr const char* kErrorGettingForecastExcludedByPeriod =
    ":- Error Getting Employee Forecast Excluded Capacity By Period.";
inline constexpr const char* kErrorGettingForecastExcludedByDate =
    ":- Error Getting Employee Excluded Forecast Capacity by Date.";
// Capacity.
inline constexpr const char* kErrorGettingPeriodCapacity = ":- Error Getting Employee Period Capacity.";
inline constexpr const char* kErrorGettingAllPeriodCapacity = ":- Error Getting All Employees Period Capacity.";
inline constexpr const char* kErrorGettingDateCapacity = ":- Error Getting Employee Date Capacity.";
inline constexpr const char* kErrorGettingDateForecastCapacity = ":- Error Getting Employee Date Forecast Capacity.";
inline constexpr const char* kErrorGettingYTDCapacity = ":- Error Getting YTD Capacity.";
inline constexpr const char* kErrorGettingForecastYTDCapacity = ":- Error Getting Forecast YTD Capacity.";
inline constexpr const char* kErrorGettingAllYTDCapacity = ":- Error Getting YTD Capacity for all Employees.";
// Utilisation.
inline constexpr const char* kErrorGettingPeriodUtilisation = ":- Error Getting Employee Period Utilisation.";
inline constexpr const char* kErrorGettingYTDUtilisation = ":- Error Getting YTD Employee Utilisation.";
inline constexpr const char* kErrorGettingForecastWeekUtilisation =
    ":- Error Getting Employee Forecast Week End Utilisation.";
inline constexpr const char* kErrorGettingForecastYTDUtilisation = ":- Error Getting Forecast YTD Employee Utilisation.";
inline constexpr const char* kErrorGettingBudgetPeriodUtilisation = ":- Error Getting Employee Budget Period Utilisation.";
inline constexpr const char* kErrorGettingWeekUtilisation = ":- Error Getting Employee Week End Utilisation.";
inline constexpr const char* kErrorGettingYTDBudgetUtilisation =
    ":- Error Getting Employee YTD Budget Period Utilisation.";

// A company filter that does not pass the check: the reason and the filter follow.
inline constexpr const char* kCompanyFilterRefused = "The employee company filter was refused: ";
inline constexpr const char* kCompanyFilterTable = "Company";
// The financial calendar gave no dates for the year and period that follow.
inline constexpr const char* kPeriodDatesUnknown = "The financial calendar gave no dates for ";
inline constexpr long kErrCompanyFilterRefused = -2147221504 + 3211;

}  // namespace CapacityPlanner::messages
