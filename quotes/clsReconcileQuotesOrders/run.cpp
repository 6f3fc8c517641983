// The reconcile run: one quote or the user's menu selection, each quote's
// dates checked against the financial calendar before it is reconciled.
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::Variant;

namespace {

// Inner joins throughout: a quote whose type, status or customer has no matching row is not
// selected. The status must belong to the quote's own type. The later conditions name
// QuoteOrderTypesStatus and CUSTOMER, so both joins must stay.
constexpr const char* kMenuSelectionBase =
    "SELECT QuoteHeader.* "
    "FROM ((QuoteHeader "
    "INNER JOIN QuoteOrderTypes "
    "ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID) "
    "INNER JOIN QuoteOrderTypesStatus "
    "ON (QuoteOrderTypes.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID) "
    "AND (QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID)) "
    "INNER JOIN CUSTOMER "
    "ON (QuoteHeader.CompanyID = CUSTOMER.CompanyID) "
    "AND (QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\") ";

// In a menu field null and 0 both mean that nothing was chosen.
bool IsSetNumber(const Variant& value) { return !value.IsNull() && orlan::CDbl(value) != 0; }

// Three conditions are joined by two ANDs. An empty condition still gets its AND when others stand
// before it, which is what refuses an empty customer range.
Statement Joined(const std::vector<Statement>& conditions) {
    Statement joined;
    for (const Statement& condition : conditions) joined += (joined.sql.empty() ? "" : " AND ") + condition;
    return joined;
}

}  // namespace

// True means that no quote failed: quotes set aside for their dates do not make it false, and
// neither does an empty selection. Failures are reported and end in the result, not in an
// exception, so the clean-up after the catch is reached on both paths.
bool clsReconcileQuotesOrders::pReconcileCustomerQuotesOrders(const Variant& strQuoteOrderNumber,
                                                              bool booWorkfilesAlreadyLoaded,
                                                              bool booOnlyUpdateCrossReferenceTable) {
    Component& component = ThisComponent();
    // The calendar does not change during the run: its answers are kept until the end.
    const modCalendarHandling::CalendarAnswersKeptForRun calendar(component);
    RecordsetPtr menu;
    bool allReconciled = true;
    bool databaseFailed = false;
    // Being engaged is what marks a run: LookUp and LoadQuoteCurrency keep answers only while
    // their map exists. Each emplace also starts empty, so nothing from an earlier run is reused.
    mWorkTablesKnownClear.emplace();
    mRunLookups.emplace();
    mRunCurrencies.emplace();
    mRunCalendarDays.emplace();
    try {
        mbooWorkfilesAlreadyLoaded = booWorkfilesAlreadyLoaded;
        mbooOnlyUpdateCrossReferenceTable = booOnlyUpdateCrossReferenceTable;
        mdblNumberOfRecordsReconciled = 0;
        mdblNumberOfRecordsNotReconciled = 0;
        mstrQuotesSetAside.clear();
        mstrQuotesFailed.clear();
        // Emptied so that a failure before the selection is built does not show the statement of
        // an earlier run.
        mstatement = {};
        RefuseWithoutSetUp();
        // DatabaseFailedRun reads these flags after each quote; one left set from before would
        // stop this run at its first quote.
        StartWatchingForDatabaseFaults();

        // A missing argument becomes an empty one, which BuildQuoteSelection answers with the
        // menu's selection.
        mstatement = BuildQuoteSelection(strQuoteOrderNumber.IsMissing() ? Variant("") : strQuoteOrderNumber, menu);
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstQuoteHeader);
        if (!HasNoRows(mrstQuoteHeader)) {
            mrstQuoteHeader->MoveLast();
            // One step more than there are quotes, for the step taken just below before the first
            // of them: 3 quotes make 4 steps.
            mlngNumberOfRecords = mrstQuoteHeader->RecordCount() + 1;
            mrstQuoteHeader->MoveFirst();
            InitialiseProgress(nullptr, mlngNumberOfRecords);
            IncrementProgress();
            orlan::ui::DoEvents();
            // The first recordset served for the count; the walk uses a dynamic one. It is opened
            // from the same mstatement, so nothing in between may overwrite it.
            modDataAccessHandler::CloseRecordset(component, mrstQuoteHeader);
            modDataAccessHandler::OpenRecordsetDynamic(component, mstatement.sql, mstatement.parameters,
                                                       mrstQuoteHeader);

            for (; !mrstQuoteHeader->IsEOF() && !databaseFailed; mrstQuoteHeader->MoveNext()) {
                orlan::ui::DoEvents();
                // Taken before the work starts, so that listing the quote afterwards needs no
                // further read of its row.
                const std::string quoteNumber = modStringHandler::NzString(QuoteField("QuoteNumber"));
                switch (ReconcileSelectedQuote()) {
                    case QuoteOutcome::Reconciled:
                        IncrementProgress();
                        mdblNumberOfRecordsReconciled += 1;
                        break;
                    case QuoteOutcome::SetAside: SetQuoteAside(quoteNumber); break;
                    // The quote in hand is listed as failed too, and the run stops. If the third
                    // of 5 quotes meets this, 2 count as reconciled and 1 as not; the last two are
                    // in neither count.
                    case QuoteOutcome::DatabaseFailed: databaseFailed = true; [[fallthrough]];
                    case QuoteOutcome::Failed:
                        ListFailedQuote(quoteNumber);
                        allReconciled = false;
                        break;
                }
                // Also after a failure, so that the next quote finds them closed.
                CloseItemWorkFiles();
            }
            // Rows the caller loaded stay for the caller, and after a database failure no further
            // clearing is tried.
            if (!databaseFailed && !mbooWorkfilesAlreadyLoaded) ClearItemWorkFiles();
        }
    } catch (...) {
        // Reached by what fails outside a single quote, such as a missing menu row or a refused
        // selection; a quote's own failures are normally reported further down and arrive as an
        // outcome.
        modErrorHandler::ReportCurrentError(component, Point("-001"), messages::kErrorReconcilingQuotesOrders,
                                            orlan::data::ShownStatement(mstatement));
        CloseItemWorkFiles();
        allReconciled = false;
    }
    // Dropped after success and failure alike, since the kept answers hold for one run only.
    mWorkTablesKnownClear.reset();
    mRunLookups.reset();
    mRunCurrencies.reset();
    mRunCalendarDays.reset();
    mReadAhead.clear();
    mstrQuotesOrdersNotReconciled = NotReconciledList(databaseFailed);
    modDataAccessHandler::CloseRecordset(component, mrstQuoteHeader);
    modDataAccessHandler::CloseRecordset(component, menu);
    return allReconciled;
}

// For a quote whose date is off the calendar. It shares the count of failed quotes but has a list
// of its own, so that the message can tell the two apart.
void clsReconcileQuotesOrders::SetQuoteAside(const std::string& quoteNumber) {
    mdblNumberOfRecordsNotReconciled += 1;
    mstrQuotesSetAside += (mstrQuotesSetAside.empty() ? "" : ",") + quoteNumber;
}

void clsReconcileQuotesOrders::ListFailedQuote(const std::string& quoteNumber) {
    mdblNumberOfRecordsNotReconciled += 1;
    mstrQuotesFailed += (mstrQuotesFailed.empty() ? "" : ",") + quoteNumber;
}

// The opening message and request are there even when no quote was left out, so a text that is not
// empty does not mean that one was. The failed quotes and the notice of a stopped run are added
// only when they apply.
std::string clsReconcileQuotesOrders::NotReconciledList(bool databaseFailed) const {
    const std::string paragraph = std::string(orlan::vbCrLf) + orlan::vbCrLf;
    std::string list = std::string(messages::kNotReconciledMessage) + paragraph + messages::kNotReconciledRequest +
                       paragraph + mstrQuotesSetAside;
    if (!mstrQuotesFailed.empty()) list += paragraph + messages::kFailedQuotesMessage + paragraph + mstrQuotesFailed;
    if (databaseFailed) list += paragraph + messages::kRunStoppedMessage;
    return list;
}

// A given quote number overrides the menu: none of its filters are read. Otherwise the menu row is
// handed back through the second parameter, and the caller closes it.
Statement clsReconcileQuotesOrders::BuildQuoteSelection(const Variant& quoteNumber, RecordsetPtr& menu) {
    Component& component = ThisComponent();
    // These two hold for both kinds of selection. A quote asked for by number that does not meet
    // them is not found, and the run ends with nothing to do.
    std::vector<Statement> conditions = {{"QuoteHeader.TaxSystem = 2", {}},
                                         "QuoteHeader.CompanyID = " + Bound(component.vlngCompanyID)};
    if (!modStringHandler::IsNullOrEmpty(quoteNumber)) {
        conditions.push_back("QuoteHeader.QuoteNumber = " + Bound(orlan::CStr(quoteNumber)));
        return "SELECT * FROM QuoteHeader WHERE " + Joined(conditions) + ";";
    }

    // The menu row is read as it comes: an object without one fails here.
    menu = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    if (!menu) orlan::Raise(orlan::err::NoCurrentRecord);
    orlan::data::Recordset& row = *menu;
    // With customer analysis on, its range takes the place of the single customer code, which is
    // then not read.
    const Variant customerAnalysis = row["CustomerAnalysis"].Value();
    if (!customerAnalysis.IsNull() && orlan::CBool(customerAnalysis)) {
        // An empty range leaves the statement ending in " AND ", which the database refuses.
        conditions.push_back({orlan::CStr(modReport::GetCustomerAnalysisRange(component, mstrCallingObjectID,
                                                                              Variant(""), "CUSTOMER", "")),
                              {}});
    } else {
        // Compared for equality: the code picks one customer, not a range that starts there.
        const Variant fromCustomer = row["From Customer Code"].Value();
        if (!fromCustomer.IsNull() && orlan::CStr(fromCustomer) != messages::kNotSetCustomer)
            conditions.push_back("QuoteHeader.CustomerCode = " + Bound(orlan::CStr(fromCustomer)));
    }
    const Variant type = row["QuoteOrderTypeID"].Value();
    if (IsSetNumber(type)) conditions.push_back("QuoteHeader.QuoteOrderTypeID = " + Bound(type));
    const Variant status = row["QuoteOrderTypeStatusID"].Value();
    if (IsSetNumber(status)) conditions.push_back("QuoteHeader.QuoteOrderTypeStatusID = " + Bound(status));
    const Variant beginDate = row["BeginDate"].Value();
    // 1 January 1900 stands for no begin date. The end date is looked at only when there is a
    // begin date, so an end date alone narrows nothing.
    if (!beginDate.IsNull() && orlan::CDate(beginDate) != orlan::DateSerial(1900, 1, 1)) {
        conditions.push_back("QuoteHeader.QuoteDate >= " + BoundDay(orlan::CDate(beginDate)));
        // A range without an end is open at that end.
        const Variant endDate = row["EndDate"].Value();
        if (!endDate.IsNull()) conditions.push_back("QuoteHeader.QuoteDate <= " + BoundDay(orlan::CDate(endDate)));
    }
    const Variant openCompleted = row["OpenCompletedAll"].Value();
    // 1 keeps the open stages and 2 those not open; null, 0 or another number adds no condition
    // and keeps both.
    const long openCompletedAll = openCompleted.IsNull() ? 0 : orlan::CLng(openCompleted);
    if (openCompletedAll == 1 || openCompletedAll == 2)
        conditions.push_back("QuoteOrderTypesStatus.IsStageOpen = " + Bound(openCompletedAll == 1));
    // In key order, as the server the rules were written for reads them by its
    // clustered key: a run that stops part-way has reconciled the first quotes.
    return std::string(kMenuSelectionBase) + " WHERE " + Joined(conditions) + " ORDER BY QuoteHeader.QuoteNumber;";
}

}  // namespace SalesDesk
