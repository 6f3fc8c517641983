// Saving the week: the header, every day of every line of the employee-week
// written or deleted, then the lines the front-end deleted, in one
// transaction; the header goes after the commit when the week has no line left.
#include <utility>

#include "../shared/EntryWords.h"
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

using words::kEndOfList;
using words::kListDelimiter;
// The front-end indexes the list with a 16-bit number.
constexpr std::size_t kMostDeletedLines = 32767;

// A look-up for a run to ask ahead besides those the last run asked, once.
void AskAheadAlso(std::vector<orlan::data::Statement>& lookUps, orlan::data::Statement lookUp) {
    const std::string key = orlan::data::Connection::AnswerKey(lookUp.sql, lookUp.parameters);
    for (const orlan::data::Statement& asked : lookUps)
        if (orlan::data::Connection::AnswerKey(asked.sql, asked.parameters) == key) return;
    lookUps.push_back(std::move(lookUp));
}

}  // namespace

bool clsTimesheetEntry::pSaveTimesheetEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                                    std::vector<orlan::Date>&, const std::string& vstrWeeklyNotes,
                                                    std::vector<std::string>& vstrDeletedTimesheetsArray) {
    mstrCurrentStep = "S01";
    mstrHeldBackDays.clear();
    bool workRowsRead = false;
    try {
        const FailureWatch failedLookUps(ThisComponent());
        RequireLookUps(failedLookUps, "S01");
        mLine.projectCode.clear();
        for (CurrencyDetails* details : {&mProjectCurrency, &mQuoteCurrency, &mOrderCurrency})
            details->readFor.clear();
        // A week's days ask the same stages, quotes and rates: each is read
        // once, and those the last save asked (its week's days among them)
        // are read ahead, with the week's first reads. The last save may have
        // been another employee's: this one's cost rates go too (not on the
        // first save, which asks nothing ahead).
        if (!mSaveLookUps.empty())
            AskAheadAlso(mSaveLookUps, modPrice::EmployeeCostRatesLookUp(vstrEmployeeNumber));
        orlan::data::AnswersKeptForRun lookUps(Database(), mSaveLookUps, orlan::data::AnswersKeptForRun::WithFirstReads{});
        // A week ending outside the dates the database keeps has no days in
        // the calendar: refused as such before any statement of it.
        if (!orlan::IsValidSerial(vdatWeekEndDate.Serial())) {
            BuildDateArray(vdatWeekEndDate);
            RequireWholeWeek(vdatWeekEndDate);
        }
        // Any failure rolls the whole week back: no statement needs undoing alone.
        Database().BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        // The header, the day rows and the grid's rows are read with the week taken.
        support::ScopedRecordset header(ThisComponent());
        std::vector<orlan::data::RecordsetOpening> openings =
            WeekRowsOpenings(vstrEmployeeNumber, vdatWeekEndDate, orlan::data::adLockReadOnly);
        openings.push_back(HeaderOpening(header.Ptr(), vstrEmployeeNumber, vdatWeekEndDate));
        TakeUnchangedWeek(vstrEmployeeNumber, vdatWeekEndDate, openings, &lookUps);
        BuildDateArray(vdatWeekEndDate);
        // A week without its seven days would be written under the zero date.
        RequireWholeWeek(vdatWeekEndDate);
        SaveTimesheetHeader(*header, vstrEmployeeNumber, vdatWeekEndDate, vstrWeeklyNotes);
        header.Close();
        workRowsRead = SaveTimesheetRows(vstrEmployeeNumber, vdatWeekEndDate);
        DeleteTimesheetLines(vstrEmployeeNumber, vdatWeekEndDate, vstrDeletedTimesheetsArray);
        // The next save compares with the week as this one leaves it; the
        // change travels with the commit.
        for (const orlan::data::Statement& remember : RememberWeekStatements(
                 vstrEmployeeNumber, vdatWeekEndDate, DaysheetFingerprint(vstrEmployeeNumber, vdatWeekEndDate)))
            Database().Send(remember.sql, remember.parameters);
        RequireLookUps(failedLookUps, "S01");
        Database().CommitTrans();
    } catch (...) {
        FailTransaction(messages::kErrorSavingTimesheets);
        return false;
    }
    // The week stands committed, so the save answers True: a header left behind is only logged.
    // A week whose grid has lines keeps its header.
    if (!workRowsRead) UpdateTimesheetHeader(vstrEmployeeNumber, vdatWeekEndDate);
    ShowHeldBackDays();
    return true;
}

orlan::data::RecordsetOpening clsTimesheetEntry::HeaderOpening(RecordsetPtr& header, const std::string& employeeNumber,
                                                                orlan::Date weekEndDate) {
    if (!header) header = std::make_shared<Recordset>();
    return {*header,
            {"SELECT * FROM DAYSHEETHEADER WHERE DAYSHEETHEADER.\"Week End Date\" = ?"
             " AND DAYSHEETHEADER.\"Employee Number\" = ?",
             {weekEndDate.DatePart(), employeeNumber}},
            orlan::data::adOpenDynamic,
            orlan::data::adLockOptimistic};
}

void clsTimesheetEntry::SaveTimesheetHeader(Recordset& header, const std::string& employeeNumber,
                                            orlan::Date weekEndDate, const std::string& notes) {
    mstrCurrentStep = "S02";
    const Component& component = ThisComponent();
    if (header.IsEOF() && header.IsBOF()) {
        header.AddNew();
        header["Week End Date"] = weekEndDate;
        header["Employee Number"] = employeeNumber;
        header["DatePosted"] = orlan::Date();
        header["DateApproved"] = orlan::Date();
    }
    header["WeeklyNotes"] = notes;
    header["LastUpdatedDateTime"] = orlan::Now();
    header["LastUpdatedBySystemUserID"] = component.vstrSystemUserID;
    header.Update();
}

orlan::data::Statement clsTimesheetEntry::WorkRowsOf(const std::string& employeeNumber, orlan::Date weekEndDate,
                                                     const std::string& columns) {
    return "SELECT " + columns + " FROM wkTimesheetEntry WHERE " + LogonRows() +
           orlan::data::Statement{" AND wkTimesheetEntry.\"Week End Date\" = ?"
                                  " AND wkTimesheetEntry.\"Employee Number\" = ?"
                                  " ORDER BY wkTimesheetEntry.\"Item Number\"",
                                  {weekEndDate.DatePart(), employeeNumber}};
}

bool clsTimesheetEntry::SaveTimesheetRows(const std::string& employeeNumber, orlan::Date weekEndDate) {
    mstrCurrentStep = "S03";
    // The week's day rows, open already, were read at once, so that a day
    // without hours and without a row costs no statement; what changes goes
    // together at the end. Only the lines of the week being saved: a grid
    // never writes another week.
    Recordset& work = *mrstWorkfile;
    const bool workRowsRead = !work.IsEOF();
    for (; !work.IsEOF(); work.MoveNext()) {
        const long item = orlan::CLng(work["Item Number"].Value());
        for (int d = 1; d <= grid::kDays; ++d) {
            const orlan::Date today = mdteDateArray[d - 1];
            // Null hours are no hours; negative hours are hours.
            const bool hasHours = NzDouble(work[DayColumn(grid::kHours, d)].Value()) != 0;
            const bool exists = grids::StandOnDayRow(*mrstDaysheet, item, today);
            if (!hasHours && !exists) continue;
            const std::optional<GridDay> day = hasHours ? std::optional<GridDay>(ReadGridDay(d)) : std::nullopt;
            if (exists) {
                Recordset& dayRow = *mrstDaysheet;
                const std::string protection = ProtectionOf(dayRow);
                if (!protection.empty()) {
                    if (!day || WouldChange(dayRow, *day))
                        HoldBack(employeeNumber, weekEndDate, item, today, protection);
                } else if (day) {
                    UpdateDaysheetRow(*day);
                } else {
                    dayRow.Delete();
                }
            } else {
                AddDaysheetRow(*day, today);
            }
        }
    }
    CloseRecordset(mrstWorkfile);
    // The save reads the week whole again, so the new rows' keys need not
    // come back: they travel with its next statement.
    mrstDaysheet->UpdateBatchAndClose();
    CloseRecordset(mrstDaysheet);
    return workRowsRead;
}

orlan::data::Statement clsTimesheetEntry::GetDaysheetDayWhereClause(orlan::Date todaysDate) {
    Recordset& work = *mrstWorkfile;
    return {"WHERE DAYSHEETDETAIL.\"Week End Date\" = ? AND DAYSHEETDETAIL.\"Employee Number\" = ?"
            " AND DAYSHEETDETAIL.\"Item Number\" = ? AND DAYSHEETDETAIL.\"Todays Date\" = ?",
            {orlan::CDate(work["Week End Date"].Value()).DatePart(), NzString(work["Employee Number"].Value()),
             orlan::CLng(work["Item Number"].Value()), todaysDate.DatePart()}};
}

clsTimesheetEntry::GridDay clsTimesheetEntry::ReadGridDay(int d) {
    Recordset& work = *mrstWorkfile;
    auto value = [&](grid::Family family) { return work[DayColumn(family, d)].Value(); };
    GridDay day;
    day.day = d;
    day.hours = NzDouble(value(grid::kHours));
    grids::ReadDayEntry(work, d, day);
    day.chargeProcessID = orlan::CLng(value(grid::kChargeProcessID));
    day.chargeStageID = orlan::CLng(value(grid::kChargeStageID));
    day.overrideRate = orlan::CCur(value(grid::kOverrideRate));
    day.overrideRateIncludingTax = orlan::CCur(value(grid::kOverrideRateIncludingTax));
    const Variant remaining = value(grid::kHoursRemaining);
    if (!remaining.IsNull()) day.hoursRemaining = orlan::CDbl(remaining);
    return day;
}

void clsTimesheetEntry::DeleteTimesheetLines(const std::string& employeeNumber, orlan::Date weekEndDate,
                                             const std::vector<std::string>& deletedLines) {
    mstrCurrentStep = "S06";
    if (deletedLines.empty()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kNoDeletedLinesList);
    if (deletedLines.size() > kMostDeletedLines)
        orlan::Raise(orlan::err::InvalidProcedureCall, messages::kTooManyDeletedLines);
    for (const std::string& entry : deletedLines) {
        auto field = [&](int n) { return modStringHandler::GetDelimitedField(entry, n, kListDelimiter); };
        if (field(1) == kEndOfList) break;
        const orlan::Date lineWeek = orlan::CDate(Variant(field(1)));
        const std::string lineEmployee = field(2);
        const long item = orlan::CLng(Variant(field(3)));
        // A grid deletes lines of its own week only.
        if (lineWeek != weekEndDate || !orlan::EqualsNoCase(lineEmployee, employeeNumber)) continue;
        mstatement = {"SELECT DAYSHEETDETAIL.* FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = ?"
                      " AND DAYSHEETDETAIL.\"Employee Number\" = ? AND DAYSHEETDETAIL.\"Item Number\" = ?",
                      {weekEndDate.DatePart(), employeeNumber, item}};
        support::ScopedRecordset line(ThisComponent());
        line.OpenDynamic(mstatement);
        while (!line->IsEOF()) {
            const std::string protection = ProtectionOf(*line);
            if (protection.empty())
                line->Delete();
            else
                HoldBack(employeeNumber, weekEndDate, item, orlan::CDate((*line)["Todays Date"].Value()), protection);
            // Deleting the last row leaves the recordset at its end already.
            if (!line->IsEOF()) line->MoveNext();
        }
    }
}

void clsTimesheetEntry::UpdateTimesheetHeader(const std::string& employeeNumber, orlan::Date weekEndDate) {
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstatement = WorkRowsOf(employeeNumber, weekEndDate, "wkTimesheetEntry.\"Item Number\"");
        rows.OpenReadOnly(mstatement);
        if (!rows.Empty()) return;
        rows.Close();
        // Day rows the save left as they stood keep their header.
        const Variant week = weekEndDate.DatePart();
        mstatement = {"SELECT DAYSHEETDETAIL.\"Item Number\" FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = ?"
                      " AND DAYSHEETDETAIL.\"Employee Number\" = ?",
                      {week, employeeNumber}};
        rows.OpenReadOnly(mstatement);
        if (!rows.Empty()) return;
        mstatement = {"DELETE FROM DAYSHEETHEADER WHERE DAYSHEETHEADER.\"Week End Date\" = ?"
                      " AND DAYSHEETHEADER.\"Employee Number\" = ?",
                      {week, employeeNumber}};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
    } catch (...) {
        ReportFailure(Point("-010"), messages::kErrorUpdatingHeader);
    }
}

}  // namespace HoursCapture
