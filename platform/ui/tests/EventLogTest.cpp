#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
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

// What Write told standard error, the entry it could not append.
std::string ToldOnStandardError(const std::filesystem::path& file) {
    testing::internal::CaptureStderr();
    FileEventLog(file).Write(EventType::Error, "the entry");
    return testing::internal::GetCapturedStderr();
}

// An entry that cannot be appended is told on standard error with the real
// reason: a home folder that is not there is named, never made, and a folder
// the user may not write is "Permission denied", not the file that is missing
// for it.
TEST(FileEventLog, AnEntryItCannotAppendIsToldWithTheRealReasonAndNoHomeIsMade) {
    const testkit::TemporaryFolder folder("orlan-events");
    const std::filesystem::path home = folder.Path() / "ann";
    {
        const testkit::ScopedEnvironment missingHome("HOME", home.string());
        const std::string told = ToldOnStandardError(home / ".local" / "state" / "orlansuite" / "events.log");
        EXPECT_NE(told.find("cannot be written (the home folder " + home.string() + ", which HOME names, does not exist)"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("the entry"), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists(home));
    }
    // A state folder of another's: the super-user is made nobody for it.
    const std::filesystem::path closed = folder.Path() / "closed";
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all & ~std::filesystem::perms::group_write &
                                                    ~std::filesystem::perms::others_write);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const std::filesystem::path said = folder.Path() / "said.txt";
    std::ofstream(said).close();
    std::filesystem::permissions(said, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                           ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec);
    const std::vector<int> statuses = testkit::RunInChildProcesses(1, [&](int) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
        std::ofstream(said) << ToldOnStandardError(closed / "orlansuite" / "events.log");
        return 0;
    });
    ASSERT_EQ(statuses, std::vector<int>{0});
    std::ifstream in(said);
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find("cannot be written (Permission denied)"), std::string::npos) << told;
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace orlan::ui
