#pragma once

// What the files of the invoice run operations share.
#include "BillingEngine/clsGenerateInvoices.h"

namespace BillingEngine {

struct clsGenerateInvoices::ItemTable {
    const char* table;
    const char* lineType;       // in QuoteItemInvoiceHistory: "AC" or "BS"
    const char* errorStep;      // of the removal
    const char* errorText;      // of the removal
    bool creditKeepsLockWithoutEarlierRun;
};

namespace runops {

inline constexpr const char* kAwaitingReview = "15";
inline constexpr const char* kInvoiceDocumentType = "001";

extern const clsGenerateInvoices::ItemTable kOrderItems;
extern const clsGenerateInvoices::ItemTable kBillingItems;

}  // namespace runops
}  // namespace BillingEngine
