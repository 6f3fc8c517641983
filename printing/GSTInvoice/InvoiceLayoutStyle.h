#pragma once

#include "PrintLayouts/DocumentCurrency.h"
#include "PrintLayouts/DocumentLetterhead.h"
#include "PrintLayouts/GSTInvoice.h"

namespace PrintLayouts {

// What differs between the landscape and the portrait tax invoice.
struct rptPrintGSTInvoice::InvoiceLayoutStyle {
    const char* name;
    const char* objectID;
    bool portrait;
    const char* reportErrorWords;
    const char* itemPageColumns;
    const char* attachmentPageColumns;
    double itemPageTop;
    double attachmentPageTop;
    double columnBottom;
    const char* typeWords[4];  // "PP", "SE", "MI", "SW"
    LetterheadStyle letterhead;
    CurrencyStyle currency;
};

}  // namespace PrintLayouts
