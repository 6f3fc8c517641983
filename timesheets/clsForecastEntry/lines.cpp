// Forecast lines in the work table: a loaded line as it stands, a copied
// line as a new line without rates, and the two look-ups a row shows (its
// work's title and its project's time-entry increment).
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/PassOver.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using modStringHandler::NzString;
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
    const Component& component = ThisComponent();
    Recordset& work = *mrstWorkfile;
    try {
        work.AddNew();
        work["wkieSystemUserID"] = component.vstrSystemUserID;
        work["wkieSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
        work["wkieTimeOrForecastID"] = static_cast<std::int32_t>(kForecastRows);
        work["Week End Date"] = weekEndDate;
        work["Employee Number"] = mLine.employeeNumber;
        work["Item Number"] = static_cast<std::int32_t>(itemNumber);
        work["Project Code"] = mLine.projectCode;
        work["ProjectTitle"] = mLine.projectTitle;
        work["CustomerName"] = mLine.customerName;
        const bool noService = !mLine.serviceID.IsNull() && NzString(mLine.serviceID) == kNoService;
        work["ServiceID"] = noService ? Variant::Null() : mLine.serviceID;
        work["ServiceDescription"] = mLine.serviceDescription;
        work["ServiceItemNumber"] = mLine.serviceItemNumber;
        work["ServiceItemDescription"] = mLine.serviceCostingItemDescription;
        work["Activity"] = mLine.activity;
        work["Work Type"] = mLine.workType;
        work["WorkTypeDescription"] = mLine.workTypeDescription;
        work["Work Id"] = mLine.workId;
        work["WorkIdTitle"] = GetWorkIdTitle(mLine.workType, mLine.workId, mLine.projectCompanyID);
        double total = 0;
        for (const Variant& hours : mDay[grid::kHours]) total += modStringHandler::NzDouble(hours);
        work["TotalHours"] = total;
        work["TimeEntryIncrement"] = pGetProjectTimeIncrement(mLine.projectCode);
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
        work["MSP_TASK_UID"] = mLine.mspTaskUID;
        work["MSP_PROJ_ID"] = mLine.mspProjID;
        work["MSP_ASSN_UID"] = mLine.mspAssnUID;
        work["MSP_TASK_NAME"] = mLine.mspTaskName;
        work["ProjectPhaseCode"] = mLine.projectPhaseCode;
        work["EmployeeCompanyID"] = static_cast<std::int32_t>(mLine.employeeCompanyID);
        work["ProjectCompanyID"] = static_cast<std::int32_t>(mLine.projectCompanyID);
        work["IsRecordCopied"] = copied;
        work["wkieIsRecordNew"] = copied;
        work.Update();
    } catch (...) {
        // A half-filled row is never left pending in the recordset.
        if (work.EditMode() != orlan::data::adEditNone) orlan::PassOver([&] { work.CancelUpdate(); });
        throw;
    }
}

std::string clsForecastEntry::GetWorkIdTitle(const Variant& workType, const Variant& workId, long companyID) {
    try {
        return grids::WorkIdTitle(workType, workId, companyID, mrstWorkTitle, mstrSQL);
    } catch (...) {
        ReportFailure(Point("-167"), messages::kErrorLoadingWorkTitle);
        return {};
    }
}

std::string clsForecastEntry::pGetProjectTimeIncrement(const std::string& strProjectCode) {
    try {
        return grids::ProjectTimeIncrement(strProjectCode, mstrSQL);
    } catch (...) {
        ReportFailure(Point("-B08"), messages::kErrorGettingTimeIncrement);
        return {};
    }
}

}  // namespace HoursCapture
