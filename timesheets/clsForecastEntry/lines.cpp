// Forecast lines in the work table: a loaded line as it stands, a copied
// line as a new line without rates, and the two look-ups a row shows (its
// work's title and its project's time-entry increment).
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using orlan::Variant;

void clsForecastEntry::AddWorkfileRecord(orlan::Date weekEndDate) {
    try {
        WriteWorkfileRow(weekEndDate, mLine.itemNumber, false);
        if (mLine.itemNumber > mlngHighestItemNumber) mlngHighestItemNumber = mLine.itemNumber;
    } catch (...) {
        ReportFailure(Point("-B07"), messages::kErrorAddingForecastRow);
    }
}

void clsForecastEntry::AppendWorkfileRecord(orlan::Date weekEndDate) {
    // A failed append still uses its number up.
    ++mlngHighestItemNumber;
    try {
        WriteWorkfileRow(weekEndDate, mlngHighestItemNumber, true);
    } catch (...) {
        ReportFailure(Point("-C04"), messages::kErrorAppendingForecastRow);
    }
}

void clsForecastEntry::WriteWorkfileRow(orlan::Date weekEndDate, long itemNumber, bool copied) {
    Recordset& work = *mrstWorkfile;
    try {
        work.AddNew();
        const std::string title = GetWorkIdTitle(mLine.workType, mLine.workId, mLine.projectCompanyID);
        const std::string increment = pGetProjectTimeIncrement(mLine.projectCode);
        grids::WriteLineColumns(work, mLine, kForecastRows, weekEndDate, itemNumber, mDay[grid::kHours], title,
                                increment, copied);
        for (const grid::Family f : grid::kForecastFamilies) {
            const grid::OnCopy rule = grid::kDayFamilies[f].onCopy;
            if (copied && rule == grid::OnCopy::Left) continue;
            for (int d = 1; d <= grid::kDays; ++d) {
                Variant value = mDay[f][d - 1];
                // A forecast day is always a draft of no approver.
                if (rule == grid::OnCopy::True) value = true;
                if (rule == grid::OnCopy::False) value = false;
                if (rule == grid::OnCopy::Null) value = Variant::Null();
                work[DayColumn(f, d)] = value;
            }
        }
        work.Update();
    } catch (...) {
        // A half-filled row is never left pending in the recordset.
        work.CancelPendingEdit();
        throw;
    }
}

std::string clsForecastEntry::GetWorkIdTitle(const Variant& workType, const Variant& workId, long companyID) {
    try {
        return grids::WorkIdTitle(workType, workId, companyID, mrstWorkTitle, mstatement);
    } catch (...) {
        ReportFailure(Point("-167"), messages::kErrorLoadingWorkTitle);
        return {};
    }
}

std::string clsForecastEntry::pGetProjectTimeIncrement(const std::string& strProjectCode) {
    try {
        return grids::ProjectTimeIncrement(strProjectCode, mstatement);
    } catch (...) {
        ReportFailure(Point("-B08"), messages::kErrorGettingTimeIncrement);
        return {};
    }
}

}  // namespace HoursCapture
