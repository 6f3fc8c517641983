#pragma once

#include <iosfwd>
#include <mutex>
#include <string>

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

// A user interface for the host program: prints the title, the text and the
// choices to out, and, when interactive, reads the answer from in: the first
// letter or the caption of a button ("y", "no", "o", "c"), case aside; an
// empty line or the end of input takes the default button. Not interactive,
// it shows the box and takes the default button without reading. A pick
// from a list shows the choices numbered and reads a number or a choice's
// text; an empty line keeps the current choice, "c" or "cancel" cancels.
class TerminalUserInterface : public UserInterface {
public:
    TerminalUserInterface(std::ostream& out, std::istream& in, bool interactive = true);

    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;
    std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                            std::size_t current, const std::string& title) override;

private:
    MsgBoxResult ReadAnswer(int style);

    std::mutex mutex_;
    std::ostream& out_;
    std::istream& in_;
    bool interactive_;
};

}  // namespace orlan::ui
