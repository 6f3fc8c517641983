#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include "orlan/interruption/StopRequest.h"
#include "orlan/ui/TerminalUserInterface.h"

namespace orlan::ui {
namespace {

using ::testing::HasSubstr;

class TerminalUserInterfaceTest : public ::testing::Test {
protected:
    MsgBoxResult Show(const std::string& typed, int style, bool interactive = true) {
        in_.str(typed);
        TerminalUserInterface terminal(out_, in_, interactive);
        return terminal.ShowMessage("Save changes?", style, "Orlan");
    }

    std::ostringstream out_;
    std::istringstream in_;
};

TEST_F(TerminalUserInterfaceTest, ShowsTitleIconTextAndChoices) {
    in_.str("y\n");
    TerminalUserInterface terminal(out_, in_);
    terminal.ShowMessage("Error # 13\r\nType mismatch", vbYesNo + vbCritical + vbDefaultButton2, "Orlan");
    EXPECT_EQ(out_.str(), "Orlan [error]\nError # 13\nType mismatch\n[Y]es / [N]o (default No): ");
}

TEST_F(TerminalUserInterfaceTest, BoxWithoutTitleOrIconShowsTextAndChoicesOnly) {
    in_.str("\n");
    TerminalUserInterface terminal(out_, in_);
    terminal.ShowMessage("Run complete.", vbOKOnly, "");
    EXPECT_EQ(out_.str(), "Run complete.\n[O]K (default OK): ");
}

struct AnswerCase {
    const char* typed;
    int style;
    MsgBoxResult expected;
};

TEST_F(TerminalUserInterfaceTest, ReadsTheFirstLetterOrTheCaptionCaseAside) {
    const AnswerCase cases[] = {
        {"y\n", vbYesNo, vbYes},
        {"n\n", vbYesNo, vbNo},
        {"NO\n", vbYesNo, vbNo},
        {"  Yes  \r\n", vbYesNoCancel, vbYes},
        {"c\n", vbYesNoCancel, vbCancel},
        {"o\n", vbOKCancel + vbDefaultButton2, vbOK},
        {"cancel\n", vbOKCancel, vbCancel},
        {"a\n", vbAbortRetryIgnore, vbAbort},
        {"r\n", vbAbortRetryIgnore, vbRetry},
        {"i\n", vbAbortRetryIgnore, vbIgnore},
        {"R\n", vbRetryCancel + vbDefaultButton2, vbRetry},
        {"\n", vbYesNo + vbDefaultButton2, vbNo},
        {"\n", vbOKOnly, vbOK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(c.typed, c.style), c.expected) << "typed " << c.typed << " style " << c.style;
    }
}

TEST_F(TerminalUserInterfaceTest, AsksAgainAfterAnAnswerThatNamesNoButton) {
    EXPECT_EQ(Show("maybe\ny\n", vbYesNoCancel), vbYes);
    EXPECT_THAT(out_.str(), HasSubstr("Please answer Y, N or C.\n[Y]es / [N]o / [C]ancel (default Yes): "));
}

TEST_F(TerminalUserInterfaceTest, EndOfInputTakesTheDefaultButton) {
    EXPECT_EQ(Show("", vbYesNoCancel + vbDefaultButton3), vbCancel);
    EXPECT_THAT(out_.str(), HasSubstr("(default Cancel): Cancel\n"));
    EXPECT_EQ(Show("x\n", vbYesNo + vbDefaultButton2), vbNo) << "an unusable answer, then the end of input";
}

TEST_F(TerminalUserInterfaceTest, NotInteractiveTakesTheDefaultWithoutReading) {
    EXPECT_EQ(Show("y\n", vbYesNo + vbDefaultButton2, false), vbNo);
    EXPECT_THAT(out_.str(), HasSubstr("[Y]es / [N]o (default No): No\n"));
    std::string unread;
    std::getline(in_, unread);
    EXPECT_EQ(unread, "y");
}

TEST_F(TerminalUserInterfaceTest, AProgramAskedToStopTakesTheDefaultWithoutWaitingForAnAnswer) {
    interruption::RequestStop(SIGINT);
    const MsgBoxResult answer = Show("y\n", vbYesNo + vbDefaultButton2);
    interruption::WithdrawStopRequest();
    EXPECT_EQ(answer, vbNo);
    std::string unread;
    std::getline(in_, unread);
    EXPECT_EQ(unread, "y") << "nobody's answer is waited for";
}

TEST_F(TerminalUserInterfaceTest, PickShowsTheNumberedChoicesAndReadsANumberOrAName) {
    const std::vector<std::string> groups{"No Group", "Status", "Priority"};
    struct Case {
        const char* typed;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"3\n", 2}, {"status\n", 1}, {"\n", 0}, {"c\n", std::nullopt}, {"9\nPriority\n", 2}, {"", 0},
    };
    for (const Case& c : cases) {
        out_.str("");
        in_.clear();
        in_.str(c.typed);
        TerminalUserInterface terminal(out_, in_);
        EXPECT_EQ(terminal.PickFromList("Select a group:", groups, 0, "More Groups"), c.expected) << "typed " << c.typed;
    }
    EXPECT_THAT(out_.str(), HasSubstr("More Groups\nSelect a group:\n* 1. No Group\n  2. Status\n  3. Priority\n"));
}

}  // namespace
}  // namespace orlan::ui
