#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/TerminalUserInterface.h"

namespace orlan::ui {
namespace {

using Picked = std::optional<std::size_t>;
const std::vector<PopUpEntry> kMenu = {{"Open", true}, {"-", true}, {"Copy", false}, {"Paste", true}};

TEST(PopUpList, ScriptedPicksTakeOnlyEnabledEntriesAndAnEmptyQueueDismisses) {
    ScriptedUserInterface ui;
    ui.QueuePopUpPick("Paste");
    ui.QueuePopUpDismiss();
    EXPECT_EQ(ui.PopUpList(kMenu), Picked{3});
    EXPECT_EQ(ui.PopUpList(kMenu), Picked{});
    EXPECT_EQ(ui.PopUpList(kMenu), Picked{}) << "nothing queued: dismissed";
    ASSERT_EQ(ui.PopUps().size(), 3u);
    EXPECT_FALSE(ui.PopUps()[0].entries[2].enabled);

    for (const std::string caption : {"Copy", "-", "Nothing"}) {
        ui.QueuePopUpPick(caption);
        EXPECT_THROW(ui.PopUpList(kMenu), std::logic_error) << caption;
    }
}

TEST(PopUpList, TheTerminalNumbersTheEntriesAndRefusesOnesThatCannotBePicked) {
    struct Case {
        std::string typed;
        Picked expected;
    };
    const Case cases[] = {
        {"1\n", Picked{0}}, {"\n", Picked{}}, {"", Picked{}}, {"3\n2\n9\nx\n4\n", Picked{3}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::istringstream in(c.typed);
        TerminalUserInterface terminal(out, in);
        EXPECT_EQ(terminal.PopUpList(kMenu), c.expected) << c.typed;
        EXPECT_NE(out.str().find("  1. Open\n  3. Copy (not available)\n  4. Paste\n"), std::string::npos) << out.str();
    }
    std::ostringstream out;
    std::istringstream in("1\n");
    TerminalUserInterface batch(out, in, false);
    EXPECT_EQ(batch.PopUpList(kMenu), Picked{}) << "nobody to answer";
}

}  // namespace
}  // namespace orlan::ui
