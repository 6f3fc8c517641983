#include <string>

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modReport.h"
#include "Quotes/QuoteLayoutStyle.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using OrlanShared::modStringHandler::NzDouble;
using OrlanShared::modStringHandler::NzString;

// A pair of header captions shown with their value, or hidden and emptied.
void ShowEstimatePair(orlan::report::ActiveReport& layout, const char* label, const char* value,
                      const std::string* text) {
    layout.Controls(label).SetVisible(text != nullptr);
    layout.Controls(value).SetVisible(text != nullptr);
    layout.Controls(value).SetCaption(text ? *text : std::string());
}

// The heading of a quote (1) or an order (2), as the company words it.
void SetQuoteHeading(orlan::report::ActiveReport& layout, const char* objectID, bool order) {
    orlan::report::Control& heading = layout.Controls("lblQuoteDescription");
    modDocumentNumber::TextReplacement replacement;
    if (!modDocumentNumber::ReadDocumentTextReplacements(objectID, order ? "lblOrderDescription" : "lblQuoteDescription",
                                                         replacement)) {
        heading.SetCaption(order ? "Order" : "Quote");
        return;
    }
    if (replacement.hide) {
        heading.SetVisible(false);
        return;
    }
    heading.SetCaption(replacement.text);
    heading.SetAlignment(static_cast<orlan::report::Alignment>(modReport::ConvertFieldAlignment(replacement.alignment)));
    orlan::report::Font font = heading.TextFont();
    if (!replacement.fontName.empty()) font.name = replacement.fontName;
    if (replacement.fontSize > 0) font.size = replacement.fontSize;
    font.bold = replacement.fontWeight >= 700;
    font.italic = replacement.italic;
    font.underline = replacement.underline;
    heading.SetFont(font);
}

}  // namespace

void QuoteLayout::hdrQuoteNumber_Format() {
    // The quote's pages count from the page its first section lies on,
    // whatever order the engine raises the print events in.
    mintQuoteFirstPage = PageNumber();
    mintQuotePageNumber = 0;
}

void QuoteLayout::PageHeader_BeforePrint() {
    mintQuotePageNumber = PageNumber() - mintQuoteFirstPage + 1;
    Controls("txtPageNumber").SetText(std::to_string(mintQuotePageNumber));
}

void QuoteLayout::PageHeader_Format() {
    try {
        LoadQuoteHeadings();
        currency_.Ensure(*this, NzString(Controls("txtCurrencyCode").Value()), *this);
        if (!AgreedCharge()) SetServiceEstimateLabels();
        LoadProjectTitle();
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(style_.objectID) + "-012", messages::kQuotePageHeaderError);
    }
}

// The letterhead, then what only the quotes word: quote or order, and the version.
void QuoteLayout::LoadQuoteHeadings() {
    PrintLayouts::LoadBillerDetails(*this, style_.letterhead, Controls("txtBillerDetailsID").Value(), 0, mstrGSTText);
    const orlan::Variant& kind = Controls(AgreedCharge() ? "QuoteOrderTypeID" : "txtQuoteOrderTypeID").Value();
    const long kindNumber = kind.IsNull() ? 0 : orlan::CLng(kind);
    if (kindNumber == 1 || kindNumber == 2) {
        const bool order = kindNumber == 2;
        SetQuoteHeading(*this, style_.objectID, order);
        Controls("lblType").SetCaption(order ? "Order" : "Quote");
        Controls("lblQuoteOrderFor").SetCaption(order ? "Order For:" : "Quote For:");
        Controls("lblQuoteOrderDescription").SetCaption(order ? "Order Description:" : "Quote Description:");
    }
    const orlan::Variant& version = Controls("VersionNumber").Value();
    Controls("lblVersion").SetCaption(version.IsNull() ? "Current" : orlan::CStr(version));
    if (!AgreedCharge()) {
        Controls("lblGSTText").SetVisible(true);
        Controls("lblZeroRatedGSTFree").SetVisible(true);
    }
}

// A quote without a project, or whose project has no title, shows none.
void QuoteLayout::LoadProjectTitle() {
    orlan::report::Control& title = Controls("lblProjectTitle");
    title.SetCaption("");
    const orlan::Variant& code = Controls("ProjectCode").Value();
    if (code.IsNull()) return;
    const orlan::data::Statement sql{"SELECT PROJECT.\"Project Title\" FROM PROJECT WHERE PROJECT.\"Project Code\" = ? "
                                     "AND PROJECT.CompanyID = ?;",
                                     {orlan::CStr(code), Env().vlngCompanyID}};
    orlan::data::RecordsetPtr project;
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(sql, project);
        if (!project->IsEOF()) title.SetCaption(NzString(project->Fields("Project Title").Value()));
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(style_.objectID) + "-012", messages::kQuotePageHeaderError,
                                       orlan::data::ShownStatement(sql));
    }
    modDataAccessHandler::CloseRecordset(project);
}

// The estimate figures the time-and-materials quote asks to print, and
// whether its rate lines print at all.
void QuoteLayout::SetServiceEstimateLabels() {
    try {
        const bool includingTax = PrintsIncludingTax();
        auto amountOf = [this](const char* field) {
            return pFormat_CurrencyControl(true, NzDouble(Controls(field).Value()));
        };
        auto hoursOf = [this](const char* field) {
            return orlan::Format(orlan::Variant(NzDouble(Controls(field).Value())), "0.0");
        };
        const bool basedOnEstimate = BoxTicked("TMServiceBasedOnEstimate");

        std::string ceiling;
        const bool printCeiling = BoxTicked("PrintServicesCeilingCharge");
        if (printCeiling) ceiling = amountOf(includingTax ? "ServicesCeilingCharge" : "ServicesCeilingChargeExTax");
        ShowEstimatePair(*this, "lblServCeilingChargeLabel", "lblServCeilingCharge", printCeiling ? &ceiling : nullptr);

        std::string hours;
        const bool estimatedHours = BoxTicked("PrintEstimatedChargeHours");
        const bool lineHours = BoxTicked("PrintLineItemChargeHours");
        if (estimatedHours)
            hours = hoursOf(basedOnEstimate ? "EstimatedChargeHours" : "TMActualServiceHours");
        else if (lineHours)
            hours = hoursOf("LineItemChargeHours");
        ShowEstimatePair(*this, "lblEstServChargeHoursLabel", "lblEstServChargeHours",
                         estimatedHours || lineHours ? &hours : nullptr);

        std::string amount;
        const bool estimatedAmount = BoxTicked("PrintEstimatedChargeAmount");
        const bool lineAmount = BoxTicked("PrintLineItemChargeAmount");
        if (estimatedAmount && basedOnEstimate)
            amount = amountOf(includingTax ? "EstimatedChargeAmount" : "EstimatedChargeAmountExTax");
        else if (estimatedAmount)
            amount = amountOf(includingTax ? "TMActualServiceAmountIncTax" : "TMActualServiceAmountExTax");
        else if (lineAmount)
            amount = amountOf(includingTax ? "LineItemChargeAmount" : "LineItemChargeAmountExTax");
        ShowEstimatePair(*this, "lblEstServChargeAmtLabel", "lblEstServChargeAmt",
                         estimatedAmount || lineAmount ? &amount : nullptr);

        // A quote charged on its estimate or on actual time prints no rate lines.
        Sections("Detail").SetVisible(!(basedOnEstimate || BoxTicked("TMServiceBasedOnActual")));
    } catch (...) {
        ReportQuoteFailure(std::string(style_.objectID) + "-011", messages::kServiceEstimateLabelsError);
    }
}

// The quote's own choice, read from the row the engine stands on: the detail
// field that carries it is not yet bound when the first page header is laid out.
bool QuoteLayout::PrintsIncludingTax() {
    const orlan::Variant& value = DataSource().Recordset().Fields("PrintAmountsIncludingTax").Value();
    return !value.IsNull() && orlan::CBool(value);
}

}  // namespace PrintLayouts
