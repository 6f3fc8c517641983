#include <charconv>

#include "GSTInvoice/InvoiceLayoutStyle.h"
#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modString.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

constexpr const char* kItemTypes[] = {"PP", "SE", "MI", "SW"};
constexpr const char* kUnallocatedService = "~~~~~~~~";
constexpr const char* kLineBreak = "\r\n";

// The raw line amount as the page footer sums it: plain digits, a point.
std::string RawAmountText(double amount) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

bool ReadRawAmount(const std::string& text, double& amount) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), amount);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

bool IsBlank(orlan::report::ActiveReport& layout, const char* name) {
    return modString::ProcessBlankField(layout.Controls(name).Value());
}

}  // namespace

void rptPrintGSTInvoice::Detail_Format() {
    try {
        Attachments().booPrintingUDTAttachments = false;
        Controls("lblUnallocated").SetVisible(false);
        Controls("txtServiceID").SetVisible(true);
        const std::string& type = Controls("txtItemType").Text();
        std::string typeWord;
        for (int i = 0; i < 4; ++i)
            if (type == kItemTypes[i]) typeWord = style_.typeWords[i];
        Controls("lblItemType").SetCaption(typeWord);
        if (type == "SE" && Controls("txtServiceID").Text() == kUnallocatedService)
            Controls("txtServiceID").SetVisible(false);

        using OrlanShared::modStringHandler::NzDouble;
        orlan::data::Recordset& row = DataSource().Recordset();
        Controls("lblItemPrice").SetCaption(pFormat_CurrencyControl(true, NzDouble(row.Fields("ItemPrice").Value())));
        // Any format but 2 prints the line's amount as format 1 does.
        double amount = mintInvoiceFormatID == 2
                            ? NzDouble(row.Fields("ItemGrossAmount").Value()) - NzDouble(row.Fields("ItemDiscAmount").Value())
                            : NzDouble(row.Fields("Amount").Value());
        if (!mbooDebitFlag) amount = -amount;
        Controls("lblItemAmount_RAW").SetCaption(RawAmountText(amount));
        Controls("lblItemAmount_FORMATTED").SetCaption(pFormat_CurrencyControl(true, amount));
        FormatDetailLineText();
        mdblLastItemAmount = amount;
    } catch (...) {
        modError::ReportCurrent(std::string(style_.objectID) + "-DFO", messages::kDetailFormatError);
    }
}

void rptPrintGSTInvoice::FormatDetailLineText() {
    orlan::report::Control& details = Controls("txtItemDetails");
    std::string text;
    try {
        details.SetText("");
        if (!IsBlank(*this, "txtMiscDescription")) text = Controls("txtMiscDescription").Text() + kLineBreak;
        if (!IsBlank(*this, "txtProjectTitle")) text += "Project: " + Controls("txtProjectTitle").Text() + kLineBreak;
        const bool resource = !IsBlank(*this, "txtEmployeeName");
        const bool dated = !IsBlank(*this, "txtItemDate");
        if (resource || dated) {
            if (resource) text += "Resource: " + Controls("txtEmployeeName").Text();
            if (dated)
                text += std::string(resource ? "   Date: " : "Date: ") +
                        orlan::Format(Controls("txtItemDate").Value(), Env().strOrlanDateEntryFormat);
            text += kLineBreak;
        }
        if (!IsBlank(*this, "txtRequestNumber"))
            text += "Request: " + Controls("txtRequestNumber").Text() + "   Title: " +
                    OrlanShared::modStringHandler::NzString(Controls("txtRequestTitle").Value()) + kLineBreak;
        if (!IsBlank(*this, "txtNarrative")) text += Controls("txtNarrative").Text() + kLineBreak;
        if (!IsBlank(*this, "txtSerialNumber"))
            text += "Serial No: " + Controls("txtSerialNumber").Text() + kLineBreak;
        if (mbooAdditionalSpaceLine && !text.empty()) text += kLineBreak;
        details.SetText(text);
    } catch (...) {
        details.SetText(text);
        modError::ReportCurrent(std::string(style_.objectID) + "-FDLT",
                                messages::kDetailLineTextError);
    }
}

void rptPrintGSTInvoice::Detail_AfterPrint() {
    double amount = 0;
    if (ReadRawAmount(Controls("lblItemAmount_RAW").Caption(), amount)) mdblAmountCarriedForward += amount;
}

}  // namespace PrintLayouts
