#include "orlan/ui/SyslogEventLog.h"

#include <syslog.h>

#include <mutex>

namespace orlan::ui {
namespace {

int Priority(EventType type) {
    switch (type) {
        case EventType::Error: return LOG_ERR;
        case EventType::Warning: return LOG_WARNING;
        case EventType::Information: break;
    }
    return LOG_INFO;
}

}  // namespace

SyslogEventLog::SyslogEventLog() {
    static std::once_flag opened;
    std::call_once(opened, [] { openlog("orlansuite", LOG_PID, LOG_USER); });
}

void SyslogEventLog::Write(EventType type, const std::string& text) {
    // The text is data, never a format.
    syslog(LOG_USER | Priority(type), "%s", text.c_str());
}

}  // namespace orlan::ui
