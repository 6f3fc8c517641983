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
