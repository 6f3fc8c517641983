// The order value, order revenue and outstanding order revenue reports.
#include "AnalyticsBuilder/clsCUSFC020.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrderReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
using OrlanShared::Component;
using orlan::Variant;

namespace {

// The error number of a condition the class reports itself.
constexpr long kOrderReportConditionError = -2147221504;

bool OrderFlagSet(const Variant& value) { return !value.IsNull() && !value.IsEmpty() && orlan::CBool(value); }

}  // namespace

clsCUSFC020::clsCUSFC020() = default;

clsCUSFC020::~clsCUSFC020() {
    mobjProgressBar.reset();
    mobjReconcile.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// Must run before a report is generated: LoadRange raises error 91 while mobjReconcile is not set,
// and uses the object ID kept here to fetch the criteria row.
void clsCUSFC020::pInitializeCUSFC020(const OrlanShared::CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // SalesDesk works on this component's connection, with its converted text.
    OrlanShared::CallerContext reconcileContext = ComponentContext(true);
    reconcileContext.vstrDatabaseConnection = component.storedConnectionText;
    auto reconcile = std::make_unique<SalesDesk::clsReconcileQuotesOrders>();
    reconcile->pInitializeReconcileQuotesOrders(reconcileContext);
    // Handed over only after its own initialisation has returned. If that throws, the member keeps
    // its former value, so a half-prepared reconciler is not taken for a ready one.
    mobjReconcile = std::move(reconcile);
}

void clsCUSFC020::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}
void clsCUSFC020::pAllQuotesOrders(bool value) { mbooAllQuotesOrders = value; }
void clsCUSFC020::pAllProjects(bool value) { mbooAllProjects = value; }
// The loops test this flag after each quote, so a cancel takes effect between quotes and not
// halfway through one. Their DoEvents calls give a waiting cancel the chance to arrive.
void clsCUSFC020::pbooCancelProcessing(bool value) {
    mbooCancelProcessing = value;
    orlan::ui::DoEvents();
}

// Returns true when the pass ran to its end, which includes a selection without quotes. A workfile
// that could not be cleared, a cancel or an exception gives false; the exception is reported here
// and not passed on.
bool clsCUSFC020::pGenerateWorkfileOrderValue(const std::string& strFromFinancialYear,
                                              const std::string& strToFinancialYear,
                                              const std::string& strFromFinancialPeriod,
                                              const std::string& strToFinancialPeriod, bool booPricesIncludeTax,
                                              bool booIncludeTotalPrior, bool booForOutstandingOrders) {
    bool result = false;
    try {
        orderreport::ReportPass pass{true, booPricesIncludeTax, booIncludeTotalPrior, booForOutstandingOrders};
        mstrFromFinancialYear = strFromFinancialYear;
        mstrFromFinancialPeriod = strFromFinancialPeriod;
        LoadRange(strFromFinancialYear, strToFinancialYear, strFromFinancialPeriod, strToFinancialPeriod);
        result = GenerateOrderValue(pass);
    } catch (...) {
        ReportFailure("-001", messages::kErrorGeneratingOrderValue);
        result = false;
    }
    // Placed after the try block so that the cursors are closed after a success, a cancel and a
    // caught failure alike.
    ReleaseRowCursors();
    return result;
}

bool clsCUSFC020::pGenerateWorkfileOrderRevenue(const std::string& strFromFinancialYear,
                                                const std::string& strToFinancialYear,
                                                const std::string& strFromFinancialPeriod,
                                                const std::string& strToFinancialPeriod, bool booIncludeTotalPrior,
                                                bool booForOutstandingOrders) {
    bool result = false;
    try {
        orderreport::ReportPass pass{false, false, booIncludeTotalPrior, booForOutstandingOrders};
        mstrFromFinancialYear = strFromFinancialYear;
        mstrFromFinancialPeriod = strFromFinancialPeriod;
        LoadRange(strFromFinancialYear, strToFinancialYear, strFromFinancialPeriod, strToFinancialPeriod);
        result = GenerateOrderRevenue(pass);
    } catch (...) {
        ReportFailure("-002", messages::kErrorGeneratingOrderRevenue);
        result = false;
    }
    ReleaseRowCursors();
    return result;
}

// Outstanding revenue is order value less revenue, built up in two passes over the same workfile.
// The first clears it and writes the values; the second leaves those rows in place and adds its
// revenue with the sign reversed. In the opposite order, the value pass would clear the revenue
// away.
bool clsCUSFC020::pGenerateWorkfileOSOrderRevenue(const std::string& strFromFinancialYear,
                                                  const std::string& strToFinancialYear,
                                                  const std::string& strFromFinancialPeriod,
                                                  const std::string& strToFinancialPeriod) {
    try {
        // The revenue pass adds to the value pass's rows: it runs only on a
        // value pass that succeeded, and either failing fails the whole.
        if (!pGenerateWorkfileOrderValue(strFromFinancialYear, strToFinancialYear, strFromFinancialPeriod,
                                         strToFinancialPeriod, false, false, true))
            return false;
        // The value pass can return true with the flag set, since it returns without testing the
        // flag when there are no orders. This keeps the revenue pass from starting after such a
        // cancel.
        if (mbooCancelProcessing) return false;
        const bool revenue = pGenerateWorkfileOrderRevenue(strFromFinancialYear, strToFinancialYear,
                                                           strFromFinancialPeriod, strToFinancialPeriod, false, true);
        return revenue && !mbooCancelProcessing;
    } catch (...) {
        // The two passes report their own exceptions under their own codes. What lands here was
        // thrown outside their try blocks, for example while ReleaseRowCursors was closing a
        // cursor.
        ReportFailure("-004", messages::kErrorGeneratingOSOrderRevenue);
        return false;
    }
}

void clsCUSFC020::LoadRange(const std::string& fromYear, const std::string& toYear, const std::string& fromPeriod,
                            const std::string& toPeriod) {
    if (!mobjReconcile) orlan::Raise(91, messages::kOrderReportNotInitialised);
    Component& component = ThisComponent();
    support::ScopedRecordset criteriaRow(component);
    criteriaRow.Ptr() = ReportCriteriaRow(mstrCallingObjectID);
    mCriteria = std::make_unique<orderreport::OrderCriteria>(orderreport::ReadOrderCriteria(*criteriaRow));
    // The caches start empty for each pass. Their keys hold a quote and perhaps a project, but not
    // the range, item type or tax choice, so sums left from an earlier pass would be returned as
    // if they belonged to this one.
    mLookups = std::make_unique<orderreport::QuoteLookups>();
    criteriaRow.Close();
    LoadReportPeriods(fromYear, toYear, fromPeriod, toPeriod);
}

// The order of steps matters: the workfile is cleared, the quotes are selected and reconciled, and
// only then are the value rows read.
bool clsCUSFC020::GenerateOrderValue(const orderreport::ReportPass& pass) {
    Component& component = ThisComponent();
    if (!ClearWorkfiles()) {
        ReportCondition("-019", messages::kErrorClearingOrderWorkfile, messages::kOrderWorkfileNotCleared);
        return false;
    }
    DisplayProgressText(messages::kOrderCaptionGettingQuotes);
    mStatement = BuildOrderSelectionSQL(pass.outstanding);
    support::ScopedRecordset orders(component);
    orders.OpenReadOnly(mStatement);
    if (orders.Empty()) return true;
    // Reconciling has to precede ReadValueSources, because figures it changes would otherwise be
    // missed by that single read. It also leaves the recordset on its first row, where the loop
    // below starts.
    if (!ReconcileActualTimeQuotes(*orders, true)) return false;

    DisplayProgressText(messages::kOrderCaptionGeneratingValue);
    InitialiseProgress(orders->RecordCount());
    OpenRowCursors();
    // Every quote's value rows in one read, rather than one read a quote.
    const auto sources = ReadValueSources(pass);
    support::CommittedStep step(*component.connection);
    for (; !orders->IsEOF(); orders->MoveNext()) {
        orlan::ui::DoEvents();
        const std::string quoteNumber = orlan::CStr((*orders)["QuoteNumber"].Value());
        orderreport::QuoteWork work = StartQuote(quoteNumber, orders.Ptr().get(), false);
        const auto found = sources.find(orderreport::QuoteLookups::QuoteKey(quoteNumber));
        // A quote without value rows still goes through FinishQuote and WriteQuoteWork; hadSources
        // tells FinishQuote which case it has.
        const bool hadSources = found != sources.end() && !found->second.empty();
        if (hadSources)
            for (const orderreport::SourceAmount& source : found->second) AddSource(work, source, pass);
        FinishQuote(work, hadSources, pass);
        WriteQuoteWork(work);
        IncrementProgress();
        // A cancelled pass keeps the rows it finished.
        if (mbooCancelProcessing) {
            step.Commit();
            return false;
        }
    }
    step.Commit();
    return true;
}

bool clsCUSFC020::GenerateOrderRevenue(const orderreport::ReportPass& pass) {
    Component& component = ThisComponent();
    // The outstanding pass adds its revenue to the rows the value pass wrote.
    if (!pass.outstanding && !ClearWorkfiles()) {
        ReportCondition("-021", messages::kErrorClearingOrderWorkfile, messages::kOrderWorkfileNotCleared);
        return false;
    }
    DisplayProgressText(messages::kOrderCaptionGettingQuotes);
    mStatement = BuildOrderSelectionSQL(true);
    support::ScopedRecordset orders(component);
    orders.OpenReadOnly(mStatement);
    // An empty selection does not end the pass, as it does in GenerateOrderValue: unallocated
    // revenue may still have to be written.
    if (!orders.Empty()) {
        // The value pass has already reconciled these orders when the pass is an outstanding one,
        // so false is passed then. The call still sizes the bar, lets a cancel in and rewinds the
        // recordset.
        if (!ReconcileActualTimeQuotes(*orders, !pass.outstanding)) return false;
        DisplayProgressText(messages::kOrderCaptionGeneratingRevenue);
        InitialiseProgress(orders->RecordCount());
        OpenRowCursors();
        // Every order's revenue rows in one read, rather than one read an order.
        const auto revenue = ReadRevenueSources(pass, LookupScope("ProjectPeriodOrderSales.QuoteNumber", false, true));
        support::CommittedStep step(*component.connection);
        for (; !orders->IsEOF(); orders->MoveNext()) {
            orlan::ui::DoEvents();
            const std::string quoteNumber = orlan::CStr((*orders)["QuoteNumber"].Value());
            orderreport::QuoteWork work = StartQuote(quoteNumber, orders.Ptr().get(), pass.outstanding);
            AddRevenueSources(work, pass, revenue);
            WriteQuoteWork(work);
            IncrementProgress();
            // A cancelled pass keeps the rows it finished.
            if (mbooCancelProcessing) {
                step.Commit();
                return false;
            }
        }
        step.Commit();
    }
    if (!mCriteria->includeUnallocatedOrder) return true;
    DisplayProgressText(messages::kOrderCaptionGeneratingUnallocated);
    // Runs in a committed step of its own, after that of the orders, so a failure here leaves the
    // order rows in the workfile although the pass returns false.
    const bool unallocated = GenerateUnallocatedOrderRevenue(pass);
    return unallocated && !mbooCancelProcessing;
}

// Returns the number of source rows added, 0 for a quote that has none; FinishQuote runs either
// way.
long clsCUSFC020::AddRevenueSources(orderreport::QuoteWork& work, const orderreport::ReportPass& pass,
                                    const std::map<std::string, std::vector<orderreport::SourceAmount>>& revenue) {
    const auto found = revenue.find(orderreport::QuoteLookups::QuoteKey(work.quoteNumber));
    long rows = 0;
    if (found != revenue.end())
        for (const orderreport::SourceAmount& source : found->second) {
            ++rows;
            AddSource(work, source, pass);
        }
    FinishQuote(work, rows > 0, pass);
    return rows;
}

// Treats the revenue under kUnallocated as one more quote. There is no order row behind it, so
// StartQuote gets a null pointer. Exceptions are reported here as step -003 and do not reach the
// -002 handler of the calling pass.
bool clsCUSFC020::GenerateUnallocatedOrderRevenue(const orderreport::ReportPass& pass) {
    Component& component = ThisComponent();
    try {
        OpenRowCursors();
        support::CommittedStep step(*component.connection);
        orderreport::QuoteWork work = StartQuote(orderreport::kUnallocated, nullptr, pass.outstanding);
        const auto revenue =
            ReadRevenueSources(pass, {"ProjectPeriodOrderSales.QuoteNumber = ?", {orderreport::kUnallocated}});
        const long rows = AddRevenueSources(work, pass, revenue);
        // The number of rows is known only once they have been added, so the bar is set up late
        // and its steps are made up for after WriteQuoteWork.
        if (rows > 0) InitialiseProgress(rows);
        WriteQuoteWork(work);
        for (long row = 0; row < rows; ++row) IncrementProgress();
        step.Commit();
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorGeneratingUnallocatedRevenue);
        return false;
    }
}

// Needs at least one row, since it starts with MoveLast; both callers test for an empty selection
// first. False means cancelled, and leaves the cursor partway through.
bool clsCUSFC020::ReconcileActualTimeQuotes(orlan::data::Recordset& orders, bool reconcile) {
    // Going to the last row and back makes the recordset fetch its rows, so that RecordCount is
    // the full number before the bar is sized.
    orders.MoveLast();
    const long count = orders.RecordCount();
    orders.MoveFirst();
    DisplayProgressText(messages::kOrderCaptionReconciling);
    InitialiseProgress(count);
    for (; !orders.IsEOF(); orders.MoveNext()) {
        orlan::ui::DoEvents();
        if (reconcile && OrderFlagSet(orders["TMServiceBasedOnActual"].Value())) {
            const std::string quoteNumber = orlan::CStr(orders["QuoteNumber"].Value());
            const Variant quoteDate = orders["QuoteDate"].Value();
            const Variant saleDate = orders["SaleDate"].Value();
            if (quoteDate.IsNull() || saleDate.IsNull()) {
                // Its figures stay as they were; the other quotes go on.
                ReportCondition("-020", messages::kErrorReconcilingOrderActuals,
                                quoteNumber + messages::kOrderQuoteDatesMissing);
            } else {
                mobjReconcile->pReconcile_TM_Services_ACTUAL_CrossReference(
                    quoteNumber, OrderFlagSet(orders["PricesIncludeGST"].Value()),
                    OrlanShared::modStringHandler::NzDouble(orders["DefaultTaxRate"].Value()),
                    orlan::CDate(quoteDate), orlan::CDate(saleDate));
            }
        }
        IncrementProgress();
        if (mbooCancelProcessing) return false;
    }
    // The callers loop from the current row, so without this rewind they would be at EOF and write
    // nothing.
    orders.MoveFirst();
    return true;
}

// The condition 1 = 0 matches no row, so the cursors carry the tables' columns without loading old
// rows. A cursor that is already open is kept: the unallocated step shares the ones the order loop
// opened, and opens them itself when there were no orders.
void clsCUSFC020::OpenRowCursors() {
    Component& component = ThisComponent();
    if (!mrstForecastBillingsRow) {
        mStatement = {std::string("SELECT * FROM ") + orderreport::kOrderRowsTable + " WHERE 1 = 0", {}};
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mStatement.sql,
                                                                         mrstForecastBillingsRow);
    }
    if (!mrstMappingRow) {
        mStatement = {std::string("SELECT * FROM ") + orderreport::kProjectRowsTable + " WHERE 1 = 0", {}};
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mStatement.sql, mrstMappingRow);
    }
}

// Either cursor may be missing, because a pass can end before OpenRowCursors; hence the separate
// tests.
void clsCUSFC020::ReleaseRowCursors() {
    Component& component = ThisComponent();
    if (mrstForecastBillingsRow) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstForecastBillingsRow);
    if (mrstMappingRow) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstMappingRow);
    mrstForecastBillingsRow.reset();
    mrstMappingRow.reset();
}

// Call it from inside a catch block, since it reports the exception being handled. The statement
// shown is the last one stored in mStatement, so SQL has to be put there before it is opened.
void clsCUSFC020::ReportFailure(const char* step, const char* text) {
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kOrderReportCode, step),
                                                     text, orlan::data::ShownStatement(mStatement));
}

// For conditions found by a test, where there is no exception to report. The caller decides
// whether to go on: a workfile not cleared ends the pass, while a quote with missing dates is
// passed over.
void clsCUSFC020::ReportCondition(const char* step, const char* text, const std::string& description) {
    const std::string point = support::Point(messages::kOrderReportCode, step);
    const OrlanShared::ErrObject err{kOrderReportConditionError, "AnalyticsBuilder", description};
    OrlanShared::modErrorHandler::ReportError(ThisComponent(), point,
                                              OrlanShared::modErrorHandler::ErrorMessage(point, text, err), err,
                                              orlan::data::ShownStatement(mStatement));
}

void clsCUSFC020::DisplayProgressText(const char* text) {
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(text, text);
    orlan::ui::DoEvents();
}

// Sized one above the count because this method takes a step itself. For 10 quotes the bar gets
// 11: one step here and 10 in the loop bring it exactly to the end.
void clsCUSFC020::InitialiseProgress(long count) {
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(count + 1));
    IncrementProgress();
}

// Events are let through even without a bar, so a cancel can arrive in either case.
void clsCUSFC020::IncrementProgress() {
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
