// Copy and entry checks: whether a week of actual or forecast time may be
// copied into a forecast week (no negative hours, every project company's
// target week open for forecasts, every project taking forecasts), and the
// employee's company for a week.
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using modStringHandler::VariantToBoolean;
using orlan::Variant;

bool clsForecastEntry::pCheckCanCopyFROMActual(const std::string& vstrEmployeeNumber, orlan::Date vdatCopyToWeekEndDate,
                                               orlan::Date vdatCopyFromWeekEndDate, std::string& rstrReturnMessage) {
    return CheckCanCopy(true, vstrEmployeeNumber, vdatCopyToWeekEndDate, vdatCopyFromWeekEndDate, rstrReturnMessage);
}

bool clsForecastEntry::pCheckCanCopyFROMForecast(const std::string& vstrEmployeeNumber,
                                                 orlan::Date vdatCopyToWeekEndDate, orlan::Date vdatCopyFromWeekEndDate,
                                                 std::string& rstrReturnMessage) {
    return CheckCanCopy(false, vstrEmployeeNumber, vdatCopyToWeekEndDate, vdatCopyFromWeekEndDate, rstrReturnMessage);
}

bool clsForecastEntry::CheckCanCopy(bool fromActual, const std::string& employeeNumber, orlan::Date toWeekEndDate,
                                    orlan::Date fromWeekEndDate, std::string& returnMessage) {
    bool result = true;
    try {
        const std::string table = fromActual ? "DAYSHEETDETAIL" : "ForecastTimesheetDetail";
        mstatement = {"SELECT " + table + ".\"Project Code\", " + table + ".ProjectCompanyID" +
                          (fromActual ? ", DAYSHEETDETAIL.Hours" : "") + " FROM " + table + " WHERE " + table +
                          ".\"Week End Date\" = ? AND " + table + ".\"Employee Number\" = ? ORDER BY " + table +
                          ".\"Item Number\" ASC, " + table + ".\"Todays Date\" ASC",
                      {fromWeekEndDate.DatePart(), employeeNumber}};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstatement.sql, mstatement.parameters,
                                                          mrstSource);
        Recordset& rows = *mrstSource;
        long lastCompany = 0;
        std::string lastProject;
        for (; result && !rows.IsEOF(); rows.MoveNext()) {
            if (fromActual && orlan::CDbl(rows["Hours"].Value()) < 0) {
                returnMessage = messages::kNegativeHours;
                result = false;
                break;
            }
            const Variant company = rows["ProjectCompanyID"].Value();
            if (!company.IsNull() && orlan::CLng(company) != lastCompany) {
                if (!CheckForecastWeekOpen(orlan::CLng(company), toWeekEndDate)) {
                    returnMessage = messages::kProjectCompanyClosed;
                    result = false;
                    break;
                }
                lastCompany = orlan::CLng(company);
            }
            const Variant project = rows["Project Code"].Value();
            if (!project.IsNull() && orlan::CStr(project) != lastProject) {
                if (!CheckProjectForecastAllowed(orlan::CStr(project))) {
                    returnMessage = messages::kForecastDisallowed;
                    result = false;
                    break;
                }
                lastProject = orlan::CStr(project);
            }
        }
    } catch (...) {
        // A check that cannot be made lets no copy through.
        ReportFailure(Point(fromActual ? "-C01" : "-C02"),
                      fromActual ? messages::kErrorCheckCopyActual : messages::kErrorCheckCopyForecast);
        returnMessage = messages::kCopyCheckNotCompleted;
        result = false;
    }
    CloseRecordset(mrstSource);
    return result;
}

bool clsForecastEntry::CheckForecastWeekOpen(long companyID, orlan::Date weekEndDate) {
    try {
        mstatement = {"SELECT WeekEndCompanyControl.ForecastOpen FROM WeekEndCompanyControl "
                      "WHERE WeekEndCompanyControl.CompanyID = ? AND WeekEndCompanyControl.WeekEndDate = ?",
                      {companyID, weekEndDate.DatePart()}};
        support::ScopedRecordset control(ThisComponent());
        control.OpenReadOnly(mstatement);
        // A week the company has no row for is closed; a row that says nothing is open.
        if (control.Empty()) return false;
        const Variant open = (*control)["ForecastOpen"].Value();
        return open.IsNull() || VariantToBoolean(open);
    } catch (...) {
        ReportFailure(Point("-CC03"), messages::kErrorForecastWeekOpen);
        return false;
    }
}

bool clsForecastEntry::CheckProjectForecastAllowed(const std::string& projectCode) {
    try {
        mstatement = {"SELECT PROJECT.ForecastResourceUsageAllowed FROM PROJECT WHERE PROJECT.\"Project Code\" = ?",
                      {projectCode}};
        support::ScopedRecordset project(ThisComponent());
        project.OpenReadOnly(mstatement);
        return !project.Empty() && VariantToBoolean((*project)["ForecastResourceUsageAllowed"].Value());
    } catch (...) {
        ReportFailure(Point("-CC04"), messages::kErrorForecastAllowed);
        return false;
    }
}

long clsForecastEntry::GetEmployeeWeekCompanyID(const std::string& employeeNumber, orlan::Date weekEndDate) {
    const long contextCompany = ThisComponent().vlngCompanyID;
    try {
        return grids::EmployeeWeekCompanyID(employeeNumber, weekEndDate, contextCompany, mstatement);
    } catch (...) {
        ReportFailure(Point("-WETC01"), messages::kErrorEmployeeWeekCompany);
        return contextCompany;
    }
}

}  // namespace HoursCapture
