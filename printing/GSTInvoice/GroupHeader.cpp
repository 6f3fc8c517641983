#include "GSTInvoice/InvoiceLayoutStyle.h"
#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modString.h"
#include "PrintedStamps.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

bool ControlIsBlank(orlan::report::ActiveReport& layout, const char* name) {
    return modString::ProcessBlankField(layout.Controls(name).Value());
}

constexpr const char* kProFormaStatus = "15";

}  // namespace

void rptPrintGSTInvoice::hdrInvoiceNumber_Format() {
    try {
        StampDatePrinted();
        if (!Portrait())
            Controls("lblServiceProject").SetCaption(ControlIsBlank(*this, "txtServiceProjectCode") ? "" : "Project:");
        LoadBillerDetails();
        currency_.Ensure(*this, OrlanShared::modStringHandler::NzString(Controls("txtCurrencyCode").Value()), *this);
        ReadInvoiceType();
        if (!Portrait()) {
            const bool noOrder = ControlIsBlank(*this, "txtQuoteNumber");
            Controls("lblQuoteLabel").SetCaption(noOrder ? "" : "Order Number:");
            Controls("lblQuoteLabel").SetVisible(!noOrder);
            Controls("txtQuoteNumber").SetVisible(true);
        }
        const bool orderDescription = mbooDebitFlag && !ControlIsBlank(*this, "txtQuoteDescription");
        Controls("lblQuoteDescLabel").SetCaption(orderDescription ? "Order Description:" : "");
        if (!Portrait()) Controls("lblQuoteDescLabel").SetVisible(orderDescription);
        Controls("txtQuoteDescription").SetVisible(mbooDebitFlag);
        ReadCustomerFormat();
        Controls("cldPrintGSTInvoiceTotalSub").SetVisible(mintInvoiceFormatID != 2);
        const bool proForma = Controls("txtStatus").Text() == kProFormaStatus;
        Controls("lblPrintedDescription")
            .SetCaption(Controls(proForma ? "txtProFormaPrintedDescription" : "txtPrintedDescription").Text());
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(style_.objectID) + "-HINF", messages::kInvoiceHeaderFormatError);
    }
}

// The invoice is stamped each time its header is laid out, with the moment
// as a date-time value: at once in a preview, and once its document is out
// on paper or in a file (PrintedStamps.h).
void rptPrintGSTInvoice::StampDatePrinted() {
    const orlan::Variant company = Controls("txtCompanyID").Value();
    if (company.IsNull()) return;
    StampPrinted(Controls("txtInvoiceNumber").Text(), orlan::CLng(company), std::string(style_.objectID) + "-HINF");
}

void rptPrintGSTInvoice::LoadBillerDetails() {
    const orlan::Variant billerID = Portrait() ? orlan::Variant(Controls("txtBillerDetailsID").Text())
                                               : Controls("txtBillerDetailsID").Value();
    PrintLayouts::LoadBillerDetails(*this, style_.letterhead, billerID, mlngBillerAddressOption, mstrGSTText);
    auto showPair = [this](const char* field, const char* label) {
        const bool shown = !ControlIsBlank(*this, field);
        Controls(field).SetVisible(shown);
        Controls(label).SetVisible(shown);
    };
    showPair("txtCustomerPONumber", "lblPONo");
    if (Portrait()) return;
    const bool noDelivery = ControlIsBlank(*this, "txtDeliverStreet") &&
                            ControlIsBlank(*this, "txtDeliverStateProvince") &&
                            ControlIsBlank(*this, "txtDeliverPostcode");
    Controls("txtDeliverStreet").SetVisible(!noDelivery);
    Controls("lblDeliverTo").SetVisible(!noDelivery);
    Controls("txtDeliverStateProvincePostcode")
        .SetText(JoinStateAndPostcode(Controls("txtDeliverStateProvince").Value(),
                                      Controls("txtDeliverPostcode").Value(), false));
    showPair("txtInstructions", "lblInstructions");
    showPair("txtCarrier", "lblCarrier");
}

void rptPrintGSTInvoice::ReadInvoiceType() {
    mbooDebitFlag = true;
    modDataAccessHandler::ScopedRecordset type;
    type.OpenReadOnly("SELECT InvoiceTypes.DebitFlag FROM InvoiceTypes WHERE InvoiceTypes.InvoiceType = ?;",
                      {Controls("txtInvoiceType").Text()});
    if (type.HasRow()) mbooDebitFlag = orlan::CBool(type->Fields("DebitFlag").Value());
}

void rptPrintGSTInvoice::ReadCustomerFormat() {
    mintInvoiceFormatID = 1;
    const orlan::Variant company = Controls("txtCompanyID").Value();
    if (company.IsNull()) return;
    modDataAccessHandler::ScopedRecordset customer;
    customer.OpenReadOnly("SELECT CUSTOMER.InvoiceFormatID FROM CUSTOMER WHERE CUSTOMER.\"Customer Code\" = ? "
                          "AND CUSTOMER.CompanyID = ?;",
                          {Controls("txtCustomerCode").Text(), orlan::CLng(company)});
    if (!customer.HasRow()) return;
    const orlan::Variant& format = customer->Fields("InvoiceFormatID").Value();
    mintInvoiceFormatID = format.IsNull() ? 0 : orlan::CInt(format);
}

void rptPrintGSTInvoice::hdrInvoiceNumber_BeforePrint() {
    const std::string& number = Controls("txtInvoiceNumber").Text();
    if (number != mstrCurrentInvoiceNumber) {
        // A new invoice: its pages count from 1 and its amounts from nothing.
        mintInvoicePageNumber = 1;
        mstrCurrentInvoiceNumber = number;
        const orlan::Variant company = Controls("txtCompanyID").Value();
        mlngCurrentCompanyID = company.IsNull() ? Env().vlngCompanyID : orlan::CLng(company);
        mdblLastItemAmount = 0;
        mdblAmountCarriedForward = 0;
    } else {
        ++mintInvoicePageNumber;
    }
    Controls("txtPageNumber").SetText(std::to_string(mintInvoicePageNumber));
}

}  // namespace PrintLayouts
