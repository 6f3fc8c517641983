#pragma once

// What the parts of clsTimesheetEntry share: the logon's work rows, the grid's day columns, one day of a work row as the save
// reads it, and the class's trap for the look-ups that report their own
// failures.
#include <optional>
#include <string>

#include "../shared/GridLookups.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "orlan/schema/TimesheetEntryGrid.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace HoursCapture::entry {

namespace grid = orlan::schema::grid;
static_assert(clsTimesheetEntry::kDayFamilies == grid::kFamilyCount);

// wkieTimeOrForecastID of the timesheet grid's rows.
inline constexpr long kTimesheetRows = grid::kTimesheetGridRows;
using grids::kNoService;

using grids::DayColumn;

// "wkieSystemUserID = ? AND wkieSystemPID = ? AND wkieTimeOrForecastID = ?", for the caller's logon.
orlan::data::Statement LogonRows();

using grids::WeekText;

}  // namespace HoursCapture::entry

namespace HoursCapture {

// A timesheet day: what every grid day holds, and its charge stage, override rates and remaining hours.
struct clsTimesheetEntry::GridDay : grids::DayEntry {
    int day = 0;  // 1 to 7
    long chargeProcessID = 0;
    long chargeStageID = 0;
    orlan::Currency overrideRate;
    orlan::Currency overrideRateIncludingTax;
    std::optional<double> hoursRemaining;
};

template <typename T, typename Body>
T clsTimesheetEntry::Trapped(const std::string& point, const char* text, T failure, Body&& body) {
    try {
        return body();
    } catch (...) {
        ReportFailure(point, text);
        return failure;
    }
}

}  // namespace HoursCapture

namespace HoursCapture::entry {

// A day row's invoice and accrual facts as the grid carries them: fields
// joined by "|", numbers with a point, dates as 'yyyy-mm-dd hh:mm:ss', so
// that every value reads back as it was whatever the user's settings.
std::string PackInvoiceRun(orlan::data::Recordset& dayRow);
std::string PackInvoice(orlan::data::Recordset& dayRow);
// prefix: "DebtorAccrual", "DebtorReverseAccrual" or "CreditorAccrual".
std::string PackAccrual(orlan::data::Recordset& dayRow, const std::string& prefix);

inline std::string DaysheetLinesSelect(const std::string& sourceTable, const std::string& chargeProcessColumn) {
    return grids::LinesSelect(sourceTable, chargeProcessColumn);
}

using grids::AsKind;
using grids::DayValueFrom;

}  // namespace HoursCapture::entry
