#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../TerminalProgressBar.h"
#include "CommonKit/clsProgressBar.h"

namespace orlan::host {
namespace {

int Count(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

TEST(TerminalProgressBar, ShowsTheBarTheCountAndTheKeyField) {
    std::ostringstream out;
    auto view = std::make_shared<TerminalProgressBar>(out, 10);
    CommonKit::clsProgressBar bar;
    bar.SetEvents(view);
    bar.pDisplayProgressKeyField("Processing...", "Processing...");
    bar.pInitialiseProgressBar(nullptr, 200);
    bar.pDisplayProgressKeyField("User", "o'brien");
    for (int i = 0; i < 50; ++i) bar.pIncrementProgressBar();
    EXPECT_EQ(view->Line(), "  [##--------]  50/200  User: o'brien");
    view->Finish();
    // One line a change of the bar or the key, not one a step.
    EXPECT_LE(Count(out.str(), '\r'), 8);
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(TerminalProgressBar, ACountBeyondTheWidthFillsTheBarAndALongKeyIsCut) {
    std::ostringstream out;
    TerminalProgressBar view(out, 4);
    std::int32_t width = 2;
    view.SetProgressBarWidth(width);
    std::int32_t count = 3;
    view.UpdateProgressBar(count);
    std::string label = "Project";
    std::string key(80, 'k');
    view.DisplayProgressKeyField(label, key);
    EXPECT_EQ(view.Line(), "  [####] 3/2  Project: " + std::string(48 - 12, 'k') + "...");
    std::int32_t none = 0;
    view.SetProgressBarWidth(none);
    EXPECT_EQ(view.Line().substr(0, 8), "  [----]");
}

}  // namespace
}  // namespace orlan::host
