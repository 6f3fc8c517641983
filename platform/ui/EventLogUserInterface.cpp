#include "orlan/ui/EventLogUserInterface.h"

#include "orlan/ui/EventLog.h"

namespace orlan::ui {

MsgBoxResult EventLogUserInterface::ShowMessage(const std::string& text, int style, const std::string& title) {
    const auto type = MsgBoxIconOf(style) == MsgBoxIcon::Critical ? EventType::Error : EventType::Information;
    WriteEvent(type, title.empty() ? text : title + ": " + text);
    return MsgBoxDefaultAnswer(style);
}

}  // namespace orlan::ui
