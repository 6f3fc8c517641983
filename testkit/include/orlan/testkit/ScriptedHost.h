#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orlan/ui/CapturingEventLog.h"
#include "orlan/ui/EventLog.h"
#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/UserInterface.h"

namespace orlan::testkit {

// Stands where the host stands for one test: message boxes go to a scripted
// user interface (answers queued, every box recorded) and event-log entries
// to a capture.
class ScriptedHost {
public:
    ScriptedHost();
    ui::ScriptedUserInterface& Ui() { return *ui_; }
    ui::CapturingEventLog& Events() { return *events_; }
    std::vector<ui::ShownMessage> Messages() const { return ui_->Messages(); }

private:
    std::shared_ptr<ui::ScriptedUserInterface> ui_;
    std::shared_ptr<ui::CapturingEventLog> events_;
    ui::ScopedUserInterface installedUi_;
    ui::ScopedEventLog installedLog_;
};

}  // namespace orlan::testkit
