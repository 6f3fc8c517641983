#pragma once

#include <memory>
#include <string>

namespace orlan::ui {

// The classic application event log entry types.
enum class EventType : int {
    Error = 1,
    Warning = 2,
    Information = 4,
};

// Where event log entries go.
class EventLogSink {
public:
    virtual ~EventLogSink() = default;
    virtual void Write(EventType type, const std::string& text) = 0;
};

// Writes one entry to the installed event log.
void WriteEvent(EventType type, const std::string& text);

// Called inside a catch handler whose caller goes on without the failure
// (a side step, a clean-up, a value the rules answer in its place): writes a
// warning naming what failed and the caught fault's description.
void WriteCaughtFailure(const std::string& what);
// Called inside a catch handler: the caught fault's description.
std::string CaughtFailureDescription();

// Installs the event log for the process; nullptr puts back the default:
// the system log (SyslogEventLog) when a daemon listens, else the user's
// event log file (FileEventLog).
void SetEventLog(std::shared_ptr<EventLogSink> sink);
std::shared_ptr<EventLogSink> CurrentEventLog();

// Installs an event log for a scope and puts the previous one back after it.
class ScopedEventLog {
public:
    explicit ScopedEventLog(std::shared_ptr<EventLogSink> sink);
    ~ScopedEventLog();
    ScopedEventLog(const ScopedEventLog&) = delete;
    ScopedEventLog& operator=(const ScopedEventLog&) = delete;

private:
    std::shared_ptr<EventLogSink> previous_;
};

}  // namespace orlan::ui
