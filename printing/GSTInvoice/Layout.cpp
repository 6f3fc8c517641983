#include <cmath>

#include "GSTInvoice/InvoiceLayoutStyle.h"
#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modLoadFormReport.h"
#include "PrintLayouts/modReport.h"
#include "PrintLayouts/modString.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using Style = rptPrintGSTInvoice::InvoiceLayoutStyle;

const Style kLandscapeInvoiceStyle{
    "rptPrintGSTInvoice",
    "CUSRP022",
    false,
    messages::kShowingInvoiceError,
    "0.153,0.865972222,1.771527778,5.156944444,5.984027778,6.968055556,7.952083333,8.543055556,9.172916667,10.40",
    "0.16,10.4",
    2.67,
    2.67,
    6.4,
    {"Product", "Service", "Misc", "Software"},
    {"CUSRP022", LetterheadStyle::Address::StreetWithHiddenPostal, false, LetterheadStyle::TaxCaptions::LandscapeInvoice,
     false},
    {"CUSRP022", "lblItemAmount", "Amount", messages::kLoadingCurrencyDetailsError, true},
};

const Style kPortraitInvoiceStyle{
    "rptPrintGSTInvoicePortrait",
    "CUSRP046",
    true,
    messages::kShowingPortraitInvoiceError,
    "0.093,0.416666667,1.076388889,4.097222222,4.618055556,5.119444444,5.806944444,6.1875,6.541666666,7.385",
    "0.09,7.38",
    3.335416667,
    3.33,
    8.8,
    {"Prod", "Serv", "Misc", "Soft"},
    {"CUSRP046", LetterheadStyle::Address::ByAddressOption, false, LetterheadStyle::TaxCaptions::PortraitInvoice,
     false},
    {"CUSRP046", "lblItemAmount", "Amount", messages::kLoadingCurrencyDetailsError, true},
};

constexpr double kTwipsPerCentimetre = 567;

}  // namespace

rptPrintGSTInvoice::rptPrintGSTInvoice() : rptPrintGSTInvoice(kLandscapeInvoiceStyle) {}

rptPrintGSTInvoicePortrait::rptPrintGSTInvoicePortrait() : rptPrintGSTInvoice(kPortraitInvoiceStyle) {}

rptPrintGSTInvoice::rptPrintGSTInvoice(const InvoiceLayoutStyle& style)
    : ActiveReport(style.name), style_(style), currency_(style.currency) {
    Sections("hdrInvoiceNumber").Format = [this] { hdrInvoiceNumber_Format(); };
    Sections("hdrInvoiceNumber").BeforePrint = [this] { hdrInvoiceNumber_BeforePrint(); };
    Sections("Detail").Format = [this] { Detail_Format(); };
    Sections("Detail").AfterPrint = [this] { Detail_AfterPrint(); };
    Sections("ftrInvoiceNumberTotals").Format = [this] { ftrInvoiceNumberTotals_Format(); };
    Sections("ftrInvoiceNumber").Format = [this] { ftrInvoiceNumber_Format(); };
    Sections("PageFooter").Format = [this] { PageFooter_Format(); };
}

bool rptPrintGSTInvoice::Portrait() const { return style_.portrait; }

std::string rptPrintGSTInvoice::pFormat_CurrencyControl(bool byTransactionCurrency, double moneyValue) {
    return currency_.Format(byTransactionCurrency, moneyValue);
}

rptPrintGSTInvoiceUDTAttachment& rptPrintGSTInvoice::Attachments() {
    return dynamic_cast<rptPrintGSTInvoiceUDTAttachment&>(*Controls("cldPrintGSTInvoiceUDTAttachment").Report());
}

void rptPrintGSTInvoice::ReportStart() {
    modReport::pReportOpen(*this);
    modLoadFormReport::InvoiceReportLoad(style_.objectID, *this);
    modReport::pSetInvoiceLogo(*this);
    mstrMainMenuObjectID = modMainMenu::GetMainMenuObjectID(style_.name);
    pbooSubformShrunkAlready = false;
    orlan::report::DataControl& data = DataSource();
    data.SetConnectionString(ThisComponent().storedConnectionText);
    data.SetSource(modReport::GetGSTInvoiceRecordSource(mstrMainMenuObjectID));
    Controls("cldPrintGSTInvoiceUDT").SetReport(std::make_shared<rptPrintGSTInvoiceUDT>());
    Controls("cldPrintGSTInvoiceUDTAttachment").SetReport(std::make_shared<rptPrintGSTInvoiceUDTAttachment>());
    Controls("cldPrintGSTInvoiceTotalSub").SetReport(std::make_shared<rptPrintGSTInvoiceTotalSub>());
    double topOffset = 0;
    double leftOffset = 0;
    ReadInvoicePrintOptions(topOffset, leftOffset);
    if (Portrait()) MoveAddressBlock(topOffset, leftOffset);
    currency_.Reset();
}

bool rptPrintGSTInvoice::ReadInvoicePrintOptions(double& topOffset, double& leftOffset) {
    topOffset = 0;
    leftOffset = 0;
    mlngBillerAddressOption = 0;
    mbooAdditionalSpaceLine = false;
    orlan::data::Statement sql{Portrait() ? "SELECT SalesOrlanParameters.saapInvoiceWFAdjustTop, "
                                   "SalesOrlanParameters.saapInvoiceWFAdjustLeft, "
                                   "SalesOrlanParameters.saapPortraitInvoiceBillerAddressOption, "
                                   "SalesOrlanParameters.saapIsInvoicePrintAdditionalSpaceLineBetweenDetailLines "
                                 : "SELECT SalesOrlanParameters.saapIsInvoicePrintAdditionalSpaceLineBetweenDetailLines ",
                               {}};
    sql.Add("FROM SalesOrlanParameters WHERE SalesOrlanParameters.CompanyID = ? "
            "AND SalesOrlanParameters.saapUniqueID=1;",
            {Env().vlngCompanyID});
    orlan::data::RecordsetPtr options;
    bool read = false;
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(sql, options);
        if (!options->IsEOF() && options->RecordCount() != 0) {
            if (Portrait()) {
                const auto& top = options->Fields("saapInvoiceWFAdjustTop").Value();
                if (!modString::ProcessBlankField(top)) topOffset = orlan::CDbl(top);
                const auto& left = options->Fields("saapInvoiceWFAdjustLeft").Value();
                if (!modString::ProcessBlankField(left)) leftOffset = orlan::CDbl(left);
                const auto& address = options->Fields("saapPortraitInvoiceBillerAddressOption").Value();
                if (!modString::ProcessBlankField(address)) mlngBillerAddressOption = orlan::CLng(address);
            }
            mbooAdditionalSpaceLine =
                orlan::CBool(options->Fields("saapIsInvoicePrintAdditionalSpaceLineBetweenDetailLines").Value());
            read = true;
        }
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(style_.objectID) + "-500",
                                       messages::kSalesParametersError, orlan::data::ShownStatement(sql));
    }
    modDataAccessHandler::CloseRecordset(options);
    return read;
}

void rptPrintGSTInvoice::MoveAddressBlock(double topOffset, double leftOffset) {
    constexpr const char* kAddressBlock[] = {"txtCustomerName", "txtStreet", "txtStateProvincePostcode"};
    for (const char* name : kAddressBlock) {
        orlan::report::Control& control = Controls(name);
        control.SetTop(control.Top() + topOffset * kTwipsPerCentimetre);
    }
    for (const char* name : kAddressBlock) {
        orlan::report::Control& control = Controls(name);
        control.SetLeft(control.Left() + leftOffset * kTwipsPerCentimetre);
    }
}

void rptPrintGSTInvoice::PageEnd() {
    const bool attachmentPage = Attachments().booPrintingUDTAttachments;
    const auto& settings = PageSettings();
    const auto leftMargin = static_cast<std::int32_t>(std::lround(settings.leftMargin));
    const auto topMargin = static_cast<std::int32_t>(std::lround(settings.topMargin));
    modReport::locDrawVerticalLines(Canvas(), attachmentPage ? style_.attachmentPageColumns : style_.itemPageColumns,
                                    attachmentPage ? style_.attachmentPageTop : style_.itemPageTop,
                                    style_.columnBottom, topMargin, leftMargin);
    modReport::DrawPageBorder(*this, 0, 0, 0);
}

void rptPrintGSTInvoice::NoData(bool& cancel) {
    State().gbolNoDataReturned = true;
    cancel = true;
}

void rptPrintGSTInvoice::ReportEnd() {
    modReport::pReportClose(*this);
    for (const char* name : {"cldPrintGSTInvoiceUDT", "cldPrintGSTInvoiceUDTAttachment", "cldPrintGSTInvoiceTotalSub"})
        Controls(name).SetReport(nullptr);
}

void rptPrintGSTInvoice::Activate() { modReport::pReportActivate(*this); }

void rptPrintGSTInvoice::Deactivate() { modReport::pReportDeactivate(*this); }

void rptPrintGSTInvoice::Error(long number, const std::string& description, bool& cancelDisplay) {
    ModuleState& state = State();
    state.gstrReportErrorPoint = std::string(style_.objectID) + "-001";
    state.gstrReportErrorMessage = state.gstrReportErrorPoint + style_.reportErrorWords + orlan::vbCrLf + description;
    modError::HandleReportError(1, number, state.gstrReportErrorMessage, {"Application.OutputReport"});
    cancelDisplay = true;
}

}  // namespace PrintLayouts
