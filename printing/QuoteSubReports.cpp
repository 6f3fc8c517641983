#include "PrintLayouts/QuoteSubReports.h"

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/InvoiceSubReports.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modLoadFormReport.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

// The engine's own error in a quote sub-report: reported, the engine's message suppressed.
void ReportQuoteSubReportError(const char* objectID, const char* words, long number, const std::string& description,
                               bool& cancelDisplay) {
    ModuleState& state = State();
    state.gstrReportErrorPoint = std::string(objectID) + "-001";
    state.gstrReportErrorMessage = state.gstrReportErrorPoint + words + orlan::vbCrLf + description;
    modError::HandleReportError(1, number, state.gstrReportErrorMessage, {messages::kOutputReportDetail});
    cancelDisplay = true;
}

}  // namespace

rptQuotesEstimatesGSTACTotals::rptQuotesEstimatesGSTACTotals() : ActiveReport("rptQuotesEstimatesGSTACTotals") {
    Sections("ReportHeader").Format = [this] { ReportHeader_Format(); };
    Sections("Detail").Format = [this] { Detail_Format(); };
}

void rptQuotesEstimatesGSTACTotals::ReportStart() { modLoadFormReport::SubReportLoad("PRJRP065", *this); }

void rptQuotesEstimatesGSTACTotals::ReportHeader_Format() {
    try {
        const std::string& format = Parent<GSTInvoiceParent>().pstrREPORTCurrencyFormat;
        Controls("SumOfItemDiscountedAmount").SetOutputFormat(format);
        Controls("SumOfItemTaxAmount").SetOutputFormat(format);
    } catch (...) {
        modError::ReportCurrent("PRJRP065-002", messages::kQuoteTotalsHeaderError, {});
    }
}

void rptQuotesEstimatesGSTACTotals::Detail_Format() {
    try {
        GSTInvoiceParent& parent = Parent<GSTInvoiceParent>();
        orlan::data::Recordset& rows = DataSource().Recordset();
        using OrlanShared::modStringHandler::NzDouble;
        Controls("lblSumOfItemDiscountedAmount")
            .SetCaption(parent.pFormat_CurrencyControl(true, NzDouble(rows.Fields("SumOfItemDiscountedAmount").Value())));
        Controls("lblSumOfItemTaxAmount")
            .SetCaption(parent.pFormat_CurrencyControl(true, NzDouble(rows.Fields("SumOfItemTaxAmount").Value())));
    } catch (...) {
        modError::ReportCurrent("PRJRP065-DF01", messages::kQuoteTotalsDetailError, {});
    }
}

void rptQuotesEstimatesGSTACTotals::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportQuoteSubReportError("PRJRP065", messages::kShowingQuoteACTotalsError, number, description, cancelDisplay);
}

rptQuotesEstimatesGSTTMTotals::rptQuotesEstimatesGSTTMTotals() : ActiveReport("rptQuotesEstimatesGSTTMTotals") {}

void rptQuotesEstimatesGSTTMTotals::ReportStart() { modLoadFormReport::SubReportLoad("PRJRP066", *this); }

void rptQuotesEstimatesGSTTMTotals::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportQuoteSubReportError("PRJRP066", messages::kShowingQuoteTMTotalsError, number, description, cancelDisplay);
}

rptQuotesEstimatesGSTUDT::rptQuotesEstimatesGSTUDT() : ActiveReport("rptQuotesEstimatesGSTUDT") {}

void rptQuotesEstimatesGSTUDT::ReportStart() { modLoadFormReport::SubReportLoad("PRJRP084", *this); }

void rptQuotesEstimatesGSTUDT::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportQuoteSubReportError("PRJRP084", messages::kShowingQuoteUDTError, number, description, cancelDisplay);
}

rptQuotesEstimatesGSTUDTAttachment::rptQuotesEstimatesGSTUDTAttachment()
    : ActiveReport("rptQuotesEstimatesGSTUDTAttachment") {
    Sections("Detail").BeforePrint = [this] { booPrintingUDTAttachments = true; };
}

void rptQuotesEstimatesGSTUDTAttachment::ReportStart() { modLoadFormReport::SubReportLoad("PRJRP085", *this); }

void rptQuotesEstimatesGSTUDTAttachment::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportQuoteSubReportError("PRJRP085", messages::kShowingQuoteUDTAttachmentsError, number, description,
                              cancelDisplay);
}

}  // namespace PrintLayouts
