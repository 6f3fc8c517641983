#pragma once

#include <string>

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

// The user interface in force when the host installs none: nobody can answer,
// so each message goes to the event log (an error entry for a critical icon,
// an information entry otherwise) and the box takes its default button; a
// pick from a list is logged and keeps its current choice; a window of
// buttons takes its default button; a file or folder dialog and a list of
// several picks are cancelled.
class EventLogUserInterface : public UserInterface {
public:
    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;
    std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                            std::size_t current, const std::string& title) override;
    int ChooseButton(const ButtonChoice& choice) override;
    std::optional<std::vector<std::string>> OpenFiles(const OpenFileRequest& request) override;
    std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder) override;
    std::optional<std::vector<std::size_t>> PickSeveral(const std::string& title,
                                                        const std::vector<std::string>& entries) override;
    std::optional<std::size_t> PopUpList(const std::vector<PopUpEntry>& entries) override;
};

}  // namespace orlan::ui
