#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/TerminalUserInterface.h"

namespace orlan::ui {
namespace {

using Picks = std::optional<std::vector<std::size_t>>;
const std::vector<std::string> kEntries = {"Ann Smith", "Bob Jones", "Cy Young"};

TEST(PickSeveral, ScriptedPicksComeInTheOrderPickedAndAnEmptyQueueCancels) {
    ScriptedUserInterface ui;
    ui.QueuePicks({"Cy Young", "Ann Smith"});
    ui.QueuePicks({});
    ui.QueuePicksCancel();
    EXPECT_EQ(ui.PickSeveral("Book", kEntries), (Picks{{2, 0}}));
    EXPECT_EQ(ui.PickSeveral("Book", kEntries), (Picks{std::vector<std::size_t>{}}));
    EXPECT_EQ(ui.PickSeveral("Book", kEntries), Picks{});
    EXPECT_EQ(ui.PickSeveral("Book", kEntries), Picks{}) << "nothing queued: cancelled";
    ASSERT_EQ(ui.MultiPicks().size(), 4u);
    EXPECT_EQ(ui.MultiPicks()[0].title, "Book");

    ui.QueuePicks({"Nobody"});
    EXPECT_THROW(ui.PickSeveral("Book", kEntries), std::logic_error);
}

struct TypedCase {
    std::string typed;
    Picks expected;
};

TEST(PickSeveral, TheTerminalNumbersTheEntriesAndReadsNumbers) {
    const TypedCase cases[] = {
        {"3, 1\n", Picks{{2, 0}}},
        {"2 3\n", Picks{{1, 2}}},
        {"\n", Picks{std::vector<std::size_t>{}}},
        {"c\n", Picks{}},
        {"", Picks{}},                // the end of input
        {"4\n1\n", Picks{{0}}},      // out of range: asked again
        {"x\ncancel\n", Picks{}},
    };
    for (const TypedCase& c : cases) {
        std::ostringstream out;
        std::istringstream in(c.typed);
        TerminalUserInterface terminal(out, in);
        EXPECT_EQ(terminal.PickSeveral("Orlan Address Book", kEntries), c.expected) << c.typed;
        EXPECT_NE(out.str().find("Orlan Address Book\n  1. Ann Smith\n  2. Bob Jones\n  3. Cy Young\n"),
                  std::string::npos)
            << out.str();
    }
    std::ostringstream out;
    std::istringstream in("1\n");
    TerminalUserInterface batch(out, in, false);
    EXPECT_EQ(batch.PickSeveral("Book", kEntries), Picks{}) << "nobody to answer";
}

}  // namespace
}  // namespace orlan::ui
