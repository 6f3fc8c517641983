#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::access::testing {

// The test host program (orlan_test_access_host).
std::string TestHostPath();

// What a test host wrote down about itself.
struct TestHostRecord {
    pid_t pid = 0;
    std::vector<std::string> arguments;  // as received, the program first
    std::optional<std::string> password;  // from its environment
    std::string document;
    bool registered = false;
    std::vector<std::string> focusedForms;
    bool quit = false;
};

// Test hosts started while this lives register in a running-documents
// folder of the scope's own and write their record to a file in it.
class TestHostScope {
public:
    TestHostScope();
    ~TestHostScope();
    TestHostScope(const TestHostScope&) = delete;
    TestHostScope& operator=(const TestHostScope&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::filesystem::path RecordFile() const { return Folder() / "host-record.txt"; }

    // Hosts started from now on register after the delay, or never.
    void AnswerAfter(long milliseconds);
    void NeverAnswer();

    TestHostRecord Record() const;
    // Waits, in real time, until the record shows what is asked for.
    bool WaitFor(const std::function<bool(const TestHostRecord&)>& condition, long milliseconds = 10000) const;

private:
    testkit::TemporaryFolder folder_;
    testkit::ScopedEnvironment runningFolder_;
    testkit::ScopedEnvironment recordFile_;
    std::optional<testkit::ScopedEnvironment> delay_;
    std::optional<testkit::ScopedEnvironment> never_;
};

// Whether the process is gone (or a zombie nobody has reaped yet).
bool ProcessIsGone(pid_t pid);

}  // namespace orlan::access::testing
