// Copying a week into the forecast: every line of the employee's actual or
// forecast source week a new line of the target week, numbered after its
// highest line, each day on the same weekday, without rates.
#include "../shared/EntryWords.h"
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modDataAccessHandler.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using words::kActual;
using words::kForecast;

// Copies a source week into the target week's forecast lines, inside the transaction that
// WriteRowsTogether opens and commits. The source week fills the date array, the target week gives
// the starting number and company, and the chosen table gives the source rows. GatherLines then
// folds those day rows into lines and appends each under the target week end date. The answer is
// false when the source name is neither of the two known words or the source week has no rows.
bool clsForecastEntry::pAppendToForecastEntryWorkfile(const std::string& strEmployeeNumber,
                                                      orlan::Date datAppendToWeekEndDate,
                                                      orlan::Date datAppendFromWeekEndDate,
                                                      const std::string& strAppendFromActualOrForecast) {
    return WriteRowsTogether(Point("-C05"), messages::kErrorAppendingToForecast, [&] {
        // These are the source week's days, because GatherLines matches each source row's date
        // against them. The slot a day falls in then carries its weekday over to the target week.
        BuildDateArray(datAppendFromWeekEndDate);
        mlngHighestItemNumber = GetHighestForecastItemNumber(datAppendToWeekEndDate, strEmployeeNumber);
        const long targetCompany = GetEmployeeWeekCompanyID(strEmployeeNumber, datAppendToWeekEndDate);
        std::string table;
        std::string select;
        if (strAppendFromActualOrForecast == kActual) {
            table = "DAYSHEETDETAIL";
            select = grids::LinesSelect(table, "");
        } else if (strAppendFromActualOrForecast == kForecast) {
            table = "ForecastTimesheetDetail";
            select = grids::LinesSelect(table, "PROJECT.TimeApprovalChargeProcessID");
        } else {
            return false;
        }
        // The item number must sort first: GatherLines ends a line when the number changes, so the
        // day rows of one line have to stand together.
        mstatement = {select + "WHERE " + table + ".\"Week End Date\" = ? AND " + table +
                          ".\"Employee Number\" = ? ORDER BY " + table + ".\"Item Number\" ASC, " + table +
                          ".\"Todays Date\" ASC",
                      {datAppendFromWeekEndDate.DatePart(), strEmployeeNumber}};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstatement.sql, mstatement.parameters,
                                                          mrstSource);
        // GatherLines reads its first line's values without testing for a row, so an empty source
        // has to stop here.
        if (mrstSource->IsEOF()) return false;
        GatherLines(datAppendToWeekEndDate, true, targetCompany);
        return true;
    });
}

long clsForecastEntry::GetHighestForecastItemNumber(orlan::Date weekEndDate, const std::string& employeeNumber) {
    try {
        return grids::HighestItemNumber(kForecastRows, weekEndDate, employeeNumber, mstatement);
    } catch (...) {
        // The failure is reported here and not passed on, so the caller carries on with 0 as the
        // highest number.
        ReportFailure(Point("-C03"), messages::kErrorHighestForecastItem);
        return 0;
    }
}

}  // namespace HoursCapture
