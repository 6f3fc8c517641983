#pragma once

#include <string>

#include "OrlanShared/ChargeStageMoves.h"
#include "OrlanShared/LinesByTheirIds.h"
#include "orlan/data/DataTypes.h"
#include "orlan/data/Statement.h"

// The tables a timesheet line of an invoice run is read with. Each condition
// that names the line is written in a WHERE clause, never in a join's ON: a
// server then takes a test of the line's tables as one join of all the lines
// rather than a query asked again of each line.
namespace BillingEngine::timesheets {

// The charge process.
inline constexpr const char* kChargeProcess = OrlanShared::kChargeProcessType;

// The line's week.
inline constexpr const char* kWeekOfLine =
    "DAYSHEETHEADER.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
    "AND DAYSHEETHEADER.\"Week End Date\" = DAYSHEETDETAIL.\"Week End Date\"";

// A test uncounted by a server's planner, and the weeks of a line's header
// (OrlanShared/LinesByTheirIds.h).
using OrlanShared::support::HeaderWeeksBetween;
using OrlanShared::support::UncountedByPlanner;

// The week's employee and the line's project, each found by its key.
inline constexpr const char* kEmployeeOfWeek = "EMPLOYEE.\"Employee Number\" = DAYSHEETHEADER.\"Employee Number\"";
inline constexpr const char* kProjectOfLine = "PROJECT.\"Project Code\" = DAYSHEETDETAIL.\"Project Code\"";

// The week has its employee, asked of the set of the firm's employees, which
// a server reads once and looks each week up in (inside a CASE, so that no
// server turns it back into a join). For a planner that expects a run's
// lines to be all but none: with the employee joined, it looks the employee
// up first and then reads every week the employee ever booked. With figures
// that know the lines, the join is better: they are hashed together.
inline constexpr const char* kWeekHasEmployee =
    "CASE WHEN DAYSHEETHEADER.\"Employee Number\" IN (SELECT EMPLOYEE.\"Employee Number\" FROM EMPLOYEE) "
    "THEN 1 ELSE 0 END = 1";

// The project's use of the line's charge stage and process (one row for each
// process type that has them), the project's process, and that stage and
// process themselves (of the same process type).
inline constexpr const char* kStageTables =
    "ProjectTimesheetAppProStages, ProjectTimesheetAppPro, TimesheetAppProStages, TimesheetAppPro";
inline constexpr const char* kProjectStageOfLine =
    "ProjectTimesheetAppProStages.ptasProjectCode = DAYSHEETDETAIL.\"Project Code\" "
    "AND ProjectTimesheetAppProStages.ptasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
    "AND ProjectTimesheetAppProStages.ptasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID";
inline constexpr const char* kStagesOfProjectStage =
    "ProjectTimesheetAppPro.ptapProjectCode = ProjectTimesheetAppProStages.ptasProjectCode "
    "AND ProjectTimesheetAppPro.ptapProcessType = ProjectTimesheetAppProStages.ptasProcessType "
    "AND ProjectTimesheetAppPro.ptapProcessID = ProjectTimesheetAppProStages.ptasProcessID "
    "AND TimesheetAppProStages.tiasProcessID = ProjectTimesheetAppProStages.ptasProcessID "
    "AND TimesheetAppProStages.tiasProcessStageID = ProjectTimesheetAppProStages.ptasProcessStageID "
    "AND TimesheetAppProStages.tiasProcessType = ProjectTimesheetAppProStages.ptasProcessType "
    "AND TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType "
    "AND TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID";

// The line's quote is the one numbered.
inline orlan::data::Statement QuoteOfLineIs(const std::string& quoteNumber) {
    return {
        "EXISTS (SELECT 1 FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = DAYSHEETDETAIL.CustomerQuoteNumber "
        "AND QuoteHeader.QuoteNumber = ?)",
        {quoteNumber}};
}

// The line's stage is one the project uses in a process of some type. The
// stage tables are the only ones a line may meet more than once (once a
// process type): asked this way, they never repeat the line. The tables
// behind the project's stage are asked of that stage, not of the line, so
// that a server planning for few lines does not join all four once a line.
// SQLite finds the project's stage rows by the project alone (the process
// type, second in their key, is not named) and tests each; the types that
// have processes at all, named as a list, let it seek the line's stage under
// each type instead. The list is read once a statement.
inline std::string LineHasProjectStage(orlan::data::SqlDialect dialect) {
    const char* typeSought = dialect == orlan::data::SqlDialect::Sqlite
                                 ? " AND ProjectTimesheetAppProStages.ptasProcessType IN "
                                   "(SELECT TimesheetAppPro.tiapProcessType FROM TimesheetAppPro)"
                                 : "";
    return std::string("EXISTS (SELECT 1 FROM ProjectTimesheetAppProStages WHERE ") + kProjectStageOfLine +
           typeSought +
           " AND EXISTS (SELECT 1 FROM ProjectTimesheetAppPro, TimesheetAppProStages, TimesheetAppPro WHERE " +
           kStagesOfProjectStage + "))";
}

}  // namespace BillingEngine::timesheets
