#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/PendingFile.h"
#include "orlan/interruption/StopOnSignals.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::interruption {
namespace {

using namespace std::chrono_literals;

// A file made pending as a writer makes its temporary file.
bool MakePending(PendingFile& pending, const std::filesystem::path& file) {
    return pending.Make(file, [&] {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0;
    });
}

// Works on for far longer than any test waits, as a step that does not look at the stop.
[[noreturn]] void WorkOnWithoutLooking() {
    for (;;) std::this_thread::sleep_for(10ms);
}

class StopOnSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    testkit::TemporaryFolder folder{"stop-on-signals"};
    std::filesystem::path Name(const char* name) const { return folder.Path() / name; }
};

TEST_F(StopOnSignalsTest, ASecondSignalEndsTheProgramAtOnceWithItsPendingFilesAndTheirOffshootsRemoved) {
    for (const char* name : {"b.pdf", "b.pdf.part", "b.pdf.partAAAAAA"}) std::ofstream(Name(name)) << "the user's";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(SignalName(signal));
        EXPECT_EXIT(
            {
                StopOnSignals({std::chrono::minutes(1), "ended at once\n"});
                PendingFile pending;
                MakePending(pending, Name("b.pdf.partXYZ123"));
                std::ofstream(Name("b.pdf.partXYZ123.lib0001")) << "a library's temporary of it";
                ::raise(signal);
                ::raise(signal);
                WorkOnWithoutLooking();
            },
            ::testing::ExitedWithCode(ExitCodeOfStop(signal)), "ended at once");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"b.pdf", "b.pdf.part", "b.pdf.partAAAAAA"}));
    }
}

TEST_F(StopOnSignalsTest, AStopNotHeededWithinThePatienceEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            StopOnSignals({200ms, ""});
            PendingFile pending;
            MakePending(pending, Name("b.pdf.partXYZ123"));
            ::raise(SIGTERM);
            WorkOnWithoutLooking();
        },
        ::testing::ExitedWithCode(143), "");
    EXPECT_FALSE(std::filesystem::exists(Name("b.pdf.partXYZ123")));
}

TEST_F(StopOnSignalsTest, TheFirstSignalIsAStopRequestThatCancelsTheCallsUnderWay) {
    EXPECT_EXIT(
        {
            StopOnSignals({std::chrono::minutes(1), ""});
            std::atomic<bool> cancelled{false};
            const Cancellation call([&] { cancelled = true; });
            ::raise(SIGINT);
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (!cancelled && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
            ::_exit(cancelled && StopRequested() && StopSignal() == SIGINT ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StopRequest, StandsOnceMadeAndKeepsTheFirstSignal) {
    EXPECT_NO_THROW(RaiseIfStopRequested());
    RequestStop(SIGTERM);
    RequestStop(SIGINT);
    EXPECT_EQ(StopSignal(), SIGTERM);
    try {
        RaiseIfStopRequested();
        ADD_FAILURE() << "nothing was raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::UserInterrupt);
        EXPECT_EQ(e.Description(), "The program was interrupted by SIGTERM");
    }
    EXPECT_EQ(StopReason(), "the program was interrupted by SIGTERM");
    WithdrawStopRequest();
    EXPECT_FALSE(StopRequested());
}

}  // namespace
}  // namespace orlan::interruption
