#pragma once

// The two kinds of agreed-charge item an invoice run bills, and what an
// assignment carries from the filter to each order's items.

#include <cstdint>
#include <optional>
#include <string>

#include "orlan/data/Statement.h"

namespace BillingEngine::orders {

struct ItemKind {
    const char* table;           // where the items are kept
    const char* historyType;     // their line type in the invoice history
    const char* billingControl;  // their word in the work table and the saved selection
};

inline constexpr ItemKind kOrderItems{"QuoteItemAC", "AC", "Order Item"};
inline constexpr ItemKind kBillingItems{"QuoteBillingScheduleAC", "BS", "Billing Item"};
inline constexpr const ItemKind* kItemKinds[] = {&kOrderItems, &kBillingItems};

struct Assignment {
    std::int32_t run = 0;
    std::string runType;
    bool credit = false;
    // The filter's invoice: only items that invoice billed are taken.
    std::optional<std::string> invoiceNumber;
    // The filter's conditions on the items of each kind, in the order of kItemKinds.
    orlan::data::Statement orderItemCriteria;
    orlan::data::Statement billingItemCriteria;
    const orlan::data::Statement& CriteriaOf(const ItemKind& kind) const {
        return &kind == &kOrderItems ? orderItemCriteria : billingItemCriteria;
    }
};

// The select list of a detail row from the kind's table: the item's columns,
// its code ("~~~~~~~~" as Null) and the description of its type.
std::string DetailColumnsOf(const ItemKind& kind);

}  // namespace BillingEngine::orders
