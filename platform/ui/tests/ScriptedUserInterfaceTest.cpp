#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "orlan/ui/MsgBox.h"
#include "orlan/ui/ScriptedUserInterface.h"

namespace orlan::ui {
namespace {

class ScriptedUserInterfaceTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedUserInterface> ui_ = std::make_shared<ScriptedUserInterface>();
    ScopedUserInterface installed_{ui_};
};

TEST_F(ScriptedUserInterfaceTest, AnswersInQueueOrderAndRecordsEveryBox) {
    ui_->QueueAnswers({vbNo, vbRetry});

    EXPECT_EQ(MsgBox("Delete the run?", vbYesNo + vbQuestion, "Orlan"), vbNo);
    EXPECT_EQ(MsgBox("Database busy.", vbRetryCancel + vbExclamation, "Orlan"), vbRetry);
    EXPECT_EQ(ui_->PendingAnswers(), 0u);

    const auto messages = ui_->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Delete the run?");
    EXPECT_EQ(messages[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(messages[0].title, "Orlan");
    EXPECT_EQ(messages[0].answer, vbNo);
    EXPECT_EQ(messages[1].text, "Database busy.");
    EXPECT_EQ(messages[1].answer, vbRetry);
}

TEST_F(ScriptedUserInterfaceTest, EmptyQueueAnswersTheDefaultButton) {
    EXPECT_EQ(MsgBox("Continue?", vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Done."), vbOK);
    EXPECT_EQ(MsgBox("Stop?", vbAbortRetryIgnore + vbDefaultButton3), vbIgnore);
    EXPECT_EQ(ui_->Messages().back().answer, vbIgnore);
    EXPECT_EQ(ui_->Messages().front().title, "") << "an omitted title is recorded as given";
}

TEST_F(ScriptedUserInterfaceTest, AnswerThatIsNoButtonOfTheBoxIsAScriptError) {
    ui_->QueueAnswer(vbYes);
    EXPECT_THROW(MsgBox("Error # 13", vbOKOnly + vbCritical, "Orlan"), std::logic_error);
    EXPECT_EQ(ui_->Messages().size(), 1u) << "the box is recorded all the same";
}

TEST_F(ScriptedUserInterfaceTest, ClearForgetsMessagesButKeepsQueuedAnswers) {
    ui_->QueueAnswers({vbCancel, vbCancel});
    MsgBox("first", vbOKCancel);
    ui_->Clear();

    EXPECT_TRUE(ui_->Messages().empty());
    EXPECT_EQ(ui_->PendingAnswers(), 1u);
    EXPECT_EQ(MsgBox("second", vbOKCancel), vbCancel);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "second");
}

TEST(ScopedUserInterface, PutsThePreviousInterfaceBack) {
    auto outer = std::make_shared<ScriptedUserInterface>();
    auto inner = std::make_shared<ScriptedUserInterface>();
    ScopedUserInterface outerScope(outer);
    {
        ScopedUserInterface innerScope(inner);
        MsgBox("inner");
        EXPECT_EQ(CurrentUserInterface(), inner);
    }
    MsgBox("outer");
    EXPECT_EQ(CurrentUserInterface(), outer);
    EXPECT_EQ(inner->Messages().size(), 1u);
    EXPECT_EQ(outer->Messages().size(), 1u);
}

}  // namespace
}  // namespace orlan::ui

namespace orlan::ui {
namespace {

class ScriptedPickTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedUserInterface> ui_ = std::make_shared<ScriptedUserInterface>();
    ScopedUserInterface installed_{ui_};
    const std::vector<std::string> views_{"Gantt Chart", "Task Usage", "Resource Sheet"};
};

TEST_F(ScriptedPickTest, PicksComeFromTheirOwnQueueAndAreRecorded) {
    ui_->QueuePick("Resource Sheet");
    ui_->QueuePickCancel();
    EXPECT_EQ(PickFromList("Select a view:", views_, 1, "More Views"), 2u);
    EXPECT_EQ(PickFromList("Select a view:", views_, 1, "More Views"), std::nullopt);
    EXPECT_EQ(PickFromList("Select a view:", views_, 1, "More Views"), 1u) << "an empty queue keeps the current choice";
    EXPECT_EQ(ui_->PendingAnswers(), 0u) << "message answers are another queue";

    const auto picks = ui_->Picks();
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].prompt, "Select a view:");
    EXPECT_EQ(picks[0].title, "More Views");
    EXPECT_EQ(picks[0].choices, views_);
    EXPECT_EQ(picks[0].current, 1u);
    EXPECT_EQ(picks[1].answer, std::nullopt);
}

TEST_F(ScriptedPickTest, PickThatIsNoChoiceIsAScriptError) {
    ui_->QueuePick("Calendar");
    EXPECT_THROW(PickFromList("Select a view:", views_), std::logic_error);
    EXPECT_EQ(ui_->Picks().size(), 1u);
}

TEST(DefaultPickTest, NobodyToAskKeepsTheCurrentChoice) {
    ScopedUserInterface none(nullptr);
    EXPECT_EQ(PickFromList("Select a group:", {"No Group", "Status"}, 1), 1u);
    EXPECT_EQ(PickFromList("Select a group:", {}, 0), std::nullopt) << "nothing to keep";
}

}  // namespace
}  // namespace orlan::ui
