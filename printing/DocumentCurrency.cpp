#include "PrintLayouts/DocumentCurrency.h"
#include "OrlanShared/modErrorHandler.h"

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

// The report error of the failure in flight: the invoices name the output
// call as the detail, the quotes give none.
void ReportCurrencyFailure(const CurrencyStyle& style, const char* step, const char* words) {
    const std::string point = std::string(style.objectID) + step;
    if (style.outputReportDetail) {
        modError::ReportCurrent(point, words);
        return;
    }
    const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
    ModuleState& state = State();
    state.gstrReportErrorPoint = point;
    state.gstrReportErrorMessage = point + words + orlan::vbCrLf + err.Description;
    modError::HandleReportError(1, err.Number, state.gstrReportErrorMessage);
}

}  // namespace

void DocumentCurrency::Reset() {
    details_ = modCurrencyProcessing::CurrencyDetails{};
    code_.clear();
    loaded_ = false;
}

void DocumentCurrency::Ensure(orlan::report::ActiveReport& layout, const std::string& code,
                              GSTInvoiceParent& pictures) {
    if (loaded_ && code == code_) return;
    LoadCurrencyDetails(layout, code, pictures);
}

void DocumentCurrency::LoadCurrencyDetails(orlan::report::ActiveReport& layout, const std::string& code,
                                           GSTInvoiceParent& pictures) {
    try {
        // An unknown code keeps the defaults the look-up puts in; they are
        // this document's details, so they are remembered under its code.
        modCurrencyProcessing::GetCurrencyDetails(code, details_);
        modCurrencyProcessing::GetCurrencyFormat(details_, pictures.pstrREPORTCurrencyFormat,
                                                 pictures.pstrREPORTCurrencyFormatWholeDollar);
        code_ = code;
        loaded_ = true;
        const std::string word = style_.headingWord;
        layout.Controls(style_.headingControl).SetCaption(code.empty() ? word : word + " (" + code + ")");
    } catch (...) {
        ReportCurrencyFailure(style_, "-CUR1", style_.loadWords);
    }
}

std::string DocumentCurrency::Format(bool byTransactionCurrency, double value) const {
    try {
        if (byTransactionCurrency)
            return modCurrencyProcessing::FormatCurrencyValue(
                value, details_.digitsAfterDecimal, details_.digitGrouping, details_.groupingSymbol, details_.symbol,
                details_.decimalSymbol, details_.groupSizes, details_.positivePattern, details_.negativePattern, false);
        const CompanyCurrency& company = State().currency;
        return modCurrencyProcessing::FormatCurrencyValue(
            value, company.gintCurrencyDigitsAfterDecimal, company.gintCurrencyDigitGrouping,
            company.gstrCurrencyDigitGroupingSymbol, Env().vstrCompanyCurrencySymbol, company.gstrCurrencyDecimalSymbol,
            company.gstrCurrencyDigitGroupSizes, company.gintCurrencyPositivePattern, company.gintCurrencyNegativePattern,
            false);
    } catch (...) {
        ReportCurrencyFailure(style_, "-FCC", messages::kFormattingCurrencyValueError);
        return {};
    }
}

}  // namespace PrintLayouts
