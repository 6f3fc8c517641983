#include "orlan/ui/EventLog.h"

#include <exception>
#include <utility>

#include "Installed.h"
#include "orlan/ui/SyslogEventLog.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::ui {
namespace {

Installed<EventLogSink>& EventLogSlot() {
    static Installed<EventLogSink> slot;
    return slot;
}

const std::shared_ptr<EventLogSink>& DefaultEventLog() {
    static const std::shared_ptr<EventLogSink> fallback = std::make_shared<SyslogEventLog>();
    return fallback;
}

}  // namespace

void WriteEvent(EventType type, const std::string& text) { CurrentEventLog()->Write(type, text); }

std::string CaughtFailureDescription() {
    try {
        throw;
    } catch (const RuntimeError& e) {
        return std::to_string(e.Number()) + " " + e.Description();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown fault";
    }
}

void WriteCaughtFailure(const std::string& what) { WriteEvent(EventType::Warning, what + ": " + CaughtFailureDescription()); }

void SetEventLog(std::shared_ptr<EventLogSink> sink) { EventLogSlot().Exchange(std::move(sink)); }

std::shared_ptr<EventLogSink> CurrentEventLog() {
    auto installed = EventLogSlot().Get();
    return installed ? installed : DefaultEventLog();
}

ScopedEventLog::ScopedEventLog(std::shared_ptr<EventLogSink> sink) : previous_(EventLogSlot().Exchange(std::move(sink))) {}

ScopedEventLog::~ScopedEventLog() { EventLogSlot().Exchange(std::move(previous_)); }

}  // namespace orlan::ui
