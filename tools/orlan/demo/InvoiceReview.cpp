#include <fmt/core.h>

#include <string>
#include <vector>

#include "../report/UtilisationReports.h"
#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "DemoSteps.h"
#include "InvoiceStory.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's invoice run maintenance form.
constexpr const char* kInvoiceRunObjectID = "COMFM008";
constexpr const char* kTimeRunType = "TM Service Invoice";
constexpr const char* kChargeRunType = "Agreed Charge Invoice";
constexpr const char* kProFormaStatus = "15";

std::string ReviewedCompany() { return std::to_string(sample::kSampleCompanyID); }

// The latest run of the type that waits for review.
std::int32_t RunUnderReview(DemoContext& demo, const std::string& type) {
    data::Recordset rs;
    rs.Open("SELECT MAX(inrcInvoiceRunID) FROM InvoiceRunControl WHERE CompanyID = " + ReviewedCompany() +
                " AND inrcType = ? AND inrcStatus = '30'",
            {Variant(type)}, demo.connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CLng(rs.Fields(0L));
}

long CountOf(DemoContext& demo, const data::Statement& sql) {
    data::Recordset rs;
    rs.Open(sql.sql, sql.parameters, demo.connection);
    return rs.IsEOF() ? 0 : CLng(rs.Fields(0L));
}

// A timesheet line's key, to find it again once its invoice is gone.
std::vector<data::Statement> TimesheetLineKeys(DemoContext& demo, std::int32_t run, const std::string& invoice) {
    data::Recordset rs;
    rs.Open("SELECT \"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\" FROM DAYSHEETDETAIL WHERE "
            "ProjectCompanyID = " + ReviewedCompany() + " AND InvoiceRunID = ? AND InvoiceNumber = ?",
            {Variant(run), Variant(invoice)}, demo.connection);
    std::vector<data::Statement> keys;
    for (; !rs.IsEOF(); rs.MoveNext())
        keys.push_back({"\"Week End Date\" = ? AND \"Employee Number\" = ? AND \"Item Number\" = ? AND \"Todays Date\" = ?",
                        {Variant(CDate(rs["Week End Date"].Value()).DatePart()), rs["Employee Number"].Value(),
                         rs["Item Number"].Value(), Variant(CDate(rs["Todays Date"].Value()).DatePart())}});
    return keys;
}

// Timesheet lines at a charge stage of the given sequences, of the condition.
data::Statement LinesAtStages(const std::string& stages, const data::Statement& condition) {
    return {"SELECT COUNT(*) FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages ON tiasProcessType = 'CHG' AND "
            "tiasProcessID = TimeApprovalChargeProcessID AND tiasProcessStageID = TimeApprovalChargeStageID WHERE "
            "ProjectCompanyID = " + ReviewedCompany() + " AND tiasProcessStageSequence IN (" + stages + ") AND " +
                condition.sql,
            condition.parameters};
}

struct Review {
    DemoContext& demo;
    BillingEngine::clsGenerateInvoices& operations;
    std::int32_t run;
    std::string type;
};

// The invoice goes back: its time (or order items) to be invoiced again, its number to the pool.
bool Reject(Review& review, const RunInvoice& invoice) {
    DemoContext& demo = review.demo;
    const bool time = review.type == kTimeRunType;
    const std::vector<data::Statement> lines =
        time ? TimesheetLineKeys(demo, review.run, invoice.number) : std::vector<data::Statement>{};
    if (!review.operations.pRejectInvoiceFromInvoiceRun(review.run, review.type, invoice.number)) {
        fmt::print("    invoice {} could not be rejected (the error log says why)\n", invoice.number);
        return false;
    }
    const long left = CountOf(demo, {"SELECT COUNT(*) FROM InvoiceHeader WHERE CompanyID = " + ReviewedCompany() +
                                         " AND InvoiceNumber = ?",
                                     {Variant(invoice.number)}});
    const bool pooled =
        CountOf(demo, {"SELECT COUNT(*) FROM DocumentNumbersAllocated WHERE CompanyID = " + ReviewedCompany() +
                           " AND dnuaDocumentType = '001' AND dnuaUnallocatedFlag <> 0 AND dnuaDocumentNumber = ?",
                       {Variant(CDbl(Variant(invoice.number)))}}) > 0;
    fmt::print("    invoice {} {} rejected ({}): {}, its number {}\n", invoice.number, invoice.customer,
               Money(invoice.totals.total, invoice.currency), left == 0 ? "gone" : "STILL THERE",
               pooled ? "back in the pool" : "NOT back in the pool");
    if (time) {
        long back = 0;
        for (const data::Statement& key : lines)
            back += CountOf(demo, LinesAtStages("50", {"InvoiceRunID IS NULL AND InvoiceNumber IS NULL AND " + key.sql,
                                                       key.parameters}));
        fmt::print("      {} of its {} timesheet line(s) back awaiting invoice generation, in no run\n", back,
                   lines.size());
    }
    return true;
}

// Reviews the latest run of the type awaiting review: the first invoice
// rejected when told so, every other one accepted, the run completed once
// all are; said invoice by invoice and added up by currency.
void ReviewRun(DemoContext& demo, const OrlanShared::CallerContext& context, const std::string& type,
               bool rejectFirst) {
    const std::int32_t run = RunUnderReview(demo, type);
    std::vector<RunInvoice> invoices;
    if (run != 0)
        for (RunInvoice& invoice : InvoicesOfRun(demo, run))
            if (invoice.status == kProFormaStatus) invoices.push_back(std::move(invoice));
    if (invoices.empty()) {
        fmt::print("  no {} run awaits review\n", type);
        return;
    }
    fmt::print("  run {} ({}), {} invoice(s):\n", run, type, invoices.size());
    BillingEngine::clsGenerateInvoices operations;
    operations.pInitializeGenerateInvoices(context);
    Review review{demo, operations, run, type};
    StorySummary& summary = demo.summary;
    TotalsByCurrency accepted, rejected;
    long acceptedCount = 0, rejectedCount = 0;
    for (std::size_t i = 0; i < invoices.size(); ++i) {
        const RunInvoice& invoice = invoices[i];
        if (rejectFirst && i == 0) {
            if (!Reject(review, invoice)) continue;
            rejected[invoice.currency] += invoice.totals;
            ++rejectedCount;
            summary.rejectedInvoices.push_back(invoice.number);
            continue;
        }
        if (!operations.pAcceptInvoiceFromInvoiceRun(run, type, invoice.number)) {
            fmt::print("    invoice {} could not be accepted (the error log says why)\n", invoice.number);
            continue;
        }
        fmt::print("    invoice {} {} accepted ({})\n", invoice.number, invoice.customer,
                   Money(invoice.totals.total, invoice.currency));
        accepted[invoice.currency] += invoice.totals;
        ++acceptedCount;
        summary.acceptedInvoices.push_back(invoice.number);
    }
    if (type == kTimeRunType)
        fmt::print("    the accepted invoices' {} timesheet line(s) moved on to awaiting accrual reversal or completed\n",
                   CountOf(demo, LinesAtStages("70, 99", {"InvoiceRunID = ?", {Variant(run)}})));
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    const bool reviewed = acceptedCount + rejectedCount == static_cast<long>(invoices.size());
    if (reviewed && runs.pUpdate(run, BillingEngine::RunStatus::Completed))
        fmt::print("    run {} completed\n", run);
    else
        fmt::print("    run {} NOT completed: {} of its {} invoices reviewed\n", run, acceptedCount + rejectedCount,
                   invoices.size());
    fmt::print("    accepted {} invoice(s): {}\n", acceptedCount, TotalsByCurrencyText(accepted));
    fmt::print("    rejected {} invoice(s): {}\n", rejectedCount, TotalsByCurrencyText(rejected));
    summary.invoicesAccepted += acceptedCount;
    summary.invoicesRejected += rejectedCount;
    for (const auto& [currency, totals] : accepted) summary.accepted[currency] += totals;
    for (const auto& [currency, totals] : rejected) summary.rejected[currency] += totals;
}

}  // namespace

void ReviewInvoices(DemoContext& demo) {
    fmt::print("Invoice review\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kInvoiceRunObjectID);
    // The time run's first invoice is wrong: its time goes back to be invoiced again.
    ReviewRun(demo, context, kTimeRunType, true);
    ReviewRun(demo, context, kChargeRunType, false);
    data::Recordset pool;
    pool.Open("SELECT dnuaDocumentNumber FROM DocumentNumbersAllocated WHERE CompanyID = " + ReviewedCompany() +
                  " AND dnuaDocumentType = '001' AND dnuaUnallocatedFlag <> 0 ORDER BY dnuaDocumentNumber",
              demo.connection);
    std::string numbers;
    for (; !pool.IsEOF(); pool.MoveNext())
        numbers += (numbers.empty() ? "" : ", ") + fmt::format("{:08.0f}", CDbl(pool["dnuaDocumentNumber"]));
    fmt::print("  invoice numbers back in the pool: {}\n", numbers.empty() ? "none" : numbers);
}

}  // namespace orlan::host::demo
