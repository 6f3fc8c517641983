// The detail work table of the run: one row per line the run holds, priced
// as SelectChargeRates chooses the rate, with the line's hours by kind and
// its select flag, taken also from the user's saved selection.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/ReviewWorkTables.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Sources.h"
#include "Support.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using modStringHandler::NzString;
using orlan::Variant;
using support::Bound;
using support::Statement;

namespace {

constexpr const char* kDetailColumns =
    "INSERT INTO wkTimesheetApprovalDetail (wktdSystemUserID, wktdSystemPID, wktdWeekEndDate, wktdEmployeeNumber, "
    "wktdItemNumber, wktdTodaysDate, wktdProjectCode, wktdService, wktdServiceItemNumber, wktdActivity, "
    "wktdWorkType, wktdWorkId, wktdCustomerQuoteNumber, wktdProjectType, wktdProcessID, wktdStageID, wktdBillable, "
    "wktdHoursWorked, wktdOverrideRate, wktdOverrideRateIncludingTax, wktdOverrideBillableRateTaxCode, "
    "wktdOverrideBillableRateTaxPercentage, wktdDefaultBillableHours, wktdDefaultBillableRate, "
    "wktdDefaultBillableRateIncludingTax, wktdDefaultBillableRateTaxCode, wktdDefaultBillableRateTaxPercentage, "
    "wktdServiceDetailCustomerObtainedOptionID, wktdAccept, wktdProjectCompanyID, wktdEmployeeCompanyID, "
    "wktdCurrencyCode, wktdTotalHours, wktdHoursBilled, wktdHoursNonBilled, wktdChargeHours, wktdHourlyRate, "
    "wktdChargeAmount) ";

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
    "COALESCE(DAYSHEETDETAIL.CustomerQuoteCurrencyCode, Company.CurrencyCode)";

// The figures of a row as the line's processing gives them, in the columns
// after kDetailColumns': the hours added to the row's zeros, and the charge.
// A billable time-and-materials line of a quote is charged its default
// billable hours at the override rate when it has one, else at the default
// rate, with or without tax as the company prices; other lines are charged
// nothing. Every figure is a double, as in the row: the rates are read as
// the work table's columns would hold them. The charge basis compares case
// and all (CONCAT drops the column's case-blind comparison).
std::string DetailFigures(bool pricesIncludeTax) {
    auto asDouble = [](const std::string& column) { return "COALESCE(CAST(DAYSHEETDETAIL." + column + " AS FLOAT), 0)"; };
    const std::string billable = "COALESCE(DAYSHEETDETAIL.Billable, 0) <> 0";
    const std::string worked = "0 + " + asDouble("Hours");
    const std::string charged = billable + " AND " + orlan::data::SqlConcat({"DAYSHEETDETAIL.ServiceChargeBasis"}) +
                                " = 'TM' AND DAYSHEETDETAIL.CustomerQuoteNumber IS NOT NULL";
    const std::string overrideRate = pricesIncludeTax ? "TXCOverrideBillableRateIncludingTax" : "TXCOverrideBillableRate";
    const std::string defaultRate =
        pricesIncludeTax ? "TXCDefaultBillableRateIncludingTax" : "TXCDefaultBillableRate";
    const std::string rate = "(CASE WHEN " + charged + " THEN CASE WHEN " + asDouble("TXCOverrideBillableRate") +
                             " <> 0 THEN " + asDouble(overrideRate) + " ELSE " + asDouble(defaultRate) +
                             " END ELSE 0 END)";
    const std::string hours = "(CASE WHEN " + charged + " THEN " + asDouble("DefaultBillableHours") + " ELSE 0 END)";
    return ", " + worked + ", CASE WHEN " + billable + " THEN " + worked + " ELSE 0 END, CASE WHEN " + billable +
           " THEN 0 ELSE " + worked + " END, " + hours + ", " + rate + ", " + rate + " * " + hours + " ";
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
        orlan::ui::WriteCaughtFailure("BillingEngine: a saved line whose item number is no 32-bit number is passed over");
        return std::nullopt;
    }
}

}  // namespace

bool clsTimesheetsSelected::GenerateDetailWorkfile(std::int32_t run, const std::string& callingFormName,
                                                   const std::string& invoiceNumber) {
    Component& component = ThisComponent();
    try {
        Statement criteria = support::CompanyCondition("DAYSHEETDETAIL.ProjectCompanyID") +
                             " AND DAYSHEETDETAIL.InvoiceRunID = " + Bound(run);
        if (callingFormName == selection::kProFormaInvoiceMaintenance &&
            !modStringHandler::IsNullOrEmpty(Variant(invoiceNumber)))
            criteria += " AND DAYSHEETDETAIL.InvoiceNumber = " + Bound(invoiceNumber);
        // One row per line: every table but the stages is met through its
        // key (the employee's key is unique, joined or asked of the week), and
        // the stages are asked of the line, so no line repeats and no sort for
        // distinct rows is needed.
        const bool joinEmployee = !mbooRunFiguresBehind;
        mstatement = std::string(kDetailColumns) + "SELECT " + support::LogonValues(component) + ", " + kDetailValues +
                     DetailFigures(mbooPricesIncludeTax) + "FROM DAYSHEETDETAIL INNER JOIN DAYSHEETHEADER ON " +
                     timesheets::kWeekOfLine +
                     (joinEmployee ? std::string(" INNER JOIN EMPLOYEE ON ") + timesheets::kEmployeeOfWeek : "") +
                     " INNER JOIN PROJECT ON " + timesheets::kProjectOfLine +
                     " INNER JOIN Company ON Company.CompanyID = DAYSHEETDETAIL.EmployeeCompanyID WHERE " + criteria +
                     (joinEmployee ? std::string() : std::string(" AND ") + timesheets::kWeekHasEmployee) + " AND " +
                     timesheets::LineHasProjectStage(component.connection->Dialect());
        OrlanShared::support::DetailRowsAdded(component,
                                              component.connection->Execute(mstatement.sql, mstatement.parameters));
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
    support::CommittedStep step(*ThisComponent().connection);
    try {
        // The rows' figures came with them (GenerateDetailWorkfile): what is
        // left is the user's saved selection.
        const std::set<LineKey> saved = ReadSavedLines(savedSelection);
        if (!saved.empty()) SelectSavedLines(saved);
        step.Commit();
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorProcessingDetail);
        return false;
    }
}

void clsTimesheetsSelected::SelectSavedLines(const std::set<LineKey>& saved) {
    // Only rows not selected (False, not Null) can be selected by the saved list.
    support::ScopedRecordset rows(ThisComponent());
    mstatement =
        "SELECT wktdWeekEndDate, wktdEmployeeNumber, wktdItemNumber, wktdTodaysDate, wktdAccept "
        "FROM wkTimesheetApprovalDetail WHERE " +
        support::LogonCondition("wkTimesheetApprovalDetail.wktd") + " AND wkTimesheetApprovalDetail.wktdAccept = 0";
    rows.OpenDynamic(mstatement);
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
