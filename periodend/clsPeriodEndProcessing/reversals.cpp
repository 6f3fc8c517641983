// The reversal of the charge accruals of invoiced timesheet lines, and of
// lines closed by runs that invoice nothing: a reversing accrual of the
// posting period per project, service, employee and quote, its detail by
// the lines' flags and bases, and the reversal's marks on each line.
#include <algorithm>
#include <limits>

#include "CommitGroup.h"
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesFile.h"
#include "Support.h"
#include "orlan/data/Connection.h"
#include "orlan/value/DateText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::modStringHandler::IsNullOrEmpty;
using OrlanShared::modStringHandler::NzString;
using OrlanShared::support::ScopedRecordset;

std::string clsPeriodEndProcessing::ReversalLineColumns() {
    return "DAYSHEETDETAIL.DebtorAccrualReference, DAYSHEETDETAIL.\"Project Code\", "
           "DAYSHEETDETAIL.DebtorAccrualFinancialYear, DAYSHEETDETAIL.DebtorAccrualFinancialPeriod, "
           "DAYSHEETDETAIL.DebtorAccrualItemNumber, DAYSHEETDETAIL.DebtorAccrualRevenueAmount, "
           "DAYSHEETDETAIL.DebtorReverseAccrualReference, DAYSHEETDETAIL.\"Week End Date\", "
           "DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", DAYSHEETDETAIL.\"Todays Date\", "
           "DAYSHEETDETAIL.Billable, DAYSHEETDETAIL.Costed, DAYSHEETDETAIL.ServiceChargeBasis, "
           "DAYSHEETDETAIL.ServiceCostBasis, DAYSHEETDETAIL.CustomerQuoteNumber, DAYSHEETDETAIL.InvoiceRunID, "
           "DAYSHEETDETAIL.InvoiceRunType, DAYSHEETDETAIL.ProjectCompanyID, "
           // What the marks and the stage the line reaches start from.
           "DAYSHEETDETAIL.HoursPostedToSales, DAYSHEETDETAIL.InvoiceNumber, "
           "DAYSHEETDETAIL.TimeApprovalChargeProcessID, DAYSHEETDETAIL.TimeApprovalChargeStageID";
}

namespace {

// The order a reversal walks lines in: the accrual item numbers it gives follow it.
constexpr const char* kReversalLineKey =
    "DAYSHEETDETAIL.\"Week End Date\", DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
    "DAYSHEETDETAIL.\"Todays Date\"";

std::string ReversalLineOrder() { return std::string(" ORDER BY ") + kReversalLineKey; }

// Lines a statement reads by their ids: enough to keep its text short, few
// enough that every server takes its values.
constexpr std::size_t kLinesAStatement = 500;

}  // namespace

std::int32_t clsPeriodEndProcessing::HoldInvoicedLines(const orlan::Variant& run, orlan::Date datPeriodStartDate,
                                                       orlan::Date datPeriodEndDate) {
    const std::int32_t ofRun = run.IsNull() ? 0 : orlan::CLng(run);
    if (mInvoicedLines.Holds(ofRun)) return ofRun;
    // An invoice's lines are its company's, of its run: generation invoices
    // only the lines of its company's projects, and stamps them with the run
    // it reads them from.
    Statement selection = "SELECT DAYSHEETDETAIL.InvoiceNumber, DAYSHEETDETAIL.InvoiceItemNumber, "
                          "DAYSHEETDETAIL.TimesheetUniqueID FROM DAYSHEETDETAIL WHERE "
                          "DAYSHEETDETAIL.ProjectCompanyID = " + BoundCompany();
    if (ofRun != 0) {
        selection += " AND DAYSHEETDETAIL.InvoiceRunID = " + Bound(ofRun) +
                     " AND DAYSHEETDETAIL.InvoiceNumber IS NOT NULL";
    } else {
        // An invoice of no run (generated from the main menu) leaves each of
        // its lines in the run it stood in: they are found by the numbers of
        // the period's invoices of no run, once for all of them.
        selection += " AND DAYSHEETDETAIL.InvoiceNumber IN (SELECT InvoiceHeader.InvoiceNumber FROM InvoiceHeader "
                     "WHERE InvoiceHeader.CompanyID = " + BoundCompany() +
                     " AND COALESCE(InvoiceHeader.InvoiceRunID, 0) = 0 AND InvoiceHeader.InvoiceDate >= " +
                     BoundDay(datPeriodStartDate) + " AND InvoiceHeader.InvoiceDate <= " +
                     BoundDay(datPeriodEndDate) + ")";
    }
    selection += std::string(" ORDER BY DAYSHEETDETAIL.InvoiceNumber, DAYSHEETDETAIL.InvoiceItemNumber, ") +
                 kReversalLineKey;
    mstatement = selection;
    mInvoicedLines.Read(ThisComponent(), ofRun, selection);
    return ofRun;
}

void clsPeriodEndProcessing::ReverseInvoicedChargeAccruals(const orlan::Variant& run,
                                                           const std::string& strInvoiceNumber,
                                                           std::int32_t lngInvoiceItemNumber,
                                                           const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod,
                                                           orlan::Date datPeriodStartDate,
                                                           orlan::Date datPeriodEndDate) {
    OrlanShared::Component& component = ThisComponent();
    try {
        // The reads report under the step; a line's reversal reports its own failure.
        RunStep<StepFailed>(mstatement, "-PRCA0", messages::kErrorProcessingReverseChargeAccruals, [&] {
            const std::int32_t ofRun = HoldInvoicedLines(run, datPeriodStartDate, datPeriodEndDate);
            const std::vector<long>& ids = mInvoicedLines.Of(ofRun, strInvoiceNumber, lngInvoiceItemNumber);
            // A few hundred lines at a time, in the walk's order, each read as it
            // stands now and tested again on what made it the item's.
            const Statement ofItem = " AND DAYSHEETDETAIL.InvoiceNumber = " + Bound(strInvoiceNumber) +
                                     " AND DAYSHEETDETAIL.InvoiceItemNumber = " + Bound(lngInvoiceItemNumber) +
                                     " AND DAYSHEETDETAIL.ProjectCompanyID = " + BoundCompany() + ReversalLineOrder();
            for (std::size_t first = 0; first < ids.size(); first += kLinesAStatement) {
                const std::size_t last = std::min(ids.size(), first + kLinesAStatement);
                mstatement = {"SELECT " + ReversalLineColumns() +
                                  " FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.TimesheetUniqueID IN (",
                              {}};
                for (std::size_t i = first; i < last; ++i) mstatement += (i == first ? "" : ", ") + Bound(ids[i]);
                mstatement += ")" + ofItem;
                OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql,
                                                                               mstatement.parameters, mrstDaysheetDetail);
                for (; !mrstDaysheetDetail->IsEOF(); mrstDaysheetDetail->MoveNext())
                    ReverseLineChargeAccrual(strFinancialYear, strFinancialPeriod, datPeriodStartDate, datPeriodEndDate);
                OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDaysheetDetail);
            }
        });
    } catch (const StepFailed&) {
        if (mrstDaysheetDetail) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDaysheetDetail);
        throw;
    }
}

bool clsPeriodEndProcessing::ReverseNoInvoiceChargeAccruals(const std::string& strFinancialYear,
                                                            const std::string& strFinancialPeriod,
                                                            orlan::Date datPeriodStartDate,
                                                            orlan::Date datPeriodEndDate) {
    OrlanShared::Component& component = ThisComponent();
    DisplayProgress(messages::kProcessingAccruals, messages::kPleaseWait);
    const Statement selection =
        "SELECT " + ReversalLineColumns() + " FROM DAYSHEETDETAIL WHERE (DAYSHEETDETAIL.EmployeeCompanyID = " +
        BoundCompany() + " OR DAYSHEETDETAIL.ProjectCompanyID = " + BoundCompany() +
        ") AND DAYSHEETDETAIL.DebtorAccrualReference IS NOT NULL"
        " AND DAYSHEETDETAIL.DebtorReverseAccrualReference IS NULL AND DAYSHEETDETAIL.InvoiceRunID IS NOT NULL"
        " AND DAYSHEETDETAIL.InvoiceRunType = " + Bound(messages::kNoInvoiceRunType) + ReversalLineOrder();
    bool booAllReversed = true;
    PostingCommitGroup group(*component.connection, "reversed timesheet lines");
    try {
        mstatement = selection;
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                                       mrstDaysheetDetail);
        for (; !mrstDaysheetDetail->IsEOF(); mrstDaysheetDetail->MoveNext()) {
            // Each line is reversed whole or not at all; a failed one is left for the next run.
            group.Enter();
            const long level = component.connection->BeginTrans();
            try {
                ReverseLineChargeAccrual(strFinancialYear, strFinancialPeriod, datPeriodStartDate, datPeriodEndDate);
                component.connection->CommitTrans();
            } catch (const StepFailed&) {
                component.connection->RollbackTransFrom(level);
                booAllReversed = false;
            } catch (...) {
                OrlanShared::modErrorHandler::ReportCurrentError(
                    component, Point("-PRCA2"), messages::kErrorProcessingNoChargeReverseAccruals,
                                     orlan::data::ShownStatement(selection));
                component.connection->RollbackTransFrom(level);
                booAllReversed = false;
            }
            group.Done();
        }
        OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDaysheetDetail);
        group.Commit();
        return booAllReversed;
    } catch (...) {
        OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-PRCA1"),
                                                         messages::kErrorProcessingNoChargeReverseAccruals,
                                                         orlan::data::ShownStatement(selection));
    }
    if (mrstDaysheetDetail) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDaysheetDetail);
    // The lines reversed so far are whole: they are kept.
    try {
        group.Commit();
    } catch (...) {
        OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-PRCA3"),
                                                         messages::kErrorProcessingNoChargeReverseAccruals,
                                                         orlan::data::ShownStatement(selection));
    }
    return false;
}

void clsPeriodEndProcessing::ReverseLineChargeAccrual(const std::string& strFinancialYear,
                                                      const std::string& strFinancialPeriod,
                                                      orlan::Date datPeriodStartDate, orlan::Date datPeriodEndDate) {
    // A line is marked with its own reversal only, never one an earlier line left.
    ClearAccrualValues();
    if (IsNullOrEmpty(LineField("DebtorAccrualReference")) ||
        !IsNullOrEmpty(LineField("DebtorReverseAccrualReference")))
        return;
    const std::string strProjectCode = orlan::CStr(LineField("Project Code"));
    if (!GetDebtorChargeAccrualDetails(strProjectCode, orlan::CLng(LineField("DebtorAccrualItemNumber")),
                                       orlan::CStr(LineField("DebtorAccrualFinancialYear")),
                                       orlan::CStr(LineField("DebtorAccrualFinancialPeriod"))))
        return;
    mcurDebtorReverseAccrualRevenueAmount = -orlan::CCur(LineField("DebtorAccrualRevenueAmount"));
    const orlan::Variant quote = LineField("CustomerQuoteNumber");
    mstrAccrualQuoteNumber = quote.IsNull() ? messages::kNoQuoteNumber : orlan::CStr(quote);
    GetNextDebtorAccrualItemNumber(strProjectCode, strFinancialYear, strFinancialPeriod);
    AddReverseChargeAccrual(orlan::CLng(LineField("ProjectCompanyID")), strProjectCode, mstrAccrualServiceID,
                            mstrAccrualEmployeeNumber, mstrAccrualCustomerCode, mcurDebtorReverseAccrualRevenueAmount,
                            mstrReversedAccrualReference, mstrAccrualQuoteNumber, strFinancialYear,
                            strFinancialPeriod, datPeriodStartDate, datPeriodEndDate);
    AccrualMarks marks;
    marks.debtorReverse =
        AccrualMarks::Group{mstrDebtorReverseAccrualReference, mlngDebtorReverseAccrualItemNumber, strFinancialYear,
                            strFinancialPeriod, mcurDebtorReverseAccrualRevenueAmount};
    UpdateTimesheetAccrualInformation(orlan::CDate(LineField("Week End Date")),
                                      orlan::CStr(LineField("Employee Number")),
                                      orlan::CLng(LineField("Item Number")), orlan::CDate(LineField("Todays Date")),
                                      marks);
}

bool clsPeriodEndProcessing::GetDebtorChargeAccrualDetails(const std::string& strProjectCode,
                                                           std::int32_t lngItemNumber,
                                                           const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod) {
    ScopedRecordset row(ThisComponent());
    try {
        mstatement = "SELECT ProjectPeriodAccruals.ServiceID, ProjectPeriodAccruals.EmployeeNumber, "
                     "ProjectPeriodAccruals.CustomerCode, ProjectPeriodAccruals.Reference FROM ProjectPeriodAccruals "
                     "WHERE ProjectPeriodAccruals.ProjectCode = " + Bound(strProjectCode) +
                     " AND ProjectPeriodAccruals.ItemNumber = " + Bound(lngItemNumber) +
                     " AND ProjectPeriodAccruals.FinancialYear = " + Bound(strFinancialYear) +
                     " AND ProjectPeriodAccruals.FinancialPeriod = " + Bound(strFinancialPeriod);
        row.OpenReadOnly(mstatement);
        if (row.Empty()) return false;
        mstrAccrualServiceID = NzString((*row)["ServiceID"].Value());
        mstrAccrualEmployeeNumber = NzString((*row)["EmployeeNumber"].Value());
        mstrAccrualCustomerCode = NzString((*row)["CustomerCode"].Value());
        mstrReversedAccrualReference = NzString((*row)["Reference"].Value());
        return true;
    } catch (...) {
        // A look-up that cannot be made is no proof the accrual is gone: the line fails, never passed by.
        ReportStepFailure(mstatement, "-081", messages::kErrorGettingDebtorChargeAccrualDetails);
        throw StepFailed{};
    }
}

void clsPeriodEndProcessing::AddReverseChargeAccrual(
    std::int32_t lngCompanyID, const std::string& strProjectCode, const std::string& strServiceID,
    const std::string& strEmployeeNumber, const std::string& strCustomerCode, orlan::Currency curAmount,
    const std::string& strReversedReference, const std::string& strQuoteNumber, const std::string& strFinancialYear,
    const std::string& strFinancialPeriod, orlan::Date datPeriodStartDate, orlan::Date datPeriodEndDate) {
    OrlanShared::Component& component = ThisComponent();
    const std::string reference = messages::kReversalReferencePrefix + strFinancialYear + strFinancialPeriod;
    // Cents, the half to the even cent.
    const orlan::Currency amount = orlan::Round(curAmount, 2);
    std::int32_t itemNumber = 0;
    try {
        ScopedRecordset row(component);
        mstatement = "SELECT ProjectPeriodAccruals.ItemNumber FROM ProjectPeriodAccruals "
                     "WHERE ProjectPeriodAccruals.ProjectCode = " + Bound(strProjectCode) +
                     " AND ProjectPeriodAccruals.FinancialYear = " + Bound(strFinancialYear) +
                     " AND ProjectPeriodAccruals.FinancialPeriod = " + Bound(strFinancialPeriod) +
                     " AND ProjectPeriodAccruals.ServiceID = " + Bound(strServiceID) +
                     " AND ProjectPeriodAccruals.EmployeeNumber = " + Bound(strEmployeeNumber) +
                     " AND ProjectPeriodAccruals.Reference = " + Bound(reference) +
                     " AND ProjectPeriodAccruals.QuoteNumber = " + Bound(strQuoteNumber) +
                     " AND ProjectPeriodAccruals.OpeningBalance = 0 ORDER BY ProjectPeriodAccruals.ItemNumber";
        row.OpenReadOnly(mstatement);
        if (row.Empty()) {
            if (mlngLastDebtorAccrualItemNumber == std::numeric_limits<std::int32_t>::max())
                throw orlan::RuntimeError(6, messages::kPeriodEndCode, "Overflow");
            itemNumber = mlngLastDebtorAccrualItemNumber + 1;
            const std::string notes = messages::kOriginalAccrualReference + strReversedReference +
                                      messages::kForPeriod + orlan::FormatDate(datPeriodStartDate, "ddddd") + " - " +
                                      orlan::FormatDate(datPeriodEndDate, "ddddd") + "\r\n" +
                                      messages::kReversalNotes;
            mstatement = {"INSERT INTO ProjectPeriodAccruals (ProjectCode, ItemNumber, FinancialYear, FinancialPeriod, "
                          "Reference, ServiceID, EmployeeNumber, OpeningBalance, AccrualRevenueAmount, ClosingBalance, "
                          "Notes, CustomerCode, QuoteNumber, CompanyID) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {strProjectCode, itemNumber, strFinancialYear, strFinancialPeriod, reference, strServiceID,
                           strEmployeeNumber, orlan::Currency(), amount, amount, notes, strCustomerCode,
                           strQuoteNumber, lngCompanyID}};
            component.connection->Execute(mstatement.sql, mstatement.parameters);
            mlngLastDebtorAccrualItemNumber = itemNumber;
        } else {
            itemNumber = orlan::CLng((*row)["ItemNumber"].Value());
            // Added in the statement, so that a reversal added meanwhile by another run is kept.
            mstatement = {"UPDATE ProjectPeriodAccruals "
                          "SET AccrualRevenueAmount = COALESCE(AccrualRevenueAmount, 0) + ?, "
                          "ClosingBalance = COALESCE(OpeningBalance, 0) + COALESCE(AccrualRevenueAmount, 0) + ?, "
                          "Notes = ? WHERE ProjectCode = ? AND FinancialYear = ? AND FinancialPeriod = ? "
                          "AND ItemNumber = ?",
                          {amount, amount, std::string(messages::kReversalNotes), strProjectCode, strFinancialYear,
                           strFinancialPeriod, itemNumber}};
            component.connection->Execute(mstatement.sql, mstatement.parameters);
        }
    } catch (...) {
        ReportStepFailure(mstatement, "-079", messages::kErrorAddingReverseChargeAccruals);
        throw StepFailed{};
    }
    mbooDebtorReverseAccrualExists = true;
    mstrDebtorReverseAccrualReference = reference;
    mlngDebtorReverseAccrualItemNumber = itemNumber;
    mcurDebtorReverseAccrualRevenueAmount = amount;
    AddReverseChargeAccrualDetail(lngCompanyID, strProjectCode, itemNumber, amount, strFinancialYear,
                                  strFinancialPeriod, reference);
}

void clsPeriodEndProcessing::AddReverseChargeAccrualDetail(std::int32_t lngCompanyID,
                                                           const std::string& strProjectCode,
                                                           std::int32_t lngItemNumber, orlan::Currency curAmount,
                                                           const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod,
                                                           const std::string& strReference) {
    try {
        SalesFilePosting posting{"ProjectPeriodAccrualsDetail",
                                 SalesFormulas::None,
                                 {{"ProjectCode", strProjectCode},
                                  {"ItemNumber", lngItemNumber},
                                  {"Billable", YesNo(LineField("Billable"))},
                                  {"Costed", YesNo(LineField("Costed"))},
                                  {"ServiceChargeBasis", OrSpace(LineField("ServiceChargeBasis"))},
                                  {"ServiceCostBasis", OrSpace(LineField("ServiceCostBasis"))},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod},
                                  {"Reference", strReference}},
                                 {{"AccrualRevenueAmount", curAmount.ToDouble()}},
                                 {{"AccrualRevenueAmount", curAmount}, {"CompanyID", lngCompanyID}}};
        PostToSalesFile(ThisComponent(), mstatement, posting);
    } catch (...) {
        ReportStepFailure(mstatement, "-080", messages::kErrorAddingReverseChargeAccrualsDetail);
        throw StepFailed{};
    }
}

}  // namespace CycleCloser
