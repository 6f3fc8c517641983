#pragma once

// The progress steps of the plan-run selections; each does nothing when the
// selection holds no progress bar.

#include <cstdint>
#include <memory>
#include <string>

namespace CommonKit {
class clsProgressBar;
}

namespace ProjectScheduler::prpselection {

void InitialiseProgress(const std::shared_ptr<CommonKit::clsProgressBar>& bar, std::int32_t steps);
// The text as label and key field, then the host may repaint.
void ShowProgressKey(const std::shared_ptr<CommonKit::clsProgressBar>& bar, const std::string& text);
void IncrementProgress(const std::shared_ptr<CommonKit::clsProgressBar>& bar);

}  // namespace ProjectScheduler::prpselection
