#include <algorithm>
#include <stdexcept>

#include "orlan/ui/ScriptedUserInterface.h"

namespace orlan::ui {

void ScriptedUserInterface::QueueButton(const std::string& caption) {
    std::lock_guard lock(mutex_);
    keys_.push_back({Key::Button, caption});
}

void ScriptedUserInterface::QueueEnter() {
    std::lock_guard lock(mutex_);
    keys_.push_back({Key::Enter, {}});
}

void ScriptedUserInterface::QueueEscape() {
    std::lock_guard lock(mutex_);
    keys_.push_back({Key::Escape, {}});
}

void ScriptedUserInterface::QueueClose() {
    std::lock_guard lock(mutex_);
    keys_.push_back({Key::Close, {}});
}

std::vector<ShownChoice> ScriptedUserInterface::Choices() const {
    std::lock_guard lock(mutex_);
    return choices_;
}

int ScriptedUserInterface::ChooseButton(const ButtonChoice& choice) {
    std::lock_guard lock(mutex_);
    ScriptedKey pressed{Key::Enter, {}};
    if (!keys_.empty()) {
        pressed = keys_.front();
        keys_.pop_front();
    }
    int answer = 0;
    switch (pressed.key) {
        case Key::Enter: answer = UserInterface::ChooseButton(choice); break;
        case Key::Close: answer = 0; break;
        case Key::Escape:
            if (!choice.cancelButton || *choice.cancelButton >= choice.buttons.size())
                throw std::logic_error("scripted Esc meets a window without a cancel button: " + choice.title);
            answer = static_cast<int>(*choice.cancelButton) + 1;
            break;
        case Key::Button: {
            const auto it = std::find(choice.buttons.begin(), choice.buttons.end(), pressed.caption);
            if (it == choice.buttons.end())
                throw std::logic_error("scripted button \"" + pressed.caption + "\" is not a button of " + choice.title);
            answer = static_cast<int>(it - choice.buttons.begin()) + 1;
            break;
        }
    }
    choices_.push_back({choice, answer});
    return answer;
}

void ScriptedUserInterface::QueueOpenFiles(std::vector<std::string> files) {
    std::lock_guard lock(mutex_);
    openFiles_.emplace_back(std::move(files));
}

void ScriptedUserInterface::QueueOpenFilesCancel() {
    std::lock_guard lock(mutex_);
    openFiles_.emplace_back(std::nullopt);
}

std::vector<ShownOpenFiles> ScriptedUserInterface::OpenFileDialogs() const {
    std::lock_guard lock(mutex_);
    return shownOpenFiles_;
}

std::optional<std::vector<std::string>> ScriptedUserInterface::OpenFiles(const OpenFileRequest& request) {
    std::lock_guard lock(mutex_);
    std::optional<std::vector<std::string>> answer;
    if (!openFiles_.empty()) {
        answer = openFiles_.front();
        openFiles_.pop_front();
    }
    if (answer && answer->size() > 1 && !request.multiSelect)
        throw std::logic_error("scripted files meet a single-file dialog: " + request.title);
    shownOpenFiles_.push_back({request, answer});
    return answer;
}

void ScriptedUserInterface::QueueFolder(const std::string& folder) {
    std::lock_guard lock(mutex_);
    folders_.push_back(folder);
}

void ScriptedUserInterface::QueueFolderCancel() {
    std::lock_guard lock(mutex_);
    folders_.push_back({});
}

std::vector<ShownFolderBrowser> ScriptedUserInterface::FolderBrowsers() const {
    std::lock_guard lock(mutex_);
    return shownFolders_;
}

std::string ScriptedUserInterface::BrowseForFolder(const std::string& prompt, const std::string& startFolder) {
    std::lock_guard lock(mutex_);
    std::string answer;
    if (!folders_.empty()) {
        answer = folders_.front();
        folders_.pop_front();
    }
    shownFolders_.push_back({prompt, startFolder, answer});
    return answer;
}

}  // namespace orlan::ui
