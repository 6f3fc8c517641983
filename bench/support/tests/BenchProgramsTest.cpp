// The names `make bench BENCH=...` and run-bench take: a program's name with
// or without bench_, and a name of no program refused with the list of names
// before anything is built.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::bench {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the script could not be started or did not exit by itself, so no expected
// status matches it by accident.
struct Finished {
    int exitCode = -1;
    std::string output, errors;
};

// Gives each test a build folder of its own that holds nothing but a list of three programs, so no
// real build is needed and a test may delete the list.
class BenchProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(build_.Path() / "bench");
        std::ofstream(build_.Path() / "bench" / "programs.txt")
            << "bench_billing_values bench/billingvalues/bench_billing_values\n"
               "bench_road bench/road/bench_road\n"
               "bench_road_invoicing bench/road/bench_road_invoicing\n";
    }

    // Runs the script on the temporary build folder. The names are left unquoted so that the shell
    // splits them into separate arguments, and an empty text passes none.
    Finished Programs(const std::string& names) const {
        const fs::path errors = build_.Path() / "errors.txt";
        const std::string command = std::string(ORLAN_SOURCE_DIR) + "/scripts/bench-programs '" +
                                    build_.Path().string() + "' " + names + " 2>'" + errors.string() + "'";
        Finished finished;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            // Reads until the script closes its output, before pclose waits for it; a script with
            // more output than the pipe holds would otherwise never end.
            for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                finished.output.append(buffer, count);
            const int status = ::pclose(pipe);
            finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // Read only after pclose, when the script has finished writing its errors.
        std::ifstream in(errors);
        finished.errors.assign(std::istreambuf_iterator<char>(in), {});
        return finished;
    }

    testkit::TemporaryFolder build_{"bench-programs"};
};

TEST_F(BenchProgramsTest, NoNameChoosesEveryProgram) {
    const Finished every = Programs("");
    EXPECT_EQ(every.exitCode, 0) << every.errors;
    EXPECT_EQ(every.output,
              "bench_billing_values bench/billingvalues/bench_billing_values\n"
              "bench_road bench/road/bench_road\n"
              "bench_road_invoicing bench/road/bench_road_invoicing\n");
}

// The output follows the order of the names given, not that of the list: road comes first here
// although the list has it second.
TEST_F(BenchProgramsTest, AProgramIsChosenByItsNameWithOrWithoutBench) {
    const Finished chosen = Programs("road bench_billing_values");
    EXPECT_EQ(chosen.exitCode, 0) << chosen.errors;
    EXPECT_EQ(chosen.output,
              "bench_road bench/road/bench_road\n"
              "bench_billing_values bench/billingvalues/bench_billing_values\n");
}

// One unknown name refuses the whole call, so "road billingvalues" prints nothing for road either.
// "roa" shows that the start of a name is not enough, and "bench_" that the bare prefix names
// nothing.
TEST_F(BenchProgramsTest, ANameOfNoProgramIsRefusedWithTheNames) {
    for (const char* names : {"billingvalues", "road billingvalues", "bench_", "roa"}) {
        SCOPED_TRACE(names);
        const Finished refused = Programs(names);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.output, "");
        EXPECT_NE(refused.errors.find("the programs are: bench_billing_values bench_road bench_road_invoicing"),
                  std::string::npos)
            << refused.errors;
    }
}

TEST_F(BenchProgramsTest, ABuildThatListsNoProgramIsRefused) {
    fs::remove(build_.Path() / "bench" / "programs.txt");
    const Finished refused = Programs("road");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errors.find("programs.txt is missing"), std::string::npos) << refused.errors;
}

}  // namespace
}  // namespace orlan::bench
