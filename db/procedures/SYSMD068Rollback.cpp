// The rollback of a financial period: each procedure undoes, for the
// company and calendar type that the logon's set-up of the current period
// recorded (wkCurrentFinancialPeriod) and for the period it is given, what
// the period end wrote, and keeps what people entered. Each runs in one
// transaction of its own: it undoes its whole share or nothing.
//
// The archives copy the period's manual prepayments of their side into
// ProjectManualPrepaymentsRollbackHistory under the rollback id and time.
// RollbackInvoiceDetails (RollbackCreditorInvoiceDetails) returns the
// company's invoices (creditor invoices) dated in the period from posted
// ("99") to accepted ("30"). The accrual procedures remove the period's
// generated and reversal rows, their detail rows and the lines' reversal
// marks that name them, and the rows carried into the period with nothing
// of their own; the manual rows keep their amount and lose their opening
// balance. The prepayment procedures do the same with their side's manual
// prepayments. The sales files and the employee daily performance rows of
// the company's period go. ResetFinancialPeriodFlags opens the period's four
// steps and clears its posted and closing stamps. The timesheet row
// procedure is CycleCloser's, as it needs the stage rules of the business
// layer.
#include <string>

#include "BoundQuery.h"
#include "ProcedureTransaction.h"
#include "Registration.h"
#include "orlan/data/RowLocks.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using data::adDate;
using data::adInteger;
using data::adParamInput;
using data::adVarChar;

constexpr const char* kRollbackSource = "spORLAN_SYSMD068";
constexpr const char* kAccepted = "30";
constexpr const char* kPosted = "99";

// The company and calendar type the logon's set-up recorded.
struct RollbackScope {
    // Taken from the set-up row and not from the caller's arguments, so the statements below are
    // held to the company the logon set up.
    Variant company;
    // Used only by ResetFinancialPeriodFlags, whose table is selected by it as well.
    std::string calendarType;
    std::string year, period;
};

// Joins two sources: company and calendar type come from the logon's row, year and period from the
// call. The argument names are passed in because the archive procedures name theirs differently
// from the rest.
RollbackScope ReadRollbackScope(data::ProcedureContext& call, const char* yearArgument, const char* periodArgument) {
    const auto row = FirstRow(call.Database(),
                              "SELECT wkcpCompanyID, wkcpCalendarType FROM wkCurrentFinancialPeriod "
                              "WHERE wkcpSystemUserID = ? AND wkcpSystemPID = ?",
                              {TextArgument(call, "@SystemUserId"), call.Argument("@SystemPID")});
    // Without this row there is no company to restrict the statements to. The callers read the
    // scope before they start their transaction, so nothing has been changed when this is thrown.
    if (!row) throw RuntimeError(5, kRollbackSource, "No current period has been set up for this logon");
    return {(*row)[0], CStr((*row)[1]), TextArgument(call, yearArgument), TextArgument(call, periodArgument)};
}

RollbackScope ReadPeriodScope(data::ProcedureContext& call) {
    return ReadRollbackScope(call, "@strCurrentYear", "@strCurrentPeriod");
}

// ---- Manual prepayments kept before the period's are changed.

void ArchivePrepayments(data::ProcedureContext& call, const char* side) {
    // Belongs before RollbackLedgerRows for the same side: that function deletes carried rows and
    // sets opening balances to zero, so a copy taken afterwards would lack the former and hold the
    // latter changed.
    const RollbackScope scope = ReadRollbackScope(call, "@vstrFinancialYear", "@vstrFinancialPeriod");
    data::Connection& connection = call.Database();
    const Variant rollbackID = call.Argument("@vintRollbackID");
    const Variant rollbackTime = call.Argument("@vdteRollbackDateTime");
    // Id and time mark the copied rows as belonging to one rollback, so a null in either is
    // refused before the first write.
    if (rollbackID.IsNull() || rollbackTime.IsNull())
        throw RuntimeError(94, kRollbackSource, "A rollback needs its id and time");
    // One list serves both the INSERT and the SELECT, which keeps each value under its own column.
    // The three rollback columns precede it in the INSERT just as their three marks do in the
    // SELECT.
    const char* columns =
        "CompanyID, ProjectCode, Side, FinancialYear, FinancialPeriod, ItemNumber, Reference, ServiceID, "
        "EmployeeNumber, QuoteNumber, OpeningBalance, PrepaymentAmount, ClosingBalance, Notes";
    InTransaction(connection, [&] {
        // The marks of the SELECT list come first in the text, so id, time and user lead the
        // values and those of the row conditions follow.
        connection.Execute(std::string("INSERT INTO ProjectManualPrepaymentsRollbackHistory (mpreRollbackID, "
                                       "mpreRollbackDateTime, mpreSystemUserID, ") + columns + ") SELECT ?, ?, ?, " +
                               columns + " FROM ProjectManualPrepayments WHERE CompanyID = ? AND Side = ? "
                                         "AND FinancialYear = ? AND FinancialPeriod = ?",
                           {rollbackID, rollbackTime, TextArgument(call, "@SystemUserId"), scope.company,
                            std::string(side), scope.year, scope.period});
    });
}

// ---- Invoices back to accepted.

void ReturnInvoicesToAccepted(data::ProcedureContext& call, const char* table, const char* statusColumn,
                              const char* dateColumn) {
    const RollbackScope scope = ReadPeriodScope(call);
    // DatePart drops a time of day, so a start given as 08:00 still takes in invoices dated that
    // day at midnight. Both end dates belong to the range.
    const Date start = CDate(call.Argument("@dteCurrentPeriodStartDate")).DatePart();
    const Date end = CDate(call.Argument("@dteCurrentPeriodEndDate")).DatePart();
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        // The old status is part of the condition: an invoice of the period that is not posted
        // keeps its status, and a second run straight after finds nothing left to return.
        connection.Execute(std::string("UPDATE ") + table + " SET " + statusColumn + " = ? WHERE CompanyID = ? AND " +
                               statusColumn + " = ? AND " + dateColumn + " >= ? AND " + dateColumn + " <= ?",
                           {std::string(kAccepted), scope.company, std::string(kPosted), start, end});
    });
}

// ---- Accruals and prepayments.

struct RollbackLedger {
    const char* table;
    const char* detailTable;  // nullptr: none
    const char* amountColumn;
    // LedgerRows and MadeByPeriodEnd test this to choose their conditions. Both prepayment ledgers
    // share one table, and only the side code keeps the rollback of one from touching the rows of
    // the other.
    const char* side;         // prepayments: the side code; nullptr for accruals
};

// RollbackLedgerRows recognises this ledger by its address, so it must be handed on by reference
// or pointer; a copy with equal members would skip the clearing of the timesheet lines' marks.
const RollbackLedger kRollbackRevenueAccruals{"ProjectPeriodAccruals", "ProjectPeriodAccrualsDetail",
                                              "AccrualRevenueAmount", nullptr};
const RollbackLedger kRollbackCostAccruals{"ProjectPeriodCostAccruals", "ProjectPeriodCostAccrualsDetail",
                                           "AccrualCostAmount", nullptr};
const RollbackLedger kRollbackDebtorPrepayments{"ProjectManualPrepayments", nullptr, "PrepaymentAmount", "D"};
const RollbackLedger kRollbackCreditorPrepayments{"ProjectManualPrepayments", nullptr, "PrepaymentAmount", "C"};

// The order every writer of timesheet lines takes them in (OrlanShared/TimesheetLineLocks.h).
constexpr const char* kTimesheetLineKeyOrder =
    "DAYSHEETDETAIL.\"Week End Date\", DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
    "DAYSHEETDETAIL.\"Todays Date\"";

// The ledger's rows of the company's period.
std::string LedgerRows(const RollbackLedger& ledger, const std::string& alias = "l") {
    // The alias is a real one inside the EXISTS subqueries and the table's own name in the plain
    // DELETE and UPDATE.
    std::string condition =
        alias + ".CompanyID = ? AND " + alias + ".FinancialYear = ? AND " + alias + ".FinancialPeriod = ?";
    if (ledger.side) condition += " AND " + alias + ".Side = ?";
    return condition;
}

std::vector<Variant> LedgerRowValues(const RollbackLedger& ledger, const RollbackScope& scope) {
    // Follows the marks of LedgerRows one for one, with the side last under the same test; the two
    // must be changed together.
    std::vector<Variant> values{scope.company, scope.year, scope.period};
    if (ledger.side) values.emplace_back(std::string(ledger.side));
    return values;
}

// Rows the period end made: generated and reversal accruals (prepayments are all manual).
std::string MadeByPeriodEnd(const RollbackLedger& ledger, const std::string& alias) {
    // A condition that is never true, so the DELETE can join it with OR and needs no case of its
    // own for prepayments.
    if (ledger.side) return "1 = 0";
    // A null origin is read as empty and so counts as made by the period end; a bare comparison
    // would yield null for it and leave the row in place.
    return "COALESCE(" + alias + ".AccrualOrigin, '') <> 'MANUAL'";
}

void RollbackLedgerRows(data::ProcedureContext& call, const RollbackLedger& ledger) {
    const RollbackScope scope = ReadPeriodScope(call);
    data::Connection& connection = call.Database();
    const std::string t = ledger.table;
    const std::vector<Variant> values = LedgerRowValues(ledger, scope);
    const std::string amount = std::string("COALESCE(") + ledger.amountColumn + ", 0)";
    // The steps run from the dependent rows to the ledger. Marks and details are found through an
    // EXISTS on the ledger rows, so they could no longer be found once those rows were deleted.
    InTransaction(connection, [&] {
        if (&ledger == &kRollbackRevenueAccruals) {
            // The lines whose accrual reversal went to a row that goes lose the mark.
            std::vector<Variant> markValues{scope.year, scope.period};
            // The year and period of the line's own mark columns stand ahead of the EXISTS in the
            // text, so their values come first.
            markValues.insert(markValues.end(), values.begin(), values.end());
            // Project code and item number are both compared, because items are numbered within a
            // project and the number alone would match lines of other projects. A mark that names
            // a manual row is not cleared.
            connection.Execute(
                "UPDATE DAYSHEETDETAIL SET DebtorReverseAccrualReference = NULL, "
                "DebtorReverseAccrualFinancialYear = NULL, DebtorReverseAccrualFinancialPeriod = NULL, "
                "DebtorReverseAccrualItemNumber = NULL, DebtorReverseAccrualRevenueAmount = NULL, "
                "DebtorReverseAccrualDateCreated = NULL WHERE " +
                    data::RowsTakenInKeyOrder(
                        connection, "DAYSHEETDETAIL", "TimesheetUniqueID", kTimesheetLineKeyOrder,
                        "DAYSHEETDETAIL.DebtorReverseAccrualFinancialYear = ? AND "
                        "DAYSHEETDETAIL.DebtorReverseAccrualFinancialPeriod = ? "
                        "AND EXISTS (SELECT 1 FROM ProjectPeriodAccruals l WHERE " + LedgerRows(ledger) +
                            " AND l.ProjectCode = DAYSHEETDETAIL.\"Project Code\" "
                            "AND l.ItemNumber = DAYSHEETDETAIL.DebtorReverseAccrualItemNumber AND " +
                            MadeByPeriodEnd(ledger, "l") + ")"),
                markValues);
        }
        if (ledger.detailTable) {
            // Year and period belong to the join: a detail row of another period may carry the
            // same project and item number and must stay. Details under manual accruals are not
            // matched.
            connection.Execute(std::string("DELETE FROM ") + ledger.detailTable + " WHERE EXISTS (SELECT 1 FROM " + t +
                                   " l WHERE " + LedgerRows(ledger) + " AND l.ProjectCode = " + ledger.detailTable +
                                   ".ProjectCode AND l.ItemNumber = " + ledger.detailTable +
                                   ".ItemNumber AND l.FinancialYear = " + ledger.detailTable +
                                   ".FinancialYear AND l.FinancialPeriod = " + ledger.detailTable +
                                   ".FinancialPeriod AND " + MadeByPeriodEnd(ledger, "l") + ")",
                               values);
        }
        const std::string own = LedgerRows(ledger, t);
        // Rows the period end made, and rows carried in with nothing of their own.
        connection.Execute("DELETE FROM " + t + " WHERE " + own + " AND (" + MadeByPeriodEnd(ledger, t) + " OR (" +
                               amount + " = 0 AND COALESCE(OpeningBalance, 0) <> 0))",
                           values);
        // Whatever the delete left is a manual row. One with an opening balance of 50, an amount
        // of 30 and a closing balance of 80 ends with 0, 30 and 30; one with 50 and no amount is
        // already gone, and one with neither was kept.
        connection.Execute("UPDATE " + t + " SET OpeningBalance = 0, ClosingBalance = " + amount + " WHERE " + own,
                           values);
    });
}

// ---- The period's files.

const char* kRollbackSalesFiles[] = {"ProjectPeriodSales",          "ProjectPeriodEmployeeServiceSales",
                                     "ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodSalesAnalysis",
                                     "ProjectPeriodOrderSales",     "ProjectPeriodProductSales",
                                     "ProjectPeriodSWProductSales", "ProjectPeriodMiscSales"};

void RollbackSalesFiles(data::ProcedureContext& call) {
    const RollbackScope scope = ReadPeriodScope(call);
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        // One transaction spans the whole loop, so a failure at one table also undoes the deletes
        // before it. A table added to the list needs the three columns named here.
        for (const char* table : kRollbackSalesFiles)
            connection.Execute(std::string("DELETE FROM ") + table +
                                   " WHERE CompanyID = ? AND FinancialYear = ? AND FinancialPeriod = ?",
                               {scope.company, scope.year, scope.period});
    });
}

void RollbackEmployeeDailyPerformance(data::ProcedureContext& call) {
    const RollbackScope scope = ReadPeriodScope(call);
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        // The company column has a name of its own in this table, so the table cannot simply join
        // the list that RollbackSalesFiles works through.
        connection.Execute("DELETE FROM EmployeeDailyPerformanceHours WHERE EmployeeCompanyID = ? "
                           "AND FinancialYear = ? AND FinancialPeriod = ?",
                           {scope.company, scope.year, scope.period});
    });
}

void ResetFinancialPeriodFlags(data::ProcedureContext& call) {
    const RollbackScope scope = ReadPeriodScope(call);
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        // The calendar type is part of the condition because year and period alone would also
        // reopen the period of the same number in another calendar of the company.
        connection.Execute(
            "UPDATE FinancialPeriodProcessing SET TimesheetOpen = 1, InvoicingOpen = 1, CreditorInvoicingOpen = 1, "
            "AdjustmentsOpen = 1, TimesheetPostedDate = NULL, TimesheetPostedTime = NULL, "
            "TimesheetSystemUserID = NULL, InvoicingPostedDate = NULL, InvoicingPostedTime = NULL, "
            "InvoicingSystemUserID = NULL, CreditorInvoicingPostedDate = NULL, CreditorInvoicingPostedTime = NULL, "
            "CreditorInvoicingSystemUserID = NULL, PeriodClosedDate = NULL, PeriodClosedTime = NULL, "
            "PeriodClosedSystemUserID = NULL "
            "WHERE CompanyID = ? AND CalendarType = ? AND FinancialYear = ? AND FinancialPeriod = ?",
            {scope.company, scope.calendarType, scope.year, scope.period});
    });
}

// ---- Parameters.

std::vector<data::ProcedureParameter> RollbackPeriodParameters(bool withDates) {
    std::vector<data::ProcedureParameter> parameters{{"@SystemUserId", adVarChar, adParamInput, 30},
                                                     {"@SystemPID", adInteger, adParamInput, 0},
                                                     {"@strCurrentYear", adVarChar, adParamInput, 4},
                                                     {"@strCurrentPeriod", adVarChar, adParamInput, 2}};
    // Declared just for the two invoice procedures, which select by invoice date; the others
    // select by the financial year and period stored in the rows.
    if (withDates) {
        parameters.push_back({"@dteCurrentPeriodStartDate", adDate, adParamInput, 0});
        parameters.push_back({"@dteCurrentPeriodEndDate", adDate, adParamInput, 0});
    }
    return parameters;
}

std::vector<data::ProcedureParameter> ArchiveParameters() {
    // Year and period have other names here than in RollbackPeriodParameters, which is why
    // ArchivePrepayments calls ReadRollbackScope with them and not ReadPeriodScope.
    return {{"@SystemUserId", adVarChar, adParamInput, 30},
            {"@SystemPID", adInteger, adParamInput, 0},
            {"@vstrFinancialYear", adVarChar, adParamInput, 4},
            {"@vstrFinancialPeriod", adVarChar, adParamInput, 2},
            {"@vdteFinancialPeriodStartDate", adDate, adParamInput, 0},
            {"@vdteFinancialPeriodEndDate", adDate, adParamInput, 0},
            {"@vstrPreviousFinancialYear", adVarChar, adParamInput, 4},
            {"@vstrPreviousFinancialPeriod", adVarChar, adParamInput, 2},
            {"@vintRollbackID", adInteger, adParamInput, 0},
            {"@vdteRollbackDateTime", adDate, adParamInput, 0}};
}

}  // namespace

void RegisterSYSMD068Rollback() {
    const std::string prefix = "spORLAN_SYSMD068_";
    // The side code must equal the one in kRollbackDebtorPrepayments, or the archive would copy
    // other rows than the rollback changes; the same holds for the creditor side.
    data::RegisterProcedure({prefix + "RollbackDebtorPrepayments_Archive", ArchiveParameters(),
                             [](data::ProcedureContext& call) { ArchivePrepayments(call, "D"); }});
    data::RegisterProcedure({prefix + "RollbackCreditorPrepayments_Archive", ArchiveParameters(),
                             [](data::ProcedureContext& call) { ArchivePrepayments(call, "C"); }});
    data::RegisterProcedure({prefix + "RollbackInvoiceDetails", RollbackPeriodParameters(true),
                             [](data::ProcedureContext& call) {
                                 // These names become part of the SQL text, as a table or column
                                 // cannot be a bound value, so they are given as literals.
                                 ReturnInvoicesToAccepted(call, "InvoiceHeader", "Status", "InvoiceDate");
                             }});
    data::RegisterProcedure({prefix + "RollbackCreditorInvoiceDetails", RollbackPeriodParameters(true),
                             [](data::ProcedureContext& call) {
                                 ReturnInvoicesToAccepted(call, "CreditorInvoiceHeader", "cinhStatus",
                                                          "cinhInvoiceDate");
                             }});
    const struct {
        const char* name;
        const RollbackLedger* ledger;
    } ledgers[] = {{"RollbackDebtorAccruals", &kRollbackRevenueAccruals},
                   {"RollbackCreditorAccruals", &kRollbackCostAccruals},
                   {"RollbackDebtorPrepayments", &kRollbackDebtorPrepayments},
                   {"RollbackCreditorPrepayments", &kRollbackCreditorPrepayments}};
    for (const auto& entry : ledgers) {
        const RollbackLedger* ledger = entry.ledger;
        // The pointer is captured by value, because the loop variable and the local array are gone
        // when the procedure runs. The ledger itself has static storage, and its address is still
        // the one RollbackLedgerRows compares.
        data::RegisterProcedure({prefix + entry.name, RollbackPeriodParameters(false),
                                 [ledger](data::ProcedureContext& call) { RollbackLedgerRows(call, *ledger); }});
    }
    // Registered without a lambda, as the function needs nothing beyond the call.
    data::RegisterProcedure({prefix + "RollbackSalesFiles", RollbackPeriodParameters(false), RollbackSalesFiles});
    data::RegisterProcedure({prefix + "RollbackEmployeeDailyPerformanceFiles", RollbackPeriodParameters(false),
                             RollbackEmployeeDailyPerformance});
    data::RegisterProcedure({prefix + "ResetFinancialPeriodFlags", RollbackPeriodParameters(false),
                             ResetFinancialPeriodFlags});
}

}  // namespace orlan::procedures
