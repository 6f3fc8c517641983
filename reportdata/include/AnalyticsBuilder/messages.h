#pragma once

// The texts and codes the classes of AnalyticsBuilder log and write. Each
// class keeps its texts in a block of its own.
namespace AnalyticsBuilder::messages {}
