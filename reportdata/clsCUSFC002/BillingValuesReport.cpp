// The billing values report class: its life, options and four report runs.
#include "AnalyticsBuilder/clsCUSFC002.h"

#include <optional>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "BillingReportWork.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
using OrlanShared::Component;
using orlan::Variant;

// What the three runs over their own selection differ in.
struct clsCUSFC002::RunKind {
    const char* title;
    bool outstanding;   // restricted by invoices too, and invoiced amounts netted
    bool provisional;   // billing values with their provisional parts
    bool runningPrior;  // the running prior balance procedure
    const char* step;
    const char* text;
};

namespace {

// Quotes whose procedure rows are committed together: their writes wait on
// the disk once, and the rows each call lists and removes again do not pile
// up inside one long transaction.
constexpr long kQuotesPerCommit = 25;

void RenewStep(std::optional<support::CommittedStep>& step, Component& component) {
    thread_local long quotes = 0;
    if (++quotes % kQuotesPerCommit != 0) return;
    step->Commit();
    step.emplace(*component.connection);
}

bool FlagSet(const Variant& value) { return !value.IsNull() && !value.IsEmpty() && orlan::CBool(value); }

// Releases a run's recordsets on every way out.
class RunScope {
public:
    explicit RunScope(std::function<void()> end) : end_(std::move(end)) {}
    ~RunScope() { end_(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    std::function<void()> end_;
};

}  // namespace

clsCUSFC002::clsCUSFC002(OrderBillingsFactory orderBillings) : mOrderBillingsFactory(std::move(orderBillings)) {}

clsCUSFC002::~clsCUSFC002() {
    mobjCUSFC025.reset();
    mobjProgressBar.reset();
    mobjReconcileQuotesOrders.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsCUSFC002::pInitializeCUSFC002(const OrlanShared::CallerContext& context) {
    Component& component = ThisComponent();
    // The report's amounts are worked out by its procedures, on whatever connection it was handed.
    orlan::procedures::EnsureRegistered();
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    InitializeReconcileQuotesOrders();
    mobjCUSFC025.reset();
    if (mOrderBillingsFactory) {
        std::unique_ptr<OrderBillingsSource> orderBillings = mOrderBillingsFactory();
        OrlanShared::CallerContext orderContext = ComponentContext(true);
        orderContext.vstrDatabaseConnection = component.storedConnectionText;
        orderBillings->pInitializeCUSFC025(orderContext);
        mobjCUSFC025 = std::move(orderBillings);
    }
}

void clsCUSFC002::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) {
    mobjProgressBar = std::move(objProgressBar);
}

void clsCUSFC002::pbooCancelProcessing(bool booCancelProcessing) {
    mbooCancelProcessing = booCancelProcessing;
    if (mobjCUSFC025) mobjCUSFC025->pbooCancelProcessing(booCancelProcessing);
    orlan::ui::DoEvents();
}

bool clsCUSFC002::pGenerateWorkfileQuoteOrderBillingValues() {
    return RunOwnSelection({messages::kBillingValueTitle, false, false, false, "-001", messages::kErrorGeneratingBillingValues});
}

bool clsCUSFC002::pGenerateWorkfileOutstandingOrderBillings() {
    return RunOwnSelection({messages::kOutstandingBillingsTitle, true, false, true, "-003",
                            messages::kErrorGeneratingOutstandingBillings});
}

bool clsCUSFC002::pGenerateWorkfileOutstandingOrderBillingsProvisional() {
    return RunOwnSelection({messages::kProvisionalBillingsTitle, false, true, true, "-005",
                            messages::kErrorGeneratingProvisionalBillings});
}

void clsCUSFC002::PrepareRun(const char* title) {
    mstrReportTitle = title;
    mbooStepFailed = false;
    ClearWorkfiles();
    Component& component = ThisComponent();
    support::ScopedRecordset mainMenu(component);
    mainMenu.Ptr() = OrlanShared::modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    if (!mainMenu.Ptr() || mainMenu->IsEOF()) orlan::Raise(91, messages::kBillingCriteriaMissing);
    mCriteria = std::make_unique<billingreport::ReportCriteria>(
        billingreport::ReadReportCriteria(component, *mainMenu, mstrCallingObjectID));
}

void clsCUSFC002::EndRun() {
    Component& component = ThisComponent();
    if (mrstQuoteOrders) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstQuoteOrders);
    mrstQuoteOrders.reset();
}

bool clsCUSFC002::RunOwnSelection(const RunKind& run) {
    Component& component = ThisComponent();
    RunScope scope([this] { EndRun(); });
    try {
        // The calendar, the quotes' terms and the like are asked once a run.
        const orlan::data::AnswersKeptForRun lookUps(*component.connection);
        PrepareRun(run.title);
        BuildReportColumns();
        const Statement select = BuildOrderSelect();
        DisplayProgress(messages::kProgressGettingQuotes);
        mStatement = run.outstanding ? RestrictOutstandingOrderBillings(select) : RestrictQuoteOrderBillingValues(select);
        if (mbooCancelProcessing) return false;
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mStatement.sql, mStatement.parameters,
                                                                       mrstQuoteOrders);
        if (mrstQuoteOrders->IsEOF()) return !mbooStepFailed;
        mrstQuoteOrders->MoveLast();
        const long records = mrstQuoteOrders->RecordCount();
        mrstQuoteOrders->MoveFirst();

        if (mbooIncludeTimeMaterials) {
            DisplayProgress(messages::kProgressReconciling);
            StartProgressPass(records);
            for (; !mrstQuoteOrders->IsEOF(); mrstQuoteOrders->MoveNext()) {
                orlan::ui::DoEvents();
                ReconcileTimeAndMaterials();
                IncrementProgress();
                if (mbooCancelProcessing) return false;
            }
        }

        mrstQuoteOrders->MoveFirst();
        DisplayProgress(messages::kProgressGeneratingBillings);
        StartProgressPass(records);
        // The procedures' rows wait on the disk once per pass.
        std::optional<support::CommittedStep> step(std::in_place, *component.connection);
        for (; !mrstQuoteOrders->IsEOF(); mrstQuoteOrders->MoveNext()) {
            orlan::ui::DoEvents();
            if (mbooReportingByFinancialPeriod)
                GenerateBillingValuesByPeriod(run.provisional);
            else
                GenerateBillingValuesByWeekEndDate(run.provisional);
            RenewStep(step, component);
            IncrementProgress();
            // A cancelled pass keeps the rows it finished.
            if (mbooCancelProcessing) {
                step->Commit();
                return false;
            }
        }

        if (run.outstanding) {
            mrstQuoteOrders->MoveFirst();
            DisplayProgress(messages::kProgressGeneratingActuals);
            StartProgressPass(records);
            step->Commit();
            step.emplace(*component.connection);
            for (; !mrstQuoteOrders->IsEOF(); mrstQuoteOrders->MoveNext()) {
                orlan::ui::DoEvents();
                if (mbooReportingByFinancialPeriod)
                    GenerateActualBillingAmountsByPeriod(true);
                else
                    GenerateActualBillingAmountsByWeekEndDate(true);
                RenewStep(step, component);
                IncrementProgress();
                // A cancelled pass keeps the rows it finished.
                if (mbooCancelProcessing) {
                    step->Commit();
                    return false;
                }
            }
        }

        step->Commit();
        step.reset();
        DisplayProgress(messages::kProgressBillingStatus);
        if (mbooIncludeBillingStatus) {
            if (mbooReportingByFinancialPeriod)
                UpdateBillingStatusByPeriod();
            else
                UpdateBillingStatusByWeekEndDate();
            if (mbooCancelProcessing) return false;
        }
        DisplayProgress(messages::kProgressPriorBalances);
        if (mbooIncludeTotalPrior) {
            if (run.runningPrior)
                UpdateTotalPriorRunningBalances();
            else
                UpdateTotalPriorBalances();
            if (mbooCancelProcessing) return false;
        }
        if (!mbooReportAmountByProject) ClearGenericReportMapping();
        return !mbooStepFailed;
    } catch (...) {
        OrlanShared::modErrorHandler::ReportCurrentError(component, support::Point(messages::kBillingReportCode, run.step),
                                                         run.text, orlan::data::ShownStatement(mStatement));
        return false;
    }
}

void clsCUSFC002::ReconcileTimeAndMaterials() {
    orlan::data::Recordset& order = *mrstQuoteOrders;
    if (!FlagSet(order["TMServiceBasedOnActual"].Value())) return;
    mobjReconcileQuotesOrders->pReconcile_TM_Services_ACTUAL_CrossReference(
        orlan::CStr(order["QuoteNumber"].Value()), orlan::CBool(order["PricesIncludeGST"].Value()),
        OrlanShared::modStringHandler::NzDouble(order["DefaultTaxRate"].Value()),
        orlan::CDate(order["QuoteDate"].Value()), orlan::CDate(order["SaleDate"].Value()));
}

bool clsCUSFC002::pGenerateWorkfileOrderBillings() {
    Component& component = ThisComponent();
    RunScope scope([this] { EndRun(); });
    try {
        PrepareRun(messages::kOrderBillingsTitle);
        orlan::Date first, last;
        mdatFromDate = orlan::Date();
        if (mbooReportingByFinancialPeriod)
            OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, mstrFromFinancialYear,
                                                                      mstrFromFinancialPeriod, first, last);
        else
            OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatFromWeekendDate, first, last);
        mdatFromDate = first;
        BuildReportColumns();
        if (!mobjCUSFC025) orlan::Raise(91, messages::kOrderBillingsMissing);
        OrderBillingsSource& orders = *mobjCUSFC025;
        orders.pSetProgressBar(mobjProgressBar);
        if (mbooReportingByFinancialPeriod) {
            orders.pFromFinancialYear(mstrFromFinancialYear);
            orders.pFromFinancialPeriod(mstrFromFinancialPeriod);
            orders.pToFinancialYear(mstrToFinancialYear);
            orders.pToFinancialPeriod(mstrToFinancialPeriod);
        } else {
            orders.pFromWeekendDate(mdatFromWeekendDate);
            orders.pToWeekendDate(mdatToWeekendDate);
        }
        orders.pReportingByFinancialPeriod(mbooReportingByFinancialPeriod);
        orders.pAllProjects(mbooAllProjects);
        orders.pAllQuotesOrders(mbooAllQuotesOrders);
        orders.poptActual(true);
        orders.poptForecast(false);
        orders.pIncludeVariance(false);
        orders.pIncludeUnallocatedOrder(mbooIncludeUnallocated);
        orders.pPricesIncludeTax(mbooPricesIncludeTax);
        orders.pIncludeItemTypeMisc(mbooIncludeItemTypeMisc);
        orders.pIncludeItemTypeProducts(mbooIncludeItemTypeProducts);
        orders.pIncludeItemTypeServices(mbooIncludeItemTypeServices);
        orders.pIncludeItemTypeSoftware(mbooIncludeItemTypeSoftware);
        orders.pIncludeTimeMaterials(mbooIncludeTimeMaterials);
        if (!orders.pGenerateWorkfile()) return false;
        if (mbooCancelProcessing) return false;

        DisplayProgress(messages::kProgressBillingStatus);
        if (mbooIncludeBillingStatus) {
            if (mbooReportingByFinancialPeriod)
                UpdateBillingStatusByPeriod();
            else
                UpdateBillingStatusByWeekEndDate();
            if (mbooCancelProcessing) return false;
        }
        DisplayProgress(messages::kProgressPriorBalances);
        if (mbooIncludeTotalPrior) {
            UpdateTotalPriorOrderProjects(false);
            if (mbooCancelProcessing) return false;
            if (mbooIncludeUnallocated) UpdateTotalPriorOrderProjects(true);
            UpdateTotalPriorBalances();
            if (mbooCancelProcessing) return false;
        }
        UpdateReportOptions();
        if (mbooCancelProcessing) return false;
        if (!mbooReportAmountByProject) ClearGenericReportMapping();
        return !mbooStepFailed;
    } catch (...) {
        OrlanShared::modErrorHandler::ReportCurrentError(component, support::Point(messages::kBillingReportCode, "-006"),
                                                         messages::kErrorGeneratingOrderBillings,
                                                         orlan::data::ShownStatement(mStatement));
        return false;
    }
}

}  // namespace AnalyticsBuilder
