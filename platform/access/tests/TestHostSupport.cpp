#include "TestHostSupport.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace orlan::access::testing {

std::string TestHostPath() { return ORLAN_TEST_ACCESS_HOST; }

// Under /tmp itself, so that the sockets inside fit a local socket address.
TestHostScope::TestHostScope()
    : folder_("orlan-host", "/tmp"), runningFolder_("ORLAN_ACCESS_RUNNING_DIR", (Folder() / "running").string()),
      recordFile_("ORLAN_TEST_HOST_RECORD", RecordFile().string()) {}

TestHostScope::~TestHostScope() {
    // Any host still registered here is asked to go.
    if (const TestHostRecord record = Record(); record.pid > 0 && !ProcessIsGone(record.pid)) ::kill(record.pid, SIGKILL);
}

void TestHostScope::AnswerAfter(long milliseconds) {
    never_.reset();
    delay_.reset();
    delay_.emplace("ORLAN_TEST_HOST_DELAY_MS", std::to_string(milliseconds));
}

void TestHostScope::NeverAnswer() {
    delay_.reset();
    never_.reset();
    never_.emplace("ORLAN_TEST_HOST_NEVER_ANSWERS", "1");
}

TestHostRecord TestHostScope::Record() const {
    TestHostRecord record;
    std::ifstream in(RecordFile());
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (word == "pid") record.pid = static_cast<pid_t>(std::stol(rest));
        else if (word == "arg") record.arguments.push_back(rest);
        else if (word == "password") record.password = rest;
        else if (word == "document") record.document = rest;
        else if (word == "registered") record.registered = true;
        else if (word == "focus") record.focusedForms.push_back(rest);
        else if (word == "quit") record.quit = true;
    }
    return record;
}

bool TestHostScope::WaitFor(const std::function<bool(const TestHostRecord&)>& condition, long milliseconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition(Record())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition(Record());
}

bool ProcessIsGone(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    // A zombie still answers kill(0): look at its state.
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    status >> pidText >> name >> state;
    return state == "Z" || state == "X";
}

}  // namespace orlan::access::testing
