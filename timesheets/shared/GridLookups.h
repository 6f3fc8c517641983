#pragma once

// What the timesheet and forecast grids both look up and build: the week's
// calendar days, the statement of a week's lines, a logon's rows of one grid,
// a project's time-entry increment and currency, a line's work title, the
// employee's company for a week and a grid's highest line. Each routine
// raises; the grid class traps and reports under its own error point. The
// statement built last is left in `statement`, the detail of that report.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "HoursCapture/GridLineValues.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/CallerContext.h"
#include "OrlanShared/FailureWatch.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/schema/TimesheetEntryGrid.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace HoursCapture::grids {

// The ServiceID of a stored day row without a service; a grid shows it as Null.
inline constexpr const char* kNoService = "~~~~~~~~";

// A grid's initialise: the component takes the caller context and reads the
// company's details; answers the details of the company's currency.
CurrencyDetails InitializeGridComponent(const OrlanShared::CallerContext& context);
// Raises (RaiseLookUpFailed), `currentStep` then being `step`, when a
// company look-up failed at the initialise (setUpFailure: what it told,
// FailureWatch::StopText) or a look-up failed since the watch began: no day
// is priced or dated without their answers. Else the step is left as it was.
void RequireLookUps(const std::string& setUpFailure, const OrlanShared::FailureWatch& lookUps,
                    std::string& currentStep, const char* step);
// The approval object a grid moves and names stages with: on the
// component's connection, in the company's currency.
std::unique_ptr<clsTimesheetApproval> ApprovalOfGrid(const OrlanShared::CallerContext& context);

// Reads a grid day of the work row but its hours, which a timesheet and a forecast read each its own way.
void ReadDayEntry(orlan::data::Recordset& work, int day, DayEntry& entry);
// Writes a grid day's hours, flags, notes, quote and order, bases and times into its day row.
void WriteDayEntry(orlan::data::Recordset& row, const DayEntry& entry);
// A text a day row stores as Null when it is empty.
orlan::Variant NullIfEmpty(const std::string& text);

// The column of a day family for day 1 to 7.
inline const std::string& DayColumn(orlan::schema::grid::Family family, int day) {
    return orlan::schema::grid::DayColumns()[family][day - 1];
}

// The week's days in the calendar's order; days the calendar lacks stay the
// zero date, all seven for a week end date outside the value layer's dates.
// A calendar with an eighth day raises, naming the week, after the seven are
// filled.
void ReadWeekDays(orlan::Date weekEndDate, std::array<orlan::Date, 7>& days, orlan::data::Statement& statement);

// Raises, naming the week, when one of the days is the zero date.
void RequireWholeWeek(orlan::Date weekEndDate, const std::array<orlan::Date, 7>& days);

// The select list and joins of a week's lines of the table (DAYSHEETDETAIL
// or ForecastTimesheetDetail), ending with a blank; the line's charge
// process column added when given.
std::string LinesSelect(const std::string& sourceTable, const std::string& chargeProcessColumn);

// "wkieSystemUserID = ? AND wkieSystemPID = ? AND wkieTimeOrForecastID = ?", for the caller's logon.
orlan::data::Statement LogonRows(long gridRows);

// The project's time-entry increment as text; "" when it has none.
std::string ProjectTimeIncrement(const std::string& projectCode, orlan::data::Statement& statement);

// The statement of the project's CompanyID and its company's currency as ProjectCurrencyCode.
orlan::data::Statement ProjectCurrencyStatement(const std::string& projectCode);
// The currency of a row of that statement: a line is priced in it, so a
// company without one is refused, naming where to set it.
std::string ProjectCurrencyCode(orlan::data::Recordset& project);

// The title of a line's work: a change record (type "1") or a request
// ("3") of the company; "" for any other type, a blank type or id, or a
// record without a title. `titles` holds the last look-up.
std::string WorkIdTitle(const orlan::Variant& workType, const orlan::Variant& workId, long companyID,
                        orlan::data::RecordsetPtr& titles, orlan::data::Statement& statement);

// The employee's company in the week (WeekEndTimeControl); `otherwise` when the week has no row.
long EmployeeWeekCompanyID(const std::string& employeeNumber, orlan::Date weekEndDate, long otherwise,
                           orlan::data::Statement& statement);

// The highest item number among the logon's rows of the grid for the employee-week; 0 for none.
long HighestItemNumber(long gridRows, orlan::Date weekEndDate, const std::string& employeeNumber,
                       orlan::data::Statement& statement);

// A value converted to the kind of a grid column; raises for a Null.
orlan::Variant AsKind(orlan::schema::grid::Kind kind, const orlan::Variant& value);

// A day row's value as a day slot holds it, by the family's rule for a
// Null: nothing when the Null leaves the slot's value as it is.
std::optional<orlan::Variant> DayValueFrom(const orlan::schema::grid::DayFamily& family, const orlan::Variant& value);

// What an empty day slot of the kind holds: 0, False, "" or the zero date.
orlan::Variant EmptyDayValue(orlan::schema::grid::Kind kind);

// Takes a line's values from the day row, in order; raises at the first that
// cannot be read (a Null taken as text or number), the later ones left as
// they were. The plan task's name is looked up when the row has a task.
void ReadLineValues(orlan::data::Recordset& row, LineValues& line);

// Sets a grid row's line columns for the logon: the line under the item
// number, its service shown as Null for the none-code, the hours' total,
// and the title and increment looked up for it; copied marks a copied line.
void WriteLineColumns(orlan::data::Recordset& work, const LineValues& line, long gridRows, orlan::Date weekEndDate,
                      long itemNumber, const std::array<orlan::Variant, 7>& hours, const std::string& workIdTitle,
                      const std::string& timeEntryIncrement, bool copied);

// The digits after the decimal point of a day row's currency, its details
// read again only for another code; a row without a currency has the
// company currency's digits, and the next code is read afresh.
std::int16_t CurrencyDigits(CurrencyDetails& details, const orlan::Variant& currencyCode, std::int16_t companyDigits);

// The week as a message names it: "2024-01-07" (also for a date outside the valid dates).
std::string WeekText(orlan::Date weekEndDate);

// Stands the recordset of an employee-week's day rows on the row of the line
// and day; false, when there is none.
bool StandOnDayRow(orlan::data::Recordset& rows, long itemNumber, orlan::Date todaysDate);

}  // namespace HoursCapture::grids
