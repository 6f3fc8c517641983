// Prior amounts: rows for the pairs of quote or order and project invoiced
// before the range only, each row's prior balance, and the report criteria.
#include <map>
#include <optional>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC002.h"
#include "AnalyticsBuilder/messages.h"
#include "BillingReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
using OrlanShared::Component;
using OrlanShared::modStringHandler::NzString;

namespace {

// Used in both halves of the union below, so item lines and service allocations leave out the same
// invoices. The tests are joined by AND: with OR, each status would pass at least two of them.
constexpr const char* kStatusExcluded =
    "InvoiceHeader.Status <> '90' AND InvoiceHeader.Status <> '15' AND InvoiceHeader.Status <> '10'";

// The joins from an invoice's lines (items or service allocations) to the
// project and, for the order pass, to the quote or order and its criteria.
std::string InvoiceLineSource(const char* lines, const char* joinLines, const char* projectColumn, bool unallocated) {
    std::string source = std::string("(InvoiceHeader INNER JOIN ") + lines + " ON " + joinLines +
                         ") LEFT JOIN PROJECT ON " + projectColumn +
                         " = PROJECT.\"Project Code\" AND PROJECT.CompanyID = InvoiceHeader.CompanyID";
    // Unallocated invoices have no reference, so the inner join to QuoteHeader below would drop
    // them all.
    if (unallocated) return source;
    // The four opening brackets belong to the four joins added here, one closing before each INNER
    // JOIN. Another join needs another bracket at the front.
    return "((((" + source +
           ") INNER JOIN QuoteHeader ON InvoiceHeader.Reference = QuoteHeader.QuoteNumber) "
           "INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" AND "
           "QuoteHeader.CompanyID = CUSTOMER.CompanyID) INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = "
           "QuoteOrderTypes.QuoteOrderTypeID) INNER JOIN QuoteOrderTypesStatus ON (QuoteOrderTypes.QuoteOrderTypeID = "
           "QuoteOrderTypesStatus.QuoteOrderTypeID) AND (QuoteHeader.QuoteOrderTypeStatusID = "
           "QuoteOrderTypesStatus.QuoteOrderTypeStatusID)";
}

}  // namespace

clsCUSFC002::Statement clsCUSFC002::BuildInvoiceProjectsSelect(bool booUnallocated) {
    Component& component = ThisComponent();
    try {
        const std::string reference = booUnallocated ? "(InvoiceHeader.Reference IS NULL)"
                                                     : "(NOT InvoiceHeader.Reference IS NULL)";
        // Built once and added to both halves of the union, values included, so the two cannot
        // differ. The date test is strict: with a range from 1 May, an invoice of 30 April counts
        // and one of 1 May does not.
        Statement criteria{" AND (InvoiceHeader.CompanyID = ?) AND InvoiceHeader.InvoiceDate < ?",
                           {component.vlngCompanyID, mdatFromDate.DatePart()}};
        // These conditions go in only where InvoiceLineSource has joined the quote tables.
        if (!booUnallocated) criteria.Add(billingreport::QuoteConditions(*mCriteria, mbooAllQuotesOrders));
        criteria.Add(billingreport::ProjectConditions(*mCriteria, mbooAllProjects));
        Statement select{
            "SELECT DISTINCT InvoiceHeader.Reference AS QuoteNumber, InvoiceItem.ProjectCode, PROJECT.\"Project Title\" "
            "FROM " +
                InvoiceLineSource("InvoiceItem",
                                  "InvoiceHeader.CompanyID = InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = "
                                  "InvoiceItem.InvoiceNumber",
                                  "InvoiceItem.ProjectCode", booUnallocated) +
                " WHERE " + reference + " AND InvoiceItem.ItemType <> 'SE' AND " + kStatusExcluded,
            {}};
        select.Add(criteria);
        // UNION drops equal rows, so a quote and project found both in item lines and in
        // allocations come out once. Both selects must keep the same columns in the same order;
        // the allocation's project code is renamed to match the first.
        if (mbooIncludeItemTypeServices || mbooIncludeTimeMaterials)
            select
                .Add(" UNION SELECT DISTINCT InvoiceHeader.Reference AS QuoteNumber, "
                     "InvoiceProjectServiceRevAlloc.israProjectCode AS ProjectCode, PROJECT.\"Project Title\" FROM " +
                     InvoiceLineSource("InvoiceProjectServiceRevAlloc",
                                       "InvoiceHeader.CompanyID = InvoiceProjectServiceRevAlloc.CompanyID AND "
                                       "InvoiceHeader.InvoiceNumber = InvoiceProjectServiceRevAlloc.israInvoiceNumber",
                                       "InvoiceProjectServiceRevAlloc.israProjectCode", booUnallocated) +
                     " WHERE " + kStatusExcluded + " AND " + reference)
                .Add(criteria);
        return select;
    } catch (...) {
        ReportStepFailure("-026", messages::kErrorSelectingInvoiceProjects, mStatement);
        return {};
    }
}

// Enters one work row for each pair the select finds. A failure within one pair is caught inside
// the loop and costs that pair alone; a failure of the select or of the loop itself ends the step.
void clsCUSFC002::UpdateTotalPriorOrderProjects(bool booUnallocated) {
    Component& component = ThisComponent();
    support::ScopedRecordset pairs(component);
    try {
        mStatement = BuildInvoiceProjectsSelect(booUnallocated);
        // A copy is needed because the loop writes the header select into mStatement, while the
        // recordset and the progress count belong to the select of the pairs.
        const Statement pairStatement = mStatement;
        pairs.OpenReadOnly(pairStatement);
        InitialiseProgressFromSQL(pairStatement);
        support::CommittedStep step(*component.connection);
        for (; !pairs->IsEOF(); pairs->MoveNext()) {
            orlan::ui::DoEvents();
            const std::string projectCode = NzString((*pairs)["ProjectCode"].Value());
            const std::string projectTitle = NzString((*pairs)["Project Title"].Value());
            try {
                // For unallocated invoices these starting values are what gets sent: the
                // kNoQuoteOrder marker as number, empty texts, type 0 and a stage that is not
                // open. Otherwise the header fills them all.
                std::string quoteNumber = billingreport::kNoQuoteOrder, reference, description, customerCode, customerName;
                orlan::Date quoteDate;
                long typeID = 0;
                bool open = false;
                if (!booUnallocated) {
                    mStatement.sql =
                        "SELECT QuoteHeader.QuoteNumber, QuoteHeader.QuoteOrderTypeID, QuoteHeader.QuoteOrderTypeStatusID, "
                        "QuoteHeader.QuoteDate, QuoteHeader.SaleDate, QuoteHeader.DefaultTaxRate, "
                        "QuoteHeader.PricesIncludeGST, QuoteHeader.TMServiceBasedOnActual, QuoteHeader.Reference, "
                        "QuoteHeader.CustomerCode, QuoteHeader.QuoteDescription, CUSTOMER.\"Customer Name\", "
                        "QuoteOrderTypesStatus.IsStageOpen FROM (((QuoteHeader INNER JOIN CUSTOMER ON "
                        "QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" AND QuoteHeader.CompanyID = "
                        "CUSTOMER.CompanyID) INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = "
                        "QuoteOrderTypes.QuoteOrderTypeID) INNER JOIN QuoteOrderTypesStatus ON "
                        "(QuoteOrderTypes.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID) AND "
                        "(QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID)) "
                        "INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber "
                        "WHERE QuoteHeader.QuoteNumber = ?";
                    mStatement.parameters = {NzString((*pairs)["QuoteNumber"].Value())};
                    support::ScopedRecordset header(component);
                    header.OpenReadOnly(mStatement);
                    // Can happen although the pair was selected: the select of pairs does not join
                    // QuoteBillingTerms, and this one does. The error is caught by the inner
                    // catch, so the pair is reported and the loop goes on.
                    if (header->IsEOF())
                        orlan::Raise(5, std::string(messages::kPairWithoutTerms) +
                                            NzString((*pairs)["QuoteNumber"].Value()) + ".");
                    quoteNumber = orlan::CStr((*header)["QuoteNumber"].Value());
                    reference = NzString((*header)["Reference"].Value());
                    quoteDate = orlan::CDate((*header)["QuoteDate"].Value());
                    typeID = orlan::CInt((*header)["QuoteOrderTypeID"].Value());
                    description = NzString((*header)["QuoteDescription"].Value());
                    open = orlan::CBool((*header)["IsStageOpen"].Value());
                    customerCode = orlan::CStr((*header)["CustomerCode"].Value());
                    customerName = orlan::CStr((*header)["Customer Name"].Value());
                }
                ExecProcedure("-SP10", messages::kAddWorkfileRecordProcedure, Statement(),
                              [&](billingreport::ProcedureCall& call) {
                                  call.Text("@strQuoteOrderNumber", 8, quoteNumber);
                                  call.WideText("@strQuoteOrderReference", 10, reference);
                                  call.Day("@dteQuoteOrderDate", quoteDate);
                                  call.Number("@lngQuoteOrderTypeID", typeID);
                                  call.WideText("@strQuoteDescription", 50, description);
                                  call.Flag("@booIsStageOpen", open);
                                  call.Text("@strProjectCode", 8, projectCode);
                                  call.WideText("@strProjectTitle", 50, projectTitle);
                                  call.Text("@strCustomerCode", 8, customerCode);
                                  call.WideText("@strCustomerName", 80, customerName);
                                  // The pair was picked for invoices before the range, so its row
                                  // starts with default amounts and empty statuses in the six
                                  // columns. UpdatePriorBalances fills the prior balance
                                  // separately.
                                  for (int n = 1; n <= 6; ++n)
                                      call.Money(("@curAmountPeriod0" + std::to_string(n)).c_str(), orlan::Currency());
                                  for (int n = 1; n <= 6; ++n)
                                      call.Letter(("@strBillingStatus0" + std::to_string(n)).c_str(), "");
                                  call.Text("@strReportingBy", 100, mstrReportTitle);
                                  call.Flag("@booReportAmountByProject", mbooReportAmountByProject);
                                  call.Flag("@booIncludeTotalPrior", mbooIncludeTotalPrior);
                                  call.Flag("@booIncludeBillingStatus", mbooIncludeBillingStatus);
                              });
            } catch (...) {
                // This pair gets no row; the others still do.
                ReportStepFailure("-618", messages::kErrorPriorOrderProjects, mStatement);
            }
            IncrementProgress();
            // DoEvents at the top of the loop lets a cancel come in, and it is tested after the
            // pair is finished. The break leads to the commit below, so rows entered before the
            // cancel are kept.
            if (mbooCancelProcessing) break;
        }
        step.Commit();
    } catch (...) {
        ReportStepFailure("-618", messages::kErrorPriorOrderProjects, mStatement);
    }
}

void clsCUSFC002::UpdateTotalPriorBalances() { UpdatePriorBalances(false); }
void clsCUSFC002::UpdateTotalPriorRunningBalances() { UpdatePriorBalances(true); }

void clsCUSFC002::UpdatePriorBalances(bool running) {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr rows;
    try {
        // The rows are chosen by the same LogonRows condition that UpdateReportOptions uses, so
        // both methods work on the same part of the table.
        mStatement = {"SELECT * FROM wkForecastBillings WHERE ", {}};
        mStatement.Add(LogonRows("wkForecastBillings", "wkfb"));
        const Statement rowStatement = mStatement;
        InitialiseProgressFromSQL(rowStatement);
        // The rows' balances are written together at the end.
        OrlanShared::modDataAccessHandler::OpenRecordsetBatchOptimistic(component, rowStatement.sql,
                                                                        rowStatement.parameters, rows);
        support::CommittedStep step(*component.connection);
        // The procedures only read: every row of a quote gets the quote's one answer.
        std::map<std::string, std::optional<orlan::Currency>> balances;
        try {
            for (; !rows->IsEOF(); rows->MoveNext()) {
                orlan::ui::DoEvents();
                const std::string quoteNumber = orlan::CStr((*rows)["wkfbQuoteNumber"].Value());
                auto known = balances.find(quoteNumber);
                // A quote is asked for once, at its first row. If it has three project rows, one
                // procedure call is made and the three rows get the same balance.
                if (known == balances.end()) {
                    orlan::Currency balance;
                    // A failed call leaves the row's balance as it was.
                    const bool answered = running ? ExecUpdateWorkfileTotalPriorRunningBalances(quoteNumber, balance)
                                                  : ExecUpdateWorkfileTotalPriorBalances(quoteNumber, balance);
                    // A failed call is remembered as well, as an entry without a balance. Later
                    // rows of that quote then keep their balance too, and the procedure is not
                    // called for it again.
                    known = balances.emplace(quoteNumber, answered ? std::optional(balance) : std::nullopt).first;
                }
                if (known->second) {
                    (*rows)["wkfbFinancialPeriodValuePTD"] = orlan::Variant(known->second->ToDouble());
                    rows->Update();
                }
                IncrementProgress();
                // Cancelling ends the loop but not the method: the balances set so far are still
                // written and committed below, and the rows after them stay as they were.
                if (mbooCancelProcessing) break;
            }
        } catch (...) {
            // Hands over the rows and the step, with the reporting as a function to be run from
            // there, before the exception goes on. The rethrow passes by the batch update and the
            // commit below, which belong to a loop that ended normally.
            support::WriteKeptBeforeFailure(*rows, step, [&] {
                ReportStepFailure(running ? "-019" : "-018", messages::kErrorPriorBalances, mStatement);
            });
            throw;
        }
        rows->UpdateBatch();
        step.Commit();
        orlan::ui::DoEvents();
    } catch (...) {
        ReportStepFailure(running ? "-019" : "-018", messages::kErrorPriorBalances, mStatement);
    }
    // The recordset is declared before the try so that it is closed here after success and failure
    // alike. It is null when opening it never came about.
    if (rows) OrlanShared::modDataAccessHandler::CloseRecordset(component, rows);
}

bool clsCUSFC002::ExecUpdateWorkfileTotalPriorBalances(const std::string& strQuoteNumber, orlan::Currency& rcurBalance) {
    return ExecPriorBalance(false, strQuoteNumber, rcurBalance);
}

bool clsCUSFC002::ExecUpdateWorkfileTotalPriorRunningBalances(const std::string& strQuoteNumber,
                                                              orlan::Currency& rcurBalance) {
    return ExecPriorBalance(true, strQuoteNumber, rcurBalance);
}

// Both balances come through here and differ in the step code and the procedure only. The true or
// false of the answer matters to UpdatePriorBalances, which leaves a row alone when it is false.
bool clsCUSFC002::ExecPriorBalance(bool running, const std::string& quoteNumber, orlan::Currency& balance) {
    Component& component = ThisComponent();
    orlan::Currency answer = balance;
    const bool ran = ExecProcedure(
        running ? "-SP04" : "-SP09", running ? messages::kRunningBalancesProcedure : messages::kPriorBalancesProcedure,
        mStatement,
        [&](billingreport::ProcedureCall& call) {
            call.Number("@lngCompanyID", component.vlngCompanyID);
            // The from period and the from week end date are both sent, whichever the report uses;
            // @booReportingByFinancialPeriod tells the procedure how the report is made.
            call.Text("@strFinancialYear", 4, mstrFromFinancialYear);
            call.Text("@strFinancialPeriod", 2, mstrFromFinancialPeriod);
            call.Day("@datFromWeekendDate", mdatFromWeekendDate);
            call.Text("@strQuoteOrderNumber", 8, quoteNumber);
            AddItemKindFlags(call);
            call.Text("@strReportingBy", 100, mstrReportTitle);
            call.Flag("@booReportingByFinancialPeriod", mbooReportingByFinancialPeriod);
            // The output has to be declared with the other parameters before the call runs; the
            // second function reads it by the same name afterwards.
            call.MoneyOutput("@curQuoteOrderPriorBalance");
        },
        false, [&](billingreport::ProcedureCall& call) { answer = orlan::CCur(call.Value("@curQuoteOrderPriorBalance")); });
    // The caller's balance changes only when the call ran, so a failure leaves it at the value it
    // came with.
    if (ran) balance = answer;
    return ran;
}

void clsCUSFC002::UpdateReportOptions() {
    Component& component = ThisComponent();
    try {
        // Title and two options are joined by bars in this order: a title of "Billing" with the
        // total prior and without the billing status gives "Billing|True|False". Whoever splits
        // the text depends on the order.
        const std::string criteria = mstrReportTitle + "|" + (mbooIncludeTotalPrior ? "True" : "False") + "|" +
                                     (mbooIncludeBillingStatus ? "True" : "False");
        mStatement = {"UPDATE wkForecastBillings SET wkfbReportCriteria = ? WHERE ", {criteria}};
        mStatement.Add(LogonRows("wkForecastBillings", "wkfb"));
        // A false answer comes without an exception, so it is noted in the flag here; an exception
        // goes to the catch and is reported there.
        if (!OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters))
            mbooStepFailed = true;
    } catch (...) {
        ReportStepFailure("-058", messages::kErrorUpdatingReportOptions, mStatement);
    }
}

}  // namespace AnalyticsBuilder
