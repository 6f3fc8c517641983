#pragma once

#include <string>

#include "PrintLayouts/DocumentLetterhead.h"
#include "PrintLayouts/QuoteLayouts.h"

namespace PrintLayouts {

// What differs between the agreed-charge and the time-and-materials quote.
struct QuoteLayout::QuoteLayoutStyle {
    const char* name;
    const char* objectID;
    bool agreedCharge;
    const char* engineErrorWords;
    const char* itemPageColumns;  // inches from the left margin, "." decimals
    const char* totalsControl;
    LetterheadStyle letterhead;
    CurrencyStyle currency;
};

// A failure the output call must not print past: the report error point
// and message set, reported without details.
void ReportQuoteFailure(const std::string& errorPoint, const char* words);

}  // namespace PrintLayouts
