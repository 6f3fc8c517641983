#pragma once

// The texts HoursCapture shows and logs.
namespace HoursCapture::messages {

// clsTimesheetApproval (COMCL007)
inline constexpr const char* kApprovalCode = "COMCL007";

// The review work tables
inline constexpr const char* kErrorBuildingWorkfile = ":- Error building Timesheet Approval workfile.";
inline constexpr const char* kErrorGeneratingWorkfile = ":- Error Generating Timesheet Approval Workfile.";
inline constexpr const char* kErrorProcessingWorkfile = ":- Error processing Timesheet Approval workfile.";
inline constexpr const char* kErrorGeneratingSummary = ":- Error generating Timesheet Approval summary workfile.";
inline constexpr const char* kErrorCalculatingTotals = ":- Error calculating totals.";
inline constexpr const char* kErrorSettingFlags = ":- Error setting Accept/Reject flags.";
inline constexpr const char* kErrorGettingTaskName = ":- Error getting MSP Task Name.";

// Accepting and rejecting
inline constexpr const char* kErrorUpdatingWorkfile = ":- Error updating Timesheet Approval workfile.";
inline constexpr const char* kErrorUpdatingStage = ":- Error updating Timesheet stage.";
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

}  // namespace HoursCapture::messages
