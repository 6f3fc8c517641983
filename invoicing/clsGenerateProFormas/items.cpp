// The item rows of a pro forma invoice: one per timesheet line of a
// time-and-materials generation, priced by the company's tax system, and
// what every item row shares: its G/L codes, detail levels, saving and
// counting.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "ItemRow.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modGeneralLedgerProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// The amounts CalculateLineAmounts gives one currency of a timesheet row.
void LineTax(double quantity, double price, double taxPercentage, const std::string& taxSystem, bool pricesIncludeTax,
             bool wholesale, int digits, double& tax) {
    double discount = 0, nett = 0;
    tax = 0;
    modCompanyProcessing::CalculateLineAmounts(ThisComponent(), discount, nett, quantity, price, 0, taxPercentage, 0,
                                               taxSystem, pricesIncludeTax, wholesale, tax, Variant(digits));
}

}  // namespace

orlan::data::Recordset& OpenItemRow(Generation& g) {
    // One recordset makes the walk's rows; each is handed to the batch and let go.
    if (!g.mrstItemRows) {
        g.mstrSQL = "SELECT wkInvoiceGenerateItemDetail.* FROM wkInvoiceGenerateItemDetail WHERE 1 = 0;";
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), g.mstrSQL, g.mrstItemRows);
    }
    orlan::data::Recordset& row = *g.mrstItemRows;
    row.AddNew();
    row["wigiSystemUserID"] = ThisComponent().vstrSystemUserID;
    row["wigiSystemPID"] = static_cast<std::int32_t>(ThisComponent().vlngPID);
    row["wigiSequenceNumber"] = g.mlngInvoiceSequenceNumber;
    return row;
}

void SetItemGLCodes(Generation& g, orlan::data::Recordset& row, const std::string& itemTypeWord,
                    const Variant& taxCode) {
    orlan::data::Recordset& record = *g.mrstWorkfile;
    const Variant& project = record["ProjectCode"].Value();
    const Variant& group = record["GLCodeGroupID"].Value();
    if (itemTypeWord.empty() || !g.mbooGLCodesMandatory || modStringHandler::IsNullOrEmpty(project) ||
        modStringHandler::IsNullOrEmpty(group))
        return;
    const auto groupID = static_cast<std::int16_t>(orlan::CInt(group));
    std::string income, discount;
    if (modGeneralLedgerProcessing::GetProjectGLCodes(ThisComponent(), orlan::CStr(project), groupID, kDebtorInvoices,
                                                      itemTypeWord, income, discount)) {
        row["wigiIncomeGeneralLedgerCode"] = income;
        row["wigiDiscountGeneralLedgerCode"] = discount;
    }
    if (!modStringHandler::IsNullOrEmpty(taxCode))
        row["wigiTaxCollectedGeneralLedgerCode"] =
            modGeneralLedgerProcessing::GetTaxGLCode(ThisComponent(), groupID, orlan::CStr(taxCode));
}

void SetItemDetailLevels(Generation& g, orlan::data::Recordset& row) {
    // An item of a project the company does not have cannot be laid out: the row is not saved.
    if (!g.mrstProject)
        orlan::Raise(messages::kErrNoMasterRow,
                     "The project " + modStringHandler::NzString(g.mrstWorkfile->Fields("ProjectCode").Value()) +
                         " does not exist.");
    orlan::data::Recordset& project = *g.mrstProject;
    for (const char* level : {"ServiceDetailLevelID", "ServiceDetailPrintOptionID", "InvoiceDetailLevelID",
                              "InvoiceDetailPrintOptionID"})
        row[std::string("wigi") + level] = project[level].Value();
}

void SaveItemRow(Generation& g, orlan::data::Recordset& row) {
    g.GatherItemRow(row);
    // Only saved rows count in the group's totals, project dates and lines.
    ++g.mlngInvoiceLines;
    g.AccumulateGroupTotals(row);
    g.ProcessGenerateProjectDates(row);
    // The batch holds the row now: the recordset is only where it was made.
    row.CancelUpdate();
}

void GiveUpRow(Generation& g) {
    if (!g.mrstItemRows) return;
    g.mrstItemRows->CancelPendingEdit();
}

bool Generation::CreateTimesheetItemDetail() {
    try {
        orlan::data::Recordset& record = *mrstWorkfile;
        orlan::data::Recordset& row = OpenItemRow(*this);
        row["wigiItemType"] = std::string("SE");
        row["wigiProjectCode"] = record["ProjectCode"].Value();
        row["wigiProjectDescription"] = mrstProject ? mrstProject->Fields("Project Title").Value() : Variant::Null();
        const Variant& service = record["Service"].Value();
        row["wigiServiceID"] = service;
        row["wigiServiceDescription"] = mrstService && !(service.IsString() && service.AsString() == kNoCode)
                                            ? mrstService->Fields("Description").Value()
                                            : Variant::Null();
        row["wigiItemDescription"] = record["Activity"].Value();
        const Variant& employee = record["EmployeeNumber"].Value();
        row["wigiEmployeeNumber"] = employee;
        row["wigiEmployeeName"] =
            mrstEmployee && !(employee.IsString() && employee.AsString() == kNoCode)
                ? Variant(modStringHandler::NzString(mrstEmployee->Fields("First Name").Value()) + " " +
                          modStringHandler::NzString(mrstEmployee->Fields("Surname").Value()))
                : Variant::Null();
        row["wigiItemDate"] = record["Date"].Value();
        row["wigiItemUnit"] = std::string("HOURS");
        row["wigiItemQuantity"] = record["HoursBilled"].Value();
        row["wigiItemDiscRate"] = 0.0;
        row["wigiItemDiscAmount"] = 0.0;
        row["wigiItemDiscAmountIncludingTax"] = 0.0;
        row["wigiItemTaxableCost"] = 0.0;
        row["wigiItemTaxCode"] = record["TaxCode"].Value();
        row["wigiItemTaxRate"] = record["TaxRate"].Value();
        row["wigiTXCItemDiscAmount"] = 0.0;
        row["wigiTXCItemDiscAmountIncludingTax"] = 0.0;
        row["wigiTXCItemTaxableCost"] = 0.0;

        const double hours = orlan::CDbl(record["HoursBilled"].Value());
        const double rate = orlan::CDbl(record["HourlyRate"].Value());
        const double txcRate = orlan::CDbl(record["TXCHourlyRate"].Value());
        const double p = orlan::CDbl(record["TaxRate"].Value()) * 100;
        const int c = mintCompanyCurrencyDigits;
        const int x = mintCurrencyDigitsAfterDecimal;
        double tax = 0, txcTax = 0;
        LineTax(hours, rate, p, mstrTaxSystem, mbooPricesIncludeTax, mbooWholesaleCompany, c, tax);
        LineTax(hours, txcRate, p, mstrTaxSystem, mbooPricesIncludeTax, mbooWholesaleCompany, x, txcTax);
        double price = rate, priceIncludingTax = rate, txcPrice = txcRate, txcPriceIncludingTax = txcRate;
        double gross = orlan::CDbl(record["Charge"].Value());
        double txcGross = orlan::CDbl(record["TXCCharge"].Value());
        if (mstrTaxSystem == "WST") {
            gross = orlan::Round(rate * hours, c);
            txcGross = orlan::Round(txcRate * hours, x);
        } else if (mstrTaxSystem == "GST" && !mbooPricesIncludeTax) {
            priceIncludingTax = rate + rate * (p / 100);
            txcPriceIncludingTax = txcRate + txcRate * (p / 100);
            gross = orlan::Round(rate * hours, c);
            txcGross = orlan::Round(txcRate * hours, x);
        } else if (mstrTaxSystem == "GST") {
            price = rate / (p / 100 + 1);
            txcPrice = txcRate / (p / 100 + 1);
            gross = orlan::Round(hours * price, c);
            txcGross = orlan::Round(hours * txcPrice, x);
        }
        row["wigiItemPrice"] = price;
        row["wigiItemPriceIncludingTax"] = priceIncludingTax;
        row["wigiItemGrossAmount"] = gross;
        row["wigiItemTaxAmount"] = tax;
        row["wigiItemDiscountedAmount"] = gross;
        row["wigiItemNettAmount"] = gross + tax;
        row["wigiTXCItemPrice"] = txcPrice;
        row["wigiTXCItemPriceIncludingTax"] = txcPriceIncludingTax;
        row["wigiTXCItemGrossAmount"] = txcGross;
        row["wigiTXCItemTaxAmount"] = txcTax;
        row["wigiTXCItemDiscountedAmount"] = txcGross;
        row["wigiTXCItemNettAmount"] = txcGross + txcTax;

        SetItemGLCodes(*this, row, "Service", record["TaxCode"].Value());
        SetItemDetailLevels(*this, row);
        row["wigiRequestNumber"] = std::string();
        const Variant& workType = record["Work Type"].Value();
        if (!workType.IsNull() && orlan::CLng(workType) == kRequestWork) {
            const Variant& workID = record["Work Id"].Value();
            row["wigiRequestNumber"] = workID;
            ReadRequest(orlan::CStr(workID));
            if (!mrstRequest)
                orlan::Raise(messages::kErrNoMasterRow, "The company has no request " + orlan::CStr(workID) + ".");
            row["wigiRequestTitle"] = mrstRequest->Fields("RequestTitle").Value();
        }
        row["wigiCustomerServiceItemNumber"] = record["ItemNumber"].Value();
        row["wigiTimesheetUniqueID"] = record["DaysheetDetailTimesheetUniqueID"].Value();
        SaveItemRow(*this, row);
        mcurCharge = orlan::CCur(Variant(gross));
        mcurTXCCharge = orlan::CCur(Variant(txcGross));
        return true;
    } catch (...) {
        ReportFailure("-007", messages::kErrorCreatingItem);
        GiveUpRow(*this);
        mcurCharge = orlan::Currency();
        mcurTXCCharge = orlan::Currency();
        return false;
    }
}

}  // namespace BillingEngine::proforma
