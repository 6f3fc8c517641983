#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <mutex>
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

// A user interface for tests: answers come from a queue, in order, and an
// empty queue answers each box's default button. Every box is recorded.
class ScriptedUserInterface : public UserInterface {
public:
    // Queues answers for the boxes still to come. An answer that is not one
    // of the buttons of the box it meets raises std::logic_error, since the
    // script and the code under test have then gone out of step.
    void QueueAnswer(MsgBoxResult answer);
    void QueueAnswers(std::initializer_list<MsgBoxResult> answers);
    std::size_t PendingAnswers() const;

    std::vector<ShownMessage> Messages() const;
    // Forgets the recorded messages; queued answers stay.
    void Clear();

    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;

private:
    mutable std::mutex mutex_;
    std::deque<MsgBoxResult> answers_;
    std::vector<ShownMessage> messages_;
};

}  // namespace orlan::ui
