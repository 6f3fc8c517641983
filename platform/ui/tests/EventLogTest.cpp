#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "orlan/ui/CapturingEventLog.h"
#include "orlan/ui/SyslogEventLog.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::ui {
namespace {

TEST(EventLog, EntriesGoToTheInstalledSinkInOrder) {
    auto log = std::make_shared<CapturingEventLog>();
    ScopedEventLog capture(log);
    WriteEvent(EventType::Error, "jsmith, COMMD001-DB8, 3146, COMMD001-DB8:- Error Opening Database.");
    WriteEvent(EventType::Warning, "low disk");
    WriteEvent(EventType::Information, "run 12 complete");

    EXPECT_EQ(log->Entries(),
              (std::vector<EventEntry>{
                  {EventType::Error, "jsmith, COMMD001-DB8, 3146, COMMD001-DB8:- Error Opening Database."},
                  {EventType::Warning, "low disk"},
                  {EventType::Information, "run 12 complete"}}));
    log->Clear();
    EXPECT_TRUE(log->Entries().empty());
}

TEST(EventLog, ACaughtFailureThatIsGoneOverIsToldWithItsDescription) {
    auto log = std::make_shared<CapturingEventLog>();
    ScopedEventLog capture(log);
    const auto tell = [](auto fault) {
        try {
            throw fault;
        } catch (...) {
            WriteCaughtFailure("a step");
        }
    };
    tell(RuntimeError(94, "orlan", "Invalid use of Null"));
    tell(std::runtime_error("disk full"));
    tell(42);
    EXPECT_EQ(log->Entries(), (std::vector<EventEntry>{{EventType::Warning, "a step: 94 Invalid use of Null"},
                                                        {EventType::Warning, "a step: disk full"},
                                                        {EventType::Warning, "a step: an unknown fault"}}));
}

TEST(EventLog, ScopedSinkPutsThePreviousOneBack) {
    auto outer = std::make_shared<CapturingEventLog>();
    auto inner = std::make_shared<CapturingEventLog>();
    ScopedEventLog outerScope(outer);
    {
        ScopedEventLog innerScope(inner);
        WriteEvent(EventType::Information, "inner");
    }
    WriteEvent(EventType::Information, "outer");

    EXPECT_EQ(inner->Entries(), (std::vector<EventEntry>{{EventType::Information, "inner"}}));
    EXPECT_EQ(outer->Entries(), (std::vector<EventEntry>{{EventType::Information, "outer"}}));
}

TEST(EventLog, DefaultSinkIsTheSystemLog) {
    const auto sink = CurrentEventLog();
    ASSERT_NE(std::dynamic_pointer_cast<SyslogEventLog>(sink), nullptr);
    // A text with conversion specifiers is written as it stands, never as a format.
    EXPECT_NO_THROW(sink->Write(EventType::Information, "ui_tests: 100% of %s done %n"));
}

}  // namespace
}  // namespace orlan::ui
