// The grouping walk: the logon's work-table lines in grouping order, the
// lines worth charging, where one pro forma invoice ends and the next
// begins, and what a group keeps for its header.
#include <algorithm>
#include <iterator>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// The grouping keys held as text, sorted without regard to case as they compare.
bool IsTextKey(const std::string& column) {
    static const char* const kNumbersDatesAndFlags[] = {"IsCustomerObtainedFromOrderCustomer", "GLCodeGroupID",
                                                        "QuoteItemACItemNumber", "QuoteBillingScheduleACItemNumber",
                                                        "Date", "ZeroRatedGSTFree", "SalesTaxExempt"};
    return std::none_of(std::begin(kNumbersDatesAndFlags), std::end(kNumbersDatesAndFlags),
                        [&column](const char* other) { return column == other; });
}

std::string OrderBy(std::int32_t mode, const std::string& taxSystem, orlan::data::SqlDialect dialect) {
    const char* const keys[] = {"CustomerCode", "IsCustomerObtainedFromOrderCustomer", "CustomerQuoteCurrencyCode",
                                "GLCodeGroupID"};
    std::vector<std::string> columns(std::begin(keys), std::end(keys));
    switch (mode) {
    case 1: break;
    case 2: columns.push_back("ProjectCode"); break;
    case 3: columns.insert(columns.end(), {"CustomerQuoteNumber", "QuoteItemACItemNumber",
                                           "QuoteBillingScheduleACItemNumber"}); break;
    case 4: columns.insert(columns.end(), {"ProjectCode", "CustomerQuoteNumber", "QuoteItemACItemNumber",
                                           "QuoteBillingScheduleACItemNumber"}); break;
    case 5: columns.insert(columns.end(), {"\"Work Type\"", "\"Work Id\""}); break;
    default: return {};
    }
    columns.push_back("Date");
    if (taxSystem == "GST") columns.insert(columns.end(), {"ZeroRatedGSTFree", "SettlementCode", "CustomerPONumber"});
    else columns.insert(columns.end(), {"SalesTaxExempt", "SalesTaxNumber", "SettlementCode", "CustomerPONumber"});
    std::string text;
    // Nulls first, as on the server the order was made for; the row number keeps equal keys in gathering order.
    for (const std::string& column : columns) {
        const std::string qualified = "wkCustomerServiceReport." + column;
        text += (text.empty() ? "" : ", ") +
                orlan::data::SqlNullsFirst(
                    dialect, IsTextKey(column) ? orlan::data::SqlCaseBlindSortKey(dialect, qualified) : qualified);
    }
    return " ORDER BY " + text + ", wkCustomerServiceReport.ItemNumber";
}

}  // namespace

bool Generation::ProcessGenerateWorkfile() {
    Component& component = ThisComponent();
    mbooWalkFailed = false;
    try {
        mstrSQL = "SELECT wkCustomerServiceReport.* FROM wkCustomerServiceReport WHERE " +
                  support::LogonCondition("wkCustomerServiceReport.wcsp") +
                  " AND wkCustomerServiceReport.CustomerQuoteNumber IS NOT NULL" +
                  OrderBy(mintGenerateInvoiceOnNew, mstrTaxSystem, component.connection->Dialect());
        // The lines are read once: the progress bar counts the rows the walk takes.
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstrSQL, mrstWorkfile);
        if (!mrstWorkfile || mrstWorkfile->IsEOF()) {
            modDataAccessHandler::CloseRecordset(component, mrstWorkfile);
            return true;
        }
        if (mobjProgressBar) {
            DisplayProgress(messages::kProcessingWorkfile);
            mobjProgressBar->pInitialiseProgressBar(mrstWorkfile.get(), 0);
        }
        mrstWorkfile->MoveFirst();
        mstrLastQuoteCurrencyCode.clear();
        mstrLastProjectCurrencyCode.clear();
        mbooCurrencyLookedUp = false;
        if (!GetNextValidRecord()) {
            modDataAccessHandler::CloseRecordset(component, mrstWorkfile);
            return !mbooWalkFailed;
        }
        auto startGroup = [this] {
            GetAssociatedTableDetails();
            LoadQuoteDetails();
            LoadRequestDetails();
            SetInvoiceGroupingKeys();
            if (!CreateInvoiceGenerateHeader()) mbooWalkFailed = true;
        };
        ResetInvoiceGroupingKeys();
        mlngInvoiceSequenceNumber = 1;
        startGroup();
        while (!mrstWorkfile->IsEOF()) {
            orlan::ui::DoEvents();
            const bool newGroup = GetInvoiceGroupingKeyChange();
            GetAssociatedTableDetails();
            if (newGroup) {
                if (!UpdateInvoiceGenerateHeader()) mbooWalkFailed = true;
                ++mlngInvoiceSequenceNumber;
                startGroup();
            }
            bool itemSaved;
            if (IsAgreedChargeRun()) {
                itemSaved = CreateOrderItemDetail();
                if (!UpdateCustomerServicesWorkfile(mcurCharge, mcurTXCCharge)) mbooWalkFailed = true;
            } else {
                // The item reads the charge from the line: hours times the rate
                // chosen. The line is written once, with the item's charge.
                if (!UpdateCustomerServicesWorkfile(orlan::CCur(Variant(mdblHoursBilled * mdblHourlyRate)),
                                                    orlan::CCur(Variant(mdblHoursBilled * mdblTXCHourlyRate)), false))
                    mbooWalkFailed = true;
                itemSaved = CreateTimesheetItemDetail();
                if (!UpdateCustomerServicesWorkfile(mcurCharge, mcurTXCCharge)) mbooWalkFailed = true;
            }
            if (!itemSaved) mbooWalkFailed = true;
            const Variant& workType = LineField("Work Type").Value();
            AccumulateServicePeriod(
                orlan::CStr(LineField("ProjectCode").Value()), TextOrEmpty(LineField("CustomerQuoteNumber").Value()),
                workType.IsNull() ? 0 : orlan::CLng(workType), TextOrEmpty(LineField("Work Id").Value()),
                DateOrZero(LineField("Date").Value()), DateOrZero(LineField("QuoteItemServiceDateFrom").Value()),
                DateOrZero(LineField("QuoteItemServiceDateTo").Value()),
                TextOrEmpty(LineField("QuoteItemType").Value()),
                orlan::CBool(LineField("IsQuoteItemACServiceRevenueSplit").Value()));
            mrstWorkfile->MoveNext();
            Checkpoint();
            if (!GetNextValidRecord()) break;
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
        if (!UpdateInvoiceGenerateHeader()) mbooWalkFailed = true;
        FlushProjectDates();
        mProjectDates.Clear();
        if (!WriteGatheredRows()) mbooWalkFailed = true;
        modDataAccessHandler::CloseRecordset(component, mrstWorkfile);
        modDataAccessHandler::CloseRecordset(component, mrstItemRows);
        return !mbooWalkFailed;
    } catch (...) {
        ReportFailure("-004", messages::kErrorProcessingWorkfile);
        // What the lines before the failure made stays, as it would have been written line by line.
        WriteGatheredRows();
        FlushProjectDates();
        mProjectDates.Clear();
        modDataAccessHandler::CloseRecordset(component, mrstWorkfile);
        modDataAccessHandler::CloseRecordset(component, mrstItemRows);
        return false;
    }
}

bool Generation::GetNextValidRecord() {
    try {
        while (!mrstWorkfile->IsEOF()) {
            orlan::data::Recordset& line = *mrstWorkfile;
            if (IsAgreedChargeRun()) {
                RefreshChargingCurrency();
                mbooLineLacksExchangeRate = LacksExchangeRate();
            } else {
                GetChargeHoursAndRate();
            }
            if (mbooLineLacksExchangeRate) {
                // Priced at a rate of 0 it would be given away: it waits for a rate.
                ReportCondition("-038", messages::kErrorLineLeftOut,
                                messages::kNoExchangeRate + TextOrEmpty(line["CustomerQuoteCurrencyCode"].Value()) +
                                    " to " + TextOrEmpty(line["ProjectCurrencyCode"].Value()) + " for work row " +
                                    orlan::CStr(line["ItemNumber"].Value()) + " (quote " +
                                    TextOrEmpty(line["CustomerQuoteNumber"].Value()) + ").");
            } else if (IsAgreedChargeRun() || mdblHourlyRate != 0) {
                return true;
            }
            mrstWorkfile->MoveNext();
        }
        return false;
    } catch (...) {
        ReportFailure("-038", messages::kErrorNextValidRecord);
        mbooWalkFailed = true;
        return false;
    }
}

bool Generation::GetInvoiceGroupingKeyChange() {
    try {
        const Variant& customer = LineField("CustomerCode").Value();
        const Variant& project = LineField("ProjectCode").Value();
        const Variant& quote = LineField("CustomerQuoteNumber").Value();
        switch (mintGenerateInvoiceOnNew) {
        case 1:
            if (Differs(customer, mstrCustomerCode)) return true;
            break;
        case 2:
            if (Differs(customer, mstrCustomerCode) || Differs(project, mstrProjectCode)) return true;
            break;
        case 3:
            if (Differs(customer, mstrCustomerCode) || Differs(quote, mstrCustomerQuoteNumber)) return true;
            break;
        case 4:
            if (Differs(customer, mstrCustomerCode) || Differs(quote, mstrCustomerQuoteNumber) ||
                Differs(project, mstrProjectCode))
                return true;
            break;
        case 5: {
            if (Differs(customer, mstrCustomerCode)) return true;
            const Variant& workType = LineField("Work Type").Value();
            if (!workType.IsNull() && orlan::CLng(workType) == kRequestWork &&
                Differs(LineField("Work Id").Value(), mstrWorkID))
                return true;
            break;
        }
        default: break;
        }
        if (Differs(LineField("IsCustomerObtainedFromOrderCustomer").Value(), mbooIsCustomerObtainedFromOrderCustomer))
            return true;
        if (mstrTaxSystem != "GST") {
            if (Differs(LineField("SalesTaxExempt").Value(), mbooSalesTaxExempt) ||
                Differs(LineField("SalesTaxNumber").Value(), mstrSalesTaxNumber))
                return true;
        } else if (Differs(LineField("ZeroRatedGSTFree").Value(), mbooZeroRatedGSTFree)) {
            return true;
        }
        if (mbooGLCodesMandatory && Differs(LineField("GLCodeGroupID").Value(), mintGLCodeGroupID)) return true;
        return Differs(LineField("CustomerQuoteCurrencyCode").Value(), mstrCustomerQuoteCurrencyCode);
    } catch (...) {
        ReportFailure("-040", messages::kErrorGroupingKeyChange);
        return true;
    }
}

void Generation::ResetInvoiceGroupingKeys() {
    for (std::string* key : {&mstrCustomerCode, &mstrProjectCode, &mstrCustomerQuoteNumber, &mstrWorkID,
                             &mstrCarrierCode, &mstrEmployeeNumber, &mstrService, &mstrCustomerQuoteCurrencyCode})
        key->clear();
    mbooIsCustomerObtainedFromOrderCustomer = false;
    mintGLCodeGroupID = 0;
}

void Generation::SetInvoiceGroupingKeys() {
    orlan::data::Recordset& line = *mrstWorkfile;
    // Each assignment stands alone: a Null, or a value that cannot be read
    // (which is told), leaves its field as it was.
    auto assign = [&line](const char* column, auto&& set) {
        try {
            const Variant& value = line[column].Value();
            if (!value.IsNull()) set(value);
        } catch (...) {
            orlan::ui::WriteCaughtFailure(std::string("BillingEngine: the grouping value ") + column +
                                          " of a line was left as it was");
        }
    };
    const Variant& workType = line["Work Type"].Value();
    const bool requestLine = !workType.IsNull() && orlan::CLng(workType) == kRequestWork;
    assign("CustomerCode", [&](const Variant& v) { mstrCustomerCode = orlan::CStr(v); });
    assign("ProjectCode", [&](const Variant& v) { mstrProjectCode = orlan::CStr(v); });
    assign("CustomerQuoteNumber", [&](const Variant& v) { mstrCustomerQuoteNumber = orlan::CStr(v); });
    if (requestLine) assign("Work Id", [&](const Variant& v) { mstrWorkID = orlan::CStr(v); });
    assign("IsCustomerObtainedFromOrderCustomer", [&](const Variant& v) { mbooIsCustomerObtainedFromOrderCustomer = orlan::CBool(v); });
    if (mstrTaxSystem != "GST") {
        assign("SalesTaxExempt", [&](const Variant& v) { mbooSalesTaxExempt = orlan::CBool(v); });
        assign("SalesTaxNumber", [&](const Variant& v) { mstrSalesTaxNumber = orlan::CStr(v); });
    } else {
        assign("ZeroRatedGSTFree", [&](const Variant& v) { mbooZeroRatedGSTFree = orlan::CBool(v); });
    }
    if (mbooGLCodesMandatory) assign("GLCodeGroupID", [&](const Variant& v) { mintGLCodeGroupID = orlan::CLng(v); });
    assign("CustomerQuoteCurrencyCode", [&](const Variant& v) { mstrCustomerQuoteCurrencyCode = orlan::CStr(v); });
    if (IsAgreedChargeRun()) {
        mdteServicePeriodDateFrom = DateOrZero(line["QuoteItemServiceDateFrom"].Value());
        mdteServicePeriodDateTo = DateOrZero(line["QuoteItemServiceDateTo"].Value());
    } else {
        assign("Date", [&](const Variant& v) { mdteServicePeriodDateFrom = mdteServicePeriodDateTo = orlan::CDate(v); });
    }
    assign("ProjectCode", [&](const Variant& v) { mstrServiceProjectCode = orlan::CStr(v); });
    assign("CustomerQuoteNumber", [&](const Variant& v) { mstrReference = orlan::CStr(v); });
    // A group that does not start on a request line has no request of its own.
    mstrRequestNumber.clear();
    if (requestLine) assign("Work Id", [&](const Variant& v) { mstrRequestNumber = orlan::CStr(v); });
    mbooIsACServiceRevenueSplit = false;
    mTotals = GroupTotals{};
    mlngInvoiceLines = 0;
}

void Generation::AccumulateServicePeriod(const std::string& projectCode, const std::string& reference,
                                         std::int32_t workType, const std::string& workID, orlan::Date lineDate,
                                         orlan::Date serviceDateFrom, orlan::Date serviceDateTo,
                                         const std::string& itemType, bool revenueSplit) {
    if (projectCode != mstrServiceProjectCode) {
        mstrServiceProjectCode.clear();
        mdteServicePeriodDateFrom = mdteServicePeriodDateTo = orlan::Date();
    } else if (!IsAgreedChargeRun()) {
        if (lineDate < mdteServicePeriodDateFrom) mdteServicePeriodDateFrom = lineDate;
        if (lineDate > mdteServicePeriodDateTo) mdteServicePeriodDateTo = lineDate;
    } else if (itemType == "SE") {
        if (serviceDateFrom < mdteServicePeriodDateFrom) mdteServicePeriodDateFrom = serviceDateFrom;
        if (serviceDateTo > mdteServicePeriodDateTo) mdteServicePeriodDateTo = serviceDateTo;
    }
    if (mstrReference != reference) mstrReference = kMultiple;
    if (workType == kRequestWork && mstrRequestNumber != workID) mstrRequestNumber.clear();
    if (revenueSplit) mbooIsACServiceRevenueSplit = true;
}

}  // namespace BillingEngine::proforma
