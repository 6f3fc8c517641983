#pragma once

// The tables a timesheet line of an invoice run is read with.
namespace BillingEngine::timesheets {

// The line's week.
inline constexpr const char* kWeekOfLine =
    "DAYSHEETHEADER.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
    "AND DAYSHEETHEADER.\"Week End Date\" = DAYSHEETDETAIL.\"Week End Date\"";

// After the line's week: its employee and project, its quote when it has one,
// the project's use of the line's charge stage and process, and that stage
// and process themselves (of the same process type).
inline constexpr const char* kTablesOfWeek =
    " INNER JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = DAYSHEETHEADER.\"Employee Number\" "
    "INNER JOIN PROJECT ON PROJECT.\"Project Code\" = DAYSHEETDETAIL.\"Project Code\" "
    "LEFT JOIN QuoteHeader ON QuoteHeader.QuoteNumber = DAYSHEETDETAIL.CustomerQuoteNumber "
    "INNER JOIN ProjectTimesheetAppProStages "
    "ON ProjectTimesheetAppProStages.ptasProjectCode = DAYSHEETDETAIL.\"Project Code\" "
    "AND ProjectTimesheetAppProStages.ptasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
    "AND ProjectTimesheetAppProStages.ptasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
    "INNER JOIN ProjectTimesheetAppPro "
    "ON ProjectTimesheetAppPro.ptapProjectCode = ProjectTimesheetAppProStages.ptasProjectCode "
    "AND ProjectTimesheetAppPro.ptapProcessType = ProjectTimesheetAppProStages.ptasProcessType "
    "AND ProjectTimesheetAppPro.ptapProcessID = ProjectTimesheetAppProStages.ptasProcessID "
    "INNER JOIN TimesheetAppProStages "
    "ON TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
    "AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
    "AND TimesheetAppProStages.tiasProcessType = ProjectTimesheetAppProStages.ptasProcessType "
    "INNER JOIN TimesheetAppPro ON TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType "
    "AND TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID";

}  // namespace BillingEngine::timesheets
