// One selected quote: its dates checked, then its load and each version's,
// in one transaction that first takes the quote and last writes the rebuild:
// the quote's value rows and its header and version totals. A run whose
// caller loaded the work tables gives each load a transaction of its own, so
// that the statement executor, which clears the work tables on its own
// connection, finds the rows the load before it left; the last takes the
// quote and writes the rebuild. A quote that fails anywhere is rolled back whole.
#include <array>

#include "CommonKit/CommonKit.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;

namespace {

// The components whose reports a quote's reconciliation gives rise to: ours,
// and the statement executor's.
std::array<Component*, 2> ReportingComponents() { return {&ThisComponent(), &CommonKit::ThisComponent()}; }

// While a quote is in hand, every report names it.
class QuoteNamedInReports {
public:
    explicit QuoteNamedInReports(const std::string& quoteNumber) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            before_[i] = components_[i]->reportSubject;
            components_[i]->reportSubject = messages::kQuoteSubject + quoteNumber;
        }
    }
    ~QuoteNamedInReports() {
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->reportSubject = before_[i];
    }
    QuoteNamedInReports(const QuoteNamedInReports&) = delete;
    QuoteNamedInReports& operator=(const QuoteNamedInReports&) = delete;

private:
    std::array<Component*, 2> components_ = ReportingComponents();
    std::array<std::string, 2> before_;
};

}  // namespace

clsReconcileQuotesOrders::QuoteOutcome clsReconcileQuotesOrders::ReconcileSelectedQuote() {
    Component& component = ThisComponent();
    const QuoteNamedInReports named(modStringHandler::NzString(QuoteField("QuoteNumber")));
    mRebuild->Clear();
    mReadAhead.clear();
    mRebuild->databaseErrorsBefore = component.databaseErrorsReported;
    orlan::Date quoteDate;
    try {
        const orlan::Variant& date = QuoteField("QuoteDate");
        if (date.IsNull()) orlan::Raise(messages::kErrQuoteWithoutDate, messages::kQuoteWithoutDate);
        quoteDate = orlan::CDate(date);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-002"), messages::kErrorCheckingDates,
                                            orlan::data::ShownStatement(mstatement));
        return QuoteOutcome::Failed;
    }
    ReadDatesAndVersionsAhead();
    if (!CheckQuoteOrderDatesValid(quoteDate)) return QuoteOutcome::SetAside;
    const bool reconciled = ReconcileInTransactions();
    mReadAhead.clear();
    if (DatabaseFailedRun()) return QuoteOutcome::DatabaseFailed;
    return reconciled ? QuoteOutcome::Reconciled : QuoteOutcome::Failed;
}

bool clsReconcileQuotesOrders::ReconcileInTransactions() {
    ClosedAtEnd closeVersions(mrstQuoteVersionHeader);
    long versions = 0;
    if (!mbooOnlyUpdateCrossReferenceTable) {
        if (!OpenQuoteVersions()) return false;
        versions = HasNoRows(mrstQuoteVersionHeader) ? 0 : mrstQuoteVersionHeader->RecordCount();
    }
    if (mWorkTablesKnownClear && !mbooWorkfilesAlreadyLoaded) {
        // Each load leaves the work tables clear for the next without the
        // statement executor, so no load needs the one before committed.
        return InLoadTransaction(true, TransactionLoads::TheQuoteAndItsVersions, [&] {
            if (!ReconcileQuote()) return false;
            for (long version = 1; version <= versions; ++version, mrstQuoteVersionHeader->MoveNext()) {
                if (!QuoteStillSound()) return false;
                ClearLoadWorkRows();
                CloseItemWorkFiles();
                if (!ReconcileQuoteVersion()) return false;
            }
            return true;
        });
    }
    if (!InLoadTransaction(versions == 0, TransactionLoads::TheQuote, [this] { return ReconcileQuote(); }))
        return false;
    if (mbooOnlyUpdateCrossReferenceTable) return true;
    CloseItemWorkFiles();
    for (long version = 1; version <= versions; ++version, mrstQuoteVersionHeader->MoveNext())
        if (!InLoadTransaction(version == versions, TransactionLoads::AVersion,
                               [this] { return ReconcileQuoteVersion(); }))
            return false;
    return true;
}

bool clsReconcileQuotesOrders::QuoteStillSound() const {
    return !mRebuild->workTableNotCleared && ThisComponent().databaseErrorsReported == mRebuild->databaseErrorsBefore;
}

bool clsReconcileQuotesOrders::InLoadTransaction(bool last, TransactionLoads held,
                                                 const std::function<bool()>& loads) {
    Component& component = ThisComponent();
    const std::string quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
    orlan::data::Connection& connection = *component.connection;
    try {
        // Any failure rolls the whole quote back: no statement needs undoing alone.
        connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        if (last) TakeQuote(held);
        bool sound = loads() && QuoteStillSound();
        if (sound && last) sound = WriteRebuild() && QuoteStillSound();
        // What was read ahead for the transaction is its own.
        mReadAhead.clear();
        if (sound) {
            ClearLoadWorkRows();
            connection.CommitTrans();
            return true;
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-040"), messages::kErrorInQuoteTransaction + quoteNumber,
                                            orlan::data::ShownStatement(mstatement));
    }
    // What the transaction cleared may be back, and what it wrote gone.
    mReadAhead.clear();
    if (mWorkTablesKnownClear) mWorkTablesKnownClear->clear();
    try {
        if (connection.IsOpen() && connection.TransactionLevel() > 0) connection.RollbackTrans();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-041"), messages::kErrorInQuoteTransaction + quoteNumber,
                                            orlan::data::ShownStatement(mstatement));
    }
    return false;
}

bool clsReconcileQuotesOrders::WriteRebuild() {
    try {
        DeleteCrossReferenceRows(orlan::CStr(QuoteField("QuoteNumber")));
        mRebuild->valueRows.Write(*ThisComponent().connection);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-022"), messages::kErrorUpdatingCrossReference,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
    for (const HeaderTotals& totals : mRebuild->headers)
        if (!UpdateQuoteOrderHeader(totals)) return false;
    return true;
}

void clsReconcileQuotesOrders::StartWatchingForDatabaseFaults() {
    for (Component* reporting : ReportingComponents()) reporting->databaseFaultReported = false;
}

bool clsReconcileQuotesOrders::DatabaseFailedRun() const {
    const Component& component = ThisComponent();
    if (!component.connection || !component.connection->IsOpen()) return true;
    for (const Component* reporting : ReportingComponents())
        if (reporting->databaseFaultReported) return true;
    return false;
}

}  // namespace SalesDesk
