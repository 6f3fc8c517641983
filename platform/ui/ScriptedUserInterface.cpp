#include "orlan/ui/ScriptedUserInterface.h"

#include <algorithm>
#include <stdexcept>

namespace orlan::ui {

void ScriptedUserInterface::QueueAnswer(MsgBoxResult answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

void ScriptedUserInterface::QueueAnswers(std::initializer_list<MsgBoxResult> answers) {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::size_t ScriptedUserInterface::PendingAnswers() const {
    std::lock_guard lock(mutex_);
    return answers_.size();
}

std::vector<ShownMessage> ScriptedUserInterface::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void ScriptedUserInterface::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
    shownPicks_.clear();
    choices_.clear();
    shownOpenFiles_.clear();
    shownFolders_.clear();
    shownPopUps_.clear();
}

void ScriptedUserInterface::QueuePick(const std::string& choice) {
    std::lock_guard lock(mutex_);
    picks_.emplace_back(choice);
}

void ScriptedUserInterface::QueuePickCancel() {
    std::lock_guard lock(mutex_);
    picks_.emplace_back(std::nullopt);
}

std::vector<ShownPick> ScriptedUserInterface::Picks() const {
    std::lock_guard lock(mutex_);
    return shownPicks_;
}

std::optional<std::size_t> ScriptedUserInterface::PickFromList(const std::string& prompt,
                                                               const std::vector<std::string>& choices,
                                                               std::size_t current, const std::string& title) {
    std::lock_guard lock(mutex_);
    std::optional<std::size_t> answer = UserInterface::PickFromList(prompt, choices, current, title);
    if (!picks_.empty()) {
        const std::optional<std::string> scripted = picks_.front();
        picks_.pop_front();
        answer.reset();
        if (scripted) {
            const auto it = std::find(choices.begin(), choices.end(), *scripted);
            if (it == choices.end()) {
                shownPicks_.push_back({prompt, choices, current, title, std::nullopt});
                throw std::logic_error("scripted pick \"" + *scripted + "\" is not a choice of \"" + prompt + "\"");
            }
            answer = static_cast<std::size_t>(it - choices.begin());
        }
    }
    shownPicks_.push_back({prompt, choices, current, title, answer});
    return answer;
}

MsgBoxResult ScriptedUserInterface::ShowMessage(const std::string& text, int style, const std::string& title) {
    std::lock_guard lock(mutex_);
    MsgBoxResult answer = MsgBoxDefaultAnswer(style);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    messages_.push_back({text, style, title, answer});

    const auto buttons = MsgBoxButtons(style);
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
        throw std::logic_error("scripted answer " + std::string(ButtonCaption(answer)) +
                               " is not a button of the message box \"" + text + "\"");
    return answer;
}

}  // namespace orlan::ui
