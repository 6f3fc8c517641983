#include <fmt/core.h>

#include <string>
#include <vector>

#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's invoice run maintenance form.
constexpr const char* kInvoiceRunObjectID = "COMFM008";
constexpr const char* kReviewedRunType = "TM Service Invoice";

std::string Company() { return std::to_string(sample::kSampleCompanyID); }

// The latest run of the type under review.
std::int32_t RunUnderReview(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT MAX(inrcInvoiceRunID) FROM InvoiceRunControl WHERE CompanyID = " + Company() +
                " AND inrcType = '" + std::string(kReviewedRunType) + "' AND inrcStatus = '30'",
            demo.connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CLng(rs.Fields(0L));
}

long CountOf(DemoContext& demo, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, demo.connection);
    return rs.IsEOF() ? 0 : CLng(rs.Fields(0L));
}

// An invoice of the run as the review found it, before it was accepted or rejected.
struct ReviewedInvoice {
    std::string number;
    double gross = 0, tax = 0, nett = 0;
    long lines = 0;  // timesheet lines it bills
    bool accepted = false;
};

std::vector<ReviewedInvoice> InvoicesOfRun(DemoContext& demo, std::int32_t run) {
    data::Recordset rs;
    rs.Open("SELECT InvoiceHeader.InvoiceNumber, InvoiceGrossAmount, InvoiceTaxAmount, InvoiceNettAmount, "
            "(SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.ProjectCompanyID = InvoiceHeader.CompanyID "
            "AND DAYSHEETDETAIL.InvoiceNumber = InvoiceHeader.InvoiceNumber) AS Lines FROM InvoiceHeader WHERE "
            "CompanyID = " + Company() + " AND InvoiceRunID = " + std::to_string(run) +
                " AND Status = '15' ORDER BY InvoiceNumber",
            demo.connection);
    std::vector<ReviewedInvoice> invoices;
    for (; !rs.IsEOF(); rs.MoveNext())
        invoices.push_back({CStr(rs["InvoiceNumber"]), CDbl(rs["InvoiceGrossAmount"]), CDbl(rs["InvoiceTaxAmount"]),
                            CDbl(rs["InvoiceNettAmount"]), CLng(rs["Lines"])});
    return invoices;
}

// What the run came to: its invoices, their totals and lines, accepted and
// rejected, and the invoice numbers that went back to the pool.
void ShowRunSummary(DemoContext& demo, std::int32_t run, const std::vector<ReviewedInvoice>& invoices) {
    fmt::print("  run {} summary:\n", run);
    for (const bool accepted : {true, false}) {
        long count = 0, lines = 0;
        double gross = 0, tax = 0, nett = 0;
        for (const ReviewedInvoice& invoice : invoices) {
            if (invoice.accepted != accepted) continue;
            ++count;
            lines += invoice.lines;
            gross += invoice.gross;
            tax += invoice.tax;
            nett += invoice.nett;
        }
        fmt::print("    {:<8} {} invoice(s), {} timesheet line(s): gross {:.2f} tax {:.2f} nett {:.2f}\n",
                   accepted ? "accepted" : "rejected", count, lines, gross, tax, nett);
    }
    data::Recordset pool;
    pool.Open("SELECT dnuaDocumentNumber FROM DocumentNumbersAllocated WHERE CompanyID = " + Company() +
                  " AND dnuaDocumentType = '001' AND dnuaUnallocatedFlag <> 0 ORDER BY dnuaDocumentNumber",
              demo.connection);
    std::string numbers;
    for (; !pool.IsEOF(); pool.MoveNext())
        numbers += (numbers.empty() ? "" : ", ") + fmt::format("{:08.0f}", CDbl(pool["dnuaDocumentNumber"]));
    fmt::print("    invoice numbers back in the pool: {}\n", numbers.empty() ? "none" : numbers);
}

}  // namespace

void ReviewInvoices(DemoContext& demo) {
    fmt::print("Invoice review\n");
    const std::int32_t run = RunUnderReview(demo);
    std::vector<ReviewedInvoice> reviewed = run == 0 ? std::vector<ReviewedInvoice>{} : InvoicesOfRun(demo, run);
    std::vector<std::string> invoices;
    for (const ReviewedInvoice& invoice : reviewed) invoices.push_back(invoice.number);
    if (invoices.empty()) {
        fmt::print("  no invoices awaiting review\n");
        return;
    }
    const OrlanShared::CallerContext context = FrontEndContext(demo, kInvoiceRunObjectID);
    BillingEngine::clsGenerateInvoices operations;
    operations.pInitializeGenerateInvoices(context);

    // The first invoice is wrong: its time goes back to be invoiced again.
    const std::string rejected = invoices.front();
    // The lines it bills, by their key, to find them again once it is gone.
    std::vector<std::string> lineKeys;
    {
        data::Recordset rs;
        rs.Open("SELECT \"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\" FROM DAYSHEETDETAIL WHERE "
                "ProjectCompanyID = " + Company() + " AND InvoiceNumber = '" + rejected + "'",
                demo.connection);
        for (; !rs.IsEOF(); rs.MoveNext())
            lineKeys.push_back("\"Week End Date\" = '" + Format(rs["Week End Date"].Value(), "yyyy-mm-dd") +
                               "' AND \"Employee Number\" = '" + CStr(rs["Employee Number"]) +
                               "' AND \"Item Number\" = " + CStr(rs["Item Number"]) + " AND \"Todays Date\" = '" +
                               Format(rs["Todays Date"].Value(), "yyyy-mm-dd") + "'");
    }
    if (!operations.pRejectInvoiceFromInvoiceRun(run, kReviewedRunType, rejected)) {
        fmt::print("  invoice {} could not be rejected\n", rejected);
        return;
    }
    fmt::print("  invoice {} rejected: {} row(s) of it left, number back in the pool: {}\n", rejected,
               CountOf(demo, "SELECT COUNT(*) FROM InvoiceHeader WHERE CompanyID = " + Company() +
                                 " AND InvoiceNumber = '" + rejected + "'"),
               CountOf(demo, "SELECT COUNT(*) FROM DocumentNumbersAllocated WHERE CompanyID = " + Company() +
                                 " AND dnuaDocumentType = '001' AND dnuaUnallocatedFlag <> 0 AND dnuaDocumentNumber = " +
                                 std::to_string(CDbl(Variant(rejected))))
                   ? "yes"
                   : "no");
    long returned = 0;
    for (const std::string& key : lineKeys)
        returned += CountOf(demo, "SELECT COUNT(*) FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages ON "
                                  "tiasProcessType = 'CHG' AND tiasProcessID = TimeApprovalChargeProcessID AND "
                                  "tiasProcessStageID = TimeApprovalChargeStageID WHERE ProjectCompanyID = " +
                                      Company() + " AND InvoiceRunID IS NULL AND InvoiceNumber IS NULL AND "
                                                  "tiasProcessStageSequence = 50 AND " + key);
    fmt::print("    {} of its {} line(s) back awaiting invoice generation, in no run\n", returned, lineKeys.size());

    long accepted = 0;
    for (std::size_t i = 1; i < invoices.size(); ++i)
        if (operations.pAcceptInvoiceFromInvoiceRun(run, kReviewedRunType, invoices[i])) {
            ++accepted;
            reviewed[i].accepted = true;
        } else fmt::print("  invoice {} could not be accepted\n", invoices[i]);
    fmt::print("  {} of {} invoice(s) accepted; their lines moved on: {} at awaiting accrual reversal or completed\n",
               accepted, invoices.size() - 1,
               CountOf(demo, "SELECT COUNT(*) FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages ON "
                             "tiasProcessType = 'CHG' AND tiasProcessID = TimeApprovalChargeProcessID AND "
                             "tiasProcessStageID = TimeApprovalChargeStageID WHERE ProjectCompanyID = " +
                                 Company() + " AND InvoiceRunID = " + std::to_string(run) +
                                 " AND tiasProcessStageSequence IN (70, 99)"));
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    if (accepted + 1 == static_cast<long>(invoices.size()) &&
        runs.pUpdate(run, BillingEngine::RunStatus::Completed))
        fmt::print("  run {} completed\n", run);
    ShowRunSummary(demo, run, reviewed);
}

}  // namespace orlan::host::demo
