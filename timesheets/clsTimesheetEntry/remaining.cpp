// Remaining work: each line's remaining hours per day written into its
// existing day rows, in one transaction; nothing else of a day row changes.
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using orlan::Variant;

bool clsTimesheetEntry::pSaveTimesheetRemainingWork(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                                    std::vector<orlan::Date>&) {
    mstrCurrentStep = "S08";
    try {
        BuildDateArray(vdatWeekEndDate);
        RequireWholeWeek(vdatWeekEndDate);
        Database().BeginTrans();
        TakeUnchangedWeek(vstrEmployeeNumber, vdatWeekEndDate);
        SaveRemainingWorkToDaysheet(vstrEmployeeNumber, vdatWeekEndDate);
        RememberLoadedWeek(vstrEmployeeNumber, vdatWeekEndDate);
        Database().CommitTrans();
        return true;
    } catch (...) {
        FailTransaction(messages::kErrorSavingRemainingWork);
        return false;
    }
}

void clsTimesheetEntry::SaveRemainingWorkToDaysheet(const std::string& employeeNumber, orlan::Date weekEndDate) {
    mstrCurrentStep = "S07";
    Component& component = ThisComponent();
    std::string columns =
        "wkTimesheetEntry.\"Week End Date\", wkTimesheetEntry.\"Employee Number\", "
        "wkTimesheetEntry.\"Item Number\"";
    for (int d = 1; d <= grid::kDays; ++d) columns += ", wkTimesheetEntry." + DayColumn(grid::kHoursRemaining, d);
    mstatement = WorkRowsOf(employeeNumber, weekEndDate, columns);
    modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                      mrstWorkfile);
    for (Recordset& work = *mrstWorkfile; !work.IsEOF(); work.MoveNext()) {
        for (int d = 1; d <= grid::kDays; ++d) {
            mstatement = "SELECT DAYSHEETDETAIL.HoursRemaining FROM DAYSHEETDETAIL " +
                         GetDaysheetDayWhereClause(mdteDateArray[d - 1]);
            modDataAccessHandler::OpenRecordsetDynamic(component, mstatement.sql, mstatement.parameters,
                                                       mrstDaysheet);
            if (!mrstDaysheet->IsEOF()) {
                (*mrstDaysheet)["HoursRemaining"] = work[DayColumn(grid::kHoursRemaining, d)].Value();
                mrstDaysheet->Update();
            }
            CloseRecordset(mrstDaysheet);
        }
    }
    CloseRecordset(mrstWorkfile);
}

}  // namespace HoursCapture
