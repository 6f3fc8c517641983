#pragma once

#include <string>

#include "orlan/ui/EventLog.h"

namespace orlan::ui {

// The application event log of this platform: the system log, under the
// ident "orlansuite" and the user facility, at the priority of the entry type.
class SyslogEventLog : public EventLogSink {
public:
    SyslogEventLog();
    void Write(EventType type, const std::string& text) override;
};

}  // namespace orlan::ui
