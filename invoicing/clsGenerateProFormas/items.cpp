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

// A timesheet item's price and amounts in one currency.
struct ItemAmounts {
    double price = 0;
    double priceIncludingTax = 0;
    double gross = 0;
    double tax = 0;
};

// The item row's columns of one currency's amounts.
struct AmountColumns {
    const char* price;
    const char* priceIncludingTax;
    const char* gross;
    const char* tax;
    const char* discounted;
    const char* nett;
};
constexpr AmountColumns kCompanyCurrencyAmounts{"wigiItemPrice",       "wigiItemPriceIncludingTax",
                                                "wigiItemGrossAmount", "wigiItemTaxAmount",
                                                "wigiItemDiscountedAmount", "wigiItemNettAmount"};
constexpr AmountColumns kTransactionCurrencyAmounts{
    "wigiTXCItemPrice",     "wigiTXCItemPriceIncludingTax", "wigiTXCItemGrossAmount",
    "wigiTXCItemTaxAmount", "wigiTXCItemDiscountedAmount",  "wigiTXCItemNettAmount"};

// The price the walk rated and the charge it priced stand, except where the
// tax system works them out from the hourly rate.
ItemAmounts TimesheetItemAmounts(const Generation& g, double hours, double rate, double charge, double taxPercentage,
                                 int digits) {
    ItemAmounts amounts{rate, rate, charge, 0};
    LineTax(hours, rate, taxPercentage, g.mstrTaxSystem, g.mbooPricesIncludeTax, g.mbooWholesaleCompany, digits,
            amounts.tax);
    if (g.mstrTaxSystem == "WST") {
        amounts.gross = orlan::Round(rate * hours, digits);
    } else if (g.mstrTaxSystem == "GST" && !g.mbooPricesIncludeTax) {
        amounts.priceIncludingTax = rate + rate * (taxPercentage / 100);
        amounts.gross = orlan::Round(rate * hours, digits);
    } else if (g.mstrTaxSystem == "GST") {
        amounts.price = rate / (taxPercentage / 100 + 1);
        amounts.gross = orlan::Round(hours * amounts.price, digits);
    }
    return amounts;
}

void WriteItemAmounts(Generation& g, orlan::data::Recordset& row, const AmountColumns& columns,
                      const ItemAmounts& amounts) {
    g.ItemField(row, columns.price) = amounts.price;
    g.ItemField(row, columns.priceIncludingTax) = amounts.priceIncludingTax;
    g.ItemField(row, columns.gross) = amounts.gross;
    g.ItemField(row, columns.tax) = amounts.tax;
    g.ItemField(row, columns.discounted) = amounts.gross;
    g.ItemField(row, columns.nett) = amounts.gross + amounts.tax;
}

}  // namespace

orlan::data::Recordset& OpenItemRow(Generation& g) {
    // One recordset makes the walk's rows; each is handed to the batch and let go.
    if (!g.mrstItemRows) {
        g.mstatement = {"SELECT wkInvoiceGenerateItemDetail.* FROM wkInvoiceGenerateItemDetail WHERE 1 = 0;", {}};
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), g.mstatement.sql, g.mstatement.parameters,
                                                            g.mrstItemRows);
    }
    orlan::data::Recordset& row = *g.mrstItemRows;
    row.AddNew();
    g.ItemField(row, "wigiSystemUserID") = ThisComponent().vstrSystemUserID;
    g.ItemField(row, "wigiSystemPID") = static_cast<std::int32_t>(ThisComponent().vlngPID);
    g.ItemField(row, "wigiSequenceNumber") = g.mlngInvoiceSequenceNumber;
    return row;
}

void SetItemGLCodes(Generation& g, orlan::data::Recordset& row, const std::string& itemTypeWord,
                    const Variant& taxCode) {
    const Variant& project = g.LineField("ProjectCode").Value();
    const Variant& group = g.LineField("GLCodeGroupID").Value();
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
    static constexpr std::pair<const char*, const char*> kLevels[] = {
        {"wigiServiceDetailLevelID", "ServiceDetailLevelID"},
        {"wigiServiceDetailPrintOptionID", "ServiceDetailPrintOptionID"},
        {"wigiInvoiceDetailLevelID", "InvoiceDetailLevelID"},
        {"wigiInvoiceDetailPrintOptionID", "InvoiceDetailPrintOptionID"}};
    for (const auto& [item, level] : kLevels) g.ItemField(row, item) = project[level].Value();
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
        orlan::data::Recordset& row = OpenItemRow(*this);
        ItemField(row, "wigiItemType") = std::string("SE");
        ItemField(row, "wigiProjectCode") = LineField("ProjectCode").Value();
        ItemField(row, "wigiProjectDescription") =
            mrstProject ? mrstProject->Fields("Project Title").Value() : Variant::Null();
        const Variant& service = LineField("Service").Value();
        ItemField(row, "wigiServiceID") = service;
        ItemField(row, "wigiServiceDescription") = mrstService && !(service.IsString() && service.AsString() == kNoCode)
                                                       ? mrstService->Fields("Description").Value()
                                                       : Variant::Null();
        ItemField(row, "wigiItemDescription") = LineField("Activity").Value();
        const Variant& employee = LineField("EmployeeNumber").Value();
        ItemField(row, "wigiEmployeeNumber") = employee;
        ItemField(row, "wigiEmployeeName") =
            mrstEmployee && !(employee.IsString() && employee.AsString() == kNoCode)
                ? Variant(modStringHandler::NzString(mrstEmployee->Fields("First Name").Value()) + " " +
                          modStringHandler::NzString(mrstEmployee->Fields("Surname").Value()))
                : Variant::Null();
        ItemField(row, "wigiItemDate") = LineField("Date").Value();
        ItemField(row, "wigiItemUnit") = std::string("HOURS");
        ItemField(row, "wigiItemQuantity") = LineField("HoursBilled").Value();
        ItemField(row, "wigiItemDiscRate") = 0.0;
        ItemField(row, "wigiItemDiscAmount") = 0.0;
        ItemField(row, "wigiItemDiscAmountIncludingTax") = 0.0;
        ItemField(row, "wigiItemTaxableCost") = 0.0;
        ItemField(row, "wigiItemTaxCode") = LineField("TaxCode").Value();
        ItemField(row, "wigiItemTaxRate") = LineField("TaxRate").Value();
        ItemField(row, "wigiTXCItemDiscAmount") = 0.0;
        ItemField(row, "wigiTXCItemDiscAmountIncludingTax") = 0.0;
        ItemField(row, "wigiTXCItemTaxableCost") = 0.0;

        const double hours = orlan::CDbl(LineField("HoursBilled").Value());
        const double taxPercentage = orlan::CDbl(LineField("TaxRate").Value()) * 100;
        const ItemAmounts company =
            TimesheetItemAmounts(*this, hours, orlan::CDbl(LineField("HourlyRate").Value()),
                                 orlan::CDbl(LineField("Charge").Value()), taxPercentage, mintCompanyCurrencyDigits);
        const ItemAmounts transaction = TimesheetItemAmounts(
            *this, hours, orlan::CDbl(LineField("TXCHourlyRate").Value()), orlan::CDbl(LineField("TXCCharge").Value()),
            taxPercentage, mintCurrencyDigitsAfterDecimal);
        WriteItemAmounts(*this, row, kCompanyCurrencyAmounts, company);
        WriteItemAmounts(*this, row, kTransactionCurrencyAmounts, transaction);

        SetItemGLCodes(*this, row, "Service", LineField("TaxCode").Value());
        SetItemDetailLevels(*this, row);
        ItemField(row, "wigiRequestNumber") = std::string();
        if (IsRequestLine(LineField("Work Type").Value())) {
            const Variant& workID = LineField("Work Id").Value();
            ItemField(row, "wigiRequestNumber") = workID;
            ReadRequest(orlan::CStr(workID));
            if (!mrstRequest)
                orlan::Raise(messages::kErrNoMasterRow, "The company has no request " + orlan::CStr(workID) + ".");
            ItemField(row, "wigiRequestTitle") = mrstRequest->Fields("RequestTitle").Value();
        }
        ItemField(row, "wigiCustomerServiceItemNumber") = LineField("ItemNumber").Value();
        ItemField(row, "wigiTimesheetUniqueID") = LineField("DaysheetDetailTimesheetUniqueID").Value();
        SaveItemRow(*this, row);
        mcurCharge = orlan::CCur(Variant(company.gross));
        mcurTXCCharge = orlan::CCur(Variant(transaction.gross));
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
