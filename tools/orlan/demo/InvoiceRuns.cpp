#include <fmt/core.h>

#include <map>
#include <string>
#include <vector>

#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleInvoiceRuns.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's invoice run maintenance form.
constexpr const char* kRunMaintenanceObjectID = "COMFM008";
constexpr const char* kRunMaintenanceForm = "frmInvoiceRunMaintenance";

std::int32_t AddRun(BillingEngine::clsInvoiceRunControls& runs, BillingEngine::RunType type, const std::string& title) {
    BillingEngine::clsInvoiceRunControl record;
    record.RunTitle = title;
    if (!runs.pAddNew(record, type)) return 0;
    const auto run = runs.pItem(record.InvoiceRunID);
    fmt::print("  run {} added: {} ({}), status {}\n", record.InvoiceRunID, run->RunTitle, run->RunType,
               run->RunStatus);
    return record.InvoiceRunID;
}

// A count of the demo's rows.
long QueryCount(DemoContext& demo, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, demo.connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CLng(rs.Fields(0L));
}

void SelectTimesheets(DemoContext& demo, const OrlanShared::CallerContext& context,
                      BillingEngine::clsInvoiceRunControls& runs) {
    const std::int32_t run = AddRun(runs, BillingEngine::RunType::TMServiceInvoice, "Approved time");
    if (run == 0) {
        fmt::print("  the time-and-materials run was not added (see the error log)\n");
        return;
    }
    BillingEngine::clsTimesheetsSelected selection;
    selection.pInitializeTimesheetsSelectedForInvoicing(context);
    const DemoProgressBar progress = StartProgressBar(context);
    selection.pSetProgressBar(progress.bar);
    std::vector<std::string> saved{"Empty"};
    const bool built = selection.pBuildTimesheetsSelectedForInvoicingWorkfile(
        true, run, runs.pTMServiceInvoice(), sample::kSampleTimesheetRunFilterID, false, saved, kRunMaintenanceForm);
    progress.view->Finish();
    if (!built) {
        fmt::print("  the run's time was not selected (see the error log)\n");
        return;
    }
    // What the user does on the form: every line of the run chosen for invoicing.
    demo.connection->Execute(
        "UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = ? AND ProjectCompanyID = ? "
        "AND EXISTS (SELECT 1 FROM wkTimesheetApprovalDetail WHERE wktdSystemUserID = ? AND wktdSystemPID = ? "
        "AND wktdWeekEndDate = DAYSHEETDETAIL.\"Week End Date\" AND wktdEmployeeNumber = DAYSHEETDETAIL.\"Employee Number\" "
        "AND wktdItemNumber = DAYSHEETDETAIL.\"Item Number\" AND wktdTodaysDate = DAYSHEETDETAIL.\"Todays Date\")",
        {run, static_cast<std::int32_t>(*context.vlngCompanyID), context.vstrSystemUserID,
         static_cast<std::int32_t>(context.vlngPID)});
    const bool rebuilt = selection.pBuildTimesheetsSelectedForInvoicingWorkfile(
        false, run, runs.pTMServiceInvoice(), 0, false, saved, kRunMaintenanceForm);
    progress.view->Finish();
    if (!rebuilt) {
        fmt::print("  the run's chosen time was not laid out (see the error log)\n");
        return;
    }
    fmt::print("  run {}: {} timesheet lines in {} employee weeks, all selected: {:g} hours ({:g} billable, {:g} not), "
               "{:g} charge hours, charge {} excluding tax\n",
               run, QueryCount(demo, "SELECT COUNT(*) FROM wkTimesheetApprovalDetail"),
               QueryCount(demo, "SELECT COUNT(*) FROM wkTimesheetApproval"), selection.pTotalTotalHours(),
               selection.pTotalBillable(), selection.pTotalNonBillable(), selection.pTotalChargeHours(),
               Money(selection.pTotalChargeAmount(), sample::kSampleCurrencyCode));
    selection.pClearWorkfiles();
}

void SelectOrderItems(DemoContext& demo, const OrlanShared::CallerContext& context,
                      BillingEngine::clsInvoiceRunControls& runs) {
    const std::int32_t run = AddRun(runs, BillingEngine::RunType::ACInvoice, "Agreed charges");
    if (run == 0) {
        fmt::print("  the agreed-charge run was not added (see the error log)\n");
        return;
    }
    BillingEngine::clsOrderItemsSelected selection;
    selection.pInitializeOrderItemsSelectedForInvoicing(context);
    const DemoProgressBar progress = StartProgressBar(context);
    selection.pSetProgressBar(progress.bar);
    std::vector<std::string> saved{"Empty"};
    const bool built = selection.pBuildOrdersSelectedForInvoicingWorkfile(
        true, run, runs.pACInvoice(), sample::kSampleOrderRunFilterID, false, saved, kRunMaintenanceForm);
    // The order items' build sizes its bar for seven steps with a new filter and takes six.
    progress.view->Finish("sized for seven steps, the build takes six");
    if (!built) {
        fmt::print("  the run's agreed charges were not selected (see the error log)\n");
        return;
    }
    // Each order's charge is in its own currency: the run's charge is said currency by currency.
    data::Recordset orders;
    orders.Open("SELECT wkohQuoteOrderNumber, wkohCustomerCode, wkohCurrencyCode, wkohChargeAmount, "
                "wkohQuoteOrderTypeStatusDescription FROM wkOrderItemsSelectedInvoicing ORDER BY wkohQuoteOrderNumber",
                demo.connection);
    std::map<std::string, double> charges;
    std::vector<std::string> lines;
    for (; !orders.IsEOF(); orders.MoveNext()) {
        const std::string currency = CStr(orders["wkohCurrencyCode"]);
        const double charge = orders["wkohChargeAmount"].Value().IsNull() ? 0.0 : CDbl(orders["wkohChargeAmount"]);
        charges[currency] += charge;
        lines.push_back(fmt::format("    {} {} {:<10} {:>12}\n", CStr(orders["wkohQuoteOrderNumber"]),
                                    CStr(orders["wkohCustomerCode"]),
                                    CStr(orders["wkohQuoteOrderTypeStatusDescription"]), Money(charge, currency)));
    }
    std::string total;
    for (const auto& [currency, charge] : charges) total += (total.empty() ? "" : " and ") + Money(charge, currency);
    fmt::print("  run {}: {} items of {} quotes and orders, charge {} excluding tax\n", run,
               QueryCount(demo, "SELECT COUNT(*) FROM wkOrderItemsSelectedInvoicingDetail"),
               QueryCount(demo, "SELECT COUNT(*) FROM wkOrderItemsSelectedInvoicing"), total.empty() ? "none" : total);
    for (const std::string& line : lines) fmt::print("{}", line);
    selection.pClearWorkfiles();
}

}  // namespace

void SelectInvoiceRuns(DemoContext& demo) {
    fmt::print("Invoice runs\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kRunMaintenanceObjectID);
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    SelectTimesheets(demo, context, runs);
    SelectOrderItems(demo, context, runs);
    // The runs that keep the period end waiting: generating, under review or locked.
    data::Recordset busy;
    busy.Open("SELECT inrcInvoiceRunID, inrcTitle FROM InvoiceRunControl WHERE CompanyID = " +
                  std::to_string(sample::kSampleCompanyID) +
                  " AND (inrcStatus IN ('20', '30') OR RecordLockedFlag <> 0) ORDER BY inrcInvoiceRunID",
              demo.connection);
    std::string runsBusy;
    for (; !busy.IsEOF(); busy.MoveNext())
        runsBusy += fmt::format("{}run {} \"{}\"", runsBusy.empty() ? "" : ", ", CLng(busy["inrcInvoiceRunID"].Value()),
                                CStr(busy["inrcTitle"].Value()));
    fmt::print("  invoice runs generating or under review: {}\n",
               runs.AllInvoiceRunsFinished() ? std::string("none") : runsBusy);
}

}  // namespace orlan::host::demo
