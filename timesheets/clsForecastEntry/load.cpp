// Loading a week: one forecast row per line of the employee-week's forecast
// day rows, the line's values from its first day row and each day's in its
// columns. The copy gathers its source rows into lines the same way.
#include <fmt/core.h>

#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using orlan::Variant;

// Rebuilds the logon's forecast rows in the work table from the stored day rows of one
// employee-week. The old rows are cleared first, then LoadWeek checks the dates and opens the day
// rows sorted by line and day. GatherLines walks them once, collecting a line's values in mLine
// and its days in mDay, and writes the line when the item number changes. The copy uses the same
// walk with new numbers, another company and no rates, so a change to it affects both.
bool clsForecastEntry::pBuildForecastEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                                   const std::vector<orlan::Date>& vdteDateArray, bool) {
    mlngHighestItemNumber = 0;
    return WriteRowsTogether(Point("-B01"), messages::kErrorBuildingForecasts, [&] {
        pClearForecastEntryWorkfile();
        return LoadWeek(vstrEmployeeNumber, vdatWeekEndDate, vdteDateArray);
    });
}

bool clsForecastEntry::LoadWeek(const std::string& employeeNumber, orlan::Date weekEndDate,
                                const std::vector<orlan::Date>& dates) {
    // A longer array is accepted and only its first seven dates are used; a shorter one would be
    // read past its end by the copy below.
    if (dates.size() < mdteDateArray.size()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kShortDateArray);
    std::copy_n(dates.begin(), mdteDateArray.size(), mdteDateArray.begin());
    // Hours shown under other days than the week's would be saved on the week's days.
    std::array<orlan::Date, 7> calendar{};
    // The week's days are read independently and must equal the caller's dates in the same order.
    grids::ReadWeekDays(weekEndDate, calendar, mstatement);
    if (calendar != mdteDateArray || !orlan::IsValidSerial(weekEndDate.Serial()))
        orlan::Raise(orlan::err::InvalidProcedureCall,
                     fmt::format(fmt::runtime(messages::kDatesNotOfWeek), grids::WeekText(weekEndDate)));

    mstatement = {grids::LinesSelect("ForecastTimesheetDetail", "PROJECT.TimeApprovalChargeProcessID") +
                      "WHERE ForecastTimesheetDetail.\"Week End Date\" = ?"
                      " AND ForecastTimesheetDetail.\"Employee Number\" = ?"
                      " ORDER BY ForecastTimesheetDetail.\"Item Number\" ASC, ForecastTimesheetDetail.\"Todays Date\" ASC",
                  {weekEndDate.DatePart(), employeeNumber}};
    modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstatement.sql, mstatement.parameters,
                                                      mrstSource);
    // GatherLines needs a current row to start from. An empty week answers false, with the old
    // work rows already cleared.
    if (mrstSource->IsEOF()) return false;
    GatherLines(weekEndDate, false, 0);
    return true;
}

void clsForecastEntry::GatherLines(orlan::Date weekEndDate, bool copying, long copyCompanyID) {
    Recordset& rows = *mrstSource;
    ClearArrays();
    SaveKeyFields();
    if (copying) {
        // SaveKeyFields has just read the source line, so the target week's company is put in
        // afterwards, here and again for every new line.
        mLine.employeeCompanyID = copyCompanyID;
        // A copy cannot start without its first project's charge process.
        FollowChargeProcess(mLine.projectCode);
    } else {
        // A load goes on after a missing charge process, so the week can still be shown, and only
        // reports it.
        try {
            FollowChargeProcess(mLine.projectCode);
        } catch (...) {
            ReportFailure(Point("-B05"), messages::kErrorCheckingKeyChange);
        }
    }

    // The condition matches no row: the recordset is opened only to add lines to.
    mstatement = {"SELECT * FROM wkTimesheetEntry WHERE 1 = 0", {}};
    modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), mstatement.sql, mrstWorkfile);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // The check comes before SaveKeyFields because it compares the row with the line still
        // held in mLine. It may also switch to the new project's charge process, which does not
        // disturb the finished line, whose days already hold their own numbers in mDay.
        if (CheckChangeInKey(orlan::CLng(rows["Item Number"].Value()), orlan::CStr(rows["Project Code"].Value()))) {
            copying ? AppendWorkfileRecord(weekEndDate) : AddWorkfileRecord(weekEndDate);
            SaveKeyFields();
            if (copying) mLine.employeeCompanyID = copyCompanyID;
            // Without this, a day missing from the new line would show the hours of the line
            // before.
            ClearArrays();
        }
        const orlan::Date today = orlan::CDate(rows["Todays Date"].Value());
        // The slot is found by date, not by row order, so days without a row stay empty. A row
        // dated outside the week fills no slot.
        for (std::size_t d = 0; d < mdteDateArray.size(); ++d)
            if (mdteDateArray[d] == today) FillDay(d, !copying);
    }
    // The last line has no following row to trigger its write, so it is written here.
    copying ? AppendWorkfileRecord(weekEndDate) : AddWorkfileRecord(weekEndDate);
    ClearArrays();
}

void clsForecastEntry::SaveKeyFields() {
    try {
        grids::ReadLineValues(*mrstSource, mLine);
    } catch (...) {
        ReportFailure(Point("-B04"), messages::kErrorSavingKeyFields);
    }
}

bool clsForecastEntry::CheckChangeInKey(long itemNumber, const std::string& projectCode) {
    // Only the item number starts a new line. A different project under the same number just
    // refreshes the charge process, and the answer is settled before that look-up can fail.
    const bool changed = itemNumber != mLine.itemNumber;
    try {
        if (projectCode != mLine.projectCode) FollowChargeProcess(projectCode);
    } catch (...) {
        ReportFailure(Point("-B05"), messages::kErrorCheckingKeyChange);
    }
    return changed;
}

// Reads the process from the current source row and asks the approval object for its first stage.
// FillDay puts both numbers on the days that follow, so this has to run before a new project's
// first day is filled.
void clsForecastEntry::FollowChargeProcess(const std::string& projectCode) {
    const Variant process = (*mrstSource)["TimeApprovalChargeProcessID"].Value();
    if (process.IsNull()) orlan::Raise(orlan::err::InvalidUseOfNull, messages::kNoChargeProcess);
    mlngProjectChargeProcessID = orlan::CLng(process);
    mlngProjectFirstStageID =
        Approval().pGetFirstTimesheetStage(projectCode, Approval().pChargeProcessType(), mlngProjectChargeProcessID);
}

// Does not throw: after a failure SetDayRowColumns finds no usable project and raises its own
// error, which stops the save.
void clsForecastEntry::LoadProjectRecordset(const std::string& projectCode) {
    const orlan::data::Statement statement = grids::ProjectCurrencyStatement(projectCode);
    try {
        CloseRecordset(mrstProject);
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), statement.sql, statement.parameters,
                                                          mrstProject);
    } catch (...) {
        // The failing statement is swapped in only for the report and then put back, so a later
        // failure shows the statement the save was running.
        const orlan::data::Statement kept = mstatement;
        mstatement = statement;
        ReportFailure(Point("-B06"), messages::kErrorLoadingProject);
        mstatement = kept;
    }
}

// Copies the current row into slot d of each forecast family. With withRates false, the families
// marked Left are skipped, which is how a copy leaves rates behind.
void clsForecastEntry::FillDay(std::size_t d, bool withRates) {
    Recordset& row = *mrstSource;
    for (const grid::Family f : grid::kForecastFamilies) {
        const grid::DayFamily& family = grid::kDayFamilies[f];
        // The charge process and stage come from the project as last looked up, not from the
        // stored day row.
        if (f == grid::kChargeProcessID) {
            mDay[f][d] = static_cast<std::int32_t>(mlngProjectChargeProcessID);
        } else if (f == grid::kChargeStageID) {
            mDay[f][d] = static_cast<std::int32_t>(mlngProjectFirstStageID);
        } else if (family.fromDayRow != grid::FromDayRow::Derived &&
                   (withRates || family.onCopy != grid::OnCopy::Left)) {
            // When no value comes back, the slot keeps the empty value that ClearArrays gave it.
            if (std::optional<Variant> value = grids::DayValueFrom(family, row[family.dayRowColumn].Value()))
                mDay[f][d] = std::move(*value);
        }
    }
}

}  // namespace HoursCapture
