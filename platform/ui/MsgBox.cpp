#include "orlan/ui/MsgBox.h"

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

MsgBoxResult MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return CurrentUserInterface()->ShowMessage(prompt, buttons, title);
}

std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                        std::size_t current, const std::string& title) {
    return CurrentUserInterface()->PickFromList(prompt, choices, current, title);
}

}  // namespace orlan::ui
