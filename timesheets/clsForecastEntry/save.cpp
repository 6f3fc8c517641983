// Saving the week: the header, every day of every line of the employee-week
// written or deleted, then the lines the front-end deleted, in one
// transaction; the header goes after the commit when the week has no line left.
#include <fmt/core.h>

#include <cctype>
#include <utility>

#include "../shared/EntryWords.h"
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

using words::kEndOfList;
using words::kListDelimiter;

// The numbers of a text, in order: "14/01/2024" gives 14, 1 and 2024.
std::vector<int> NumbersOf(const std::string& text) {
    std::vector<int> numbers;
    std::string digits;
    for (const char c : text + " ") {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (!digits.empty()) {
            if (digits.size() > 4) return {};
            numbers.push_back(std::stoi(digits));
            digits.clear();
        } else if (c != ' ' && c != '/' && c != '-' && c != '.') {
            return {};
        }
    }
    return numbers;
}

// A date of a deleted-lines entry: ISO ('2024-01-14'), or day, month and
// year in the order of the date-entry format ("dd/mm/yyyy", "mm/dd/yyyy",
// "yyyy/mm/dd"); never by the workstation's settings.
bool ReadEntryDate(const std::string& text, const std::string& entryFormat, orlan::Date& date) {
    const std::vector<int> numbers = NumbersOf(text);
    if (numbers.size() != 3) return false;
    int year = 0, month = 0, day = 0;
    const std::string trimmed = orlan::Trim(text);
    if (trimmed.find_first_not_of("0123456789") == 4) {
        year = numbers[0], month = numbers[1], day = numbers[2];
    } else {
        const std::string format = orlan::LCase(entryFormat);
        const auto d = format.find('d'), m = format.find('m');
        if (d == std::string::npos || m == std::string::npos) return false;
        day = d < m ? numbers[0] : numbers[1];
        month = d < m ? numbers[1] : numbers[0];
        year = numbers[2];
    }
    if (year < 1000 || month < 1 || month > 12 || day < 1 || day > orlan::DaysInMonth(year, month)) return false;
    date = orlan::DateSerial(year, month, day);
    return true;
}

// A whole number written as one: digits only.
bool ReadWholeNumber(const std::string& text, long& number) {
    const std::string trimmed = orlan::Trim(text);
    if (trimmed.empty() || trimmed.size() > 9) return false;
    for (const char c : trimmed)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = std::stol(trimmed);
    return true;
}

}  // namespace

bool clsForecastEntry::pSaveForecastEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                                  std::vector<orlan::Date>&, const std::string& vstrWeeklyNotes,
                                                  std::vector<std::string>& vstrDeletedForecastsArray) {
    mstrCurrentStep = "S01";
    bool linesLeft = false;
    try {
        // A look-up reports its failure and answers a default: the save must see it.
        const FailureWatch failedLookUps(ThisComponent());
        grids::RequireLookUps(mstrCompanyLookUpFailure, failedLookUps, mstrCurrentStep, "S01");
        BuildDateArray(vdatWeekEndDate);
        // A week without its seven days would be written under the zero date.
        grids::RequireWholeWeek(vdatWeekEndDate, mdteDateArray);
        mLine.projectCode.clear();
        for (CurrencyDetails* details : {&mProjectCurrency, &mQuoteCurrency, &mOrderCurrency}) details->readFor.clear();
        // A week's days ask the same stages, quotes and rates: each is read once.
        const orlan::data::AnswersKeptForRun lookUps(Database());
        Database().BeginTrans();
        SaveForecastHeader(vstrEmployeeNumber, vdatWeekEndDate, vstrWeeklyNotes);
        linesLeft = SaveForecastDetails(vstrEmployeeNumber, vdatWeekEndDate);
        DeleteRemovedForecastLines(vstrEmployeeNumber, vdatWeekEndDate, vstrDeletedForecastsArray);
        grids::RequireLookUps(mstrCompanyLookUpFailure, failedLookUps, mstrCurrentStep, "S01");
        Database().CommitTrans();
    } catch (...) {
        FailSave();
        return false;
    }
    // The week stands committed, so the save answers True: a header left behind is only logged.
    UpdateForecastHeaderRecord(vstrEmployeeNumber, vdatWeekEndDate, linesLeft);
    return true;
}

void clsForecastEntry::FailSave() {
    const ErrObject err = ErrFromCurrentException();
    CloseRecordset(mrstWorkfile);
    CloseRecordset(mrstSource);
    const std::string point = Point(mstrCurrentStep);
    RollBack(point, messages::kErrorSavingForecasts);
    // A row that already exists is told as well: the user must learn that nothing was saved.
    modErrorHandler::ReportOptions options;
    options.logDuplicates = true;
    modErrorHandler::ReportError(ThisComponent(), point,
                                 modErrorHandler::ErrorMessage(point, messages::kErrorSavingForecasts, err), err,
                                 orlan::data::ShownStatement(mstatement), options);
}

void clsForecastEntry::SaveForecastHeader(const std::string& employeeNumber, orlan::Date weekEndDate,
                                          const std::string& notes) {
    mstrCurrentStep = "S02";
    const Component& component = ThisComponent();
    mstatement = {"SELECT * FROM ForecastTimesheetHeader WHERE ForecastTimesheetHeader.\"Week End Date\" = ?"
                  " AND ForecastTimesheetHeader.\"Employee Number\" = ?",
                  {weekEndDate.DatePart(), employeeNumber}};
    support::ScopedRecordset header(ThisComponent());
    header.OpenDynamic(mstatement);
    if (header.Empty()) {
        header->AddNew();
        (*header)["Week End Date"] = weekEndDate;
        (*header)["Employee Number"] = employeeNumber;
    }
    (*header)["WeeklyNotes"] = notes;
    (*header)["LastUpdatedDateTime"] = orlan::Now();
    (*header)["LastUpdatedBySystemUserID"] = component.vstrSystemUserID;
    header->Update();
}

bool clsForecastEntry::SaveForecastDetails(const std::string& employeeNumber, orlan::Date weekEndDate) {
    mstrCurrentStep = "S03";
    Component& component = ThisComponent();
    // The day rows the week has, read at once: a day with hours changes its
    // row or adds one, a day without deletes the row it has; the changes and
    // additions go together at the end.
    const orlan::Variant week = weekEndDate.DatePart();
    mstatement = {"SELECT ForecastTimesheetDetail.* FROM ForecastTimesheetDetail "
                  "WHERE ForecastTimesheetDetail.\"Week End Date\" = ?"
                  " AND ForecastTimesheetDetail.\"Employee Number\" = ?",
                  {week, employeeNumber}};
    modDataAccessHandler::OpenRecordsetBatchOptimistic(component, mstatement.sql, mstatement.parameters, mrstSource);
    // Only the lines of the week being saved: a grid never writes onto another week's days.
    mstatement = "SELECT * FROM wkTimesheetEntry WHERE " + LogonForecastRows() +
                 orlan::data::Statement{" AND wkTimesheetEntry.\"Week End Date\" = ?"
                                        " AND wkTimesheetEntry.\"Employee Number\" = ?"
                                        " ORDER BY wkTimesheetEntry.\"Item Number\"",
                                        {week, employeeNumber}};
    modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, mrstWorkfile);
    Recordset& work = *mrstWorkfile;
    const bool lines = !work.IsEOF();
    for (; !work.IsEOF(); work.MoveNext()) {
        const long item = orlan::CLng(work["Item Number"].Value());
        for (int d = 1; d <= grid::kDays; ++d) {
            const orlan::Date today = mdteDateArray[d - 1];
            const bool stored = grids::StandOnDayRow(*mrstSource, item, today);
            // Null hours are no hours; negative hours are hours.
            if (NzDouble(work[DayColumn(grid::kHours, d)].Value()) != 0) {
                const DayValues day = ReadDay(d);
                if (stored)
                    UpdateForecastDetail(day);
                else
                    AddForecastDetail(day, today);
            } else if (stored) {
                mstatement = "DELETE FROM ForecastTimesheetDetail " + ForecastDetailDayWhere(today);
                modDataAccessHandler::ExecuteSQL(component, mstatement);
            }
        }
    }
    CloseRecordset(mrstWorkfile);
    mrstSource->UpdateBatch();
    CloseRecordset(mrstSource);
    return lines;
}

orlan::data::Statement clsForecastEntry::ForecastDetailDayWhere(orlan::Date todaysDate) {
    Recordset& work = *mrstWorkfile;
    return {"WHERE ForecastTimesheetDetail.\"Week End Date\" = ? AND ForecastTimesheetDetail.\"Employee Number\" = ?"
            " AND ForecastTimesheetDetail.\"Item Number\" = ? AND ForecastTimesheetDetail.\"Todays Date\" = ?",
            {orlan::CDate(work["Week End Date"].Value()).DatePart(), NzString(work["Employee Number"].Value()),
             orlan::CLng(work["Item Number"].Value()), todaysDate.DatePart()}};
}

clsForecastEntry::DayValues clsForecastEntry::ReadDay(int d) {
    Recordset& work = *mrstWorkfile;
    auto value = [&](grid::Family family) { return work[DayColumn(family, d)].Value(); };
    DayValues day;
    day.hours = orlan::CDbl(value(grid::kHours));
    grids::ReadDayEntry(work, d, day);
    return day;
}

void clsForecastEntry::DeleteRemovedForecastLines(const std::string& employeeNumber, orlan::Date weekEndDate,
                                                  const std::vector<std::string>& deletedLines) {
    mstrCurrentStep = "S06";
    const std::string& entryFormat = ThisComponent().vstrOrlanDateEntryFormat;
    for (const std::string& entry : deletedLines) {
        auto field = [&](int n) { return modStringHandler::GetDelimitedField(entry, n, kListDelimiter); };
        if (field(1) == kEndOfList) break;
        orlan::Date lineWeek;
        long item = 0;
        if (!ReadEntryDate(field(1), entryFormat, lineWeek) || !ReadWholeNumber(field(3), item))
            orlan::Raise(orlan::err::TypeMismatch, fmt::format(fmt::runtime(messages::kDeletedLineUnreadable), entry));
        // A grid deletes lines of its own employee-week only.
        if (lineWeek != weekEndDate || !orlan::EqualsNoCase(field(2), employeeNumber))
            orlan::Raise(orlan::err::InvalidProcedureCall,
                         fmt::format(fmt::runtime(messages::kDeletedLineOfOtherWeek), entry, employeeNumber,
                                     grids::WeekText(weekEndDate)));
        mstatement = {"DELETE FROM ForecastTimesheetDetail WHERE ForecastTimesheetDetail.\"Week End Date\" = ?"
                      " AND ForecastTimesheetDetail.\"Employee Number\" = ? AND ForecastTimesheetDetail.\"Item Number\" = ?",
                      {weekEndDate.DatePart(), employeeNumber, item}};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
    }
}

void clsForecastEntry::UpdateForecastHeaderRecord(const std::string& employeeNumber, orlan::Date weekEndDate,
                                                  bool linesLeft) {
    // The grid's lines are the logon's own rows, as the save read them.
    if (linesLeft) return;
    try {
        // Day rows that another logon saved meanwhile keep their header.
        const orlan::Variant week = weekEndDate.DatePart();
        mstatement = {"DELETE FROM ForecastTimesheetHeader WHERE ForecastTimesheetHeader.\"Week End Date\" = ?"
                      " AND ForecastTimesheetHeader.\"Employee Number\" = ?"
                      " AND NOT EXISTS (SELECT 1 FROM ForecastTimesheetDetail WHERE "
                      "ForecastTimesheetDetail.\"Week End Date\" = ? AND ForecastTimesheetDetail.\"Employee Number\" = ?)",
                      {week, employeeNumber, week, employeeNumber}};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
    } catch (...) {
        ReportFailure(Point("-S08"), messages::kErrorUpdatingForecastHeader);
    }
}

}  // namespace HoursCapture
