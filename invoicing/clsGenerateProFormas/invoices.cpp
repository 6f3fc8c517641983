// The invoice made from one pro forma: its numbered header with the biller
// and settlement rules, its items, their tax totals and the item numbers
// written back onto the work rows they bill.
#include <fmt/format.h>

#include <algorithm>
#include <vector>


#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modDocumentNumber.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

constexpr const char* kInvoiceDocumentType = "001";

orlan::Currency Amount(const Variant& value) { return orlan::CCur(value); }

}  // namespace

std::string Generation::InvoiceNumberText(double invoiceNumber) {
    return fmt::format("{:08.0f}", invoiceNumber);
}

Statement Generation::InvoiceCondition(const std::string& numberColumn, double invoiceNumber,
                                       const std::string& companyColumn) {
    return numberColumn + " = " + Bound(InvoiceNumberText(invoiceNumber)) + " AND " +
           support::CompanyCondition(companyColumn);
}

bool Generation::CreateInvoiceHeader(std::int32_t intSequenceNumber, double& dblInvoiceNumber) {
    Component& component = ThisComponent();
    support::ScopedRecordset insert(component);
    struct CloseHeader {
        orlan::data::RecordsetPtr& header;
        ~CloseHeader() { modDataAccessHandler::CloseRecordset(ThisComponent(), header); }
    } closeHeader{mrstInvoiceGenerateHeader};
    try {
        mstatement = "SELECT wkInvoiceGenerateHeader.* FROM wkInvoiceGenerateHeader WHERE " +
                     support::LogonCondition("wigh") + " AND wighSequenceNumber = " + Bound(intSequenceNumber);
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            mrstInvoiceGenerateHeader);
        orlan::data::Recordset& source = *mrstInvoiceGenerateHeader;
        // Another number, or none, for a pro forma that has gone would bill its lines under a stranger's invoice.
        if (source.IsEOF()) {
            ReportCondition("-016", messages::kErrorCreatingInvoiceHeader,
                            messages::kProFormaHeaderGone + std::to_string(intSequenceNumber) + ".");
            return false;
        }
        double number = 0;
        if (!modDocumentNumber::AllocateDocumentNumber(component, number, kInvoiceDocumentType) || number <= 0) {
            ReportCondition("-016", messages::kErrorCreatingInvoiceHeader,
                            messages::kNoInvoiceNumber + std::to_string(intSequenceNumber) + ".");
            return false;
        }
        if (!modDocumentNumber::CommitDocumentNumber(component, number, kInvoiceDocumentType)) return false;
        dblInvoiceNumber = number;

        mstatement = {"SELECT InvoiceHeader.* FROM InvoiceHeader WHERE 1 = 0", {}};
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            insert.Ptr());
        orlan::data::Recordset& row = *insert;
        const orlan::Date now = orlan::Now();
        const bool agreedCharge = IsAgreedChargeRun();
        row.AddNew();
        row["InvoiceNumber"] = InvoiceNumberText(number);
        mstrInvoiceType = modStringHandler::NzString(source["wighInvoiceType"].Value());
        row["InvoiceType"] = source["wighInvoiceType"].Value();
        row["DeliverStreet"] = source["wighDeliverStreet"].Value();
        row["DeliverStateProvince"] = source["wighDeliverStateProvince"].Value();
        row["DeliverPostcode"] = source["wighDeliverPostcode"].Value();
        row["Status"] = std::string(kInvoiceAwaitingReview);
        row["InvoiceDate"] = source["wighInvoiceDate"].Value();
        row["CustomerCode"] = source["wighCustomerCode"].Value();
        row["Instructions"] = source["wighInstructions"].Value();
        row["SalesTaxExempt"] = false;
        row["SalesTaxNumber"] = Variant::Null();
        row["CarrierCode"] = source["wighCarrierCode"].Value();
        row["SettlementDate"] = source["wighSettlementDate"].Value();
        row["SettlementDisc%"] = source["wighSettlementDiscRate"].Value();
        row["DateEntered"] = now;
        row["CustomerPONumber"] = source["wighCustomerPONumber"].Value();
        row["InvoiceLines"] = source["wighInvoiceLines"].Value();
        for (const char* total : {"Gross", "Tax", "Nett", "Discounted"}) {
            row[std::string("Invoice") + total + "Amount"] = source[std::string("wighTotal") + total + "Amount"].Value();
            row[std::string("TXCInvoice") + total + "Amount"] =
                source[std::string("wighTXCTotal") + total + "Amount"].Value();
        }
        row["InvoiceDiscountAmount"] = source["wighTotalDiscAmount"].Value();
        row["TXCInvoiceDiscountAmount"] = source["wighTXCTotalDiscAmount"].Value();
        row["EnteredBySystemUserID"] = component.vstrSystemUserID;
        row["DatePrinted"] = Variant::Null();
        const Variant& reference = source["wighReference"].Value();
        const bool ofOneOrder = !IsBlank(reference) && orlan::CStr(reference) != kMultiple;
        row["Reference"] = ofOneOrder ? reference : Variant::Null();
        if (ofOneOrder) {
            const std::string code = GetOrderSettlementCode(orlan::CStr(reference));
            if (!IsBlank(code))
                row["SettlementDate"] = GetSettlementDate(orlan::CDate(source["wighInvoiceDate"].Value()), code);
        }
        row["Notes"] = source["wighNotes"].Value();
        row["TaxSystem"] = mintTaxSystem;
        row["ZeroRatedGSTFree"] = source["wighCustomerZeroRatedGSTFree"].Value();
        row["ProjectCode"] = source["wighServiceProjectCode"].Value();
        row["ServicePeriodFromDate"] = source["wighServicePeriodDateFrom"].Value();
        row["ServicePeriodToDate"] = source["wighServicePeriodDateTo"].Value();
        row["PricesIncludeGST"] = agreedCharge ? source["wighPricesIncludeGST"].Value() : Variant(mbooPriceIncludesGST);
        row["ServiceChargeBasis"] = std::string(agreedCharge ? "AC" : "TM");
        row["GLCodeGroupID"] = source["wighGLCodeGroupID"].Value();
        row["GLNarrative"] = source["wighGLNarrative"].Value();
        row["GLDebtorCode"] = source["wighGLDebtorCode"].Value();
        row["Street"] = source["wighCustomerStreet"].Value();
        row["StateProvince"] = source["wighCustomerStateProvince"].Value();
        row["Postcode"] = source["wighCustomerPostcode"].Value();
        row["InvoiceDescription"] = source["wighInvoiceDescription"].Value();
        row["InvoiceRunID"] = mlngInvoiceRunNumber;
        row["BillerDetailsID"] = GetBillerDetailsID();
        row["LastExportedDateTime"] = Variant::Null();
        row["LastExportedBySystemUserID"] = Variant::Null();
        row["InvoiceDeliveryMethod"] = std::int16_t{0};
        row["InvoiceMessageTemplateID"] = Variant::Null();
        row["LastEmailInvoicesRunID"] = Variant::Null();
        row["IsACServiceRevenueSplit"] = source["wighIsACServiceRevenueSplit"].Value();
        row["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
        row["CurrencyCode"] = source["wighCustomerOrderCurrencyCode"].Value();
        row["CurrencyRate"] = source["wighCurrencyRate"].Value();
        row["CurrencyEffectiveDate"] = source["wighCurrencyEffectiveDate"].Value();
        row["CurrencyAsAtDateTime"] = source["wighCurrencyAsAtDateTime"].Value();
        row["CurrencyRateLastUpdatedBySystemUserID"] = component.vstrSystemUserID;
        row["CurrencyRateLastUpdatedByObjectID"] = mstrCallingObjectID;
        row["CurrencyRateLockedFlag"] = true;
        row["CurrencyRateLockedDateTime"] = now;
        row["CurrencyRateLockedBySystemUserID"] = component.vstrSystemUserID;
        row["CurrencyRateLockedByObjectID"] = mstrCallingObjectID;
        row.Update();
        return true;
    } catch (...) {
        ReportFailure("-016", messages::kErrorCreatingInvoiceHeader);
        return false;
    }
}

std::int32_t Generation::GetBillerDetailsID() {
    if (mlngOverrideBillerDetailsID != 0) return mlngOverrideBillerDetailsID;
    try {
        support::ScopedRecordset lookup(ThisComponent());
        const Variant& reference = mrstInvoiceGenerateHeader->Fields("wighReference").Value();
        if (!IsBlank(reference)) {
            mstatement = "SELECT BillerDetailsID FROM QuoteHeader WHERE QuoteNumber = " + Bound(orlan::CStr(reference));
            lookup.OpenReadOnly(mstatement);
            if (!lookup.Empty() && !IsBlank(lookup->Fields("BillerDetailsID").Value()))
                return orlan::CLng(lookup->Fields("BillerDetailsID").Value());
            lookup.Close();
        }
        mstatement = "SELECT BillerDetailsID FROM CUSTOMER WHERE \"Customer Code\" = " +
                     Bound(modStringHandler::NzString(mrstInvoiceGenerateHeader->Fields("wighCustomerCode").Value())) +
                     " AND " + support::CompanyCondition("CompanyID");
        lookup.OpenReadOnly(mstatement);
        if (!lookup.Empty() && !IsBlank(lookup->Fields("BillerDetailsID").Value()))
            return orlan::CLng(lookup->Fields("BillerDetailsID").Value());
        return 0;
    } catch (...) {
        ReportFailure("-050", messages::kErrorBillerDetails);
        return 0;
    }
}

std::string Generation::GetOrderSettlementCode(const std::string& strQuoteNumber) {
    try {
        mstatement = "SELECT SettlementCode FROM QuoteHeader WHERE QuoteNumber = " + Bound(strQuoteNumber);
        support::ScopedRecordset quote(ThisComponent());
        quote.OpenReadOnly(mstatement);
        if (quote.Empty() || IsBlank(quote->Fields("SettlementCode").Value())) return {};
        return orlan::CStr(quote->Fields("SettlementCode").Value());
    } catch (...) {
        ReportFailure("-051", messages::kErrorOrderSettlementCode);
        return {};
    }
}

bool Generation::CreateInvoiceItems(std::int32_t intSequenceNumber, double dblInvoiceNumber) {
    Component& component = ThisComponent();
    support::ScopedRecordset summary(component);
    support::ScopedRecordset insert(component);
    try {
        mstatement = "SELECT wkInvoiceGenerateItemSummary.* FROM wkInvoiceGenerateItemSummary WHERE " +
                     support::LogonCondition("wigs") + " AND wigsSequenceNumber = " + Bound(intSequenceNumber) +
                     " ORDER BY wigsSequenceItemNumber";
        summary.OpenReadOnly(mstatement);
        if (summary.Empty()) return true;
        mstatement = {"SELECT InvoiceItem.* FROM InvoiceItem WHERE 1 = 0", {}};
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            insert.Ptr());
        const std::string invoiceNumber = InvoiceNumberText(dblInvoiceNumber);
        std::map<std::int32_t, std::vector<std::int32_t>> workRowsOfLine;
        if (!ReadWorkRowsOfSummaryLines(intSequenceNumber, workRowsOfLine)) return false;
        // On PostgreSQL and SQLite a timesheet invoice's stamp takes the items
        // with it: its work rows are not written again only to be read back.
        mStampedItems = {};
        const orlan::data::SqlDialect dialect = component.connection->Dialect();
        const bool itemsGoWithStamp = !IsAgreedChargeRun() && (dialect == orlan::data::SqlDialect::PostgreSql ||
                                                               dialect == orlan::data::SqlDialect::Sqlite);
        std::vector<std::pair<std::int32_t, std::int32_t>> itemOfLine;
        // The invoice's type cannot change while its items are written.
        const std::int16_t factor = GetItemTypeFactor(mstrInvoiceType);
        const bool agreedCharge = IsAgreedChargeRun();
        orlan::data::Recordset& from = *summary;
        orlan::data::Recordset& row = *insert;
        // 32-bit: an invoice at the finest detail level may have more than 32,767 lines.
        std::int32_t itemNumber = 0;
        for (; !from.IsEOF(); from.MoveNext()) {
            ++itemNumber;
            row.AddNew();
            row["InvoiceNumber"] = invoiceNumber;
            row["ItemNumber"] = itemNumber;
            row["ItemType"] = from["wigsItemType"].Value();
            row["ProductCode"] = from["wigsProductCode"].Value();
            row["PurchaseProductCode"] = from["wigsPurchaseProductCode"].Value();
            row["ServiceID"] = from["wigsServiceID"].Value();
            row["ItemDescription"] = from["wigsItemDescription"].Value();
            row["ItemUnit"] = from["wigsItemUnit"].Value();
            const Variant& quantity = from["wigsItemQuantity"].Value();
            row["ItemQuantity"] = quantity.IsNull() ? quantity : Variant(factor * orlan::CDbl(quantity));
            static constexpr const char* kCopied[] = {
                "ItemPrice", "ItemPriceIncludingTax", "ItemDiscAmount", "ItemDiscAmountIncludingTax",
                "ItemTaxableCost", "ItemTaxCode", "ItemTaxAmount", "ItemNettAmount", "ItemGrossAmount",
                "ItemDiscountedAmount", "TXCItemPrice", "TXCItemPriceIncludingTax", "TXCItemDiscAmount",
                "TXCItemDiscAmountIncludingTax", "TXCItemTaxableCost", "TXCItemTaxAmount", "TXCItemNettAmount",
                "TXCItemGrossAmount", "TXCItemDiscountedAmount", "ProjectCode", "EmployeeNumber", "Narrative",
                "SerialNumber", "TaxCollectedGeneralLedgerCode", "IncomeGeneralLedgerCode",
                "DiscountGeneralLedgerCode", "ItemDate", "RequestNumber"};
            for (const char* column : kCopied) row[column] = from[std::string("wigs") + column].Value();
            row["ItemDisc%"] = from["wigsItemDiscRate"].Value();
            const Variant& taxRate = from["wigsItemTaxRate"].Value();
            row["ItemTax%"] = taxRate.IsNull() ? taxRate : Variant(100 * orlan::CDbl(taxRate));
            row["ManualSpreadAdjustments"] = false;
            const std::string itemType = modStringHandler::NzString(from["wigsItemType"].Value());
            if (!agreedCharge || itemType == "SE") row["CalculateSpreadAdjustments"] = true;
            else if (itemType == "MI" || itemType == "PP" || itemType == "SW") row["CalculateSpreadAdjustments"] = false;
            row["AutoGeneratedInvoiceItem"] = true;
            row["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
            row.Update();
            if (mstrTaxSystem == "GST") {
                const orlan::Currency tax = Amount(from["wigsItemTaxAmount"].Value());
                const orlan::Currency txcTax = Amount(from["wigsTXCItemTaxAmount"].Value());
                if (!AddInvoiceGSTTotals(dblInvoiceNumber, orlan::CStr(from["wigsItemTaxCode"].Value()),
                                         100 * orlan::CDbl(taxRate), Amount(from["wigsItemNettAmount"].Value()) - tax,
                                         tax, Amount(from["wigsTXCItemNettAmount"].Value()) - txcTax, txcTax))
                    return false;
            }
            const std::int32_t line = orlan::CLng(from["wigsSequenceItemNumber"].Value());
            if (itemsGoWithStamp) itemOfLine.emplace_back(line, itemNumber);
            else if (!UpdateCustomerServiceReportItemNumbers(line, workRowsOfLine[line], itemNumber)) return false;
        }
        return !itemsGoWithStamp || GiveWorkRowsTheirItems(intSequenceNumber, workRowsOfLine, itemOfLine);
    } catch (...) {
        ReportFailure("-017", messages::kErrorCreatingInvoiceItem);
        return false;
    }
}

std::int16_t Generation::GetItemTypeFactor(const std::string& strInvoiceType) {
    std::int16_t factor = 1;
    try {
        mstatement = "SELECT DebitFlag FROM InvoiceTypes WHERE InvoiceType = " + Bound(strInvoiceType);
        support::ScopedRecordset type(ThisComponent());
        type.OpenReadOnly(mstatement);
        if (!type.Empty()) {
            const Variant& debit = type->Fields("DebitFlag").Value();
            if (!debit.IsNull() && !orlan::CBool(debit)) factor = -1;
        }
    } catch (...) {
        ReportFailure("-052", messages::kErrorItemTypeFactor);
    }
    return factor;
}

bool Generation::AddInvoiceGSTTotals(double dblInvoiceNumber, const std::string& strTaxCode, double dblTaxRate,
                                     orlan::Currency curInvoiceAmount, orlan::Currency curTaxAmount,
                                     orlan::Currency curTXCInvoiceAmount, orlan::Currency curTXCTaxAmount) {
    Component& component = ThisComponent();
    try {
        mstatement = "SELECT InvoiceGSTTotals.* FROM InvoiceGSTTotals WHERE " +
                     InvoiceCondition("InvoiceNumber", dblInvoiceNumber, "CompanyID") +
                     " AND TaxCode = " + Bound(strTaxCode);
        support::ScopedRecordset totals(component);
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            totals.Ptr());
        orlan::data::Recordset& row = *totals;
        const std::pair<const char*, orlan::Currency> amounts[] = {{"InvoiceAmount", curInvoiceAmount},
                                                                   {"TaxAmount", curTaxAmount},
                                                                   {"TXCInvoiceAmount", curTXCInvoiceAmount},
                                                                   {"TXCTaxAmount", curTXCTaxAmount}};
        if (totals.Empty()) {
            row.AddNew();
            row["InvoiceNumber"] = InvoiceNumberText(dblInvoiceNumber);
            row["TaxCode"] = strTaxCode;
            row["TaxRate"] = dblTaxRate;
            for (const auto& [column, amount] : amounts) row[column] = amount;
            row["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
        } else {
            for (const auto& [column, amount] : amounts)
                row[column] = modStringHandler::NzCurrency(row[column].Value()) + amount;
        }
        row.Update();
        return true;
    } catch (...) {
        ReportFailure("-018", messages::kErrorGSTTotals);
        return false;
    }
}

bool Generation::ReadWorkRowsOfSummaryLines(std::int32_t intSequenceNumber,
                                            std::map<std::int32_t, std::vector<std::int32_t>>& workRowsOfLine) {
    try {
        // The invoice's items are read once, with the summary line each went
        // into: a read for each line would be one more round trip a line, and
        // an index on the line would make its every link a new index entry.
        mstatement = "SELECT wigiSummarySequenceItemNumber, wigiCustomerServiceItemNumber FROM "
                     "wkInvoiceGenerateItemDetail WHERE " +
                     support::LogonCondition("wigi") + " AND wigiSequenceNumber = " + Bound(intSequenceNumber) +
                     " AND wigiSummarySequenceItemNumber IS NOT NULL AND wigiCustomerServiceItemNumber IS NOT NULL";
        support::ScopedRecordset details(ThisComponent());
        details.OpenReadOnly(mstatement);
        for (; !details->IsEOF(); details->MoveNext())
            workRowsOfLine[orlan::CLng(details->Fields(0L).Value())].push_back(
                orlan::CLng(details->Fields(1L).Value()));
        // A work row is marked once, whatever the number of its items on the line.
        for (auto& [line, rows] : workRowsOfLine) {
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        }
        return true;
    } catch (...) {
        ReportFailure("-020", messages::kErrorUpdatingServiceReport);
        return false;
    }
}

bool Generation::GiveWorkRowsTheirItems(std::int32_t intSequenceNumber,
                                        const std::map<std::int32_t, std::vector<std::int32_t>>& workRowsOfLine,
                                        const std::vector<std::pair<std::int32_t, std::int32_t>>& itemOfLine) {
    // A row on more than one line takes the last, as marking line after line leaves it.
    std::map<std::int32_t, std::int32_t> itemOfRow;
    for (const auto& [line, item] : itemOfLine)
        if (const auto rows = workRowsOfLine.find(line); rows != workRowsOfLine.end())
            for (const std::int32_t row : rows->second) itemOfRow[row] = item;
    // The array spans the rows' numbers: rows far apart are marked instead.
    if (!itemOfRow.empty() && FitsOneArray(itemOfRow.begin()->first, itemOfRow.rbegin()->first, itemOfRow.size())) {
        std::string itemsByRow = NumbersByRow(itemOfRow);
        if (!CheckWorkRowsOfItems(itemOfRow.size(), itemOfRow.begin()->first, itemOfRow.rbegin()->first, itemsByRow))
            return false;
        mStampedItems = {intSequenceNumber, std::move(itemsByRow)};
        return true;
    }
    static const std::vector<std::int32_t> kNoRows;
    for (const auto& [line, item] : itemOfLine) {
        const auto rows = workRowsOfLine.find(line);
        if (!UpdateCustomerServiceReportItemNumbers(line, rows == workRowsOfLine.end() ? kNoRows : rows->second, item))
            return false;
    }
    return true;
}

bool Generation::FitsOneArray(std::int32_t first, std::int32_t last, std::size_t rows) {
    constexpr std::int64_t kSpanOverRows = 4, kSpanSlack = 1024;
    return std::int64_t{last} - first < kSpanOverRows * static_cast<std::int64_t>(rows) + kSpanSlack;
}

std::string Generation::NumbersByRow(const std::map<std::int32_t, std::int32_t>& numberOfRow) {
    if (numberOfRow.empty()) return "{}";
    const std::int32_t first = numberOfRow.begin()->first, last = numberOfRow.rbegin()->first;
    std::string text = "[" + std::to_string(first) + ":" + std::to_string(last) + "]={";
    auto next = numberOfRow.begin();
    for (std::int64_t row = first; row <= last; ++row) {
        if (row != first) text += ',';
        if (next != numberOfRow.end() && next->first == row) text += std::to_string((next++)->second);
        else text += '0';
    }
    return text + "}";
}

bool Generation::CheckWorkRowsOfItems(std::size_t rowCount, std::int32_t firstRow, std::int32_t lastRow,
                                      const std::string& itemsByRow) {
    try {
        // A row that is no longer in the work file would go unmarked on the invoice that bills it.
        mstatement = "SELECT COUNT(*) FROM wkCustomerServiceReport WHERE ItemNumber BETWEEN " +
                     Bound(firstRow) + " AND " + Bound(lastRow) +
                     " AND " +
                     orlan::data::SqlIntegerArrayElement(ThisComponent().connection->Dialect(), "?", "ItemNumber") +
                     " <> 0";
        mstatement.parameters.push_back(Variant(itemsByRow));
        support::ScopedRecordset found(ThisComponent());
        found.OpenReadOnly(mstatement);
        const long present = orlan::CLng(found->Fields(0L).Value());
        if (present != static_cast<long>(rowCount))
            orlan::Raise(orlan::err::NoCurrentRecord, "Of the " + std::to_string(rowCount) +
                                                          " work rows of the invoice's items, " +
                                                          std::to_string(present) +
                                                          " are in the customer service report workfile.");
        return true;
    } catch (...) {
        ReportFailure("-020", messages::kErrorUpdatingServiceReport);
        return false;
    }
}

bool Generation::UpdateCustomerServiceReportItemNumbers(std::int32_t lngSummaryItemNumber,
                                                        const std::vector<std::int32_t>& rows,
                                                        std::int32_t intInvoiceItemNumber) {
    Component& component = ThisComponent();
    try {
        // The summary item's work rows are marked by their own numbers a batch
        // at a time: a statement joining the two work tables is planned on
        // their statistics from before they were filled, and on a server walks
        // one table once for every row of the other. A row that is no longer
        // in the work file would go unmarked on the invoice that bills it.
        const long expected = static_cast<long>(rows.size());
        constexpr std::size_t kRowsAStatement = 500;
        std::vector<orlan::data::Statement> marks;
        for (std::size_t first = 0; first < rows.size(); first += kRowsAStatement) {
            // The numbers are the work table's own identity, of this logon's rows: the key alone finds them.
            orlan::data::Statement mark = "UPDATE wkCustomerServiceReport SET InvoiceItemNumber = " +
                                          Bound(intInvoiceItemNumber) + " WHERE ItemNumber IN (";
            for (std::size_t i = first; i < std::min(rows.size(), first + kRowsAStatement); ++i)
                mark += (i == first ? "" : ", ") + Bound(rows[i]);
            mark += ")";
            marks.push_back(std::move(mark));
        }
        // Sent together; the first that fails stops the marking, and is the one told.
        std::vector<long> changed;
        try {
            component.connection->ExecuteEach(marks, changed);
        } catch (...) {
            mstatement = marks[changed.size()];
            throw;
        }
        long marked = 0;
        for (const long rows : changed) marked += rows;
        if (marked != expected)
            orlan::Raise(orlan::err::NoCurrentRecord,
                         "Of the " + std::to_string(expected) + " work rows of summary item " +
                             std::to_string(lngSummaryItemNumber) + ", " + std::to_string(marked) +
                             " are in the customer service report workfile.");
        return true;
    } catch (...) {
        ReportFailure("-020", messages::kErrorUpdatingServiceReport);
        return false;
    }
}

}  // namespace BillingEngine::proforma
