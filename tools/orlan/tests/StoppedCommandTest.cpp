// A command stopped by SIGINT or SIGTERM, at the start or in the middle of
// writing its file, removes what it had not committed, leaves the file that
// was there as it was, and exits with the code the README names; one
// stopped once its work was done says so, and its work stands.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "RunningOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/XmlDocuments.h"

namespace orlan::host {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// A plan large enough that its saving takes a while.
void WriteLargePlan(const std::filesystem::path& file) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
           "<Name>large.xml</Name><StartDate>2024-03-04T08:00:00</StartDate><Tasks>\n";
    for (int task = 1; task <= 10000; ++task)
        out << "<Task><UID>" << task << "</UID><ID>" << task << "</ID><Name>Task " << task
            << " of the large plan</Name><Duration>PT16H0M0S</Duration></Task>\n";
    out << "</Tasks></Project>\n";
}

bool HoldsTemporaryFile(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().find(".part") != std::string::npos) return true;
    return false;
}

// When the signals go: as soon as the program handles them, or once its temporary file is there.
enum class Moment { AtTheStart, WhileWriting };

struct Stop {
    const char* name;
    Moment moment;
    std::vector<int> signals;
    int exitCode;
};

TEST(StoppedCommand, APlanSaveStoppedAtAnyMomentLeavesNoTemporaryFileAndTheOldFileAsItWas) {
    const testkit::TemporaryFolder plans("orlan-stopped-plans");
    const testkit::TemporaryFolder logs("orlan-stopped-logs");
    const std::filesystem::path in = plans.Path() / "large.xml";
    const std::filesystem::path out = plans.Path() / "copy.xml";
    WriteLargePlan(in);
    const std::string oldText = "the plan saved before\n";
    const Stop stops[] = {
        {"SIGINT at the start", Moment::AtTheStart, {SIGINT}, 130},
        {"SIGTERM at the start", Moment::AtTheStart, {SIGTERM}, 143},
        {"SIGINT while writing", Moment::WhileWriting, {SIGINT}, 130},
        {"SIGTERM while writing", Moment::WhileWriting, {SIGTERM}, 143},
        {"SIGINT twice while writing", Moment::WhileWriting, {SIGINT, SIGINT}, 130},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        std::ofstream(out) << oldText;
        const std::filesystem::path log = logs.Path() / "output.txt";
        RunningOrlan orlan({"plan", "save", in.string(), out.string()}, log);
        ASSERT_TRUE(orlan.Started());
        const auto deadline = steady_clock::now() + 10s;
        const auto momentCame = [&] {
            return stop.moment == Moment::AtTheStart ? orlan.HandlesStopSignals() : HoldsTemporaryFile(plans.Path());
        };
        while (orlan.Running() && !momentCame() && steady_clock::now() < deadline) {
        }
        if (!orlan.Running()) {
            ADD_FAILURE() << "the save ended before the moment came";
            continue;
        }
        for (const int signal : stop.signals) orlan.Send(signal);
        const int exitCode = orlan.Wait();
        const std::string output = testkit::FileText(log);
        EXPECT_EQ(exitCode, stop.exitCode) << output;
        EXPECT_FALSE(HoldsTemporaryFile(plans.Path())) << output;
        EXPECT_EQ(testkit::FileText(out), oldText) << output;
        EXPECT_EQ(output.find("saved as"), std::string::npos) << output;
        if (stop.signals.size() == 1) {
            // Files are said to be removed only when there were some.
            const std::string said = std::string("orlan: interrupted by ") + (stop.exitCode == 130 ? "SIGINT" : "SIGTERM") +
                                     ": the step under way was undone" +
                                     (stop.moment == Moment::WhileWriting ? " and the files it was writing removed\n"
                                                                          : "\n");
            EXPECT_NE(output.find(said), std::string::npos) << output;
        }
    }
}

// Standard output a pipe nobody reads (a pager that stopped, a paused
// terminal): the command waits to say it is done, the file in its place.
TEST(StoppedCommand, APlanSavedBeforeTheStopCameStandsAndTheRunSaysSo) {
    const testkit::TemporaryFolder plans("orlan-stopped-plans");
    const std::filesystem::path in = plans.Path() / "large.xml";
    const std::filesystem::path out = plans.Path() / "copy.xml";
    const std::filesystem::path errors = plans.Path() / "errors.txt";
    WriteLargePlan(in);
    std::ofstream(out) << "the plan saved before\n";
    struct stat before {};
    ::stat(out.c_str(), &before);
    const auto replaced = [&] {
        struct stat now {};
        return ::stat(out.c_str(), &now) == 0 && now.st_ino != before.st_ino;
    };
    RunningOrlan orlan({"plan", "save", in.string(), out.string()}, errors, RunningOrlan::FullOutput{});
    ASSERT_TRUE(orlan.Started());
    ASSERT_TRUE(AwaitWhileRunning(orlan, [&] { return replaced() && orlan.WaitsToWriteOutput(); }))
        << testkit::FileText(errors);
    orlan.Send(SIGINT);
    const int exitCode = orlan.Wait();
    ExpectDoneWithItsOutputCutShort(exitCode, testkit::FileText(errors));
    EXPECT_NE(testkit::FileText(out).find("<Name>Task 10000 of the large plan</Name>"), std::string::npos);
    EXPECT_FALSE(HoldsTemporaryFile(plans.Path()));
}

TEST(StoppedCommand, AMailSinkStoppedBySIGINTOrSIGTERMEndsAsItsOwnStopDoes) {
    const testkit::TemporaryFolder logs("orlan-stopped-sink");
    const std::filesystem::path log = logs.Path() / "output.txt";
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const bool listening : {false, true}) {
            SCOPED_TRACE(testing::Message() << (signal == SIGINT ? "SIGINT" : "SIGTERM")
                                            << (listening ? " once it listens" : " at the start"));
            RunningOrlan orlan({"mail", "sink", "--seconds", "20"}, log);
            ASSERT_TRUE(orlan.Started());
            const auto deadline = steady_clock::now() + 10s;
            while (orlan.Running() && !orlan.HandlesStopSignals() && steady_clock::now() < deadline) {
            }
            while (listening && orlan.Running() && testkit::FileText(log).find("listening") == std::string::npos &&
                   steady_clock::now() < deadline) {
                std::this_thread::sleep_for(1ms);
            }
            orlan.Send(signal);
            const auto sent = steady_clock::now();
            EXPECT_EQ(orlan.Wait(), 0) << testkit::FileText(log);
            EXPECT_LT(steady_clock::now() - sent, 3s) << "the sink ran on";
            EXPECT_NE(testkit::FileText(log).find("mail sink stopped after 0 messages\n"), std::string::npos)
                << testkit::FileText(log);
        }
    }
}

// A sink stopped with its last line unwritable (its output full) cannot
// end by itself: it ends at once, as the stop's patience ends any command,
// with the code of the signal, never 128.
TEST(StoppedCommand, AMailSinkThatCannotWriteItsLastLineEndsAtOnceWithTheSignalsCode) {
    const testkit::TemporaryFolder logs("orlan-stopped-sink");
    const std::filesystem::path errors = logs.Path() / "errors.txt";
    // Room for "mail sink listening on 127.0.0.1:PORT", not for the line after it too.
    RunningOrlan orlan({"mail", "sink", "--port", "0"}, errors, RunningOrlan::FullOutput{60});
    ASSERT_TRUE(orlan.Started());
    ASSERT_TRUE(AwaitWhileRunning(orlan, [&] { return orlan.OutputWritten() > 0; })) << testkit::FileText(errors);
    orlan.Send(SIGTERM);
    EXPECT_EQ(orlan.Wait(), 143) << testkit::FileText(errors);
    EXPECT_EQ(testkit::FileText(errors), "orlan: ended at once\n");
}

}  // namespace
}  // namespace orlan::host
