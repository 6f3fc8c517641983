#pragma once

#include <cstdint>
#include <string>

#include "orlan/value/Variant.h"

namespace orlan::report {
class ActiveReport;
}

namespace PrintLayouts {

// What differs between the main layouts in their letterhead.
struct LetterheadStyle {
    enum class TaxCaptions { LandscapeInvoice, PortraitInvoice, Quote };
    enum class Address { StreetWithHiddenPostal, ByAddressOption };

    const char* objectID;  // first part of the error point
    Address address;
    bool quoteLogo;  // the quote logo column instead of the invoice logo's
    TaxCaptions taxCaptions;
    // The quotes test the customer's state and postcode for Null, the invoices for blank.
    bool customerLineByNull;
};

// Fills the letterhead of the document row being formatted from its biller
// (BillerDetails), the tax captions from the company's tax label (into
// gstText), the customer's state-and-postcode line and the zero-rated
// caption. A document without a biller, or whose biller has no row, prints
// an empty letterhead without a logo; the missing row is reported. Never raises.
void LoadBillerDetails(orlan::report::ActiveReport& layout, const LetterheadStyle& style,
                       const orlan::Variant& billerID, std::int32_t addressOption, std::string& gstText);

// "A B" from two parts, the one present alone, a single blank for neither.
std::string JoinStateAndPostcode(const orlan::Variant& state, const orlan::Variant& postcode, bool byNull);

}  // namespace PrintLayouts
