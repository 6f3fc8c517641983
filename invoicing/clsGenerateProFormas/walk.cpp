// The grouping walk: the logon's work-table lines in grouping order, the
// lines worth charging, where one pro forma invoice ends and the next
// begins, and what a group keeps for its header.

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqlSorted.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Statement;

namespace {

constexpr const char* kWorkfile = "wkCustomerServiceReport";

}  // namespace

bool Generation::ProcessGenerateWorkfile() {
    Component& component = ThisComponent();
    mbooWalkFailed = false;
    try {
        mGroupingRule = {mGenerateInvoiceOnNew, mstrTaxSystem == "GST", mbooGLCodesMandatory};
        const Statement lines = support::LogonCondition("wkCustomerServiceReport.wcsp") +
                                " AND wkCustomerServiceReport.CustomerQuoteNumber IS NOT NULL";
        // Lines in no defined order come in the order of their numbers, so that each page of
        // them comes in the order the numbers were read.
        std::vector<orlan::data::SqlSortKey> order = GroupingSortKeys(mGroupingRule, component.connection->Dialect());
        if (order.empty()) order.push_back({std::string(kWorkfile) + ".ItemNumber"});
        mLinePages.Open(component, {kWorkfile, "ItemNumber", lines, order, {}, orlan::data::adLockOptimistic},
                        mrstWorkfile, mstatement);
        if (!mrstWorkfile || mrstWorkfile->IsEOF()) {
            modDataAccessHandler::CloseRecordset(component, mrstWorkfile);
            return true;
        }
        // The progress bar counts the lines the walk takes.
        if (mobjProgressBar) {
            DisplayProgress(messages::kProcessingWorkfile);
            mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(mLinePages.Count()));
        }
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
            NextLine();
            Checkpoint();
            if (!GetNextValidRecord()) break;
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
        if (!UpdateInvoiceGenerateHeader()) mbooWalkFailed = true;
        FlushProjectDates();
        mProjectDates.Clear();
        WriteGatheredRows();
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
                ReportCondition("-085", messages::kErrorLineLeftOut,
                                messages::kNoExchangeRate + TextOrEmpty(line["CustomerQuoteCurrencyCode"].Value()) +
                                    " to " + TextOrEmpty(line["ProjectCurrencyCode"].Value()) + " for work row " +
                                    orlan::CStr(line["ItemNumber"].Value()) + " (quote " +
                                    TextOrEmpty(line["CustomerQuoteNumber"].Value()) + ").");
            } else if (IsAgreedChargeRun() || mdblHourlyRate != 0) {
                return true;
            }
            NextLine();
        }
        return false;
    } catch (...) {
        ReportFailure("-038", messages::kErrorNextValidRecord);
        mbooWalkFailed = true;
        return false;
    }
}

void Generation::NextLine() { mLinePages.MoveNext(mrstWorkfile, mstatement); }

GroupingKey Generation::CurrentLineGroupingKey() {
    return LineGroupingKey(mGroupingRule,
                           [this](const char* column) -> const Variant& { return LineField(column).Value(); });
}

bool Generation::GetInvoiceGroupingKeyChange() {
    try {
        const GroupingKey line = CurrentLineGroupingKey();
        // A line whose key cannot be read starts an invoice of its own rather than join one it may not belong to.
        if (const std::string unreadable = line.Unreadable(); !unreadable.empty()) {
            ReportCondition("-040", messages::kErrorGroupingKeyChange, unreadable);
            return true;
        }
        return StartsNewInvoice(mGroupKey, line);
    } catch (...) {
        ReportFailure("-040", messages::kErrorGroupingKeyChange);
        return true;
    }
}

void Generation::ResetInvoiceGroupingKeys() {
    mGroupKey = StartingGroupingKey(mGroupingRule);
    // The look-up records are read afresh for the walk's first line.
    for (std::string* key : {&mstrCustomerCode, &mstrProjectCode, &mstrCustomerQuoteNumber, &mstrWorkID,
                             &mstrCarrierCode, &mstrEmployeeNumber, &mstrService})
        key->clear();
}

void Generation::SetInvoiceGroupingKeys() {
    orlan::data::Recordset& line = *mrstWorkfile;
    const GroupingKey lineKey = CurrentLineGroupingKey();
    // A value that cannot be read leaves the group's as it was, and is told.
    for (const auto& [column, value] : lineKey.values)
        if (const auto* unreadable = std::get_if<UnreadableKeyValue>(&value))
            orlan::ui::WriteCaughtFailure(std::string("BillingEngine: the grouping value ") + column +
                                          " of a line was left as it was: " + unreadable->description);
    mGroupKey = GroupStartedBy(mGroupKey, lineKey);
    // Each assignment stands alone: a Null, or a value that cannot be read
    // (which is told), leaves its field as it was.
    auto assign = [&line](const char* column, auto&& set) {
        try {
            const Variant& value = line[column].Value();
            if (!value.IsNull()) set(value);
        } catch (...) {
            orlan::ui::WriteCaughtFailure(std::string("BillingEngine: the header value ") + column +
                                          " of a line was left as it was");
        }
    };
    const bool requestLine = IsRequestLine(line["Work Type"].Value());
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
