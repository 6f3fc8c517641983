// The detail work table of the run: one row per line the run holds, priced
// as SelectChargeRates chooses the rate, with the line's hours by kind and
// its select flag, taken also from the user's saved selection.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Sources.h"
#include "Support.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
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

// A billable time-and-materials line of a quote is charged its default
// billable hours at the override rate when it has one, else at the default
// rate, with or without tax as the company prices; other lines are charged
// nothing. The project type is compared case and all (CONCAT drops the
// column's case-blind comparison), as the walk compared it.
std::string DetailFiguresStatement(bool pricesIncludeTax) {
    const std::string billable = "COALESCE(wktdBillable, 0) <> 0";
    const std::string worked = "COALESCE(wktdHoursWorked, 0)";
    const std::string charged = billable + " AND " + orlan::data::SqlConcat({"wktdProjectType"}) +
                                " = 'TM' AND wktdCustomerQuoteNumber IS NOT NULL";
    const std::string overrideRate = pricesIncludeTax ? "wktdOverrideRateIncludingTax" : "wktdOverrideRate";
    const std::string defaultRate = pricesIncludeTax ? "wktdDefaultBillableRateIncludingTax" : "wktdDefaultBillableRate";
    const std::string rate = "(CASE WHEN " + charged + " THEN CASE WHEN COALESCE(wktdOverrideRate, 0) <> 0 THEN COALESCE(" +
                             overrideRate + ", 0) ELSE COALESCE(" + defaultRate + ", 0) END ELSE 0 END)";
    const std::string hours = "(CASE WHEN " + charged + " THEN COALESCE(wktdDefaultBillableHours, 0) ELSE 0 END)";
    return "UPDATE wkTimesheetApprovalDetail SET wktdTotalHours = COALESCE(wktdTotalHours, 0) + " + worked +
           ", wktdHoursBilled = CASE WHEN " + billable + " THEN COALESCE(wktdHoursBilled, 0) + " + worked +
           " ELSE wktdHoursBilled END, wktdHoursNonBilled = CASE WHEN " + billable +
           " THEN wktdHoursNonBilled ELSE COALESCE(wktdHoursNonBilled, 0) + " + worked +
           " END, wktdChargeHours = " + hours + ", wktdHourlyRate = " + rate + ", wktdChargeAmount = " + rate + " * " +
           hours + " WHERE " + support::LogonCondition("wktd");
}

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
    Component& component = ThisComponent();
    const support::CommittedStep step(*component.connection);
    try {
        const std::set<LineKey> saved = ReadSavedLines(savedSelection);
        // Every row's figures in one statement: the columns are doubles on
        // every back end, so the sums and the product are the walk's own.
        mstrSQL = DetailFiguresStatement(mbooPricesIncludeTax);
        modDataAccessHandler::ExecuteSQL(component, mstrSQL);
        if (!saved.empty()) SelectSavedLines(saved);
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorProcessingDetail);
        return false;
    }
}

void clsTimesheetsSelected::SelectSavedLines(const std::set<LineKey>& saved) {
    // Only rows not selected (False, not Null) can be selected by the saved list.
    support::ScopedRecordset rows(ThisComponent());
    mstrSQL = "SELECT wktdWeekEndDate, wktdEmployeeNumber, wktdItemNumber, wktdTodaysDate, wktdAccept "
              "FROM wkTimesheetApprovalDetail WHERE " +
              support::LogonCondition("wkTimesheetApprovalDetail.wktd") +
              " AND wkTimesheetApprovalDetail.wktdAccept = " + support::Boolean(false);
    rows.OpenDynamic(mstrSQL);
    for (orlan::data::Recordset& row = *rows; !row.IsEOF(); row.MoveNext()) {
        auto value = [&](const char* column) -> const Variant& { return row[column].Value(); };
        const LineKey key{orlan::CDate(value("wktdWeekEndDate")).Serial(), NzString(value("wktdEmployeeNumber")),
                          orlan::CLng(value("wktdItemNumber")), orlan::CDate(value("wktdTodaysDate")).Serial()};
        if (!saved.count(key)) continue;
        row["wktdAccept"] = true;
        row.Update();
    }
}

}  // namespace BillingEngine
