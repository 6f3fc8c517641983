// Reads sent ahead, so that a quote waits on the server fewer times: with
// the lock that begins its transaction, the header row, versions and item
// dates its reconciliation decides on and the reads of its own load; then
// those of its versions' loads. Each goes after the lock, so that it sees
// what the lock's last holder committed, and each open then takes its
// answer, as it would have read it. Over SQLite and ODBC each statement runs
// at once however it is sent, and the reconciliation reads each where it is
// needed, after the lock all the same.
#include <algorithm>

#include "OrlanShared/DatabaseFaults.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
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

// A read sent with the quote's lock, and the step its failure is told under.
struct TakingRead {
    Statement statement;
    const char* step;
    std::string text;
};

// A flag as its load tests it; one the load cannot read is its load's to report.
bool FlagSet(const orlan::Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

}  // namespace

void clsReconcileQuotesOrders::ReadTogether(const std::vector<Statement>& reads) {
    std::vector<orlan::data::QueryResult> answers;
    try {
        ThisComponent().connection->QueryEach(reads, answers);
    } catch (...) {
        mstatement = reads[std::min(answers.size(), reads.size() - 1)];
        throw;
    }
    for (std::size_t n = 0; n < reads.size(); ++n)
        mReadAhead[Connection::AnswerKey(reads[n].sql, reads[n].parameters)] = std::move(answers[n]);
}

void clsReconcileQuotesOrders::ReadAhead(const std::vector<Statement>& reads) {
    mReadAhead.clear();
    try {
        ReadTogether(reads);
    } catch (...) {
        // A database that failed fails the work; a statement refused is asked
        // again where it is needed, and its failure reported there.
        if (IsDatabaseFault(*ThisComponent().connection)) throw;
        mReadAhead.clear();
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

bool clsReconcileQuotesOrders::TakeQuote() {
    Component& component = ThisComponent();
    Connection& connection = *component.connection;
    const std::string quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
    const std::string inTransaction = messages::kErrorInQuoteTransaction + quoteNumber;
    const std::optional<Statement> lockingRead = orlan::procedures::QuoteHeaderLockReadingRow(connection, quoteNumber);
    const Statement header =
        lockingRead ? *lockingRead
                    : Statement("SELECT * FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = " + Bound(quoteNumber));
    std::vector<TakingRead> reads{{header, "-040", inTransaction}};
    if (TakesStatementsTogether(connection)) {
        if (!mbooOnlyUpdateCrossReferenceTable) {
            if (!mrstQuoteVersionHeader) mrstQuoteVersionHeader = std::make_shared<orlan::data::Recordset>();
            const Statement versions = QuoteVersionsSelect();
            reads.push_back({mrstQuoteVersionHeader->OpeningStatement(versions.sql, versions.parameters,
                                                                      component.connection, orlan::data::adOpenDynamic,
                                                                      orlan::data::adLockOptimistic),
                             "-004", messages::kErrorReconcilingQuoteVersion + quoteNumber});
        }
        reads.push_back({ItemDatesSelect(), "-002", messages::kErrorCheckingDates});
        // As the run's selection row asks them: what the row read under the lock asks otherwise is read after.
        for (Statement& load : ReadsOfTheQuoteLoads(false)) reads.push_back({std::move(load), "-040", inTransaction});
    }
    const TakingRead* failing = &reads.front();
    try {
        if (TakesStatementsTogether(connection)) {
            std::vector<Statement> statements;
            for (const TakingRead& read : reads) statements.push_back(read.statement);
            try {
                ReadTogether(statements);
            } catch (...) {
                const std::string failed = Connection::AnswerKey(mstatement.sql, mstatement.parameters);
                for (const TakingRead& read : reads)
                    if (Connection::AnswerKey(read.statement.sql, read.statement.parameters) == failed) failing = &read;
                throw;
            }
        } else if (!lockingRead) {
            mstatement = orlan::procedures::QuoteHeaderLock(connection, quoteNumber).value_or(header);
            orlan::procedures::LockQuoteHeader(connection, quoteNumber);
        }
        mstatement = header;
        OpenReadOnly(header, mrstQuoteHeaderHeld);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(failing->step), failing->text,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
    if (!HasNoRows(mrstQuoteHeaderHeld)) return true;
    try {
        // Gone since the run selected it: no row is there to take the totals.
        orlan::Raise(orlan::err::NoCurrentRecord);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-021"), messages::kErrorUpdatingHeader + quoteNumber,
                                            orlan::data::ShownStatement(header));
    }
    return false;
}

bool clsReconcileQuotesOrders::ReadLoadsAhead() {
    const Connection& connection = *ThisComponent().connection;
    if (!TakesStatementsTogether(connection)) return true;
    std::vector<Statement> reads;
    for (Statement& read : ReadsOfTheQuoteLoads(true))
        if (!mReadAhead.contains(Connection::AnswerKey(read.sql, read.parameters))) reads.push_back(std::move(read));
    if (reads.empty()) return true;
    try {
        ReadTogether(reads);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-040"),
                                            messages::kErrorInQuoteTransaction + orlan::CStr(QuoteField("QuoteNumber")),
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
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
