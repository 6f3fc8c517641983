// Copying a week: the checks that a week of actual or forecast time may be
// copied into the grid's week, and the copy itself: every source line a new
// draft line of the target week, numbered after its highest line, each day
// on the same weekday, restarted at the first stage of its charge process.
#include "../shared/EntryWords.h"
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using modStringHandler::NzString;
using modStringHandler::VariantToBoolean;
using orlan::Variant;

namespace {

using words::kActual;
using words::kForecast;
constexpr const char* kActualDetailTable = "DAYSHEETDETAIL";
constexpr const char* kForecastDetailTable = "ForecastTimesheetDetail";

}  // namespace

bool clsTimesheetEntry::pDetermineTimesheetBillingDate(const std::string& vstrQuoteNumber, orlan::Date vdteServiceDate,
                                                       orlan::Date& rdteBILLINGDate) {
    return Trapped(Point("-B09"), messages::kErrorBillingDate, false, [&] {
        return modQuoteOrderProcessing::DetermineTimesheetBillingDates(ThisComponent(), vstrQuoteNumber,
                                                                       vdteServiceDate, rdteBILLINGDate);
    });
}

bool clsTimesheetEntry::pCheckCanCopyFROMActual(const std::string& vstrEmployeeNumber,
                                                orlan::Date vdatCopyToWeekEndDate, orlan::Date vdatCopyFromWeekEndDate,
                                                std::string& rstrReturnMessage) {
    return CheckCanCopy(kActualDetailTable, vstrEmployeeNumber, vdatCopyToWeekEndDate, vdatCopyFromWeekEndDate,
                        rstrReturnMessage);
}

bool clsTimesheetEntry::pCheckCanCopyFROMForecast(const std::string& vstrEmployeeNumber,
                                                  orlan::Date vdatCopyToWeekEndDate,
                                                  orlan::Date vdatCopyFromWeekEndDate, std::string& rstrReturnMessage) {
    return CheckCanCopy(kForecastDetailTable, vstrEmployeeNumber, vdatCopyToWeekEndDate, vdatCopyFromWeekEndDate,
                        rstrReturnMessage);
}

bool clsTimesheetEntry::CheckCanCopy(const char* sourceTable, const std::string& employeeNumber,
                                     orlan::Date toWeekEndDate, orlan::Date fromWeekEndDate,
                                     std::string& returnMessage) {
    const bool actual = std::string(sourceTable) == kActualDetailTable;
    support::ScopedRecordset rows(ThisComponent());
    try {
        const std::string table = sourceTable;
        mstatement = {"SELECT " + table + ".\"Project Code\", " + table + ".ProjectCompanyID FROM " + table +
                          " WHERE " + table + ".\"Week End Date\" = ? AND " + table + ".\"Employee Number\" = ? ORDER BY " +
                          table + ".\"Item Number\" ASC, " + table + ".\"Todays Date\" ASC",
                      {fromWeekEndDate.DatePart(), employeeNumber}};
        rows.OpenReadOnly(mstatement);
        long lastCompany = 0;
        std::optional<std::string> lastProject;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const Variant company = (*rows)["ProjectCompanyID"].Value();
            if (!company.IsNull() && orlan::CLng(company) != lastCompany) {
                if (!IsCompanyWeekOpenForActual(orlan::CLng(company), toWeekEndDate)) {
                    returnMessage = messages::kProjectCompanyClosed;
                    return false;
                }
                lastCompany = orlan::CLng(company);
            }
            const std::string project = NzString((*rows)["Project Code"].Value());
            if (project != lastProject) {
                if (!IsActualTimeEntryAllowed(project)) {
                    returnMessage = messages::kActualTimeDisallowed;
                    return false;
                }
                lastProject = project;
            }
        }
        return true;
    } catch (...) {
        // A check that cannot be made lets no copy through.
        ReportFailure(Point(actual ? "-C01" : "-C02"),
                      actual ? messages::kErrorCheckCopyActual : messages::kErrorCheckCopyForecast);
        returnMessage = messages::kCopyCheckNotCompleted;
        return false;
    }
}

bool clsTimesheetEntry::IsCompanyWeekOpenForActual(long companyID, orlan::Date weekEndDate) {
    return Trapped(Point("-CC03"), messages::kErrorCompanyWeekOpen, false, [&] {
        mstatement = {"SELECT WeekEndCompanyControl.TimesheetOpen FROM WeekEndCompanyControl "
                      "WHERE WeekEndCompanyControl.CompanyID = ? AND WeekEndCompanyControl.WeekEndDate = ?",
                      {companyID, weekEndDate.DatePart()}};
        support::ScopedRecordset control(ThisComponent());
        control.OpenReadOnly(mstatement);
        if (control.Empty()) return false;
        const Variant open = (*control)["TimesheetOpen"].Value();
        return open.IsNull() || VariantToBoolean(open);
    });
}

bool clsTimesheetEntry::IsActualTimeEntryAllowed(const std::string& projectCode) {
    return Trapped(Point("-CC04"), messages::kErrorActualTimeEntry, false, [&] {
        mstatement = {"SELECT PROJECT.ActualTimeEntryAllowed FROM PROJECT WHERE PROJECT.\"Project Code\" = ?",
                      {projectCode}};
        support::ScopedRecordset project(ThisComponent());
        project.OpenReadOnly(mstatement);
        return !project.Empty() && VariantToBoolean((*project)["ActualTimeEntryAllowed"].Value());
    });
}

long clsTimesheetEntry::GetEmployeeWeekCompanyID(const std::string& employeeNumber, orlan::Date weekEndDate) {
    const long contextCompany = ThisComponent().vlngCompanyID;
    return Trapped(Point("-WETC01"), messages::kErrorEmployeeWeekCompany, contextCompany, [&] {
        return grids::EmployeeWeekCompanyID(employeeNumber, weekEndDate, contextCompany, mstatement);
    });
}

long clsTimesheetEntry::GetHighestWorkfileItemNumber(orlan::Date weekEndDate, const std::string& employeeNumber) {
    return Trapped(Point("-C05"), messages::kErrorHighestItemNumber, 0L,
                   [&] { return grids::HighestItemNumber(kTimesheetRows, weekEndDate, employeeNumber, mstatement); });
}

bool clsTimesheetEntry::pAppendToTimesheetEntryWorkfile(const std::string& strEmployeeNumber,
                                                        orlan::Date datAppendToWeekEndDate,
                                                        orlan::Date datAppendFromWeekEndDate,
                                                        const std::string& strAppendFromActualOrForecast) {
    Component& component = ThisComponent();
    bool result = false;
    HoldGridWeek(strEmployeeNumber, datAppendToWeekEndDate);
    try {
        BuildDateArray(datAppendFromWeekEndDate);
        mlngHighestItemNumber = GetHighestWorkfileItemNumber(datAppendToWeekEndDate, strEmployeeNumber);
        const long weekCompany = GetEmployeeWeekCompanyID(strEmployeeNumber, datAppendToWeekEndDate);
        std::string table;
        std::string select;
        if (strAppendFromActualOrForecast == kActual) {
            table = kActualDetailTable;
            select = DaysheetLinesSelect(table, "");
        } else if (strAppendFromActualOrForecast == kForecast) {
            table = kForecastDetailTable;
            select = DaysheetLinesSelect(table, "PROJECT.TimeApprovalChargeProcessID");
        } else {
            return false;
        }
        mstatement = {select + "WHERE " + table + ".\"Week End Date\" = ? AND " + table +
                          ".\"Employee Number\" = ? ORDER BY " + table + ".\"Item Number\" ASC, " + table +
                          ".\"Todays Date\" ASC",
                      {datAppendFromWeekEndDate.DatePart(), strEmployeeNumber}};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstDaysheet);
        Recordset& rows = *mrstDaysheet;
        if (!rows.IsEOF()) {
            const std::string processType = Approval().pChargeProcessType();
            ClearDayArrays();
            LoadProjectRecordset(NzString(rows["Project Code"].Value()));
            SaveLineKeyFields();
            mLine.employeeCompanyID = weekCompany;
            const Variant process = rows["TimeApprovalChargeProcessID"].Value();
            if (process.IsNull()) orlan::Raise(orlan::err::InvalidUseOfNull, messages::kNoChargeProcess);
            mlngLineChargeProcessID = orlan::CLng(process);
            mlngLineFirstStageID =
                Approval().pGetFirstTimesheetStage(mLine.projectCode, processType, mlngLineChargeProcessID);

            mstatement = {"SELECT * FROM wkTimesheetEntry WHERE 1 = 0", {}};
            modDataAccessHandler::OpenRecordsetDynamic(component, mstatement.sql, mrstWorkfile);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                if (CheckKeyChange(orlan::CLng(rows["Item Number"].Value()),
                                   orlan::CStr(rows["Project Code"].Value()))) {
                    AppendWorkfileRow(datAppendToWeekEndDate);
                    SaveLineKeyFields();
                    mLine.employeeCompanyID = weekCompany;
                    ClearDayArrays();
                }
                const orlan::Date today = orlan::CDate(rows["Todays Date"].Value());
                for (std::size_t d = 0; d < mdteDateArray.size(); ++d)
                    if (mdteDateArray[d] == today) FillCopiedDay(d);
            }
            AppendWorkfileRow(datAppendToWeekEndDate);
            ClearDayArrays();
            result = true;
        }
    } catch (...) {
        ReportFailure(Point("-C04"), messages::kErrorAppendingToWorkfile);
        result = false;
    }
    CloseRecordset(mrstDaysheet);
    CloseRecordset(mrstWorkfile);
    CloseRecordset(mrstProject);
    return result;
}

void clsTimesheetEntry::FillCopiedDay(std::size_t d) {
    Recordset& row = *mrstDaysheet;
    for (std::size_t f = 0; f < grid::kFamilyCount; ++f) {
        const grid::DayFamily& family = grid::kDayFamilies[f];
        if (family.onCopy != grid::OnCopy::Carried) continue;
        if (f == grid::kChargeProcessID) {
            mDay[f][d] = static_cast<std::int32_t>(mlngLineChargeProcessID);
        } else if (f == grid::kChargeStageID) {
            mDay[f][d] = static_cast<std::int32_t>(mlngLineFirstStageID);
        } else if (std::optional<Variant> value = DayValueFrom(family, row[family.dayRowColumn].Value())) {
            mDay[f][d] = std::move(*value);
        }
    }
}

}  // namespace HoursCapture
