/*
 * Holds the texts of three classes, grouped by class and then by task, as compile-time constants
 * that other sources refer to by name. Three shapes recur: step texts that open with ":- " and
 * carry no placeholders, full sentences that may hold {} placeholders, and short fragments that
 * complete another sentence. GridLookups.cpp fills placeholders by position through fmt::runtime,
 * which the compiler does not check, so a change to the number or order of the {} has to be
 * matched where the text is formatted.
 */
#pragma once

// The texts HoursCapture shows and logs.
namespace HoursCapture::messages {

// clsTimesheetApproval (COMCL007)
inline constexpr const char* kApprovalCode = "COMCL007";

// The review work tables
inline constexpr const char* kErrorBuildingWorkfile = ":- Error building Timesheet Approval workfile.";
// Differs from kErrorBuildingWorkfile in its verb and capitals alone, so the exact wording is what
// tells the two apart in a log.
inline constexpr const char* kErrorGeneratingWorkfile = ":- Error Generating Timesheet Approval Workfile.";
inline constexpr const char* kErrorProcessingWorkfile = ":- Error processing Timesheet Approval workfile.";
inline constexpr const char* kErrorGeneratingSummary = ":- Error generating Timesheet Approval summary workfile.";
inline constexpr const char* kErrorCalculatingTotals = ":- Error calculating totals.";
inline constexpr const char* kErrorSettingFlags = ":- Error setting Accept/Reject flags.";
inline constexpr const char* kErrorGettingTaskName = ":- Error getting MSP Task Name.";

// Accepting and rejecting
inline constexpr const char* kErrorUpdatingWorkfile = ":- Error updating Timesheet Approval workfile.";
// Speaks of the stage, where kErrorUpdatingWorkfile speaks of the work table, so the text shows
// which of the two updates stopped.
inline constexpr const char* kErrorUpdatingStage = ":- Error updating Timesheet stage.";
// The step a deadlock's victim names when it cannot finish.
inline constexpr const char* kAcceptRejectStep = "the move of the ticked timesheets to their next or previous stage";
inline constexpr const char* kErrorDeterminingStage = ":- Error Determining Timesheet Approval Stage.";
inline constexpr const char* kServiceUnitWithoutMinutes =
    "The service unit of measure must hold more than 0 minutes.";

// The look-ups
inline constexpr const char* kErrorFirstStage = ":- Error getting first Timesheet stage.";
inline constexpr const char* kErrorEarnedRevenueMethod = ":- Error getting project Earned Revenue Method.";
inline constexpr const char* kErrorItemNoWhereClause = ":- Error getting Timesheet item number where clause.";
inline constexpr const char* kErrorLockCheck = ":- Error checking if Timesheet record is locked.";
inline constexpr const char* kErrorDraftCheck = ":- Error checking if Timesheet in draft.";
inline constexpr const char* kErrorSystemDefinedCheck = ":- Error checking if Timesheet is system defined.";
inline constexpr const char* kErrorProjectApproverName = ":- Error Project Timesheet Approver Name.";
inline constexpr const char* kErrorPostedWhereClause = ":- Error getting Project Timesheet Posted Where clause.";
inline constexpr const char* kErrorWeekEndDateHours = ":- Error getting Employee Week End Date Hours.";
inline constexpr const char* kErrorProcessName = ":- Error getting Timesheet Approval Process Name.";
inline constexpr const char* kErrorStageDescription = ":- Error getting Timesheet Approval Stage Description.";
inline constexpr const char* kErrorSystemStageDescription = ":- Error getting System Controlled Stage Description.";
inline constexpr const char* kErrorApproverName = ":- Error getting Timesheet Approval Approver name.";
inline constexpr const char* kErrorProjectProcessID = ":- Error getting project process id.";
inline constexpr const char* kErrorProcessIDOverride = ":- Error getting project process id employee override.";

// clsTimesheetEntry (COMCL005)
inline constexpr const char* kEntryCode = "COMCL005";
// The object id the pricing stamps on a costing rate it derives.
inline constexpr const char* kEntryObjectID = "COMCL005";

// The class and its week
inline constexpr const char* kErrorBuildingDateArray = ":- Error building Date Array.";
inline constexpr const char* kErrorClearingArrays = ":- Error clearing arrays.";
inline constexpr const char* kNotInitialised = "The timesheet entry was not initialised.";
// ReadWeekDays raises this when the calendar returns an eighth row for one week end date. The
// placeholder takes that date as WeekText writes it.
inline constexpr const char* kWeekWithTooManyDays = "The week ending {} has more than seven days in the calendar.";
// RequireWholeWeek raises this when a place in the week still holds the zero date, which covers a
// calendar with six days for the week as well as one with none.
inline constexpr const char* kWeekWithoutSevenDays = "The week ending {} does not have its seven days in the calendar.";
// Takes the employee first and the week second. The two literals are joined into one string, so
// the space after the semicolon has to stay at the end of the first piece.
inline constexpr const char* kWeekChangedMeanwhile =
    "The timesheet of employee {} for the week ending {} was changed by someone else after it was loaded; "
    "reload the week and enter the changes again.";

// Loading a week and filling work rows
inline constexpr const char* kErrorBuildingTimesheets = ":- Error building Timesheets.";
inline constexpr const char* kErrorSavingKeyFields = ":- Error saving key fields.";
inline constexpr const char* kErrorCheckingKeyChange = ":- Error checking change in key.";
inline constexpr const char* kErrorLoadingProject = ":- Error loading project recordset.";
inline constexpr const char* kErrorAddingWorkfileRow = ":- Error adding Workfile record.";
inline constexpr const char* kErrorAppendingWorkfileRow = ":- Error appending Time Workfile record.";
inline constexpr const char* kErrorLoadingWorkTitle = ":- Error loading work title recordset.";
inline constexpr const char* kErrorGettingTimeIncrement = ":- Error getting Time Increment.";
inline constexpr const char* kShortDateArray = "The date array does not hold the seven days of the week.";

// Copying a week
inline constexpr const char* kErrorBillingDate = ":- Determine Timesheet Billing Dates (TimeEntry)";
inline constexpr const char* kErrorCheckCopyActual = ":- Check Can Copy FROM Actual Timesheets.";
inline constexpr const char* kErrorCheckCopyForecast = ":- Check Can Copy FROM Forecast Timesheets.";
inline constexpr const char* kErrorCompanyWeekOpen = ":- Error Checking WeekEndCompanyControl Closed for Actual.";
inline constexpr const char* kErrorActualTimeEntry = ":- Error Checking Project Actual Time Entry.";
inline constexpr const char* kErrorEmployeeWeekCompany = ":- Error Checking WeekEndTimeControl CompanyID.";
inline constexpr const char* kErrorAppendingToWorkfile = ":- Error appending to Timesheet workfile.";
inline constexpr const char* kErrorHighestItemNumber = ":- Error getting highest Timesheet item number.";
// This text and the next two have neither the ":- " opening nor a closing full stop: they read as
// a reason given for a line, not as a step that failed.
inline constexpr const char* kProjectCompanyClosed = "Project Company Closed";
inline constexpr const char* kActualTimeDisallowed = "Actual Time Entry Disallowed for Project";
inline constexpr const char* kCopyCheckNotCompleted = "The copy could not be checked";
inline constexpr const char* kNoChargeProcess = "The line's project has no charge approval process.";

// Saving, remaining work and submission
inline constexpr const char* kErrorSavingTimesheets = ":- Error saving Timesheets.";
inline constexpr const char* kErrorUpdatingHeader = ":- Error updating Timesheet header record.";
inline constexpr const char* kErrorSavingRemainingWork = ":- Error saving Timesheet Remaining Work.";
inline constexpr const char* kErrorPostingTimesheets = ":- Error posting Timesheets.";
// The stage comes first and the charge process second; swapped arguments would still format and
// give a wrong but believable message.
inline constexpr const char* kStageNotFound = "Stage {} is not a stage of charge process {}.";
// The entry goes between the escaped quotes, so a blank or cut-off one still shows where it starts
// and ends.
inline constexpr const char* kDeletedLineUnreadable = "The deleted line \"{}\" does not name a week, an employee and a line.";
// 32,767 is the highest value of a signed 16-bit integer. By this wording a list of 32,767 entries
// still passes and one of 32,768 does not. The figure is plain text and does not follow a limit
// changed elsewhere.
inline constexpr const char* kTooManyDeletedLines = "The list of deleted lines holds more than 32,767 entries.";
inline constexpr const char* kNoDeletedLinesList = "The list of deleted lines is empty.";

// Days a save or submission leaves as they stand
inline constexpr const char* kHeldBackTitle = "Orlan";
inline constexpr const char* kHeldBackIntro = "These days were left as they stand:";
// Five placeholders, in the order employee, week, line, day, reason. The reason is one of the
// fragments below: with kInvoiced the text ends in ": it is invoiced".
inline constexpr const char* kHeldBackDay = "Employee {}, week ending {}, line {}, {}: {}";
// This fragment and those after it start in lower case and have no full stop because they follow
// the colon of kHeldBackDay.
inline constexpr const char* kInInvoiceRun = "it is in an invoice run";
inline constexpr const char* kInvoiced = "it is invoiced";
inline constexpr const char* kPostedToSales = "it is posted to sales";
inline constexpr const char* kAccrued = "it is accrued";
// Applies to a day already at the end of its process: with stages 1, 2 and 3, a day at 3 has
// nothing to move on to.
inline constexpr const char* kNoNextStage = "its project's charge process has no stage after its own";
// One text serves both currencies, so it does not tell which of the two lacked a rate.
inline constexpr const char* kNoExchangeRate = "no exchange rate was found for its charging or costing currency";

// clsForecastEntry (COMCL026)
inline constexpr const char* kForecastCode = "COMCL026";

// Loading a week and its lines
inline constexpr const char* kErrorBuildingForecasts = ":- Error Building Forecast Timesheets.";
// Matches kErrorAddingWorkfileRow except for the capital A, so a search that ignores case finds
// the texts of both classes.
inline constexpr const char* kErrorAddingForecastRow = ":- Error Adding Workfile record.";
inline constexpr const char* kErrorAppendingForecastRow = ":- Error Appending Forecast Workfile Record.";
inline constexpr const char* kDatesNotOfWeek =
    "The dates handed in are not the calendar's seven days of the week ending {}.";
inline constexpr const char* kForecastNotInitialised = "The forecast entry was not initialised.";

// Saving a week
inline constexpr const char* kErrorSavingForecasts = ":- Error Saving Forecast Timesheets.";
inline constexpr const char* kErrorUpdatingForecastHeader = ":- Error Updating Forecast Header Record.";
// Unlike kDeletedLineUnreadable, this is for an entry that could be read but names another
// employee or week. The placeholders take the entry, the employee and the week.
inline constexpr const char* kDeletedLineOfOtherWeek =
    "The deleted line \"{}\" is not a line of employee {} in the week ending {}.";
// Six placeholders: the currency converted from, the one converted into, what the rate was looked
// up for, then employee, week and line. The last three locate the forecast line that stops the
// pricing.
inline constexpr const char* kNoCurrencyRate =
    "No exchange rate from {} into {} was found for {}: the forecast of employee {} for the week ending {}, "
    "line {}, cannot be priced.";
// The project comes before the line here, whereas the line comes last of six in kNoCurrencyRate.
inline constexpr const char* kProjectMissing = "Project {} of line {} was not found with its company.";

// Copying a week
inline constexpr const char* kErrorAppendingToForecast = ":- Error Appending to Timesheet workfile.";
// Says "Timesheet" although it belongs to the forecast texts, and differs from
// kErrorAppendingToWorkfile in the capital A alone.
inline constexpr const char* kErrorHighestForecastItem = ":- Error Getting Highest Forecast Item number.";
// The closing word, Forecast or Actual, is what separates this text from kErrorCompanyWeekOpen.
inline constexpr const char* kErrorForecastWeekOpen = ":- Error Checking WeekEndCompanyControl Closed for Forecast.";
inline constexpr const char* kErrorForecastAllowed = ":- Error Checking Project Forecast Time Entry.";
inline constexpr const char* kNegativeHours = "Negative Hours";
inline constexpr const char* kForecastDisallowed = "Forecast Resource Usage Entry Disallowed for Project";

}  // namespace HoursCapture::messages
