#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlan/ui/MsgBoxStyle.h"

namespace orlan::ui {

// A window of named buttons: Enter presses the default button and Esc the
// cancel button, when there is one.
struct ButtonChoice {
    std::string title;
    // The lines of text the window shows, in order.
    std::vector<std::string> lines;
    std::vector<std::string> buttons;
    std::size_t defaultButton = 0;
    std::optional<std::size_t> cancelButton;
};

// An open-file dialog: its title, its filter ("Text (*.txt)|*.txt|..."), its
// classic flags and whether several files may be picked.
struct OpenFileRequest {
    std::string title;
    std::string filter;
    long flags = 0;
    bool multiSelect = false;
};

// One entry of a pop-up list (a context menu): "-" is a separator, which
// cannot be picked, and a disabled entry cannot be picked either.
struct PopUpEntry {
    std::string caption;
    bool enabled = true;
};

// Where message boxes go. There is no desktop: the host program installs an
// implementation for the whole process.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a modal message box and answers the button pressed. style holds
    // the button set, icon and default button flags (MsgBoxStyle).
    virtual MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) = 0;

    // Asks the user to pick one of the choices, the one at `current` being
    // picked to begin with; answers the position picked, or none when the
    // user cancels. Where nobody can answer, the current choice stands.
    virtual std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                                    std::size_t current, const std::string& title);

    // A window of named buttons: answers the position of the button pressed
    // plus one, or 0 when the window is closed without a button. Where
    // nobody can answer, the default button stands.
    virtual int ChooseButton(const ButtonChoice& choice);

    // An open-file dialog: the files picked, or none when the user cancels.
    // Where nobody can answer, the dialog is cancelled.
    virtual std::optional<std::vector<std::string>> OpenFiles(const OpenFileRequest& request);

    // A list to pick several entries from (an address book): answers the
    // positions picked, in the order they were picked, or none when the user
    // cancels. Where nobody can answer, it is cancelled.
    virtual std::optional<std::vector<std::size_t>> PickSeveral(const std::string& title,
                                                                const std::vector<std::string>& entries);

    // A pop-up list at the pointer: answers the position of the entry
    // picked, or none when it is dismissed. Where nobody can answer, it is
    // dismissed.
    virtual std::optional<std::size_t> PopUpList(const std::vector<PopUpEntry>& entries);

    // A folder browser opening on the start folder: the folder picked, or an
    // empty text when the user cancels. Where nobody can answer, it is cancelled.
    virtual std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder);
};

// Installs the user interface for the process; nullptr puts back the default,
// which logs each message and takes its default button (EventLogUserInterface).
void SetUserInterface(std::shared_ptr<UserInterface> userInterface);
std::shared_ptr<UserInterface> CurrentUserInterface();

// Installs a user interface for a scope and puts the previous one back after it.
class ScopedUserInterface {
public:
    explicit ScopedUserInterface(std::shared_ptr<UserInterface> userInterface);
    ~ScopedUserInterface();
    ScopedUserInterface(const ScopedUserInterface&) = delete;
    ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;

private:
    std::shared_ptr<UserInterface> previous_;
};

}  // namespace orlan::ui
