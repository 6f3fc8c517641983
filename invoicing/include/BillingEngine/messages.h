#pragma once

// The texts BillingEngine shows and logs.
namespace BillingEngine::messages {

inline constexpr const char* kTitle = "Orlan";
// Errors the component raises itself (the classic object error base plus a number).
inline constexpr long kObjectError = -2147221504;

// clsInvoiceRunControls (CUSCLS002)
inline constexpr const char* kRunControlsCode = "CUSCLS002";
inline constexpr const char* kErrorAddingRun = ":- Error Adding new Invoice run.";
inline constexpr const char* kErrorGettingNextRunID = ":- Error Getting Next Invoice Run ID.";
inline constexpr const char* kErrorUpdatingRun = ":- Error updating Invoice run.";
inline constexpr long kErrRunNotFound = kObjectError + 1601;
inline constexpr const char* kRunNotFound = "There is no invoice run numbered ";
inline constexpr long kErrRunNumberTaken = kObjectError + 1602;
inline constexpr const char* kRunNumberTaken =
    "Other users kept taking the next invoice run number; the run was not added. Please try again.";

// clsSalesOrlanParameters (COMCL014)
inline constexpr const char* kSalesParametersCode = "COMCL014";
inline constexpr const char* kErrorReadingSalesParameters = ":- Error reading Sales Orlan Parameters.";

// Both selections
inline constexpr const char* kPreparingToRunFilter = "Preparing to Run Filter...";
inline constexpr const char* kClearingWorkfiles = "Clearing workfiles...";
inline constexpr const char* kGeneratingWorkfile = "Generating workfile...";
inline constexpr const char* kProcessingWorkfile = "Processing workfile...";
inline constexpr const char* kGeneratingSummaryWorkfile = "Generating summary workfile...";
inline constexpr const char* kCalculatingTotals = "Calculating Totals...";
inline constexpr const char* kInitialisingSelectFlags = "Initialising select flags...";
inline constexpr const char* kErrorClearingWorkfiles = ":- Error clearing workfiles.";
inline constexpr const char* kErrorGeneratingDetail = ":- Error generating Detail Workfile.";
inline constexpr const char* kErrorGeneratingSummary = ":- Error generating Summary Workfile.";
inline constexpr const char* kErrorCalculatingTotals = ":- Error calculating totals.";
inline constexpr const char* kErrorSettingSelectFlag = ":- Error setting select flag.";
inline constexpr long kErrWorkTableNotCleared = kObjectError + 1611;
inline constexpr const char* kWorkTableNotCleared = "The statement executor could not clear the logon's rows of ";
inline constexpr long kErrUnknownRun = kObjectError + 1612;
inline constexpr const char* kUnknownRun = "Nothing was assigned: there is no invoice run numbered ";
inline constexpr const char* kAnalysisRangeUnread = "The filter's analysis codes could not be read.";

// clsTimesheetsSelected (COMCL011)
inline constexpr const char* kTimesheetsSelectedCode = "COMCL011";
inline constexpr const char* kAssigningTimesheets = "Assigning timesheets to Invoice run...";
inline constexpr const char* kErrorAssigningTimesheets =
    "Error assigning Timesheets to Invoice Run - please contact Orlan support";
inline constexpr const char* kErrorBuildingTimesheetWorkfile = ":- Error building Timesheet Approval workfile.";
inline constexpr const char* kErrorUpdatingTimesheetRunNumber = ":- Error updating Timesheet run number.";
inline constexpr const char* kErrorUpdatingTimesheetStage = ":- Error updating Timesheet stage.";
inline constexpr const char* kErrorProcessingDetail = ":- Error processing Detail Workfile.";
inline constexpr long kErrNoNextStage = kObjectError + 1621;
inline constexpr const char* kNoNextStage =
    "The timesheet line's stage has no next stage in its project's charge process; it keeps its stage: ";

// clsOrderItemsSelected (COMCL012)
inline constexpr const char* kOrderItemsSelectedCode = "COMCL012";
inline constexpr const char* kAssigningOrderItems = "Assigning order items to Invoice run...";
inline constexpr const char* kErrorAssigningOrderItems =
    "Error assigning Order items to Invoice Run - please contact Orlan support";
inline constexpr const char* kErrorBuildingOrderItemsWorkfile =
    ":- Error building Order Items Selected for Invoicing workfile.";
inline constexpr const char* kErrorGeneratingDetailFromHistory = ":- Error generating Detail Workfile from history.";
inline constexpr const char* kErrorUpdatingOrderItemRunNumber = ":- Error updating Order Item run number.";
inline constexpr const char* kErrorUpdatingOrderItemStage = ":- Error updating Order Item stage.";
inline constexpr const char* kLockedOrdersWarning =
    "WARNING: Some Orders were not assigned to this run as they are currently being edited by another user.";
inline constexpr const char* kLockedOrdersRequest =
    "Please re-run this filter at a later date to assign the following Orders to this run:-";
inline constexpr long kErrNotAgreedChargeRun = kObjectError + 1631;
inline constexpr const char* kNotAgreedChargeRun =
    "Order items are selected for agreed-charge invoice runs only; this run's type is ";

}  // namespace BillingEngine::messages
