// Running totals, the logon's work tables, a quote's value rows, the
// progress bar and the time-and-materials actuals procedure.
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/ValueTables.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;

namespace {

// Looks after the logon's work tables between loads, along with the running totals, the value
// rows, the progress bar and the actuals procedure, which may run for up to ten minutes. Two sets
// save trips to the database: mWorkTablesKnownClear names tables with none of the logon's rows, so
// deletes and reads of them are skipped, and mHeldWorkTables names tables whose rows exist only in
// an open recordset. Code that writes to a table must first take it off the known-clear set.
// Closing the item recordsets discards held rows, so it must wait until their readers are done.
// Without a known-clear set, the tables are deleted from and read each time.
constexpr long kProcedureTimeoutSeconds = 600;


}  // namespace

void clsReconcileQuotesOrders::ResetReconcileTotals() {
    for (const Kind* kind : {&kProducts, &kServices, &kSoftware, &kMisc}) {
        // The members of KindTotals refer to the class's own totals, which is why zeroing through
        // these pointers clears them even though the struct itself is const.
        const KindTotals totals = TotalsOf(*kind);
        for (double* total :
             {&totals.AmountExTax, &totals.AmountIncTax, &totals.AmountExTaxOnQuoteDate, &totals.AmountIncTaxOnQuoteDate,
              &totals.AmountExTaxOnOtherDates, &totals.AmountIncTaxOnOtherDates, &totals.GrossAmount,
              &totals.DiscAmount, &totals.TXCAmountExTax, &totals.TXCAmountIncTax, &totals.TXCGrossAmount,
              &totals.TXCDiscAmount})
            *total = 0;
    }
    mdblTMServicesAmountExTax = mdblTMServicesAmountIncTax = 0;
    mdblTMServicesGrossAmount = mdblTMServicesDiscAmount = 0;
    mdblTXCTMServicesAmountExTax = mdblTXCTMServicesAmountIncTax = 0;
    mdblTXCTMServicesGrossAmount = mdblTXCTMServicesDiscAmount = 0;
    mdblEstimatedChargeAmountExTax = mdblEstimatedChargeAmountIncTax = 0;
    mdblTXCEstimatedChargeAmountExTax = mdblTXCEstimatedChargeAmountIncTax = 0;
    mdblTotalGrossAmount = mdblTotalDiscAmount = 0;
    mdblTXCTotalGrossAmount = mdblTXCTotalDiscAmount = 0;
    mintItemChargeCount = 0;
    mdblInvoiceTaxAmount = mdblTXCInvoiceTaxAmount = 0;
    // The actual time-and-materials totals, the schedule's item number and the
    // estimated hours carry over: a quote's versions take its actual totals.
}

// Sends one delete for each value table, with the quote number as a parameter. mstatement is set
// before each send, so a failure report can show the statement in hand.
void clsReconcileQuotesOrders::DeleteCrossReferenceRows(const std::string& quoteNumber) {
    for (const ValueTable& table : kValueTables) {
        mstatement = {
            std::string("DELETE FROM ") + table.name + " WHERE " + table.name + "." + table.quoteNumberColumn + " = ?",
            {quoteNumber}};
        ThisComponent().connection->Send(mstatement.sql, mstatement.parameters);
    }
}

void clsReconcileQuotesOrders::OpenItemWorkFiles() {
    const std::pair<const Kind*, RecordsetPtr*> agreedCharge[] = {{&kProducts, &mrstWorkQuoteItemProducts},
                                                                 {&kSoftware, &mrstWorkQuoteItemSoftware},
                                                                 {&kMisc, &mrstWorkQuoteItemMisc},
                                                                 {&kServices, &mrstWorkQuoteItemServices}};
    for (const auto& [kind, recordset] : agreedCharge) OpenItemWorkRows(kind->workTable, kind->prefix, *recordset);
    // Time and materials is not one of the four kinds, so its table and prefix are given by name
    // here, as they are in ItemWorkRecordsetOf.
    OpenItemWorkRows("wkQuoteItemTM", "wpci", mrstWorkQuoteItemTM);
}

// Tries the cheapest source first: rows held in memory, then a recordset already open on the same
// statement, and last a fresh read.
void clsReconcileQuotesOrders::OpenItemWorkRows(const std::string& table, const std::string& prefix,
                                                RecordsetPtr& recordset) {
    if (mHeldWorkTables.count(table)) {
        OpenLogonWorkRows(table, prefix, recordset, true);
        return;
    }
    // The load's tax totals read the rows into the same recordset after they
    // were last written (the load closes it first): they are read once.
    // The statement's values are the logon's own, the same for each of its statements: its text tells it.
    if (recordset && recordset->State() == orlan::data::adStateOpen &&
        recordset->Source() == LogonRowsStatement(table, prefix).sql) {
        // The earlier reader ran to the end, so the recordset is wound back for the next one. An
        // empty one has no first row to move to.
        if (!HasNoRows(recordset)) recordset->MoveFirst();
        return;
    }
    OpenLogonWorkRows(table, prefix, recordset, true);
}

// The one place where this text is built. OpenItemWorkRows recognises an open recordset by
// comparing its source with this text, so a reader that spelled the query differently would never
// be matched.
Statement clsReconcileQuotesOrders::LogonRowsStatement(const std::string& table, const std::string& prefix) {
    return "SELECT * FROM " + table + " WHERE " + LogonCondition(table, prefix) + ";";
}

// On return the recordset is either on its first row, freshly opened, or closed because the table
// has no rows for the logon. Callers must therefore test HasNoRows before reading. forChange has
// no effect on held rows.
void clsReconcileQuotesOrders::OpenLogonWorkRows(const std::string& table, const std::string& prefix,
                                                 RecordsetPtr& recordset, bool forChange) {
    // Held rows are in no table, so reading them through a different recordset would find nothing;
    // the address check turns that mistake into an error.
    if (mHeldWorkTables.count(table)) {
        // The table's own recordset holds the rows kept.
        if (&recordset != &ItemWorkRecordsetOf(table)) orlan::Raise(orlan::err::InvalidProcedureCall);
        if (!HasNoRows(recordset)) recordset->MoveFirst();
        return;
    }
    if (mWorkTablesKnownClear && mWorkTablesKnownClear->count(table)) {
        // Closing also drops rows from an earlier read, which would otherwise pass for current
        // ones.
        modDataAccessHandler::CloseRecordset(ThisComponent(), recordset);
        return;
    }
    mstatement = LogonRowsStatement(table, prefix);
    if (forChange)
        modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), mstatement.sql, mstatement.parameters, recordset);
    else
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstatement.sql, mstatement.parameters,
                                                          recordset);
}

// Held rows are lost here, as they were never written. LoadItemWorkFiles calls this before
// building, so that old rows are not mistaken for new.
void clsReconcileQuotesOrders::CloseItemWorkFiles() {
    for (RecordsetPtr* recordset : {&mrstWorkQuoteItemProducts, &mrstWorkQuoteItemSoftware, &mrstWorkQuoteItemMisc,
                                    &mrstWorkQuoteItemServices, &mrstWorkQuoteItemTM})
        modDataAccessHandler::CloseRecordset(ThisComponent(), *recordset);
    // The rows kept were in those recordsets.
    mHeldWorkTables.clear();
}

clsReconcileQuotesOrders::RecordsetPtr& clsReconcileQuotesOrders::ItemWorkRecordsetOf(const std::string& table) {
    for (const Kind* kind : {&kProducts, &kServices, &kSoftware, &kMisc})
        if (table == kind->workTable) return WorkRecordsetOf(*kind);
    if (table == "wkQuoteItemTM") return mrstWorkQuoteItemTM;
    // Reached for a table without an item recordset, such as wkQuoteGSTTotals, which must
    // therefore never be put in mHeldWorkTables.
    orlan::Raise(orlan::err::InvalidProcedureCall);
}

// One held table is enough to close all five item recordsets. With none held, recordsets open on
// written rows are left as they are.
void clsReconcileQuotesOrders::DropHeldWorkRows() {
    if (!mHeldWorkTables.empty()) CloseItemWorkFiles();
}

// Gives the recordset that new item rows are to be added to, empty at the start. It may be either
// of the two passed in, so the caller must use the returned reference and not choose one itself.
clsReconcileQuotesOrders::RecordsetPtr& clsReconcileQuotesOrders::StartItemWorkRows(const std::string& table,
                                                                                     RecordsetPtr& held,
                                                                                     RecordsetPtr& written) {
    Component& component = ThisComponent();
    // The condition is never true: it brings back the table's columns without any rows.
    mstatement = {"SELECT * FROM " + table + " WHERE 1 = 0;", {}};
    if (mWorkTablesKnownClear && !mbooWorkfilesAlreadyLoaded && mWorkTablesKnownClear->count(table)) {
        // The table holds none of the logon's rows and the load's transaction
        // clears what it writes before it commits: the rows need not travel.
        modDataAccessHandler::CloseRecordset(component, held);
        held = std::make_shared<orlan::data::Recordset>();
        held->Open(mstatement.sql, component.connection, orlan::data::adOpenDynamic,
                   orlan::data::adLockBatchOptimistic);
        // Marked as held only after the open has succeeded, so a failed open does not leave later
        // readers relying on rows that are not there.
        mHeldWorkTables.insert(table);
        return held;
    }
    // Rows added from here on go to the database, so the table can no longer count as clear.
    WritingWorkTable(table);
    modDataAccessHandler::OpenRecordsetDynamic(component, mstatement.sql, mstatement.parameters, written);
    return written;
}

// A table that cannot be cleared raises in ClearLogonRows, and the tables after it in this list
// are then not attempted.
void clsReconcileQuotesOrders::ClearItemWorkFiles() {
    ClearQuoteItemTMWorkFile();
    ClearQuoteItemProductsWorkFile();
    ClearQuoteItemServicesWorkFile();
    ClearQuoteItemSoftwareWorkFile();
    ClearQuoteItemMiscWorkFile();
    ClearQuoteGSTTotalsWorkFile();
    ClearQuoteBillingScheduleWorkFile();
}

void clsReconcileQuotesOrders::ClearLogonRows(const std::string& table, const std::string& prefix,
                                              const Statement& extraCondition) {
    // Comes before the known-clear test because a held table is still on that list: returning
    // first would leave its old rows in memory to be read again.
    if (mHeldWorkTables.erase(table)) modDataAccessHandler::CloseRecordset(ThisComponent(), ItemWorkRecordsetOf(table));
    if (mWorkTablesKnownClear && mWorkTablesKnownClear->count(table)) return;
    mstatement = "DELETE FROM " + table + " WHERE " + LogonCondition(table, prefix) + extraCondition + ";";
    if (modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstatement)) {
        // Only a delete without an extra condition proves the table clear. One limited to a single
        // service charge basis may leave rows of another, so the table is not listed.
        if (mWorkTablesKnownClear && extraCondition.sql.empty()) mWorkTablesKnownClear->insert(table);
        return;
    }
    // The rows left would be counted again: the quote in hand cannot stand,
    // whether or not the step that cleared them goes on.
    mRebuild->workTableNotCleared = true;
    orlan::Raise(messages::kErrWorkTableNotCleared, messages::kWorkTableNotCleared + table + ".");
}

// Drops held rows first, then deletes from each work table not already known to be clear. Without
// a known-clear set it stops after the first step.
void clsReconcileQuotesOrders::ClearLoadWorkRows() {
    DropHeldWorkRows();
    if (!mWorkTablesKnownClear) return;
    // Each prefix must be the one the table's own columns use, as in the single clear methods. A
    // work table left out of this list would keep its rows when the load is cleared.
    static constexpr std::pair<const char*, const char*> kWorkTables[] = {
        {"wkQuoteItemTM", "wpci"},          {"wkQuoteItemProducts", "wpcp"}, {"wkQuoteItemServices", "wpcs"},
        {"wkQuoteItemSoftware", "wpco"},    {"wkQuoteItemMisc", "wpcm"},     {"wkQuoteGSTTotals", "wpcg"},
        {"wkQuoteBillingSchedule", "wkqb"}};
    orlan::data::Connection& connection = *ThisComponent().connection;
    for (const auto& [table, prefix] : kWorkTables) {
        if (mWorkTablesKnownClear->count(table)) continue;
        mstatement = std::string("DELETE FROM ") + table + " WHERE " + LogonCondition(table, prefix);
        connection.Send(mstatement.sql, mstatement.parameters);
        // Listed as soon as the delete is sent, so a second call, or a later ClearLogonRows, sends
        // nothing more for this table.
        mWorkTablesKnownClear->insert(table);
    }
}

// Must be called before any write to a work table. If the table stayed listed, OpenLogonWorkRows
// would not read the new rows and ClearLogonRows would not delete them.
void clsReconcileQuotesOrders::WritingWorkTable(const std::string& table) {
    if (mWorkTablesKnownClear) mWorkTablesKnownClear->erase(table);
}

void clsReconcileQuotesOrders::ClearQuoteItemTMWorkFile() { ClearLogonRows("wkQuoteItemTM", "wpci"); }
void clsReconcileQuotesOrders::ClearQuoteItemProductsWorkFile() { ClearLogonRows(kProducts.workTable, kProducts.prefix); }
void clsReconcileQuotesOrders::ClearQuoteItemServicesWorkFile() { ClearLogonRows(kServices.workTable, kServices.prefix); }
void clsReconcileQuotesOrders::ClearQuoteItemSoftwareWorkFile() { ClearLogonRows(kSoftware.workTable, kSoftware.prefix); }
void clsReconcileQuotesOrders::ClearQuoteItemMiscWorkFile() { ClearLogonRows(kMisc.workTable, kMisc.prefix); }
void clsReconcileQuotesOrders::ClearQuoteGSTTotalsWorkFile() { ClearLogonRows("wkQuoteGSTTotals", "wpcg"); }

// With a basis given, only the rows of that basis go; without one, an empty condition clears the
// logon's whole schedule.
void clsReconcileQuotesOrders::ClearQuoteBillingScheduleWorkFile(const std::optional<std::string>& serviceChargeBasis) {
    ClearLogonRows("wkQuoteBillingSchedule", "wkqb",
                   serviceChargeBasis
                       ? " AND wkQuoteBillingSchedule.wkqbServiceChargeBasis = " + Bound(*serviceChargeBasis)
                       : Statement{});
}

// A recordset takes precedence, and the count is then passed as 0; numberOfRecords matters only
// when the recordset is null. Without a progress bar nothing happens.
void clsReconcileQuotesOrders::InitialiseProgress(orlan::data::Recordset* recordset, std::int32_t numberOfRecords) {
    if (!mobjProgressBar) return;
    if (recordset)
        mobjProgressBar->pInitialiseProgressBar(recordset, 0);
    else
        mobjProgressBar->pInitialiseProgressBar(nullptr, numberOfRecords);
}

void clsReconcileQuotesOrders::IncrementProgress() {
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
}

// Returns false once a failure has been reported, and does not rethrow, so a caller that needs the
// actuals has to look at the answer.
bool clsReconcileQuotesOrders::RunTMServicesActualCrossReferenceSP(const std::string& quoteNumber,
                                                                   bool pricesIncludeGST, double defaultTaxRate,
                                                                   orlan::Date quoteOrderDate,
                                                                   orlan::Date quoteSaleDate) {
    using orlan::data::Command;
    Component& component = ThisComponent();
    try {
        Command command;
        command.ActiveConnection = component.connection;
        command.CommandText = messages::kTMActualProcedure;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = kProcedureTimeoutSeconds;
        auto& parameters = command.Parameters();
        parameters.Append(Command::CreateParameter("@SystemUserID", orlan::data::adVarChar, orlan::data::adParamInput,
                                                   30, component.vstrSystemUserID));
        parameters.Append(Command::CreateParameter("@SystemPID", orlan::data::adInteger, orlan::data::adParamInput, 0,
                                                   component.vlngPID));
        parameters.Append(Command::CreateParameter("@lngCompanyID", orlan::data::adInteger,
                                                   orlan::data::adParamInput, 0, component.vlngCompanyID));
        // The size is the declared length of the text, 8 for the quote number as against 30 for
        // the user.
        parameters.Append(Command::CreateParameter("@strQuoteNumber", orlan::data::adVarChar,
                                                   orlan::data::adParamInput, 8, quoteNumber));
        // A bit on the server: 1 for True, never the classic -1.
        parameters.Append(Command::CreateParameter("@bolPricesIncludeGST", orlan::data::adBoolean,
                                                   orlan::data::adParamInput, 0, pricesIncludeGST));
        // Built apart from the others because a decimal needs its precision and scale set before
        // it is appended. With 19 digits, 6 of them after the point, a rate of 12.5 goes as
        // 12.500000 and 13 digits are left before the point.
        orlan::data::Parameter rate = Command::CreateParameter("@dblDefaultTaxRate", orlan::data::adDecimal,
                                                               orlan::data::adParamInput, 0, defaultTaxRate);
        rate.Precision = 19;
        rate.NumericScale = 6;
        parameters.Append(rate);
        parameters.Append(Command::CreateParameter("@dteQuoteOrderDate", orlan::data::adDate,
                                                   orlan::data::adParamInput, 0, quoteOrderDate));
        parameters.Append(Command::CreateParameter("@dteQuoteSaleDate", orlan::data::adDate,
                                                   orlan::data::adParamInput, 0, quoteSaleDate));
        command.Execute();
        return true;
    } catch (...) {
        // Taken first, while the exception is still the current one, since the message below needs
        // its description.
        const ErrObject err = ErrFromCurrentException();
        const std::string point = Point("-SP01");
        // Reported without mstatement: the call went through the Command, so mstatement would show
        // some earlier, unrelated statement.
        modErrorHandler::ReportError(component, point,
                                     point + messages::kErrorExecutingTMActualProcedure + orlan::vbCrLf +
                                         orlan::vbCrLf + err.Description,
                                     err);
        return false;
    }
}

}  // namespace SalesDesk
