#pragma once

namespace orlan::sample {

// The saved approval filter of the sample firm's administrator: every day row
// waiting in a user-defined charge stage, whoever approves it.
inline constexpr const char* kSampleApproverUserID = "admin";
inline constexpr long kSampleApprovalFilterID = 1;

}  // namespace orlan::sample
