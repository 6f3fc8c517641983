// The second step of the build: each detail row's charge, hours by kind,
// work in service units, plan task name, and the ticks the approver had
// before the rebuild.
#include <limits>

#include "../shared/EntryWords.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/LinePages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modProjectResourcePlanning.h"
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

using words::kEndOfList;
using words::kListDelimiter;

constexpr const char* kDetailTable = "wkTimesheetApprovalDetail";
// What the step reads and sets of a detail row, and so all it holds of
// each, in the table's order: the rest of the row (the plan and invoice run
// columns, the service and work kind) would be held for every row under
// review and never read.
constexpr const char* kProcessedColumns =
    "wktdWeekEndDate, wktdEmployeeNumber, wktdItemNumber, wktdTodaysDate, wktdProjectCode, wktdCustomerQuoteNumber, "
    "wktdProjectType, wktdBillable, wktdHoursWorked, wktdOverrideRate, wktdOverrideRateIncludingTax, "
    "wktdMSP_TASK_UID, wktdActualWorkHours, wktdRemainingWorkHours, wktdDefaultBillableHours, "
    "wktdDefaultBillableRate, wktdDefaultBillableRateIncludingTax, wktdDefaultBillableRateTaxCode, "
    "wktdDefaultBillableRateTaxPercentage, wktdOverrideBillableRateTaxCode, wktdOverrideBillableRateTaxPercentage, "
    "wktdTotalHours, wktdHoursBilled, wktdHoursNonBilled, wktdChargeHours, wktdHourlyRate, wktdChargeAmount, "
    "wktdAccept, wktdReject, wktdActualWork, wktdRemainingWork, wktdMSP_TASK_NAME";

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

}  // namespace

// The day rows a saved list names, read once: up to its end marker or an
// entry that does not read, as the review screen's lists expect. The whole
// list is read, however long: a list of more than 32,767 entries (a year of
// a firm's time) once lost the ticks beyond them without a word, and the
// review then moved nothing of those rows while telling of no failure.
clsTimesheetApproval::SavedDayRows::SavedDayRows(const std::vector<std::string>& list) {
    for (const std::string& entry : list) {
        if (modStringHandler::GetDelimitedField(entry, 1, kListDelimiter) == kEndOfList) return;
        const std::optional<SavedKey> key = ReadEntry(entry);
        if (!key) return;
        // The employee number is compared exactly, letter case included.
        keys_.emplace(key->weekEndDate.Serial(), key->employeeNumber, key->itemNumber, key->todaysDate.Serial());
    }
}

bool clsTimesheetApproval::SavedDayRows::Names(orlan::Date weekEndDate, const std::string& employeeNumber,
                                               long itemNumber, orlan::Date todaysDate) const {
    return keys_.count({weekEndDate.Serial(), employeeNumber, itemNumber, todaysDate.Serial()}) > 0;
}

bool clsTimesheetApproval::IsSavedRecordSelected(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                 long itemNumber, orlan::Date todaysDate,
                                                 const std::vector<std::string>& selected) {
    return SavedDayRows(selected).Names(weekEndDate, employeeNumber, itemNumber, todaysDate);
}

bool clsTimesheetApproval::IsSavedRecordRejected(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                 long itemNumber, orlan::Date todaysDate,
                                                 const std::vector<std::string>& rejected) {
    return SavedDayRows(rejected).Names(weekEndDate, employeeNumber, itemNumber, todaysDate);
}

bool clsTimesheetApproval::ProcessApprovalDetail(std::vector<std::string>& selected,
                                                 std::vector<std::string>& rejected) {
    Component& component = ThisComponent();
    support::CommittedStep step(*component.connection);
    support::ScopedRecordset rows(component);
    try {
        // The rows a page at a time, in the order of their lines' numbers;
        // each page's updates go together once its rows are worked out, in
        // the step's transaction.
        support::LinePages pages;
        pages.Open(component,
                   {kDetailTable, "wktdTimesheetUniqueID", LogonCondition("wktd"),
                    {{std::string(kDetailTable) + ".wktdTimesheetUniqueID"}}, kProcessedColumns,
                    orlan::data::adLockBatchOptimistic},
                   rows.Ptr(), mstatement);
        if (rows.Empty()) return true;
        const SavedDayRows savedSelected(selected), savedRejected(rejected);
        while (!rows->IsEOF()) {
            try {
                ProcessDetailRow(*rows, savedSelected, savedRejected);
            } catch (...) {
                support::WriteKeptBeforeFailure(*rows, step,
                                                [this] { ReportFailure("-003", messages::kErrorProcessingWorkfile); });
                throw;
            }
            rows->MoveNext();
            if (!rows->IsEOF()) continue;
            // A write that fails undoes the step, as the last one's does.
            rows->UpdateBatch();
            pages.NextPage(rows.Ptr(), mstatement);
        }
        step.Commit();
        selected.clear();
        rejected.clear();
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorProcessingWorkfile);
        return false;
    }
}

void clsTimesheetApproval::ProcessDetailRow(orlan::data::Recordset& row, const SavedDayRows& selected,
                                            const SavedDayRows& rejected) {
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
        selected.Names(weekEndDate, employeeNumber, itemNumber, todaysDate))
        row["wktdAccept"] = true;
    if (!modStringHandler::VariantToBoolean(value("wktdReject")) &&
        rejected.Names(weekEndDate, employeeNumber, itemNumber, todaysDate))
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
        // Asked for the detail row being processed, which holds the project and
        // the task, the plan's tables alone answer: a join to the detail rows
        // would read every logon's rows of the project again for each row.
        const std::optional<Variant> name =
            FirstValue(OrlanShared::modProjectResourcePlanning::TaskNameLookup(projectCode, taskUID));
        return name ? NzString(*name) : std::string();
    });
}

}  // namespace HoursCapture
