// Reads sent ahead, so that a quote waits on the server fewer times: before
// its transaction, the dates its check reads with its versions; with the
// lock that begins its transaction, the reads of its loads that no write of
// the transaction changes. Each open then takes its answer, as it would
// have read it. Over SQLite and ODBC each statement runs at once however it
// is sent, and the reconciliation reads each where it is needed.
#include <algorithm>

#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"
#include "orlan/procedures/QuoteLock.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::data::Connection;

namespace {

bool TakesStatementsTogether(const Connection& connection) {
    return connection.IsOpen() && connection.Kind() == orlan::data::BackendKind::PostgreSql;
}

bool IsOpen(const orlan::data::RecordsetPtr& recordset) {
    return recordset && recordset->State() == orlan::data::adStateOpen;
}

// A flag as its load tests it; one the load cannot read is its load's to report.
bool FlagSet(const orlan::Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

}  // namespace

void clsReconcileQuotesOrders::ReadAhead(const std::vector<Statement>& reads) {
    mReadAhead.clear();
    try {
        std::vector<orlan::data::QueryResult> answers = ThisComponent().connection->QueryEach(reads);
        for (std::size_t n = 0; n < reads.size(); ++n)
            mReadAhead[Connection::AnswerKey(reads[n].sql, reads[n].parameters)] = std::move(answers[n]);
    } catch (...) {
        // Each read is asked again where it is needed, and a failure reported there.
        const std::string& subject = ThisComponent().reportSubject;
        orlan::ui::WriteCaughtFailure("SalesDesk: reads sent together, read again one by one" +
                                      (subject.empty() ? std::string() : " (" + subject + ")"));
    }
}

void clsReconcileQuotesOrders::OpenReadOnly(const Statement& statement, RecordsetPtr& recordset) {
    OpenAnswered(statement, recordset, orlan::data::adOpenKeyset, orlan::data::adLockReadOnly);
}

void clsReconcileQuotesOrders::OpenAnswered(const Statement& statement, RecordsetPtr& recordset,
                                            orlan::data::CursorTypeEnum cursorType,
                                            orlan::data::LockTypeEnum lockType) {
    const orlan::data::ConnectionPtr& connection = ThisComponent().connection;
    if (!recordset) recordset = std::make_shared<orlan::data::Recordset>();
    if (!mReadAhead.empty()) {
        const Statement opening =
            recordset->OpeningStatement(statement.sql, statement.parameters, connection, cursorType, lockType);
        const auto answered = mReadAhead.find(Connection::AnswerKey(opening.sql, opening.parameters));
        if (answered != mReadAhead.end()) {
            orlan::data::QueryResult answer = std::move(answered->second);
            mReadAhead.erase(answered);
            recordset->OpenWith(std::move(answer));
            return;
        }
    }
    recordset->Open(statement.sql, statement.parameters, connection, cursorType, lockType);
}

void clsReconcileQuotesOrders::ReadDatesAndVersionsAhead() {
    const orlan::data::ConnectionPtr& connection = ThisComponent().connection;
    if (!TakesStatementsTogether(*connection) || connection->TransactionLevel() > 0) return;
    std::vector<Statement> reads{ItemDatesSelect()};
    if (!mbooOnlyUpdateCrossReferenceTable && !IsOpen(mrstQuoteVersionHeader)) {
        if (!mrstQuoteVersionHeader) mrstQuoteVersionHeader = std::make_shared<orlan::data::Recordset>();
        const Statement versions = QuoteVersionsSelect();
        reads.push_back(mrstQuoteVersionHeader->OpeningStatement(versions.sql, versions.parameters, connection,
                                                                 orlan::data::adOpenDynamic,
                                                                 orlan::data::adLockOptimistic));
    }
    ReadAhead(reads);
}

void clsReconcileQuotesOrders::TakeQuote(TransactionLoads held) {
    Connection& connection = *ThisComponent().connection;
    const std::string quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
    const std::optional<Statement> lock = orlan::procedures::QuoteHeaderLock(connection, quoteNumber);
    if (!lock || !TakesStatementsTogether(connection)) {
        orlan::procedures::LockQuoteHeader(connection, quoteNumber);
        return;
    }
    // After the lock, so that they see what it protects.
    std::vector<Statement> reads{*lock};
    if (held != TransactionLoads::AVersion) {
        const std::vector<Statement> loads = ReadsOfTheQuoteLoads(held == TransactionLoads::TheQuoteAndItsVersions);
        reads.insert(reads.end(), loads.begin(), loads.end());
    }
    std::vector<orlan::data::QueryResult> answers;
    try {
        connection.QueryEach(reads, answers);
    } catch (...) {
        // In the quote's transaction a failure is the quote's, told with the statement that failed.
        mstatement = reads[std::min(answers.size(), reads.size() - 1)];
        throw;
    }
    mRebuild->headerHeld = !answers.front().rows.empty();
    for (std::size_t n = 1; n < reads.size(); ++n)
        mReadAhead[Connection::AnswerKey(reads[n].sql, reads[n].parameters)] = std::move(answers[n]);
}

std::vector<Statement> clsReconcileQuotesOrders::ReadsOfTheQuoteLoads(bool withVersions) {
    const std::string quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
    std::vector<Statement> reads;
    if (mbooWorkfilesAlreadyLoaded) {
        reads.push_back(QuoteItemsSelect());
    } else {
        reads.push_back(AgreedChargeItemsSelect(std::nullopt));
        reads.push_back(TMItemsSelect(std::nullopt));
        // The time-and-materials schedule's: the unbilled time on the actual basis alone, and the invoices always.
        if (!FlagSet(QuoteField("TMServiceBasedOnEstimate")) && !FlagSet(QuoteField("TMServiceBasedOnLineItems")) &&
            FlagSet(QuoteField("TMServiceBasedOnActual")))
            reads.push_back(UnbilledTimeSelect(quoteNumber));
        reads.push_back(InvoicedTMItemsSelect(quoteNumber));
    }
    reads.push_back(BillingScheduleItemsSelect(quoteNumber));
    if (withVersions && IsOpen(mrstQuoteVersionHeader) && !HasNoRows(mrstQuoteVersionHeader)) {
        orlan::data::Recordset& versions = *mrstQuoteVersionHeader;
        for (versions.MoveFirst(); !versions.IsEOF(); versions.MoveNext()) {
            const double version = orlan::CDbl(versions["VersionNumber"].Value());
            reads.push_back(AgreedChargeItemsSelect(version));
            reads.push_back(TMItemsSelect(version));
        }
        versions.MoveFirst();
    }
    return reads;
}

}  // namespace SalesDesk
