// The class as a whole and the driver of a generation: the settings it reads,
// the options of a run or of the main-menu selection, the clearing of the
// logon's generate work tables and the order of the steps.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTax.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"
#include "clsSalesOrlanParameters.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine {

using namespace OrlanShared;

clsGenerateProFormas::clsGenerateProFormas() : m(std::make_unique<proforma::Generation>()) {}

clsGenerateProFormas::~clsGenerateProFormas() = default;

void clsGenerateProFormas::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    if (!m->mobjProgressBar) m->mobjProgressBar = std::move(progressBar);
}

void clsGenerateProFormas::pInitializeGenerateProFormaInvoices(const CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    m->mstrCallingObjectID = context.vstrCallingObjectID;
    modCompanyProcessing::GetCompanyDetails(component, component.vlngCompanyID);
    m->mintCompanyCurrencyDigits = component.companySettings.currencyDecimals;
    modCompanyProcessing::GetCurrencyDetails(component, component.vstrCurrencyCode, m->mstrCurrencyName,
                                             m->mstrCurrencyAbbreviatedName, m->mstrCurrencySymbol,
                                             m->mstrCurrencyDecimalSymbol, m->mstrCurrencyDigitGroupingSymbol,
                                             m->mintCurrencyDigitsAfterDecimal, m->mintCurrencyDigitGrouping);
    m->mobjInvoiceRunControls = std::make_unique<clsInvoiceRunControls>();
    m->mobjInvoiceRunControls->pInitializeInvoiceRunControls(ComponentContext());
    // SalesDesk opens a connection of its own from the connection text.
    OrlanShared::CallerContext salesDeskContext = ComponentContext();
    salesDeskContext.vadoDBConnection.reset();
    m->mobjReconcileQuotesOrders = std::make_unique<SalesDesk::clsReconcileQuotesOrders>();
    m->mobjReconcileQuotesOrders->pInitializeReconcileQuotesOrders(salesDeskContext);
}

bool clsGenerateProFormas::pGenerateProFormaInvoice(std::int32_t& lngServiceDetailLevel,
                                                    std::optional<std::int32_t> lngInvoiceRunNumber) {
    return m->Generate(lngServiceDetailLevel, lngInvoiceRunNumber.value_or(0));
}

namespace proforma {

using support::Number;
using support::Text;

Generation::Generation() = default;

Generation::~Generation() {
    mobjProgressBar.reset();
    mobjInvoiceRunControls.reset();
    mobjReconcileQuotesOrders.reset();
    modDataAccessHandler::CloseRecordset(ThisComponent(), mrstQuoteItem);
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

bool Generation::Generate(std::int32_t serviceDetailLevel, std::int32_t invoiceRunNumber) {
    // The summary lays items out by one of the two pairs of detail levels; any
    // other value would leave every item without a summary line.
    if (serviceDetailLevel != static_cast<std::int32_t>(ServiceDetailLevel::ByServiceDetailLevelID) &&
        serviceDetailLevel != static_cast<std::int32_t>(ServiceDetailLevel::ByInvoiceDetailLevelID)) {
        mstrSQL.clear();
        ReportCondition("-000", messages::kErrorDetailLevel,
                        messages::kDetailLevelRefused + std::to_string(serviceDetailLevel) + ".");
        return false;
    }
    ResetGenerationState();
    mdteDateTimeStarted = orlan::Now();
    mlngInvoiceRunNumber = invoiceRunNumber;
    mlngServiceDetailLevel = serviceDetailLevel;
    mbooRunMode = invoiceRunNumber != 0;

    ReadGenerateSettings(mbooRunMode);
    // Rows an earlier generation of the logon left would be walked with the new ones.
    if (!ClearGenerateWorkFiles()) {
        ReportCondition("-045", messages::kErrorClearingGenerateWorkfiles, messages::kGenerateWorkfilesNotCleared);
        CloseRecordsets();
        return false;
    }
    // The rows are written in transactions of many lines each: one per row
    // would wait on the disk for every row. Each line's rows are written once,
    // a batch at a time, so a long transaction keeps few versions of a row.
    // A step that fails has reported it and its statement alone was undone;
    // the rows stay for review.
    orlan::data::Connection& connection = *ThisComponent().connection;
    connection.BeginTrans();
    mbooInTransaction = true;
    mlngWritesSinceCommit = 0;
    bool done;
    try {
        done = BuildGenerateWorkfile();
        done = ProcessGenerateWorkfile() && done;
        done = CreateInvoiceSummary() && done;
        done = ProcessRevenueAllocations() && done;
    } catch (...) {
        mbooInTransaction = false;
        connection.RollbackTrans();
        CloseRecordsets();
        throw;
    }
    mbooInTransaction = false;
    connection.CommitTrans();
    if (mbooRunMode && done) {
        done = CreateInvoices();
        if (done) done = ClearGenerateWorkFiles();
    }
    CloseRecordsets();
    return done;
}

void Generation::ResetGenerationState() {
    mlngNoOfProFormaInvoiceRecords = 0;
    mlngNoOfTimesheetRecords = 0;
    mTaxCodeDescriptions.clear();
    mFinancialPeriods.clear();
    mCalendarPeriods.reset();
    // Rows an earlier call gathered and could not write (it was given up) are not this call's.
    if (mItemBatch) mItemBatch->Clear();
    if (mLineFigures) mLineFigures->Clear();
    mItemSummaryLinks.clear();
    mServiceRecords.clear();
    mEmployeeRecords.clear();
    mProjectDates.Clear();
    mlngProjectDatesSequenceNumber = 0;
    // Nothing of an earlier call carries over: a menu-mode call after a run is not treated as that run.
    mstrInvoiceRunType.clear();
    mlngOverrideBillerDetailsID = 0;
    mstrWorkID.clear();
    mstrRequestNumber.clear();
    mdteChargingCurrencyAsAtDateTime = orlan::Date();
    mdteChargingCurrencyEffectiveDate = orlan::Date();
    mdblChargingCurrencyRate = 0;
    mbooCurrencyLookedUp = false;
    ClearHandOverValues();
    mdblOverrideRate = mdblOverrideRateIncludingTax = mdblDefaultBillableRate = mdblDefaultBillableRateIncludingTax = 0;
    mlngInvoiceSequenceNumber = 0;
    mlngInvoiceLines = 0;
    mTotals = GroupTotals{};
}

void Generation::ClearHandOverValues() {
    mdblHoursBilled = mdblHourlyRate = mdblTXCHourlyRate = mdblTaxRate = 0;
    mstrTaxCode.clear();
    mcurCharge = orlan::Currency();
    mcurTXCCharge = orlan::Currency();
}

void Generation::ReadGenerateSettings(bool runMode) {
    Component& component = ThisComponent();
    clsSalesOrlanParameters parameters;
    if (runMode) GetInvoiceRunOptions();
    else GetMainMenuOptions();
    ReadCompanyParameters();
    mstrTaxSystem = modTax::GetTaxSystem(component);
    if (mstrTaxSystem == "WST") mintTaxSystem = 1;
    else if (mstrTaxSystem == "GST") mintTaxSystem = 2;
    mstrZeroRatedTaxCode = modTax::GetZeroRatedCode(component);
    mdblZeroRatedTaxRate = modTax::GetTaxRate(component, mstrZeroRatedTaxCode);
    mstrDefaultGSTCode = modTax::GetDefaultGSTCode(component);
    mdblDefaultGSTRate = modTax::GetTaxRate(component, mstrDefaultGSTCode);
    mstrFinancialCalendarType = modCalendarHandling::GetDefaultFinancialCalendarType(component);
    ReadInvoiceTemplate();
    mbooGLCodesMandatory = parameters.pGLCodesMandatoryForInvoicing();
}

void Generation::GetInvoiceRunOptions() {
    try {
        mstrSQL = "SELECT InvoiceRunControl.inrcPricesIncludeTax, InvoiceRunControl.inrcType, "
                  "InvoiceRunControl.inrcGenerateInvoiceOnNew, InvoiceRunControl.inrcInvoiceTemplateID, "
                  "InvoiceRunControl.inrcGenerateInvoiceDate, InvoiceRunControl.inrcOverrideBillerDetailsID "
                  "FROM InvoiceRunControl WHERE InvoiceRunControl.inrcInvoiceRunID = " +
                  Number(mlngInvoiceRunNumber) + " AND " + support::CompanyCondition("InvoiceRunControl.CompanyID");
        support::ScopedRecordset run(ThisComponent());
        run.OpenReadOnly(mstrSQL);
        if (run.Empty()) return;
        mbooPricesIncludeTax = orlan::CBool(run->Fields("inrcPricesIncludeTax").Value());
        mintGenerateInvoiceOnNew = orlan::CLng(run->Fields("inrcGenerateInvoiceOnNew").Value());
        mintInvoiceTemplateID = modStringHandler::NzLong(run->Fields("inrcInvoiceTemplateID").Value());
        mdteGenerateInvoiceDate = orlan::CDate(run->Fields("inrcGenerateInvoiceDate").Value());
        mlngOverrideBillerDetailsID = modStringHandler::NzLong(run->Fields("inrcOverrideBillerDetailsID").Value());
        mstrInvoiceRunType = orlan::CStr(run->Fields("inrcType").Value());
    } catch (...) {
        ReportFailure("-053", messages::kErrorInvoiceRunOptions);
    }
}

void Generation::GetMainMenuOptions() {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr menu = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    struct Closer {
        orlan::data::RecordsetPtr& recordset;
        ~Closer() { modDataAccessHandler::CloseRecordset(ThisComponent(), recordset); }
    } closer{menu};
    // Without the caller's selection there is nothing to generate for: the call fails.
    if (!menu || menu->IsEOF()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kNoMainMenuSelection);
    mbooPricesIncludeTax = orlan::CBool(menu->Fields("PricesIncludeTax").Value());
    mintGenerateInvoiceOnNew = orlan::CLng(menu->Fields("GenerateInvoiceOnNew").Value());
    mintInvoiceTemplateID = modStringHandler::NzLong(menu->Fields("InvoiceTemplateID").Value());
    mdteGenerateInvoiceDate = orlan::CDate(menu->Fields("GenerateInvoiceDate").Value());
}

bool Generation::ClearGenerateWorkFiles() {
    static constexpr std::pair<const char*, const char*> kTables[] = {
        {"wkCustomerServiceReport", "wcsp"},        {"wkInvoiceGenerateHeader", "wigh"},
        {"wkInvoiceGenerateItemDetail", "wigi"},    {"wkInvoiceGenerateItemSummary", "wigs"},
        {"wkInvoiceGenerateProjectDates", "wigp"}, {"wkInvoiceGenerateRevenueAllocations", "wiga"},
        {"wkCustomerServiceReportFigures", "wcsf"},
    };
    bool cleared = true;
    for (const auto& [table, prefix] : kTables) {
        mstrSQL = std::string("DELETE FROM ") + table + " WHERE " + support::LogonCondition(prefix);
        if (!modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstrSQL)) cleared = false;
    }
    return cleared;
}

void Generation::Checkpoint() {
    // The lines' rows are written a batch at a time, and committed every
    // few batches: each commit writes again every page the batches changed.
    constexpr long kLinesPerBatch = 1000;
    constexpr long kLinesPerTransaction = 20 * kLinesPerBatch;
    if (!mbooInTransaction || ++mlngWritesSinceCommit % kLinesPerBatch != 0) return;
    if (!WriteGatheredRows()) mbooWalkFailed = true;
    if (mlngWritesSinceCommit < kLinesPerTransaction) return;
    orlan::data::Connection& connection = *ThisComponent().connection;
    connection.CommitTrans();
    connection.BeginTrans();
    mlngWritesSinceCommit = 0;
}

void Generation::DisplayProgress(const std::string& text) {
    mobjProgressBar->pDisplayProgressKeyField(text, text);
    orlan::ui::DoEvents();
}

void Generation::CloseRecordsets() {
    Component& component = ThisComponent();
    mProjectDates.Clear();
    // The member shares its row with the cache: let go, not closed twice.
    mrstService.reset();
    mrstEmployee.reset();
    for (auto* records : {&mServiceRecords, &mEmployeeRecords}) {
        for (auto& [code, record] : *records) modDataAccessHandler::CloseRecordset(component, record);
        records->clear();
    }
    for (orlan::data::RecordsetPtr* recordset : {&mrstWorkfile, &mrstItemRows, &mrstCustomer, &mrstProject,
                                                 &mrstQuote, &mrstRequest, &mrstCarrier,
                                                 &mrstInvoiceTemplate})
        modDataAccessHandler::CloseRecordset(component, *recordset);
}

bool Generation::IsAgreedChargeRun() const {
    return mstrInvoiceRunType == mobjInvoiceRunControls->pACInvoice() ||
           mstrInvoiceRunType == mobjInvoiceRunControls->pACCreditInvoice();
}

bool Generation::IsCreditRun() const { return mstrInvoiceRunType == mobjInvoiceRunControls->pACCreditInvoice(); }

void Generation::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kGenerateProFormasCode, step), text,
                                        mstrSQL);
}

void Generation::ReportCondition(const char* step, const char* text, const std::string& description) {
    const std::string point = support::Point(messages::kGenerateProFormasCode, step);
    const ErrObject err{messages::kObjectError, "BillingEngine", description};
    modErrorHandler::ReportError(ThisComponent(), point, modErrorHandler::ErrorMessage(point, text, err), err,
                                 mstrSQL);
}

}  // namespace proforma
}  // namespace BillingEngine
