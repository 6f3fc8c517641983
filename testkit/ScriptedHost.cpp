#include "orlan/testkit/ScriptedHost.h"

namespace orlan::testkit {

ScriptedHost::ScriptedHost()
    : ui_(std::make_shared<ui::ScriptedUserInterface>()),
      events_(std::make_shared<ui::CapturingEventLog>()),
      installedUi_(ui_),
      installedLog_(events_) {}

}  // namespace orlan::testkit
