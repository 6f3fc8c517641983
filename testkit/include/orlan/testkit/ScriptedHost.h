#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orlan/ui/EventLog.h"
#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/UserInterface.h"

namespace orlan::testkit {

// Event log entries as a test reads them.
class CapturedEventLog : public ui::EventLogSink {
public:
    struct Entry {
        ui::EventType type;
        std::string text;
    };
    void Write(ui::EventType type, const std::string& text) override { entries_.push_back({type, text}); }
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// Stands where the host stands for one test: message boxes go to a scripted
// user interface (answers queued, every box recorded) and event-log entries
// to a capture.
class ScriptedHost {
public:
    ScriptedHost();
    ui::ScriptedUserInterface& Ui() { return *ui_; }
    CapturedEventLog& Events() { return *events_; }
    std::vector<ui::ShownMessage> Messages() const { return ui_->Messages(); }

private:
    std::shared_ptr<ui::ScriptedUserInterface> ui_;
    std::shared_ptr<CapturedEventLog> events_;
    ui::ScopedUserInterface installedUi_;
    ui::ScopedEventLog installedLog_;
};

}  // namespace orlan::testkit
