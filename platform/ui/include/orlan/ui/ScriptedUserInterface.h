#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

// One message box as the code under test showed it, and the answer it got.
struct ShownMessage {
    std::string text;
    int style = vbOKOnly;
    std::string title;
    MsgBoxResult answer = vbOK;
};

// One pick from a list as the code under test asked for it, and the answer.
struct ShownPick {
    std::string prompt;
    std::vector<std::string> choices;
    std::size_t current = 0;
    std::string title;
    std::optional<std::size_t> answer;
};

// A user interface for tests: answers come from a queue, in order, and an
// empty queue answers each box's default button. Every box is recorded.
// Picks from a list have a queue of their own: a choice by its text, or a
// cancel; an empty queue keeps the current choice.
class ScriptedUserInterface : public UserInterface {
public:
    // Queues answers for the boxes still to come. An answer that is not one
    // of the buttons of the box it meets raises std::logic_error, since the
    // script and the code under test have then gone out of step.
    void QueueAnswer(MsgBoxResult answer);
    void QueueAnswers(std::initializer_list<MsgBoxResult> answers);
    std::size_t PendingAnswers() const;

    std::vector<ShownMessage> Messages() const;

    // Queues the choice to pick (its text) for the next pick; a choice that
    // is not in the list it meets raises std::logic_error.
    void QueuePick(const std::string& choice);
    void QueuePickCancel();
    std::vector<ShownPick> Picks() const;
    // Forgets the recorded messages; queued answers stay.
    void Clear();

    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;
    std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                            std::size_t current, const std::string& title) override;

private:
    mutable std::mutex mutex_;
    std::deque<MsgBoxResult> answers_;
    std::vector<ShownMessage> messages_;
    std::deque<std::optional<std::string>> picks_;
    std::vector<ShownPick> shownPicks_;
};

}  // namespace orlan::ui
