// A file a command writes, named by the user, where no plain file stands:
// a FIFO, a device, a terminal or the program's own standard output is
// written in place as a shell's redirection writes it, never replaced; a
// link is checked at the folder of the file it names, where it is written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/SystemNodes.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/XmlDocuments.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlan = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <Name>Move.xml</Name><StartDate>2024-03-04T08:00:00</StartDate>
  <Tasks>
    <Task><UID>1</UID><ID>1</ID><Name>Pack</Name><Duration>PT16H0M0S</Duration></Task>
  </Tasks>
</Project>
)";

class FileTargets : public ::testing::Test {
protected:
    FileTargets() { std::ofstream(plan) << kPlan; }

    testkit::TemporaryFolder folder{"orlan-targets"};
    const fs::path plan = folder.Path() / "Move.xml";
};

TEST_F(FileTargets, APlanSavedIntoAFifoAPipeOrATerminalIsWrittenThereWhole) {
    const fs::path fifo = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // A reader there all along; the plan is smaller than what a pipe holds.
        const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const Finished saved = RunOrlan({"plan", "save", plan.string(), fifo.string()});
        EXPECT_EQ(saved.exitCode, 0) << saved.output;
        EXPECT_EQ(saved.output, plan.string() + " saved as " + fifo.string() + "\n");
        std::string got(1 << 16, '\0');
        const ssize_t read = ::read(reader, got.data(), got.size());
        got.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        ::close(reader);
        EXPECT_TRUE(got.starts_with("<?xml")) << got;
        EXPECT_NE(got.find("<Name>Pack</Name>"), std::string::npos) << got;
        EXPECT_EQ(testkit::NodeType(fifo), static_cast<mode_t>(S_IFIFO));
    }
    // Down a pipe: the plan alone, what was written told on standard error.
    const fs::path got = folder.Path() / "got.xml";
    const fs::path told = folder.Path() / "told.txt";
    const fs::path exitCode = folder.Path() / "exit.txt";
    // In a group of its own: the redirections RunShellCommand adds are the group's, not cat's.
    const Finished piped = RunShellCommand("{ { " + ShellQuoted(ORLAN_PROGRAM) + " plan save " + ShellQuoted(plan.string()) +
                                           " /dev/stdout 2>" + ShellQuoted(told.string()) + "; echo $? >" +
                                           ShellQuoted(exitCode.string()) + "; } | cat >" + ShellQuoted(got.string()) + "; }");
    EXPECT_EQ(piped.exitCode, 0) << piped.output;
    EXPECT_EQ(testkit::FileText(exitCode), "0\n");
    const std::string text = testkit::FileText(got);
    EXPECT_TRUE(text.starts_with("<?xml")) << text;
    EXPECT_TRUE(text.ends_with("</Project>\n")) << text;
    EXPECT_EQ(testkit::FileText(told), plan.string() + " saved as /dev/stdout\n");

    // Onto its terminal: the plan shown there, as `> /dev/tty` would show it.
    const TerminalRun shown = RunOrlanOnTerminal({"plan", "save", plan.string(), "/dev/stdout"}, std::chrono::seconds(60));
    EXPECT_TRUE(shown.endedByItself);
    EXPECT_EQ(shown.exitCode, 0) << shown.screen;
    EXPECT_NE(shown.screen.find("<Name>Pack</Name>"), std::string::npos) << shown.screen;
    EXPECT_NE(shown.screen.find(" saved as /dev/stdout"), std::string::npos) << shown.screen;

    // Nobody reading: refused with why, never waited on.
    const Finished unread = RunOrlan({"plan", "save", plan.string(), fifo.string()});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_NE(unread.output.find("cannot be written: nothing reads from the FIFO"), std::string::npos) << unread.output;
}

TEST_F(FileTargets, APlanSavedIntoADeviceIsWrittenInPlaceAndAFullOneIsTold) {
    const std::optional<fs::path> null = testkit::DeviceLike(folder.Path(), "/dev/null");
    const std::optional<fs::path> full = testkit::DeviceLike(folder.Path(), "/dev/full");
    if (!null || !full) GTEST_SKIP() << "no copy of /dev/null and /dev/full may be made here";
    const Finished saved = RunOrlan({"plan", "save", plan.string(), null->string()});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(testkit::NodeType(*null), static_cast<mode_t>(S_IFCHR));

    const Finished refused = RunOrlan({"plan", "save", plan.string(), full->string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("The plan file " + full->string() + " cannot be written: No space left on device"),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(testkit::NodeType(*full), static_cast<mode_t>(S_IFCHR));
}

// As root, the save runs as another user, for whom the folder's mode holds.
TEST_F(FileTargets, ALinkIsCheckedAtTheFolderOfTheFileItNames) {
    std::string asUser;
    if (::geteuid() == 0) {
        if (RunShellCommand("command -v setpriv").exitCode != 0) GTEST_SKIP() << "no setpriv to run as another user";
        asUser = "setpriv --reuid=5678 --regid=5678 --clear-groups ";
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    }
    const fs::path readOnly = folder.Path() / "ro";
    const fs::path writable = folder.Path() / "rw";
    fs::create_directories(readOnly);
    fs::create_directories(writable);
    fs::create_symlink("../rw/real.xml", readOnly / "l.xml");
    fs::create_symlink("../ro/real.xml", writable / "l.xml");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(writable, fs::perms::all);
    const auto save = [&](const fs::path& target) {
        return RunShellCommand(asUser + ShellQuoted(ORLAN_PROGRAM) + " plan save " + ShellQuoted(plan.string()) + " " +
                               ShellQuoted(target.string()));
    };

    const Finished intoWritable = save(readOnly / "l.xml");
    EXPECT_EQ(intoWritable.exitCode, 0) << intoWritable.output;
    EXPECT_TRUE(fs::is_symlink(readOnly / "l.xml"));
    EXPECT_NE(testkit::FileText(writable / "real.xml").find("<Name>Pack</Name>"), std::string::npos);

    const Finished intoReadOnly = save(writable / "l.xml");
    EXPECT_EQ(intoReadOnly.exitCode, 1);
    EXPECT_EQ(intoReadOnly.output, "orlan: OUT " + (writable / "l.xml").string() + ": the folder " +
                                       fs::canonical(readOnly).string() + " cannot be written: Permission denied\n");
    EXPECT_FALSE(fs::exists(readOnly / "real.xml"));
    fs::permissions(readOnly, fs::perms::owner_all);
}

}  // namespace
}  // namespace orlan::host
