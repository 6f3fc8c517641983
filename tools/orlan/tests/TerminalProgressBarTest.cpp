#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../TerminalProgressBar.h"
#include "CommonKit/clsProgressBar.h"

namespace orlan::host {
namespace {

int Count(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// A bar driven as a component drives it: a caption, a 0/0 start before
// the width is known, then steps each showing their key.
void RunPermissions(CommonKit::clsProgressBar& bar, int steps) {
    bar.pDisplayProgressKeyField("Processing User Permissions...please wait.", "Processing User Permissions...please wait.");
    bar.pInitialiseProgressBar(nullptr, 0);
    bar.pInitialiseProgressBar(nullptr, steps);
    for (int i = 0; i < steps; ++i) {
        bar.pDisplayProgressKeyField("User", i < steps / 2 ? "admin" : "o'brien");
        bar.pIncrementProgressBar();
    }
}

TEST(TerminalProgressBar, WithoutATerminalEachBarIsOnePlainLineWhenItEnds) {
    std::ostringstream lines;
    auto view = std::make_shared<TerminalProgressBar>(lines, nullptr, 10);
    CommonKit::clsProgressBar bar;
    bar.SetEvents(view);
    RunPermissions(bar, 200);
    EXPECT_EQ(lines.str(), "") << "nothing while the work goes on";
    view->Finish("not said of a bar that reached its end");
    EXPECT_EQ(lines.str(), "  [##########] 200/200  Processing User Permissions\n");
    view->Finish();
    EXPECT_EQ(Count(lines.str(), '\n'), 1) << "a bar ends once";
}

TEST(TerminalProgressBar, OnATerminalTheBarIsDrawnThereAndErasedBeforeItsLineIsWritten) {
    std::ostringstream lines, terminal;
    auto view = std::make_shared<TerminalProgressBar>(lines, &terminal, 10);
    CommonKit::clsProgressBar bar;
    bar.SetEvents(view);
    RunPermissions(bar, 200);
    EXPECT_EQ(view->Line(), "  [##########] 200/200  User: o'brien");
    EXPECT_EQ(terminal.str().find("0/0"), std::string::npos) << "no frame before the width is known";
    // One frame a change of the bar or the key, not one a step.
    EXPECT_LE(Count(terminal.str(), '\r'), 2 * 13);
    TerminalProgressBar::EraseLive();
    const std::string erased = terminal.str();
    EXPECT_EQ(erased.substr(erased.rfind('\r', erased.size() - 2)), "\r" + std::string(view->Line().size(), ' ') + "\r");
    view->Finish();
    EXPECT_EQ(terminal.str(), erased) << "already erased";
    EXPECT_EQ(lines.str(), "  [##########] 200/200  Processing User Permissions\n");
    EXPECT_EQ(Count(lines.str(), '\r'), 0);
}

TEST(TerminalProgressBar, ItsLineSaysHowFarItsLastPartGotAndWhatTheWorkWas) {
    std::ostringstream lines;
    TerminalProgressBar view(lines, nullptr, 4);
    std::string caption = "Reconciling T&&M Service Actual, Please Wait...";
    view.DisplayProgressKeyField(caption, caption);
    std::int32_t width = 3, count = 2;
    view.SetProgressBarWidth(width);
    view.UpdateProgressBar(count);
    std::string label = "Processing Timesheet:", key = "25/10/2026,'E0012'";
    view.DisplayProgressKeyField(label, key);
    EXPECT_EQ(view.Line(), "  [##--] 2/3  Processing Timesheet: 25/10/2026,'E0012'");
    view.Finish("sized for one step more");
    EXPECT_EQ(lines.str(), "  [##--] 2/3  Reconciling T&M Service Actual (sized for one step more)\n")
        << "stopped short: said as it is, and why";
    // A caption without a key, and a next part of the work that has nothing to do.
    std::string step = "Rolling back Sales, Please Wait...", none;
    view.DisplayProgressKeyField(step, none);
    std::int32_t twoSteps = 2, zero = 0;
    view.SetProgressBarWidth(twoSteps);
    view.UpdateProgressBar(count);
    view.SetProgressBarWidth(zero);
    view.Finish();
    EXPECT_EQ(lines.str(), "  [##--] 2/3  Reconciling T&M Service Actual (sized for one step more)\n"
                           "  Rolling back Sales: nothing to do\n");
}

TEST(TerminalProgressBar, ABarThatNeverBeganWritesNothingAndALongKeyIsCutOnTheTerminal) {
    std::ostringstream lines, terminal;
    {
        TerminalProgressBar view(lines, &terminal, 4);
        std::string label = "Project", key(80, 'k');
        view.DisplayProgressKeyField(label, key);
        EXPECT_EQ(terminal.str(), "") << "not drawn before it begins";
        std::int32_t width = 2, count = 3;
        view.SetProgressBarWidth(width);
        view.UpdateProgressBar(count);
        EXPECT_EQ(view.Line(), "  [####] 3/2  Project: " + std::string(48 - 12, 'k') + "...");
        view.Finish();
        EXPECT_EQ(lines.str(), "  [####] 3/2  Project\n");
    }
    std::ostringstream quiet;
    { TerminalProgressBar unused(quiet, nullptr); }
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace orlan::host
