#include "orlan/ui/EventLogUserInterface.h"

#include "orlan/ui/EventLog.h"

namespace orlan::ui {

MsgBoxResult EventLogUserInterface::ShowMessage(const std::string& text, int style, const std::string& title) {
    const auto type = MsgBoxIconOf(style) == MsgBoxIcon::Critical ? EventType::Error : EventType::Information;
    WriteEvent(type, title.empty() ? text : title + ": " + text);
    return MsgBoxDefaultAnswer(style);
}

std::optional<std::size_t> EventLogUserInterface::PickFromList(const std::string& prompt,
                                                               const std::vector<std::string>& choices,
                                                               std::size_t current, const std::string& title) {
    const auto kept = UserInterface::PickFromList(prompt, choices, current, title);
    const std::string choice = kept ? choices[*kept] : std::string("nothing");
    WriteEvent(EventType::Information, (title.empty() ? prompt : title + ": " + prompt) + " (" + choice + " kept)");
    return kept;
}

}  // namespace orlan::ui

namespace orlan::ui {

int EventLogUserInterface::ChooseButton(const ButtonChoice& choice) {
    const int answer = UserInterface::ChooseButton(choice);
    std::string text = choice.title;
    for (const auto& line : choice.lines) text += (text.empty() ? "" : ": ") + line;
    const std::string button = answer > 0 ? choice.buttons[static_cast<std::size_t>(answer - 1)] : "closed";
    WriteEvent(EventType::Information, text + " (" + button + ")");
    return answer;
}

std::optional<std::vector<std::string>> EventLogUserInterface::OpenFiles(const OpenFileRequest& request) {
    WriteEvent(EventType::Information, request.title + " (cancelled)");
    return std::nullopt;
}

std::string EventLogUserInterface::BrowseForFolder(const std::string& prompt, const std::string&) {
    WriteEvent(EventType::Information, prompt + " (cancelled)");
    return {};
}

}  // namespace orlan::ui
