#pragma once

#include <memory>
#include <string>

#include "orlan/ui/MsgBoxStyle.h"

namespace orlan::ui {

// Where message boxes go. There is no desktop: the host program installs an
// implementation for the whole process.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a modal message box and answers the button pressed. style holds
    // the button set, icon and default button flags (MsgBoxStyle).
    virtual MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) = 0;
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
