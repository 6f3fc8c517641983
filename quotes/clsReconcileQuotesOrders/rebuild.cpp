// One selected quote in one transaction: the quote taken first, then what
// its reconciliation decides on read under that lock (its header, its
// versions, its dates and their check), then its load and each version's,
// last the rebuild: the quote's value rows and its header and version
// totals. Each load clears the work rows of the one before on the
// component's connection, so that no load waits for another connection to
// see them. A quote that fails anywhere is rolled back whole.
#include <array>

#include "CommonKit/CommonKit.h"
#include "OrlanShared/modDataAccessHandler.h"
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

// While a quote is in hand, a change its transaction sends on without
// waiting, refused only when a later call reads its answer, is told under
// the step that sent it.
class SentStepsOfQuote {
public:
    explicit SentStepsOfQuote(const std::string& quoteNumber) {
        ThisComponent().sentSteps = {
            {"DELETE FROM QuoteProject", Point("-022"), messages::kErrorUpdatingCrossReference},
            {"INSERT INTO QuoteProject", Point("-022"), messages::kErrorUpdatingCrossReference},
            {"INSERT INTO wkQuoteGSTTotals", Point("-012"), messages::kErrorBuildingGSTTotals},
            {"DELETE FROM wk", Point("-040"), messages::kErrorInQuoteTransaction + quoteNumber}};
    }
    ~SentStepsOfQuote() { ThisComponent().sentSteps.clear(); }
    SentStepsOfQuote(const SentStepsOfQuote&) = delete;
    SentStepsOfQuote& operator=(const SentStepsOfQuote&) = delete;
};

}  // namespace

clsReconcileQuotesOrders::QuoteOutcome clsReconcileQuotesOrders::ReconcileSelectedQuote() {
    Component& component = ThisComponent();
    const std::string quoteNumber = modStringHandler::NzString(QuoteField("QuoteNumber"));
    const QuoteNamedInReports named(quoteNumber);
    const SentStepsOfQuote sent(quoteNumber);
    mRebuild->Clear();
    mReadAhead.clear();
    mRebuild->databaseErrorsBefore = component.databaseErrorsReported;
    const QuoteOutcome outcome = ReconcileInTransaction();
    mReadAhead.clear();
    modDataAccessHandler::CloseRecordset(component, mrstQuoteHeaderHeld);
    modDataAccessHandler::CloseRecordset(component, mrstQuoteVersionHeader);
    if (DatabaseFailedRun()) return QuoteOutcome::DatabaseFailed;
    return outcome;
}

clsReconcileQuotesOrders::QuoteOutcome clsReconcileQuotesOrders::ReconcileInTransaction() {
    Component& component = ThisComponent();
    const std::string quoteNumber = modStringHandler::NzString(QuoteField("QuoteNumber"));
    orlan::data::Connection& connection = *component.connection;
    QuoteOutcome outcome = QuoteOutcome::Failed;
    bool loadsBegun = false;
    try {
        // Any failure rolls the whole quote back: no statement needs undoing alone.
        connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        if (TakeQuote()) outcome = CheckTakenQuote();
        if (outcome == QuoteOutcome::Reconciled) {
            loadsBegun = true;
            bool sound = ReadLoadsAhead() && ReconcileLoads() && QuoteStillSound();
            if (sound) sound = WriteRebuild() && QuoteStillSound();
            // What was read ahead for the transaction is its own.
            mReadAhead.clear();
            if (sound) {
                // A caller that loaded the work tables finds them holding the last load's rows.
                if (!mbooWorkfilesAlreadyLoaded) ClearLoadWorkRows();
                connection.CommitTrans();
                return QuoteOutcome::Reconciled;
            }
            outcome = QuoteOutcome::Failed;
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-040"), messages::kErrorInQuoteTransaction + quoteNumber,
                                            orlan::data::ShownStatement(mstatement));
        outcome = QuoteOutcome::Failed;
    }
    // What the transaction cleared may be back, and what it wrote gone; a
    // quote set aside or failed before its loads wrote nothing, and the work
    // tables known clear still are.
    mReadAhead.clear();
    if (loadsBegun && mWorkTablesKnownClear) mWorkTablesKnownClear->clear();
    try {
        if (connection.IsOpen() && connection.TransactionLevel() > 0) connection.RollbackTrans();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-041"), messages::kErrorInQuoteTransaction + quoteNumber,
                                            orlan::data::ShownStatement(mstatement));
        return QuoteOutcome::Failed;
    }
    return outcome;
}

clsReconcileQuotesOrders::QuoteOutcome clsReconcileQuotesOrders::CheckTakenQuote() {
    Component& component = ThisComponent();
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
    switch (CheckQuoteOrderDatesValid(quoteDate)) {
        case DatesCheck::OffCalendar: return QuoteOutcome::SetAside;
        case DatesCheck::NotMade: return QuoteOutcome::Failed;
        case DatesCheck::OnCalendar: break;
    }
    if (!mbooOnlyUpdateCrossReferenceTable && !OpenQuoteVersions()) return QuoteOutcome::Failed;
    return QuoteOutcome::Reconciled;
}

bool clsReconcileQuotesOrders::ReconcileLoads() {
    if (!ReconcileQuote()) return false;
    if (mbooOnlyUpdateCrossReferenceTable || HasNoRows(mrstQuoteVersionHeader)) return true;
    for (mrstQuoteVersionHeader->MoveFirst(); !mrstQuoteVersionHeader->IsEOF(); mrstQuoteVersionHeader->MoveNext()) {
        if (!QuoteStillSound()) return false;
        ClearLoadWorkRows();
        CloseItemWorkFiles();
        if (!ReconcileQuoteVersion()) return false;
    }
    return true;
}

bool clsReconcileQuotesOrders::QuoteStillSound() const {
    return !mRebuild->workTableNotCleared && ThisComponent().databaseErrorsReported == mRebuild->databaseErrorsBefore;
}

bool clsReconcileQuotesOrders::WriteRebuild() {
    try {
        DeleteCrossReferenceRows(orlan::CStr(QuoteField("QuoteNumber")));
        mRebuild->valueRows.Write(*ThisComponent().connection, mstatement);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-022"), messages::kErrorUpdatingCrossReference,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
    return UpdateQuoteOrderHeaders();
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
