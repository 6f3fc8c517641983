#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    // Forked as it stands (the test holds no thread yet): the child's files
    // are made in this test's folder, where the test looks for them after.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    testkit::TemporaryFolder folder{"stop-on-signals"};
    std::filesystem::path Name(const char* name) const { return folder.Path() / name; }
};

TEST_F(StopOnSignalsTest, ASecondSignalEndsTheProgramAtOnceWithItsPendingFilesAndTheirOffshootsRemoved) {
    for (const char* name : {"b.pdf", "b.pdf.part", "b.pdf.partAAAAAA", "firm.db.bak"})
        std::ofstream(Name(name)) << "the user's";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(SignalName(signal));
        EXPECT_EXIT(
            {
                StopOnSignals({std::chrono::minutes(1), "ended at once\n", "ended at once, its files removed\n"});
                PendingFile pending;
                MakePending(pending, Name("b.pdf.partXYZ123"));
                std::ofstream(Name("b.pdf.partXYZ123.lib0001")) << "a library's temporary of it";
                // A file of the user's own name: what lies beside it under that name is the user's.
                PendingFile database;
                database.Make(Name("firm.db"), [&] { return std::ofstream(Name("firm.db")).good(); },
                              PendingFile::Offshoots::Kept);
                ::raise(signal);
                ::raise(signal);
                WorkOnWithoutLooking();
            },
            ::testing::ExitedWithCode(ExitCodeOfStop(signal)), "ended at once, its files removed");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"b.pdf", "b.pdf.part", "b.pdf.partAAAAAA", "firm.db.bak"}));
    }
}

TEST_F(StopOnSignalsTest, AStopNotHeededWithinThePatienceEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            StopOnSignals({200ms, "", ""});
            PendingFile pending;
            MakePending(pending, Name("b.pdf.partXYZ123"));
            ::raise(SIGTERM);
            WorkOnWithoutLooking();
        },
        ::testing::ExitedWithCode(143), "");
    EXPECT_FALSE(std::filesystem::exists(Name("b.pdf.partXYZ123")));
}

// The end at once tells only what it did, and ends with the signal it
// caught, whatever became of the request since (a command whose end a
// stop is, a request taken back).
TEST_F(StopOnSignalsTest, AnEndAtOnceSaysFilesWereRemovedOnlyWhenThereWereAndExitsWithTheSignalCaught) {
    EXPECT_EXIT(
        {
            StopOnSignals({200ms, "ended at once\n", "ended at once, its files removed\n"});
            ::raise(SIGTERM);
            WithdrawStopRequest();
            WorkOnWithoutLooking();
        },
        ::testing::ExitedWithCode(143), "^ended at once\n$");
}

TEST_F(StopOnSignalsTest, AnEndAtOnceDoesNotWaitOnAStandardErrorNobodyReads) {
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0) ::_exit(1);
            ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
            while (::write(ends[1], "x", 1) == 1) {
            }
            ::fcntl(ends[1], F_SETFL, 0);
            ::dup2(ends[1], STDERR_FILENO);
            // A watcher that waited on the pipe would be ended by this instead.
            ::alarm(20);
            StopOnSignals({100ms, "ended at once\n", ""});
            ::raise(SIGTERM);
            WorkOnWithoutLooking();
        },
        ::testing::ExitedWithCode(143), "");
}

TEST_F(StopOnSignalsTest, TheFirstSignalIsAStopRequestThatCancelsTheCallsUnderWay) {
    EXPECT_EXIT(
        {
            StopOnSignals({std::chrono::minutes(1), "", ""});
            std::atomic<bool> cancelled{false};
            const Cancellation call([&] { cancelled = true; });
            ::raise(SIGINT);
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (!cancelled && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
            ::_exit(cancelled && StopRequested() && StopSignal() == SIGINT ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A reader that went away ends nothing: the write fails, and its writer
// tells it; a program started from this one gets SIGPIPE as a shell gives it.
TEST_F(StopOnSignalsTest, AWriteToAReaderGoneFailsAndEndsNothing) {
    EXPECT_EXIT(
        {
            ::signal(SIGPIPE, SIG_DFL);  // as a shell starts a program
            StopOnSignals({std::chrono::minutes(1), "", ""});
            int ends[2];
            if (::pipe(ends) != 0) ::_exit(1);
            ::close(ends[0]);
            const bool failed = ::write(ends[1], "x", 1) < 0 && errno == EPIPE;
            const int child = std::system("kill -PIPE $$");
            ::_exit(failed && WIFSIGNALED(child) && WTERMSIG(child) == SIGPIPE ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A file put in its place once the stop came (the stop came as it was
// renamed) is no file the stop removed; one its owner removed is.
TEST(PendingFileSettled, OnlyAFileRemovedSinceTheStopCountsAsRemoved) {
    const testkit::TemporaryFolder folder{"pending-settled"};
    const auto made = [&](PendingFile& pending, const char* name) {
        ASSERT_TRUE(MakePending(pending, folder.Path() / name));
    };
    RequestStop(SIGINT);
    PendingFile put;
    made(put, "b.pdf.partXYZ123");
    put.Settle([&] { return ::rename((folder.Path() / "b.pdf.partXYZ123").c_str(), (folder.Path() / "b.pdf").c_str()) == 0; },
               PendingFile::Settling::PutInPlace);
    EXPECT_FALSE(PendingFileRemovedSinceTheStop());
    PendingFile dropped;
    made(dropped, "c.pdf.partXYZ123");
    dropped.Settle([&] { return ::unlink((folder.Path() / "c.pdf.partXYZ123").c_str()) == 0; },
                   PendingFile::Settling::Removed);
    EXPECT_TRUE(PendingFileRemovedSinceTheStop());
    WithdrawStopRequest();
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
