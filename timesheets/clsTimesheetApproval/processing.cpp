// The second step of the build: each detail row's charge, hours by kind,
// work in service units, plan task name, and the ticks the approver had
// before the rebuild.
#include <limits>

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "Trapped.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::CDbl;
using orlan::Variant;

namespace {

constexpr const char* kEndOfList = "Empty";
constexpr const char* kListDelimiter = "|";
// The front-end counts the entries with a 16-bit index.
constexpr std::size_t kMostEntries = 32768;

// A saved entry's four fields as a day row's key; nothing when one does not read.
struct SavedKey {
    orlan::Date weekEndDate;
    std::string employeeNumber;
    long itemNumber = 0;
    orlan::Date todaysDate;
};

std::optional<SavedKey> ReadEntry(const std::string& entry) {
    auto field = [&](int n) { return modStringHandler::GetDelimitedField(entry, n, kListDelimiter); };
    const Variant week(field(1));
    const Variant item(field(3));
    const Variant day(field(4));
    if (!orlan::IsDate(week) || !orlan::IsDate(day) || !orlan::IsNumeric(item)) return std::nullopt;
    const double number = orlan::Round(CDbl(item));
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return SavedKey{orlan::CDate(week), field(2), static_cast<long>(number), orlan::CDate(day)};
}

// Whether the list names the day row before its end; an entry that does not
// read as a day row ends the search, as the review screen's lists expect.
bool InSavedList(orlan::Date weekEndDate, const std::string& employeeNumber, long itemNumber, orlan::Date todaysDate,
                 const std::vector<std::string>& list) {
    for (std::size_t i = 0; i < list.size() && i < kMostEntries; ++i) {
        if (modStringHandler::GetDelimitedField(list[i], 1, kListDelimiter) == kEndOfList) return false;
        const std::optional<SavedKey> key = ReadEntry(list[i]);
        if (!key) return false;
        // The employee number is compared exactly, letter case included.
        if (key->employeeNumber == employeeNumber && key->weekEndDate == weekEndDate &&
            key->itemNumber == itemNumber && key->todaysDate == todaysDate)
            return true;
    }
    return false;
}

}  // namespace

bool clsTimesheetApproval::IsSavedRecordSelected(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                 long itemNumber, orlan::Date todaysDate,
                                                 const std::vector<std::string>& selected) {
    return InSavedList(weekEndDate, employeeNumber, itemNumber, todaysDate, selected);
}

bool clsTimesheetApproval::IsSavedRecordRejected(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                 long itemNumber, orlan::Date todaysDate,
                                                 const std::vector<std::string>& rejected) {
    return InSavedList(weekEndDate, employeeNumber, itemNumber, todaysDate, rejected);
}

bool clsTimesheetApproval::ProcessApprovalDetail(std::vector<std::string>& selected,
                                                 std::vector<std::string>& rejected) {
    support::CommittedStep step(*ThisComponent().connection);
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstrSQL = "SELECT * FROM wkTimesheetApprovalDetail WHERE " + LogonCondition("wktd");
        // The rows' updates go together once every row is worked out.
        rows.OpenForBatch(mstrSQL);
        if (rows.Empty()) return true;
        try {
            for (; !rows->IsEOF(); rows->MoveNext()) ProcessDetailRow(*rows, selected, rejected);
        } catch (...) {
            support::WriteKeptBeforeFailure(*rows, step,
                                            [this] { ReportFailure("-003", messages::kErrorProcessingWorkfile); });
            throw;
        }
        rows->UpdateBatch();
        step.Commit();
        selected.clear();
        rejected.clear();
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorProcessingWorkfile);
        return false;
    }
}

void clsTimesheetApproval::ProcessDetailRow(orlan::data::Recordset& row, const std::vector<std::string>& selected,
                                            const std::vector<std::string>& rejected) {
    auto value = [&](const char* column) { return row[column].Value(); };
    const bool billable = modStringHandler::VariantToBoolean(value("wktdBillable"));
    double chargeHours = 0;
    double hourlyRate = 0;
    // Only billable time-and-materials days of a quote are charged here.
    if (billable && NzString(value("wktdProjectType")) == "TM" && !value("wktdCustomerQuoteNumber").IsNull()) {
        std::string taxCode;
        double taxPercentage = 0;
        modPrice::SelectChargeRates(
            mbooPricesIncludeTax, CDbl(value("wktdHoursWorked")), CDbl(value("wktdOverrideRate")),
            CDbl(value("wktdOverrideRateIncludingTax")), NzString(value("wktdOverrideBillableRateTaxCode")),
            CDbl(value("wktdOverrideBillableRateTaxPercentage")), CDbl(value("wktdDefaultBillableHours")),
            CDbl(value("wktdDefaultBillableRate")), CDbl(value("wktdDefaultBillableRateIncludingTax")),
            NzString(value("wktdDefaultBillableRateTaxCode")), CDbl(value("wktdDefaultBillableRateTaxPercentage")),
            chargeHours, hourlyRate, taxCode, taxPercentage);
    }
    const Variant task = value("wktdMSP_TASK_UID");
    const bool hasTask = !modStringHandler::IsNullOrEmpty(task) && orlan::CLng(task) != 0;
    const std::string taskName = hasTask ? GetApprovalTaskName(NzString(value("wktdProjectCode")), orlan::CLng(task)) : "";

    const double hoursWorked = NzDouble(value("wktdHoursWorked"));
    row["wktdTotalHours"] = NzDouble(value("wktdTotalHours")) + hoursWorked;
    const char* kindColumn = billable ? "wktdHoursBilled" : "wktdHoursNonBilled";
    row[kindColumn] = NzDouble(value(kindColumn)) + hoursWorked;
    row["wktdChargeHours"] = chargeHours;
    row["wktdHourlyRate"] = hourlyRate;
    row["wktdChargeAmount"] = hourlyRate * chargeHours;

    const orlan::Date weekEndDate = orlan::CDate(value("wktdWeekEndDate"));
    const std::string employeeNumber = NzString(value("wktdEmployeeNumber"));
    const long itemNumber = orlan::CLng(value("wktdItemNumber"));
    const orlan::Date todaysDate = orlan::CDate(value("wktdTodaysDate"));
    if (!modStringHandler::VariantToBoolean(value("wktdAccept")) &&
        IsSavedRecordSelected(weekEndDate, employeeNumber, itemNumber, todaysDate, selected))
        row["wktdAccept"] = true;
    if (!modStringHandler::VariantToBoolean(value("wktdReject")) &&
        IsSavedRecordRejected(weekEndDate, employeeNumber, itemNumber, todaysDate, rejected))
        row["wktdReject"] = true;

    const double factor = WorkFactor();
    row["wktdActualWork"] = NzDouble(value("wktdActualWorkHours")) * factor;
    const Variant remaining = value("wktdRemainingWorkHours");
    if (!remaining.IsNull()) row["wktdRemainingWork"] = CDbl(remaining) * factor;
    if (!task.IsNull() && orlan::CLng(task) == 0) row["wktdMSP_TASK_UID"] = Variant::Null();
    row["wktdMSP_TASK_NAME"] = taskName;
    row.Update();
}

std::string clsTimesheetApproval::GetApprovalTaskName(const std::string& projectCode, long taskUID) {
    return Trapped("-028", messages::kErrorGettingTaskName, std::string(), [&] {
        const std::optional<Variant> name = FirstValue(
            "SELECT MSP_TASKS_Lite.TASK_NAME FROM wkTimesheetApprovalDetail "
            "INNER JOIN MSP_TASKS_Lite ON wkTimesheetApprovalDetail.wktdMSP_TASK_UID = MSP_TASKS_Lite.TASK_UID "
            "INNER JOIN ProjectMSPPlanCrossReference "
            "ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_TASKS_Lite.PROJ_ID "
            "AND ProjectMSPPlanCrossReference.ProjectCode = wkTimesheetApprovalDetail.wktdProjectCode "
            "WHERE wkTimesheetApprovalDetail.wktdProjectCode = " + Text(projectCode) +
            " AND wkTimesheetApprovalDetail.wktdMSP_TASK_UID = " + Number(taskUID));
        return name ? NzString(*name) : std::string();
    });
}

}  // namespace HoursCapture
