#pragma once

namespace orlan::sample {

// The sample firm's planning parameters: its plan files lie in a folder of
// the demo, and analysis plans are made from a template there.
inline constexpr const char* kSamplePlanRootFolder = "demo/plans";
inline constexpr const char* kSampleAnalysisTemplate = "demo/plans/Analysis Template.mpt";
inline constexpr int kSampleMostProjectsConsolidated = 20;
inline constexpr int kSampleMostProjectsOpen = 10;
// The one resource pool the plans share, a plan named by its code and title
// as every plan is: the file POOL-Resource Pool.mpp.
inline constexpr const char* kSamplePoolCode = "POOL";
inline constexpr const char* kSamplePoolTitle = "Resource Pool";
inline constexpr const char* kSamplePoolFile = "POOL-Resource Pool.mpp";

}  // namespace orlan::sample
