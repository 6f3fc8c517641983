// Writing a day row: a new one under the line's key at the grid's stage, or
// the existing one rewritten in place keeping its key, stage, invoice and
// accrual state; each priced before it is stored. And what a save may not
// touch: a day row in an invoice run, invoiced, posted to sales or accrued.
#include "../shared/EntryWords.h"
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;
using modStringHandler::VariantToBoolean;
using orlan::Variant;

namespace {

using words::kTimeAndMaterials;

Variant NullIfZero(long number) { return number == 0 ? Variant::Null() : Variant(static_cast<std::int32_t>(number)); }

// The work row's line columns that every day row of the line carries.
constexpr const char* kLineColumnsOfDayRow[] = {
    "Activity",    "Work Type",    "Work Id",          "ServiceItemNumber", "MSP_TASK_UID",
    "MSP_PROJ_ID", "MSP_ASSN_UID", "ProjectPhaseCode", "EmployeeCompanyID", "ProjectCompanyID"};

// The marks of invoicing and the period end, which only their own operations set.
void ClearMarks(orlan::data::Recordset& row) {
    for (const char* column :
         {"InvoiceRunID", "InvoiceRunType", "PreviousTimeApprovalChargeStageID", "InvoiceNumber", "InvoiceItemNumber"})
        row[column] = Variant::Null();
    row["SelectedForInvoiceGeneration"] = false;
    row["HoursPostedToSales"] = false;
    row["InvoiceItemAmount"] = orlan::Currency();
    for (const std::string prefix : {"DebtorAccrual", "DebtorReverseAccrual", "CreditorAccrual"}) {
        for (const char* column : {"Reference", "FinancialYear", "FinancialPeriod", "ItemNumber", "DateCreated"})
            row[prefix + column] = Variant::Null();
        row[prefix + (prefix == "CreditorAccrual" ? "CostAmount" : "RevenueAmount")] = orlan::Currency();
    }
}

// Both Null, or equal as values (texts exactly).
bool Same(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    const std::optional<int> order = orlan::Compare(a, b);
    return order && *order == 0;
}

// Equal as the grid shows them: a Null as an empty text or 0.
bool SameAsShown(const Variant& a, const Variant& b) {
    return Same(a.IsNull() ? Variant() : a, b.IsNull() ? Variant() : b);
}

}  // namespace

std::string clsTimesheetEntry::ProtectionOf(Recordset& dayRow) {
    auto value = [&](const char* column) { return dayRow[column].Value(); };
    if (!IsNullOrEmpty(value("InvoiceNumber"))) return messages::kInvoiced;
    const Variant run = value("InvoiceRunID");
    if ((!run.IsNull() && orlan::CDbl(run) != 0) || VariantToBoolean(value("SelectedForInvoiceGeneration")))
        return messages::kInInvoiceRun;
    if (VariantToBoolean(value("HoursPostedToSales"))) return messages::kPostedToSales;
    for (const char* reference :
         {"DebtorAccrualReference", "DebtorReverseAccrualReference", "CreditorAccrualReference"})
        if (!IsNullOrEmpty(value(reference))) return messages::kAccrued;
    return {};
}

bool clsTimesheetEntry::WouldChange(Recordset& dayRow, const GridDay& day) {
    Recordset& work = *mrstWorkfile;
    auto stored = [&](const char* column) { return dayRow[column].Value(); };
    const Variant service = work["ServiceID"].Value();
    const std::pair<Variant, const char*> written[] = {
        {work["Project Code"].Value(), "Project Code"},
        {service.IsNull() ? Variant(kNoService) : service, "ServiceID"},
        {day.hours, "Hours"},
        {day.billable, "Billable"},
        {day.notes, "Notes"},
        {grids::NullIfEmpty(day.customerQuoteNumber), "CustomerQuoteNumber"},
        {grids::NullIfEmpty(day.serviceChargeBasis), "ServiceChargeBasis"},
        {day.costed, "Costed"},
        {grids::NullIfEmpty(day.supplierPurchaseOrderNumber), "SupplierPurchaseOrderNumber"},
        {grids::NullIfEmpty(day.serviceCostBasis), "ServiceCostBasis"},
        {day.timeFrom, "TimeFrom"},
        {day.timeTo, "TimeTo"},
        {grids::NullIfEmpty(day.overrideRateTaxCode), "OverrideRateTaxCode"},
        {day.overrideRateTaxPercentage, "OverrideRateTaxPercentage"},
        {day.txcOverrideRate, "TXCOverrideBillableRate"},
        {day.txcOverrideRateIncludingTax, "TXCOverrideBillableRateIncludingTax"},
        {day.excludeFromCapacity, "ExcludeFromCapacity"},
    };
    for (const auto& [value, column] : written)
        if (!SameAsShown(value, stored(column))) return true;
    for (const char* column : kLineColumnsOfDayRow)
        if (!SameAsShown(work[column].Value(), stored(column))) return true;
    // No figure and a figure of 0 are two things.
    return !Same(day.hoursRemaining ? Variant(*day.hoursRemaining) : Variant::Null(), stored("HoursRemaining"));
}

std::vector<orlan::data::RecordsetOpening> clsTimesheetEntry::WeekRowsOpenings(const std::string& employeeNumber,
                                                                            orlan::Date weekEndDate,
                                                                            orlan::data::LockTypeEnum workRowsLock) {
    for (RecordsetPtr* recordset : {&mrstDaysheet, &mrstWorkfile})
        if (!*recordset) *recordset = std::make_shared<Recordset>();
    mstatement = WorkRowsOf(employeeNumber, weekEndDate);
    return {{*mrstDaysheet,
             {"SELECT DAYSHEETDETAIL.* FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = ?"
              " AND DAYSHEETDETAIL.\"Employee Number\" = ?",
              {weekEndDate.DatePart(), employeeNumber}},
             orlan::data::adOpenDynamic,
             orlan::data::adLockBatchOptimistic},
            {*mrstWorkfile, mstatement,
             workRowsLock == orlan::data::adLockReadOnly ? orlan::data::adOpenKeyset : orlan::data::adOpenDynamic,
             workRowsLock}};
}

void clsTimesheetEntry::AddDaysheetRow(const GridDay& day, orlan::Date todaysDate) {
    mstrCurrentStep = "S04";
    Recordset& row = *mrstDaysheet;
    Recordset& work = *mrstWorkfile;
    try {
        row.AddNew();
        row["Week End Date"] = work["Week End Date"].Value();
        row["Employee Number"] = work["Employee Number"].Value();
        row["Item Number"] = work["Item Number"].Value();
        row["Todays Date"] = todaysDate;
        SetDayRowColumns(day, todaysDate, true);
        row["TimeApprovalChargeProcessID"] = NullIfZero(day.chargeProcessID);
        row["TimeApprovalChargeStageID"] = NullIfZero(day.chargeStageID);
        row["OverrideRate"] = day.overrideRate;
        row["OverrideRateIncludingTax"] = day.overrideRateIncludingTax;
        ClearMarks(row);
        // A new row's currency rates are open: the pricing derives them.
        row["ChargingCurrencyRateLockedFlag"] = false;
        row["CostingCurrencyRateLockedFlag"] = false;
        PriceDaysheetRow(row, day.overrideRate, day.overrideRateIncludingTax, day.overrideRateTaxCode,
                         day.overrideRateTaxPercentage, day.txcOverrideRate, day.txcOverrideRateIncludingTax);
        row.Update();
    } catch (...) {
        row.CancelPendingEdit();
        CloseRecordset(mrstDaysheet);
        throw;
    }
}

void clsTimesheetEntry::UpdateDaysheetRow(const GridDay& day) {
    mstrCurrentStep = "S05";
    Recordset& row = *mrstDaysheet;
    try {
        SetDayRowColumns(day, orlan::CDate(row["Todays Date"].Value()), false);
        PriceDaysheetRow(row, day.overrideRate, day.overrideRateIncludingTax, day.overrideRateTaxCode,
                         day.overrideRateTaxPercentage, day.txcOverrideRate, day.txcOverrideRateIncludingTax);
        row.Update();
    } catch (...) {
        row.CancelPendingEdit();
        CloseRecordset(mrstDaysheet);
        throw;
    }
}

void clsTimesheetEntry::SetDayRowColumns(const GridDay& day, orlan::Date billingDay, bool newRow) {
    Component& component = ThisComponent();
    Recordset& row = *mrstDaysheet;
    Recordset& work = *mrstWorkfile;
    const Variant project = work["Project Code"].Value();
    if (!project.IsNull() && orlan::CStr(project) != mLine.projectCode) {
        LoadProjectRecordset(orlan::CStr(project));
        mLine.projectCode = orlan::CStr(project);
    }
    row["Project Code"] = project;
    const Variant service = work["ServiceID"].Value();
    row["ServiceID"] = service.IsNull() ? Variant(kNoService) : service;
    grids::WriteDayEntry(row, day);
    row["HoursRemaining"] = day.hoursRemaining ? Variant(*day.hoursRemaining) : Variant::Null();
    for (const char* column : kLineColumnsOfDayRow) row[column] = work[column].Value();

    orlan::Date billingDate = billingDay;
    if (!day.customerQuoteNumber.empty() && day.serviceChargeBasis == kTimeAndMaterials)
        modQuoteOrderProcessing::DetermineTimesheetBillingDates(component, day.customerQuoteNumber, billingDay,
                                                                billingDate);
    // A billing date set by hand, one that differs from the default, stays.
    const Variant storedDefault = newRow ? Variant::Null() : row["BillingDateDefault"].Value();
    const Variant storedOverride = newRow ? Variant::Null() : row["BillingDateOverride"].Value();
    const bool setByHand = !storedOverride.IsNull() && !Same(storedOverride, storedDefault);
    row["BillingDateDefault"] = billingDate;
    if (!setByHand) row["BillingDateOverride"] = billingDate;

    if (!mrstProject) orlan::Raise(orlan::err::NoCurrentRecord);
    const std::string projectCurrency = grids::ProjectCurrencyCode(*mrstProject);
    row["ProjectCurrencyCode"] = projectCurrency;
    row["CustomerQuoteCurrencyCode"] = day.customerQuoteNumber.empty() ? projectCurrency
                                                                       : modPrice::GetCustomerQuoteOrderCurrencyCode(
                                                                             component, day.customerQuoteNumber);
    row["SupplierPurchaseOrderCurrencyCode"] =
        day.supplierPurchaseOrderNumber.empty()
            ? projectCurrency
            : modPrice::GetSupplierOrderCurrencyCode(component, day.supplierPurchaseOrderNumber);
}

}  // namespace HoursCapture
