#include <cmath>

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/QuoteSubReports.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modLoadFormReport.h"
#include "PrintLayouts/modReport.h"
#include "Quotes/QuoteLayoutStyle.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using QuoteStyle = QuoteLayout::QuoteLayoutStyle;

const QuoteStyle kAgreedChargeQuoteStyle{
    "rptQuotesEstimatesGSTAC",
    "PRJRP064",
    true,
    messages::kShowingQuoteACError,
    "0.153,0.865972222,1.771527778,5.156944444,5.984027778,6.791666667,7.952083333,8.464583333,8.956944444,10.40",
    "cldQuotesEstimatesGSTACTotals",
    {"PRJRP064", LetterheadStyle::Address::StreetWithHiddenPostal, true, LetterheadStyle::TaxCaptions::Quote, true},
    {"PRJRP064", "lblItemAmount_HEADING", "Amount", messages::kLoadingCurrencyDetailsError, false},
};

const QuoteStyle kTimeQuoteStyle{
    "rptQuotesEstimatesGSTTM",
    "PRJRP063",
    false,
    messages::kShowingQuoteTMError,
    "0.153,1.229166663,1.661805551,2.213194438,2.64652777,5.770833317,7.291666646,7.65625000,8.25000000,8.96875000,"
    "9.30972222,10.40",
    "cldQuotesEstimatesGSTTMTotals",
    {"PRJRP063", LetterheadStyle::Address::StreetWithHiddenPostal, true, LetterheadStyle::TaxCaptions::Quote, true},
    {"PRJRP063", "lblItemRate_HEADING", "Rate", messages::kLoadingCurrencyDetailsError, false},
};

constexpr const char* kAttachmentPageColumns = "0.153,10.4";
constexpr double kColumnTop = 2.67;
constexpr double kColumnBottom = 6.87;
constexpr const char* kTextSubReportControls[] = {"cldQuotesEstimatesGSTUDT", "cldQuotesEstimatesGSTUDTAttachment"};

}  // namespace

void ReportQuoteFailure(const std::string& errorPoint, const char* words) {
    const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
    ModuleState& state = State();
    state.gstrReportErrorPoint = errorPoint;
    state.gstrReportErrorMessage = errorPoint + words + orlan::vbCrLf + err.Description;
    modError::HandleReportError(1, err.Number, state.gstrReportErrorMessage);
}

rptQuotesEstimatesGSTAC::rptQuotesEstimatesGSTAC() : QuoteLayout(kAgreedChargeQuoteStyle) {
    Sections("Detail").Format = [this] { Detail_Format(); };
    Sections("Detail").AfterPrint = [this] { Detail_AfterPrint(); };
    Sections("ftrQuoteNumberTotals").Format = [this] { ftrQuoteNumberTotals_Format(); };
    Sections("ftrQuoteNumber").Format = [this] { ftrQuoteNumber_Format(); };
    Sections("PageFooter").Format = [this] { PageFooter_Format(); };
}

rptQuotesEstimatesGSTTM::rptQuotesEstimatesGSTTM() : QuoteLayout(kTimeQuoteStyle) {
    Sections("Detail").Format = [this] { Detail_Format(); };
    Sections("ftrQuoteNumberTotals").Format = [this] { ftrQuoteNumberTotals_Format(); };
    Sections("ftrQuoteNumber").Format = [this] { ftrQuoteNumber_Format(); };
    Sections("PageFooter").Format = [this] { PageFooter_Format(); };
}

QuoteLayout::QuoteLayout(const QuoteLayoutStyle& style)
    : ActiveReport(style.name), style_(style), currency_(style.currency) {
    Sections("PageHeader").Format = [this] { PageHeader_Format(); };
    Sections("PageHeader").BeforePrint = [this] { PageHeader_BeforePrint(); };
    Sections("hdrQuoteNumber").Format = [this] { hdrQuoteNumber_Format(); };
}

bool QuoteLayout::AgreedCharge() const { return style_.agreedCharge; }

std::string QuoteLayout::pFormat_CurrencyControl(bool byTransactionCurrency, double moneyValue) {
    return currency_.Format(byTransactionCurrency, moneyValue);
}

rptQuotesEstimatesGSTUDTAttachment& QuoteLayout::Attachments() {
    return dynamic_cast<rptQuotesEstimatesGSTUDTAttachment&>(*Controls("cldQuotesEstimatesGSTUDTAttachment").Report());
}

void QuoteLayout::GiveData(orlan::report::Control& subReport, const orlan::data::Statement& sql) {
    orlan::report::DataControl& data = subReport.Report()->DataSource();
    data.SetConnectionString(ThisComponent().storedConnectionText);
    data.SetSource(sql);
}

std::string QuoteLayout::QuoteNumber() { return Controls("txtQuoteNumber").Text(); }

bool QuoteLayout::BoxTicked(const char* control) {
    const orlan::Variant& value = Controls(control).Value();
    return !value.IsNull() && orlan::CBool(value);
}

void QuoteLayout::ReportStart() {
    orlan::data::RecordsetPtr criteria;
    try {
        modReport::pReportOpen(*this);
        modLoadFormReport::InvoiceReportLoad(style_.objectID, *this);
        mstrMainMenuObjectID = modMainMenu::GetMainMenuObjectID(style_.name);
        criteria = modReport::GetSelectionCriteria(mstrMainMenuObjectID);
        if (!criteria || criteria->IsEOF()) orlan::Raise(3021, messages::kNoQuoteCriteria);
        const orlan::Variant version = criteria->Fields("VersionNumber").Value();
        mstrRecordSourceType = version.IsNull() ? "Current" : "Version";
        if (!version.IsNull()) mintVersionNumber = OrlanShared::modStringHandler::NzLong(version);
        modDataAccessHandler::CloseRecordset(criteria);
        DataSource().SetConnectionString(ThisComponent().storedConnectionText);
        ChooseRecordSource();
        Controls(style_.totalsControl)
            .SetReport(AgreedCharge() ? std::shared_ptr<orlan::report::ActiveReport>(
                                            std::make_shared<rptQuotesEstimatesGSTACTotals>())
                                      : std::make_shared<rptQuotesEstimatesGSTTMTotals>());
        Controls("cldQuotesEstimatesGSTUDT").SetReport(std::make_shared<rptQuotesEstimatesGSTUDT>());
        Controls("cldQuotesEstimatesGSTUDTAttachment").SetReport(std::make_shared<rptQuotesEstimatesGSTUDTAttachment>());
        currency_.Reset();
    } catch (...) {
        ReportQuoteFailure(std::string(style_.objectID) + (AgreedCharge() ? "-004" : "-002"),
                           AgreedCharge() ? messages::kQuoteReportStartError : messages::kTimeQuoteStartError);
        // Without its record source the run has nothing to print.
        Cancel();
    }
    modDataAccessHandler::CloseRecordset(criteria);
}

void QuoteLayout::PageEnd() {
    try {
        const bool attachmentPage = Attachments().booPrintingUDTAttachments;
        const auto& settings = PageSettings();
        const auto topMargin = static_cast<std::int32_t>(std::lround(settings.topMargin));
        const auto leftMargin = static_cast<std::int32_t>(std::lround(settings.leftMargin));
        modReport::locDrawVerticalLines(Canvas(), attachmentPage ? kAttachmentPageColumns : style_.itemPageColumns,
                                        kColumnTop, kColumnBottom, topMargin, leftMargin);
        if (AgreedCharge()) {
            Controls("lblPageFooter").SetVisible(!attachmentPage);
            Controls("lblPageAmount").SetVisible(!attachmentPage);
        }
        modReport::DrawPageBorder(*this, 0, 0, 0);
    } catch (...) {
        ReportQuoteFailure(std::string(style_.objectID) + (AgreedCharge() ? "-002" : "-ARPE"),
                           AgreedCharge() ? messages::kQuotePageEndError : messages::kTimeQuotePageEndError);
    }
}

void QuoteLayout::NoData(bool& cancel) {
    State().gbolNoDataReturned = true;
    cancel = true;
    ReportEnd();
}

void QuoteLayout::ReportEnd() {
    try {
        Controls(style_.totalsControl).SetReport(nullptr);
        for (const char* name : kTextSubReportControls) Controls(name).SetReport(nullptr);
        modReport::pReportClose(*this, false);
    } catch (...) {
        ReportQuoteFailure(std::string(style_.objectID) + (AgreedCharge() ? "-003" : "-ARRE"),
                           AgreedCharge() ? messages::kQuoteReportEndError : messages::kTimeQuoteReportEndError);
    }
}

void QuoteLayout::Activate() { modReport::pReportActivate(*this); }

void QuoteLayout::Deactivate() { modReport::pReportDeactivate(*this); }

void QuoteLayout::Error(long number, const std::string& description, bool& cancelDisplay) {
    ModuleState& state = State();
    state.gstrReportErrorPoint = std::string(style_.objectID) + "-001";
    state.gstrReportErrorMessage = state.gstrReportErrorPoint + style_.engineErrorWords + orlan::vbCrLf + description;
    modError::HandleReportError(1, number, state.gstrReportErrorMessage, {messages::kOutputReportDetail});
    cancelDisplay = true;
}

}  // namespace PrintLayouts
