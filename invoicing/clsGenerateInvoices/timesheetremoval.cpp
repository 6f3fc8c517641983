// A timesheet line leaves its run: back to the stage it had before, its run
// and invoice marks cleared, its project-currency rates worked out again when
// the exchange rate moved, its charging rate unlocked.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Keys.h"
#include "Operations.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Format.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/Value.h"

namespace BillingEngine {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// Project-currency rates and the transaction-currency rates they follow.
constexpr std::pair<const char*, const char*> kLineProjectRates[] = {
    {"DefaultBillableRate", "TXCDefaultBillableRate"},
    {"DefaultBillableRateIncludingTax", "TXCDefaultBillableRateIncludingTax"},
    {"OverrideRate", "TXCOverrideBillableRate"},
    {"OverrideRateIncludingTax", "TXCOverrideBillableRateIncludingTax"},
};

std::string LineNamed(orlan::data::Recordset& line) {
    return "line " + orlan::CStr(line["Item Number"].Value()) + " of employee " +
           modStringHandler::NzString(line["Employee Number"].Value()) + " for week ending " +
           orlan::Format(line["Week End Date"].Value(), "yyyy-mm-dd");
}

}  // namespace

bool clsGenerateInvoices::pRemoveTimesheetRecordFromInvoiceRun(std::int32_t lngInvoiceRunNumber,
                                                               const std::string& strDaysheetDetailKey) {
    // The lines taken out are priced again in the company's currency.
    if (SettingsUnread()) return false;
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimRemovingTimesheetLines,
                                         support::Point(messages::kGenerateInvoicesCode, "-013"));
    if (!claim) return false;
    return claim->Released(RemoveTimesheetLines(lngInvoiceRunNumber, strDaysheetDetailKey));
}

bool clsGenerateInvoices::RemoveTimesheetLines(std::int32_t run, const std::string& key) {
    Component& component = ThisComponent();
    const std::string point = support::Point(messages::kGenerateInvoicesCode, "-002");
    mstatement = {};
    support::Statement keyCondition;
    if (!key.empty()) {
        const auto line = runkeys::ParseTimesheetLineKey(key);
        if (!line) {
            ReportCondition(point, messages::kErrorRemovingTimesheetLine, messages::kKeyUnreadable + key);
            return false;
        }
        keyCondition = {
            " AND \"Week End Date\" = ? AND \"Employee Number\" = ? AND \"Item Number\" = ?"
            " AND \"Todays Date\" = ?",
            {line->weekEndDate.DatePart(), line->employeeNumber, line->itemNumber, line->todaysDate.DatePart()}};
    }
    try {
        // A line an accepted or posted invoice bills never goes back, whatever its marks say.
        const support::Statement removed =
            "PreviousTimeApprovalChargeStageID IS NOT NULL AND InvoiceRunID = " + support::Bound(run) + " AND " +
            support::CompanyCondition("ProjectCompanyID") + keyCondition +
            " AND NOT EXISTS (SELECT 1 FROM InvoiceHeader WHERE InvoiceHeader.InvoiceNumber = "
            "DAYSHEETDETAIL.InvoiceNumber AND InvoiceHeader.CompanyID = DAYSHEETDETAIL.ProjectCompanyID AND "
            "InvoiceHeader.Status <> " +
            support::Bound(runops::kAwaitingReview) + ")";
        // The lines go back one by one: they are taken first, together, and walked, in key order.
        mstatement = removed;
        LockTimesheetLines(*component.connection, removed.sql, removed.parameters);
        mstatement = "SELECT * FROM DAYSHEETDETAIL WHERE " + removed + " ORDER BY " + RunLineKeyOrder();
        support::ScopedRecordset lines(component);
        lines.OpenDynamic(mstatement);
        const int digits = component.companySettings.currencyDecimals;
        for (orlan::data::Recordset& line = *lines; !line.IsEOF(); line.MoveNext()) {
            line["TimeApprovalChargeStageID"] = line["PreviousTimeApprovalChargeStageID"].Value();
            line["PreviousTimeApprovalChargeStageID"] = Variant::Null();
            line["SelectedForInvoiceGeneration"] = false;
            for (const char* column : {"InvoiceNumber", "InvoiceRunID", "InvoiceItemNumber", "InvoiceRunType"})
                line[column] = Variant::Null();
            line["InvoiceItemAmount"] = 0.0;

            const std::string base = modStringHandler::NzString(line["CustomerQuoteCurrencyCode"].Value());
            const std::string project = modStringHandler::NzString(line["ProjectCurrencyCode"].Value());
            const orlan::Date day = orlan::CDate(line["Todays Date"].Value());
            double rate = 0;
            orlan::Date effectiveDate;
            if (!modPrice::GetCurrencyRate(component, base, project, day, rate, effectiveDate)) {
                // Priced from a rate of 0 the line would bill nothing: it keeps its rates.
                ReportCondition(point, messages::kErrorLineRateKept,
                                messages::kNoLineExchangeRate + base + " to " + project + " on " +
                                    orlan::Format(Variant(day), "yyyy-mm-dd") + " for " + LineNamed(line) +
                                    messages::kLineRateKept);
            } else if (modStringHandler::NzDouble(line["ChargingCurrencyRate"].Value()) != rate) {
                for (const auto& [column, twin] : kLineProjectRates)
                    line[column] =
                        orlan::Round(orlan::Round(modStringHandler::NzDouble(line[twin].Value()) * rate, 6), digits);
                line["ChargingCurrencyRate"] = rate;
                line["ChargingCurrencyEffectiveDate"] = effectiveDate;
                line["ChargingCurrencyAsAtDateTime"] = orlan::Now();
                line["ChargingCurrencyRateLastUpdatedBySystemUserID"] = component.vstrSystemUserID;
                line["ChargingCurrencyRateLastUpdatedByObjectID"] = mstrCallingObjectID;
            }
            line["ChargingCurrencyRateLockedFlag"] = false;
            for (const char* column : {"ChargingCurrencyRateLockedDateTime", "ChargingCurrencyRateLockedBySystemUserID",
                                       "ChargingCurrencyRateLockedByObjectID"})
                line[column] = Variant::Null();
            line.Update();
        }
        return true;
    } catch (...) {
        ReportFailure(point, messages::kErrorRemovingTimesheetLine);
        return false;
    }
}

}  // namespace BillingEngine
