// A command stopped by SIGINT or SIGTERM, at the start or in the middle of
// writing its file, removes what it had not committed, leaves the file that
// was there as it was, and exits with the code the README names.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/XmlDocuments.h"

extern char** environ;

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

// A running orlan, its standard output and error in a file.
class RunningOrlan {
public:
    RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
        std::vector<std::string> words{ORLAN_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningOrlan() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    bool Started() const { return pid_ > 0; }
    // Whether the program handles both signals yet (before, either would end it as the kernel does).
    bool HandlesStopSignals() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (!line.starts_with("SigCgt:")) continue;
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            const unsigned long long both = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
            return (caught & both) == both;
        }
        return false;
    }
    bool Running() {
        int status = 0;
        if (ended_ || ::waitpid(pid_, &status, WNOHANG) == 0) return !ended_;
        ended_ = true;
        status_ = status;
        return false;
    }
    void Send(int signal) const { ::kill(pid_, signal); }
    // The exit code; -1 when it did not end by itself within the limit, or a signal ended it.
    int Wait(std::chrono::seconds limit = 20s) {
        const auto deadline = steady_clock::now() + limit;
        while (Running() && steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        if (!ended_) return -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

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
            const std::string said = std::string(stop.exitCode == 130 ? "SIGINT" : "SIGTERM");
            EXPECT_NE(output.find("orlan: interrupted by " + said +
                                  ": the step under way was undone and the files it was writing removed"),
                      std::string::npos)
                << output;
        }
    }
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

}  // namespace
}  // namespace orlan::host
