// The detail work table of the run: one row per line the run holds, priced
// at the rates SelectChargeRates chooses, with the line's hours by kind and
// its select flag, taken also from the user's saved selection.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "Sources.h"
#include "Support.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;
using support::Text;

namespace {

constexpr const char* kDetailColumns =
    "INSERT INTO wkTimesheetApprovalDetail (wktdSystemUserID, wktdSystemPID, wktdWeekEndDate, wktdEmployeeNumber, "
    "wktdItemNumber, wktdTodaysDate, wktdProjectCode, wktdService, wktdServiceItemNumber, wktdActivity, "
    "wktdWorkType, wktdWorkId, wktdCustomerQuoteNumber, wktdProjectType, wktdProcessID, wktdStageID, wktdBillable, "
    "wktdHoursWorked, wktdOverrideRate, wktdOverrideRateIncludingTax, wktdOverrideBillableRateTaxCode, "
    "wktdOverrideBillableRateTaxPercentage, wktdDefaultBillableHours, wktdDefaultBillableRate, "
    "wktdDefaultBillableRateIncludingTax, wktdDefaultBillableRateTaxCode, wktdDefaultBillableRateTaxPercentage, "
    "wktdServiceDetailCustomerObtainedOptionID, wktdAccept, wktdProjectCompanyID, wktdEmployeeCompanyID, "
    "wktdCurrencyCode) ";

// After the logon's user id and PID. Rates are the line's in its quote's currency.
constexpr const char* kDetailValues =
    "DAYSHEETHEADER.\"Week End Date\", DAYSHEETHEADER.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
    "DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.\"Project Code\", "
    "CASE WHEN DAYSHEETDETAIL.ServiceID = '~~~~~~~~' THEN NULL ELSE DAYSHEETDETAIL.ServiceID END, "
    "DAYSHEETDETAIL.ServiceItemNumber, DAYSHEETDETAIL.Activity, DAYSHEETDETAIL.\"Work Type\", "
    "DAYSHEETDETAIL.\"Work Id\", DAYSHEETDETAIL.CustomerQuoteNumber, DAYSHEETDETAIL.ServiceChargeBasis, "
    "DAYSHEETDETAIL.TimeApprovalChargeProcessID, DAYSHEETDETAIL.TimeApprovalChargeStageID, "
    "DAYSHEETDETAIL.Billable, DAYSHEETDETAIL.Hours, DAYSHEETDETAIL.TXCOverrideBillableRate, "
    "DAYSHEETDETAIL.TXCOverrideBillableRateIncludingTax, DAYSHEETDETAIL.OverrideRateTaxCode, "
    "DAYSHEETDETAIL.OverrideRateTaxPercentage, DAYSHEETDETAIL.DefaultBillableHours, "
    "DAYSHEETDETAIL.TXCDefaultBillableRate, DAYSHEETDETAIL.TXCDefaultBillableRateIncludingTax, "
    "DAYSHEETDETAIL.DefaultBillableRateTaxCode, DAYSHEETDETAIL.DefaultBillableRateTaxPercentage, "
    "PROJECT.ServiceDetailCustomerObtainedOptionID, DAYSHEETDETAIL.SelectedForInvoiceGeneration, "
    "DAYSHEETDETAIL.ProjectCompanyID, DAYSHEETDETAIL.EmployeeCompanyID, "
    "COALESCE(DAYSHEETDETAIL.CustomerQuoteCurrencyCode, Company.CurrencyCode) ";

std::optional<std::tuple<double, std::string, std::int32_t, double>> ReadSavedLine(const std::string& entry) {
    const Variant week(selection::SavedField(entry, 1));
    const Variant item(selection::SavedField(entry, 3));
    const Variant day(selection::SavedField(entry, 4));
    if (!orlan::IsDate(week) || !orlan::IsDate(day) || !orlan::IsNumeric(item)) return std::nullopt;
    try {
        return std::tuple{orlan::CDate(week).Serial(), selection::SavedField(entry, 2), orlan::CLng(item),
                          orlan::CDate(day).Serial()};
    } catch (const orlan::RuntimeError&) {
        return std::nullopt;  // an item number beyond 32 bits reads as nothing
    }
}

}  // namespace

bool clsTimesheetsSelected::GenerateDetailWorkfile(std::int32_t run, const std::string& callingFormName,
                                                   const std::string& invoiceNumber) {
    Component& component = ThisComponent();
    try {
        std::string criteria = support::CompanyCondition("DAYSHEETDETAIL.ProjectCompanyID") +
                               " AND DAYSHEETDETAIL.InvoiceRunID = " + support::Number(run);
        if (callingFormName == selection::kProFormaInvoiceMaintenance &&
            !modStringHandler::IsNullOrEmpty(Variant(invoiceNumber)))
            criteria += " AND DAYSHEETDETAIL.InvoiceNumber = " + Text(invoiceNumber);
        mstrSQL = std::string(kDetailColumns) + "SELECT DISTINCT " + Text(component.vstrSystemUserID) + ", " +
                  support::Number(component.vlngPID) + ", " + kDetailValues +
                  "FROM DAYSHEETDETAIL INNER JOIN DAYSHEETHEADER ON " + timesheets::kWeekOfLine +
                  timesheets::kTablesOfWeek +
                  " INNER JOIN Company ON Company.CompanyID = DAYSHEETDETAIL.EmployeeCompanyID WHERE " + criteria;
        modDataAccessHandler::ExecuteSQL(component, mstrSQL);
        return true;
    } catch (...) {
        ReportFailure("-005", messages::kErrorGeneratingDetail, true);
        return false;
    }
}

std::set<clsTimesheetsSelected::LineKey> clsTimesheetsSelected::ReadSavedLines(
    const std::vector<std::string>& savedSelection) {
    return selection::ReadSavedSelection<LineKey>(savedSelection, ReadSavedLine);
}

bool clsTimesheetsSelected::ProcessDetailWorkfile(const std::vector<std::string>& savedSelection) {
    const support::CommittedStep step(*ThisComponent().connection);
    support::ScopedRecordset rows(ThisComponent());
    try {
        const std::set<LineKey> saved = ReadSavedLines(savedSelection);
        mstrSQL = "SELECT wkTimesheetApprovalDetail.* FROM wkTimesheetApprovalDetail WHERE " +
                  support::LogonCondition("wkTimesheetApprovalDetail.wktd");
        rows.OpenDynamic(mstrSQL);
        for (; !rows->IsEOF(); rows->MoveNext()) ProcessDetailRow(*rows, saved);
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorProcessingDetail);
        return false;
    }
}

void clsTimesheetsSelected::ProcessDetailRow(orlan::data::Recordset& row, const std::set<LineKey>& saved) {
    auto value = [&](const char* column) -> const Variant& { return row[column].Value(); };
    // A rate left empty on the line is no rate: 0, as the line's other empty amounts.
    auto amount = [&](const char* column) { return NzDouble(value(column)); };
    const bool billable = modStringHandler::VariantToBoolean(value("wktdBillable"));
    double chargeHours = 0;
    double hourlyRate = 0;
    // Only billable time-and-materials lines of a quote are charged here.
    if (billable && NzString(value("wktdProjectType")) == "TM" && !value("wktdCustomerQuoteNumber").IsNull()) {
        std::string taxCode;
        double taxPercentage = 0;
        modPrice::SelectChargeRates(
            mbooPricesIncludeTax, amount("wktdHoursWorked"), amount("wktdOverrideRate"),
            amount("wktdOverrideRateIncludingTax"), NzString(value("wktdOverrideBillableRateTaxCode")),
            amount("wktdOverrideBillableRateTaxPercentage"), amount("wktdDefaultBillableHours"),
            amount("wktdDefaultBillableRate"), amount("wktdDefaultBillableRateIncludingTax"),
            NzString(value("wktdDefaultBillableRateTaxCode")), amount("wktdDefaultBillableRateTaxPercentage"),
            chargeHours, hourlyRate, taxCode, taxPercentage);
    }
    const double hoursWorked = amount("wktdHoursWorked");
    row["wktdTotalHours"] = amount("wktdTotalHours") + hoursWorked;
    const char* kindColumn = billable ? "wktdHoursBilled" : "wktdHoursNonBilled";
    row[kindColumn] = amount(kindColumn) + hoursWorked;
    row["wktdChargeHours"] = chargeHours;
    row["wktdHourlyRate"] = hourlyRate;
    row["wktdChargeAmount"] = hourlyRate * chargeHours;

    const Variant& accept = value("wktdAccept");
    if (!accept.IsNull() && !orlan::CBool(accept)) {
        const LineKey key{orlan::CDate(value("wktdWeekEndDate")).Serial(), NzString(value("wktdEmployeeNumber")),
                          orlan::CLng(value("wktdItemNumber")), orlan::CDate(value("wktdTodaysDate")).Serial()};
        if (saved.count(key)) row["wktdAccept"] = true;
    }
    row.Update();
}

}  // namespace BillingEngine
