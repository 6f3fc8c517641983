#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

#include <gtest/gtest.h>

#include "orlan/ui/CapturingEventLog.h"
#include "orlan/ui/FileEventLog.h"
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

TEST(EventLog, DefaultSinkIsTheSystemLogWhenADaemonListensElseTheUsersFile) {
    const auto sink = CurrentEventLog();
    if (SystemLogIsThere()) {
        ASSERT_NE(std::dynamic_pointer_cast<SyslogEventLog>(sink), nullptr);
    } else {
        const auto file = std::dynamic_pointer_cast<FileEventLog>(sink);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->File(), EventLogFilePath());
    }
    // A text with conversion specifiers is written as it stands, never as a format.
    EXPECT_NO_THROW(sink->Write(EventType::Information, "ui_tests: 100% of %s done %n"));
}

TEST(FileEventLog, AppendsEachEntryOnALineOfItsOwnWithItsFurtherLinesIndented) {
    char pattern[] = "/tmp/orlan-events-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / "state" / "orlansuite" / "events.log";
    FileEventLog log(file);
    log.Write(EventType::Error, "REPORT, COMCL031-055, 94, COMCL031-055:- Error Getting.\r\nInvalid use of Null");
    log.Write(EventType::Information, "100% of %s done");
    FileEventLog(file).Write(EventType::Warning, "a second writer appends");

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    const std::regex entry(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} orlansuite\[\d+\] (\w+): (.*)$)");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(lines[0], parts, entry)) << lines[0];
    EXPECT_EQ(parts[1], "error");
    EXPECT_EQ(parts[2], "REPORT, COMCL031-055, 94, COMCL031-055:- Error Getting.");
    EXPECT_EQ(lines[1], "    Invalid use of Null");
    ASSERT_TRUE(std::regex_match(lines[2], parts, entry)) << lines[2];
    EXPECT_EQ(parts[2], "100% of %s done");
    ASSERT_TRUE(std::regex_match(lines[3], parts, entry)) << lines[3];
    EXPECT_EQ(parts[1], "warning");
    // Entries may name users and records: the file is the user's alone.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orlan::ui
