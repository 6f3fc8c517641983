// What a command prints must reach its file: standard output that cannot
// take it all (/dev/full, a full disk) fails the command, said on standard
// error; standard error that cannot be written fails it with nothing said,
// never with a crash; and a database made on a full disk leaves nothing.
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

const std::string kNotWritten = "orlan: what the command printed did not all reach standard output: ";

// A firm made as a user makes one, and a rich text file whose runs fill
// several of standard output's buffers.
class OutputTest : public ::testing::Test {
protected:
    OutputTest() {
        const Finished made = RunOrlan({"db", "init", firm});
        EXPECT_EQ(made.exitCode, 0) << made.output;
        std::ofstream out(rtf);
        out << "{\\rtf1";
        for (int paragraph = 0; paragraph < 2000; ++paragraph) out << "\\par paragraph " << paragraph;
        out << "}";
    }
    const testkit::TemporaryFolder folder{"orlan-output"};
    const std::string firm = "sqlite:" + (folder.Path() / "firm.db").string();
    const std::string rtf = (folder.Path() / "long.rtf").string();
};

TEST_F(OutputTest, StandardOutputThatCannotTakeItAllFailsTheCommandAndSaysWhy) {
    const std::vector<std::string> commands[] = {
        {"--version"}, {"report", "--help"}, {"log", "--db", firm}, {"log", "--db", firm, "--csv"},
        {"db", "init", firm}, {"rtf", rtf},
    };
    for (const auto& arguments : commands) {
        const Finished finished = RunOrlanSending(Redirected::Output, "/dev/full", arguments);
        EXPECT_EQ(finished.exitCode, 1) << arguments.front() << "\n" << finished.output;
        EXPECT_EQ(finished.output, kNotWritten + std::strerror(ENOSPC) + "\n") << arguments.front();
    }
}

TEST_F(OutputTest, StandardErrorThatCannotBeWrittenFailsTheCommandWithoutACrash) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
    } cases[] = {
        {{"bogus"}, 2},
        {{"log", "--db", "sqlite:" + (folder.Path() / "missing.db").string()}, 2},
        {{"log", "--db", firm}, 0},  // it writes nothing there
    };
    for (const auto& c : cases) {
        const Finished finished = RunOrlanSending(Redirected::Error, "/dev/full", c.arguments);
        EXPECT_EQ(finished.exitCode, c.exitCode) << c.arguments.front() << "\n" << finished.output;
    }
}

// A small file system of the test's own, filled up: mounting one needs the
// right to (root, outside a container that forbids it), else the test is skipped.
class FullDisk {
public:
    FullDisk() {
        if (::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            reason_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        std::ofstream fill(folder_.Path() / "fill", std::ios::binary);
        const std::string block(4096, '\0');
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    const fs::path& Path() const { return folder_.Path(); }

private:
    const testkit::TemporaryFolder folder_{"orlan-full-disk"};
    bool mounted_ = false;
    std::string reason_;
};

TEST_F(OutputTest, OnAFullDiskTheCommandFailsAndLeavesNoDatabaseItMade) {
    const FullDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here: " << disk.Reason();

    const Finished csv = RunOrlanSending(Redirected::Output, disk.Path() / "log.csv", {"log", "--db", firm, "--csv"});
    EXPECT_EQ(csv.exitCode, 1) << csv.output;
    EXPECT_EQ(csv.output, kNotWritten + std::strerror(ENOSPC) + "\n");

    for (const fs::path& database : {disk.Path() / "new.db", disk.Path() / "a" / "b" / "new.db"}) {
        const Finished made = RunOrlan({"db", "init", "sqlite:" + database.string()});
        EXPECT_EQ(made.exitCode, 1) << made.output;
        EXPECT_NE(made.output.find("database or disk is full"), std::string::npos) << made.output;
        EXPECT_EQ(made.output.find("created the folder"), std::string::npos) << made.output;
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk.Path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"fill", "log.csv"}));
}

}  // namespace
}  // namespace orlan::host
