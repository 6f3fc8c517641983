// What the programs that time one run per back end and size share: a run
// that --benchmark_filter leaves out has no result, so that a program run on
// one back end compares nothing and reports nothing for the other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BenchRuns.h"

namespace orlan::bench {
namespace {

struct TimedRun {
    double seconds = 0;
    long rows = 0;
    double total = 0;
};

// Shows nothing: the runs' figures are the test's to read.
class Unshown : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>&) override {}
};

class BenchRunsTest : public ::testing::Test {
protected:
    void TearDown() override { benchmark::ClearRegisteredBenchmarks(); }

    static std::size_t RunOnly(const std::string& filter) {
        Unshown reporter;
        return benchmark::RunSpecifiedBenchmarks(&reporter, filter);
    }

    const std::vector<Target> targets_{{"sqlite", "", {}}, {"postgresql", "", {}}};
};

// The same figures on every back end, so that any disagreement is an empty result read as a run's.
TimedRun Measured(const Target&, int size) { return {0.001, size, size * 1.5}; }

bool SameFigures(const TimedRun& a, const TimedRun& b) { return a.rows == b.rows && a.total == b.total; }

TEST_F(BenchRunsTest, RunsOfOneBackEndKeepNoResultForTheOtherAndAgree) {
    for (const char* backEnd : {"postgresql", "sqlite"}) {
        SCOPED_TRACE(backEnd);
        std::map<std::string, std::map<int, TimedRun>> results;
        RegisterSizedRuns("runs", targets_, {10, 20}, Measured, results, "rows/s",
                          [](const TimedRun& run) { return static_cast<double>(run.rows); });
        ASSERT_EQ(RunOnly(std::string("/") + backEnd + "/"), 2u);

        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results.begin()->first, backEnd);
        EXPECT_EQ(results.begin()->second.size(), 2u);
        EXPECT_TRUE(BackEndsAgree(results, SameFigures));
        benchmark::ClearRegisteredBenchmarks();
    }
}

TEST_F(BenchRunsTest, SizesThatRanOnBothBackEndsAreCompared) {
    std::map<std::string, std::map<int, TimedRun>> results;
    RegisterSizedRuns(
        "runs", targets_, {10, 20},
        [](const Target& target, int size) {
            TimedRun run = Measured(target, size);
            if (target.name == "postgresql" && size == 20) run.total += 1;
            return run;
        },
        results, "rows/s", [](const TimedRun& run) { return static_cast<double>(run.rows); });
    // Each back end at a size of its own: nothing to compare.
    ASSERT_EQ(RunOnly("sqlite/10|postgresql/20"), 2u);
    EXPECT_TRUE(BackEndsAgree(results, SameFigures));
    // Both at the size whose figures differ.
    ASSERT_EQ(RunOnly("sqlite/20"), 1u);
    EXPECT_FALSE(BackEndsAgree(results, SameFigures));
}

TEST_F(BenchRunsTest, AProgramOfOneRunABackEndKeepsOnlyTheRunsThatRan) {
    std::map<std::string, TimedRun> results;
    for (const Target& target : targets_)
        RegisterTimedRun(
            "posting/" + target.name, [target] { return Measured(target, 5); }, results, target.name, "rows/s",
            [](const TimedRun& run) { return static_cast<double>(run.rows); });
    ASSERT_EQ(RunOnly("postgresql"), 1u);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.count("postgresql"), 1u);
    EXPECT_TRUE(FirstAndLastBackEndAgree(results, SameFigures));
}

}  // namespace
}  // namespace orlan::bench
