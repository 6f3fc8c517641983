#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "orlan/ui/CapturingEventLog.h"
#include "orlan/ui/EventLog.h"

namespace orlan::host {

// The program's event log: every entry goes on to the system's (the system
// log, or the user's file where no daemon listens), and the entries of this
// run are kept, so that a failing step can tell what it wrote there.
class ProgramEventLog final : public ui::EventLogSink {
public:
    explicit ProgramEventLog(std::shared_ptr<ui::EventLogSink> next);
    void Write(ui::EventType type, const std::string& text) override;

    std::size_t Count() const;
    std::vector<ui::EventEntry> Since(std::size_t first) const;

    // The program's event log when it is the one installed, else null.
    static std::shared_ptr<ProgramEventLog> Installed();

private:
    std::shared_ptr<ui::EventLogSink> next_;
    mutable std::mutex mutex_;
    std::vector<ui::EventEntry> entries_;
};

}  // namespace orlan::host
