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
// Not interactive, file and folder dialogs are cancelled.
class TerminalUserInterface : public UserInterface {
public:
    TerminalUserInterface(std::ostream& out, std::istream& in, bool interactive = true);

    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;
    std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                            std::size_t current, const std::string& title) override;
    // Shows the lines and the buttons numbered; reads a number or a caption.
    // An empty line presses the default button, "esc" the cancel button,
    // the end of input closes the window (0).
    int ChooseButton(const ButtonChoice& choice) override;
    // Reads one path a line until an empty line; none read cancels.
    std::optional<std::vector<std::string>> OpenFiles(const OpenFileRequest& request) override;
    // Reads a folder; an empty line takes the start folder, the end of input cancels.
    std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder) override;
    // Shows the entries numbered and reads the numbers picked, separated by
    // blanks or commas; an empty line picks none, "c", "cancel" or the end of
    // input cancels. Not interactive, it is cancelled.
    std::optional<std::vector<std::size_t>> PickSeveral(const std::string& title,
                                                        const std::vector<std::string>& entries) override;
    std::optional<std::size_t> PopUpList(const std::vector<PopUpEntry>& entries) override;

private:
    MsgBoxResult ReadAnswer(int style);
    // Whether anyone may answer: the input is a terminal, and the program
    // was not asked to stop (a stopping program waits for no one).
    bool Answerable() const;

    std::mutex mutex_;
    std::ostream& out_;
    std::istream& in_;
    bool interactive_;
};

}  // namespace orlan::ui
