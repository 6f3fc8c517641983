// Filling work rows: a loaded line as it stands, a copied line as a new
// draft line, and the two look-ups a row shows (its work's title and its
// project's time-entry increment).
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;
using orlan::Variant;

void clsTimesheetEntry::AddWorkfileRow(orlan::Date weekEndDate) {
    Recordset& work = *mrstWorkfile;
    try {
        work.AddNew();
        SetLineColumns(weekEndDate, mLine.itemNumber, false);
        for (std::size_t f = 0; f < grid::kFamilyCount; ++f) {
            for (int d = 1; d <= grid::kDays; ++d) {
                const Variant& value = mDay[f][d - 1];
                if (f == grid::kHoursRemaining) {
                    if (!IsNullOrEmpty(value))
                        work[DayColumn(grid::kHoursRemaining, d)] = modStringHandler::NzDouble(value);
                    continue;
                }
                work[DayColumn(static_cast<grid::Family>(f), d)] = value;
            }
        }
        work.Update();
        if (mLine.itemNumber > mlngHighestItemNumber) mlngHighestItemNumber = mLine.itemNumber;
    } catch (...) {
        // A half-filled row is never saved.
        work.CancelPendingEdit();
        ReportFailure(Point("-B07"), messages::kErrorAddingWorkfileRow);
    }
}

void clsTimesheetEntry::AppendWorkfileRow(orlan::Date weekEndDate) {
    ++mlngHighestItemNumber;
    Recordset& work = *mrstWorkfile;
    try {
        work.AddNew();
        SetLineColumns(weekEndDate, mlngHighestItemNumber, true);
        for (std::size_t f = 0; f < grid::kFamilyCount; ++f) {
            const grid::OnCopy rule = grid::kDayFamilies[f].onCopy;
            if (rule == grid::OnCopy::Left) continue;
            for (int d = 1; d <= grid::kDays; ++d) {
                Variant value = mDay[f][d - 1];
                if (rule == grid::OnCopy::True) value = true;
                if (rule == grid::OnCopy::False) value = false;
                if (rule == grid::OnCopy::Null) value = Variant::Null();
                work[DayColumn(static_cast<grid::Family>(f), d)] = value;
            }
        }
        work.Update();
    } catch (...) {
        work.CancelPendingEdit();
        ReportFailure(Point("-C03"), messages::kErrorAppendingWorkfileRow);
    }
}

void clsTimesheetEntry::SetLineColumns(orlan::Date weekEndDate, long itemNumber, bool copied) {
    const std::string title = GetWorkIdTitle(mLine.workType, mLine.workId, mLine.projectCompanyID);
    const std::string increment = pGetProjectTimeIncrement(mLine.projectCode);
    grids::WriteLineColumns(*mrstWorkfile, mLine, kTimesheetRows, weekEndDate, itemNumber, mDay[grid::kHours], title,
                            increment, copied);
}

std::string clsTimesheetEntry::GetWorkIdTitle(const Variant& workType, const Variant& workId, long companyID) {
    return Trapped(Point("-167"), messages::kErrorLoadingWorkTitle, std::string(),
                   [&] { return grids::WorkIdTitle(workType, workId, companyID, mrstWorkTitle, mstatement); });
}

std::string clsTimesheetEntry::pGetProjectTimeIncrement(const std::string& strProjectCode) {
    return Trapped(Point("-B08"), messages::kErrorGettingTimeIncrement, std::string(),
                   [&] { return grids::ProjectTimeIncrement(strProjectCode, mstatement); });
}

}  // namespace HoursCapture
