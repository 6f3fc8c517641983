#pragma once

#include <filesystem>
#include <string>

#include "orlan/ui/EventLog.h"

namespace orlan::ui {

// The application event log where no system log daemon listens: entries
// appended to a file of the user's, one a line ("2024-03-01 09:30:00
// orlansuite[4711] error: ..."), the lines of a text of several indented
// under it. Processes append whole entries, so that theirs never mix. An
// entry the file cannot take goes to standard error instead, never lost.
class FileEventLog : public EventLogSink {
public:
    explicit FileEventLog(std::filesystem::path file);
    void Write(EventType type, const std::string& text) override;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

// The file the event log falls back to: events.log in orlansuite/ under
// $XDG_STATE_HOME (~/.local/state by default).
std::filesystem::path EventLogFilePath();

// Whether a system log daemon takes entries here: its socket /dev/log is there.
bool SystemLogIsThere();

}  // namespace orlan::ui
