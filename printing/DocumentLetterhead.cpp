#include "PrintLayouts/DocumentLetterhead.h"

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modReport.h"
#include "PrintLayouts/modString.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;
using orlan::report::ActiveReport;

constexpr const char* kLetterheadFields[] = {"txtCompanyName",   "txtCompanyACN",    "txtCompanyFax",
                                             "txtCompanyWebAddress", "txtCompanyPhone", "txtCompanyStreet",
                                             "txtCompanyStateProvince", "txtGSTRegistration"};

std::string BillerText(orlan::data::Recordset& biller, const char* column) {
    return OrlanShared::modStringHandler::NzString(biller.Fields(column).Value());
}

bool BillerHas(orlan::data::Recordset& biller, const char* column) { return !biller.Fields(column).Value().IsNull(); }

// "Prefix number", the line set only when the number is there.
void SetPrefixedLine(ActiveReport& layout, orlan::data::Recordset& biller, const char* field, const char* prefix,
                     const char* number) {
    if (BillerHas(biller, number))
        layout.Controls(field).SetText(BillerText(biller, prefix) + " " + BillerText(biller, number));
}

void SetCaptionedLine(ActiveReport& layout, orlan::data::Recordset& biller, const char* field, const char* caption,
                      const char* column) {
    if (BillerHas(biller, column)) layout.Controls(field).SetText(caption + BillerText(biller, column));
}

// The street line and the state line of one of the biller's addresses.
void SetAddress(ActiveReport& layout, orlan::data::Recordset& biller, const char* streetField, const char* stateField,
                const char* street, const char* state, const char* postcode, const char* gap) {
    if (BillerHas(biller, street)) layout.Controls(streetField).SetText(BillerText(biller, street));
    if (BillerHas(biller, state)) {
        std::string line = BillerText(biller, state);
        if (BillerHas(biller, postcode)) line += gap + BillerText(biller, postcode);
        layout.Controls(stateField).SetText(line);
    }
}

void ClearLetterhead(ActiveReport& layout, const LetterheadStyle& style) {
    for (const char* field : kLetterheadFields) layout.Controls(field).SetText("");
    if (style.address == LetterheadStyle::Address::StreetWithHiddenPostal) {
        layout.Controls("txtPostalStreet").SetText("");
        layout.Controls("txtPostalStateProvince").SetText("");
    }
}

void RemoveLogo(ActiveReport& layout, const LetterheadStyle& style) {
    if (style.quoteLogo)
        modReport::pSetCustomerQuoteOrderLogo_Picture(layout, "");
    else
        modReport::pSetInvoiceLogo_Picture(layout, "");
}

void FillFromBiller(ActiveReport& layout, const LetterheadStyle& style, orlan::data::Recordset& biller,
                    std::int32_t addressOption) {
    if (BillerHas(biller, "bildBillerName"))
        layout.Controls("txtCompanyName").SetText(BillerText(biller, "bildBillerName"));
    SetPrefixedLine(layout, biller, "txtCompanyACN", "bildBillerACNPrefixText", "bildBillerACN");
    SetCaptionedLine(layout, biller, "txtCompanyFax", "Fax: ", "bildBillerFaxNumber");
    SetCaptionedLine(layout, biller, "txtCompanyWebAddress", "Web: ", "bildCompanyWebAddress");
    SetCaptionedLine(layout, biller, "txtCompanyPhone", "Tel: ", "bildBillerPhoneNumber");
    if (style.address == LetterheadStyle::Address::StreetWithHiddenPostal) {
        SetAddress(layout, biller, "txtCompanyStreet", "txtCompanyStateProvince", "bildBillerStreet",
                   "bildBillerStateProvince", "bildBillerPostcode", "  ");
        SetAddress(layout, biller, "txtPostalStreet", "txtPostalStateProvince", "bildBillerPostalStreet",
                   "bildBillerPostalStateProvince", "bildBillerPostalPostcode", " ");
    } else if (addressOption == 1) {
        SetAddress(layout, biller, "txtCompanyStreet", "txtCompanyStateProvince", "bildBillerStreet",
                   "bildBillerStateProvince", "bildBillerPostcode", "  ");
    } else if (addressOption == 2) {
        SetAddress(layout, biller, "txtCompanyStreet", "txtCompanyStateProvince", "bildBillerPostalStreet",
                   "bildBillerPostalStateProvince", "bildBillerPostalPostcode", " ");
    }
    SetPrefixedLine(layout, biller, "txtGSTRegistration", "bildBillerGSTRegistrationPrefixText",
                    "bildBillerGSTRegistration");
    const char* logoColumn = style.quoteLogo ? "bildCustomerQuoteOrderLogoFileName" : "bildInvoiceLogoFileName";
    const std::string logo = BillerText(biller, logoColumn);
    if (style.quoteLogo)
        modReport::pSetCustomerQuoteOrderLogo_Picture(layout, logo);
    else
        modReport::pSetInvoiceLogo_Picture(layout, logo);
}

void SetTaxCaptions(ActiveReport& layout, const LetterheadStyle& style, const std::string& label) {
    using Captions = LetterheadStyle::TaxCaptions;
    switch (style.taxCaptions) {
        case Captions::LandscapeInvoice:
            layout.Controls("lblTaxLabel").SetCaption(label + "%");
            layout.Controls("lblGSTTotal").SetCaption(label + ":");
            layout.Controls("lblGSTText").SetCaption("Zero Rated / " + label + " Free:");
            break;
        case Captions::PortraitInvoice:
            layout.Controls("lblTaxLabel").SetCaption(label + "%");
            layout.Controls("lblGSTTotal").SetCaption(label + ":");
            layout.Controls("lblGSTText").SetCaption(label + " Free:");
            break;
        case Captions::Quote:
            layout.Controls("lblTaxLabel").SetCaption(label);
            layout.Controls("lblGSTText").SetCaption(label + " Free:");
            break;
    }
}

}  // namespace

std::string JoinStateAndPostcode(const Variant& state, const Variant& postcode, bool byNull) {
    const bool hasState = byNull ? !state.IsNull() : !modString::ProcessBlankField(state);
    const bool hasPostcode = byNull ? !postcode.IsNull() : !modString::ProcessBlankField(postcode);
    using OrlanShared::modStringHandler::NzString;
    if (hasState && hasPostcode) return NzString(state) + " " + NzString(postcode);
    if (hasState) return NzString(state);
    if (hasPostcode) return NzString(postcode);
    return " ";
}

void LoadBillerDetails(ActiveReport& layout, const LetterheadStyle& style, const Variant& billerID,
                       std::int32_t addressOption, std::string& gstText) {
    orlan::data::Statement sql;
    orlan::data::RecordsetPtr biller;
    try {
        ClearLetterhead(layout, style);
        if (modString::ProcessBlankField(billerID)) {
            RemoveLogo(layout, style);
        } else {
            sql = {"SELECT BillerDetails.* FROM BillerDetails WHERE BillerDetails.bildUniqueBillerID = ?;",
                   {orlan::CLng(billerID)}};
            modDataAccessHandler::OpenRecordsetKeysetReadOnly(sql, biller);
            if (biller->IsEOF()) {
                RemoveLogo(layout, style);
                orlan::Raise(3021, "No biller " + orlan::CStr(billerID) + " in BillerDetails.");
            }
            FillFromBiller(layout, style, *biller, addressOption);
        }
        modCompanyProcessing::GetGSTText(Env().vlngCompanyID, gstText);
        if (!modString::ProcessBlankField(Variant(gstText))) SetTaxCaptions(layout, style, gstText);
        layout.Controls("txtStateProvincePostcode")
            .SetText(JoinStateAndPostcode(layout.Controls("txtStateProvince").Value(),
                                          layout.Controls("txtPostcode").Value(), style.customerLineByNull));
        const Variant& zeroRated = layout.Controls("chkZeroRatedGSTFree").Value();
        layout.Controls("lblZeroRatedGSTFree").SetCaption(!zeroRated.IsNull() && orlan::CBool(zeroRated) ? "Yes" : "No");
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(style.objectID) + "-GCD1", messages::kCompanyDetailsError,
                                       orlan::data::ShownStatement(sql));
    }
    modDataAccessHandler::CloseRecordset(biller);
}

}  // namespace PrintLayouts
