#include "orlan/ui/MsgBox.h"

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

MsgBoxResult MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return CurrentUserInterface()->ShowMessage(prompt, buttons, title);
}

}  // namespace orlan::ui
