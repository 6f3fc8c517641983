#pragma once

// The front-end screens the demo acts as, by their object ids.
namespace orlan::host::demo {

inline constexpr const char* kApprovalObjectID = "TIMFM020";
inline constexpr const char* kFinanceObjectID = "FINFM001";
inline constexpr const char* kPeriodEndObjectID = "FINFM010";
inline constexpr const char* kPlanRunMaintenanceObjectID = "PRJFM001";

}  // namespace orlan::host::demo
