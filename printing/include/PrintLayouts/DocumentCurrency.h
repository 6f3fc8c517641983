#pragma once

#include <string>

#include "PrintLayouts/InvoiceSubReports.h"
#include "PrintLayouts/modCurrencyProcessing.h"

namespace PrintLayouts {

// What differs between the main layouts in their money presentation.
struct CurrencyStyle {
    const char* objectID;        // first part of the error points
    const char* headingControl;  // the column heading that names the currency
    const char* headingWord;     // "Amount" or "Rate"
    const char* loadWords;       // the words of a failed load
    bool outputReportDetail;     // the invoices report with the one detail, the quotes with none
};

// A main layout's document currency: the details of the code loaded last,
// the engine picture of its amounts and each amount as text. A document whose
// code is empty or not in CurrencyCodes prints with the defaults of
// GetCurrencyDetails, never with the previous document's currency.
class DocumentCurrency {
public:
    explicit DocumentCurrency(const CurrencyStyle& style) : style_(style) {}

    // Forgets what was loaded: the next document loads its own currency.
    void Reset();
    // Loads the code's details when they are not the ones held.
    void Ensure(orlan::report::ActiveReport& layout, const std::string& code, GSTInvoiceParent& pictures);
    // Loads the code's details, its two pictures into the layout's public
    // texts, and captions the heading.
    void LoadCurrencyDetails(orlan::report::ActiveReport& layout, const std::string& code, GSTInvoiceParent& pictures);
    // The amount as text without the symbol: in the document currency, or
    // the company's when byTransactionCurrency is False. Empty after a
    // reported failure.
    std::string Format(bool byTransactionCurrency, double value) const;

    const std::string& Code() const { return code_; }
    const std::string& Name() const { return details_.name; }
    bool Loaded() const { return loaded_; }

private:
    const CurrencyStyle& style_;
    modCurrencyProcessing::CurrencyDetails details_;
    std::string code_;
    bool loaded_ = false;
};

}  // namespace PrintLayouts
