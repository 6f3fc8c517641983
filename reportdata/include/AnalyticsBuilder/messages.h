#pragma once

// The texts and codes the classes of AnalyticsBuilder log and write. Each
// class keeps its texts in a block of its own.
namespace AnalyticsBuilder::messages {}

// Billing value services (clsSRVFC010, clsSRVFC011)
namespace AnalyticsBuilder::messages {
inline constexpr const char* kSRVFC010Code = "COMCL055";
inline constexpr const char* kSRVFC011Code = "COMCL054";
inline constexpr const char* kSRVFC010BillingValuesError =
    ":- Error Getting Quote/Order Billing status indicator by week.";
}  // namespace AnalyticsBuilder::messages
