/*
 * Passes progress steps on to a shared progress bar, testing the pointer each time so that a
 * selection can run without one.
 */
#include "SelectionProgress.h"

#include "CommonKit/clsProgressBar.h"
#include "orlan/ui/ProgressPump.h"

namespace ProjectScheduler::prpselection {

void InitialiseProgress(const std::shared_ptr<CommonKit::clsProgressBar>& bar, std::int32_t steps) {
    if (bar) bar->pInitialiseProgressBar(nullptr, steps);
}

void ShowProgressKey(const std::shared_ptr<CommonKit::clsProgressBar>& bar, const std::string& text) {
    if (!bar) return;
    bar->pDisplayProgressKeyField(text, text);
    // Comes after the text is set, so a repaint shows the new key.
    orlan::ui::DoEvents();
}

void IncrementProgress(const std::shared_ptr<CommonKit::clsProgressBar>& bar) {
    if (bar) bar->pIncrementProgressBar();
}

}  // namespace ProjectScheduler::prpselection
