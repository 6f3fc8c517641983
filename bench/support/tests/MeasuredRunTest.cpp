// What run-bench starts each benchmark program under: the program's time and
// peak memory told once it has ended, and its exit status passed on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::bench {
namespace {

namespace fs = std::filesystem;

struct Told {
    int exitCode = -1;
    std::vector<std::string> fields;  // of the PROGRAM line
};

class MeasuredRunTest : public ::testing::Test {
protected:
    // measured_run on the program and its arguments, each quoted for the shell.
    Told Run(const std::string& arguments) const {
        const fs::path results = folder_.Path() / "results.tsv";
        const std::string command = std::string("'") + ORLAN_MEASURED_RUN + "' '" + results.string() + "' " +
                                    arguments + " >/dev/null 2>&1";
        Told told;
        const int status = std::system(command.c_str());
        told.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(results);
        std::string line;
        std::getline(in, line);
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) told.fields.push_back(field);
        fs::remove(results);
        return told;
    }

    testkit::TemporaryFolder folder_{"measured-run"};
};

TEST_F(MeasuredRunTest, TellsTheProgramsPeakMemoryAndPassesItsExitStatusOn) {
    // awk holds a text of 64 MB, then ends with status 3.
    const Told told = Run("/usr/bin/awk 'BEGIN { s = \"x\"; for (i = 0; i < 26; i++) s = s s; exit 3 }'");
    EXPECT_EQ(told.exitCode, 3);
    ASSERT_EQ(told.fields.size(), 5u);
    EXPECT_EQ(told.fields[0], "PROGRAM");
    EXPECT_EQ(told.fields[1], "awk");
    EXPECT_GE(std::stod(told.fields[2]), 0);
    EXPECT_GE(std::stol(told.fields[3]), 64L * 1024) << "peak kilobytes";
    EXPECT_EQ(told.fields[4], "3");
}

TEST_F(MeasuredRunTest, AProgramASignalEndsIsToldAsEndedBy128AndTheSignal) {
    const Told told = Run("/bin/sh -c 'kill -TERM $$'");
    EXPECT_EQ(told.exitCode, 128 + 15);
    ASSERT_EQ(told.fields.size(), 5u);
    EXPECT_EQ(told.fields[4], "143");
}

TEST_F(MeasuredRunTest, AProgramThatCannotBeRunIsToldAsSuch) {
    const Told told = Run("'" + (folder_.Path() / "no-such-program").string() + "'");
    EXPECT_EQ(told.exitCode, 127);
    ASSERT_EQ(told.fields.size(), 5u);
    EXPECT_EQ(told.fields[4], "127");
}

}  // namespace
}  // namespace orlan::bench
