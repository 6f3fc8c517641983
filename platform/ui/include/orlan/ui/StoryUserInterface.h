#pragma once

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

// A message box told as lines of a story: "  error: " and the text, its
// further lines indented under the first, blank lines dropped, and the
// button taken when the box offers more than one. The word is the box's
// icon: error, warning, question, information, or message when it has none.
std::string StoryMessage(const std::string& text, int style, const std::string& indent = "  ");

// A user interface for a run that nobody answers (the demo): nothing is ever
// read. Each message box is written as story lines (StoryMessage) and takes
// its default button; a pick from a list keeps its current choice, a window
// of buttons takes its default button, and file, folder and several-pick
// dialogs and pop-up lists are cancelled, each said in one line. beforeLine
// runs before anything is written (the host erases a progress bar drawn on
// the terminal there).
class StoryUserInterface : public UserInterface {
public:
    explicit StoryUserInterface(std::ostream& out, std::function<void()> beforeLine = {});

    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;
    std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                            std::size_t current, const std::string& title) override;
    int ChooseButton(const ButtonChoice& choice) override;
    std::optional<std::vector<std::string>> OpenFiles(const OpenFileRequest& request) override;
    std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder) override;
    std::optional<std::vector<std::size_t>> PickSeveral(const std::string& title,
                                                        const std::vector<std::string>& entries) override;
    std::optional<std::size_t> PopUpList(const std::vector<PopUpEntry>& entries) override;

private:
    void Write(const std::string& lines);

    std::mutex mutex_;
    std::ostream& out_;
    std::function<void()> beforeLine_;
};

}  // namespace orlan::ui
