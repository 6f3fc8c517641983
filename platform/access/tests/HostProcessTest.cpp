/*
 * Starts real test host processes and checks what they receive, how they end and what a failed
 * start reports. TestHostScope provides the folder and the record that the host leaves of its
 * arguments, password and registration; the tests wait on that record before they go on, because
 * Start returns without waiting for the host to be ready. Bind, FocusFirstForm and Quit then talk
 * to the same process from outside.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestHostSupport.h"
#include "orlan/access/HostCommandLine.h"
#include "orlan/access/HostProcess.h"
#include "orlan/access/RunningDocuments.h"
#include "orlan/value/Clock.h"

namespace orlan::access {
namespace {

// Linux shows a process's argument list here, with a null byte after each argument. A blank inside
// an argument stays a blank, so a search for "Sec ret" would find it.
std::string ProcessArguments(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostProcessTest : public ::testing::Test {
protected:
    // The scope has to be declared before document, whose initialiser asks it for the folder.
    testing::TestHostScope scope;
    std::string document = (scope.Folder() / "Orlan Navigation.accde").string();
    std::string Line(const std::string& password) const {
        return "\"" + testing::TestHostPath() + "\" /profile \"P\" \"" + document +
               "\" /wrkgrp \"W\" /nostartup  /x \"Bootrunner\"  /user \"OrlanUser\"  /pwd \"" + password + "\"";
    }
};

TEST_F(HostProcessTest, TheHostGetsItsArgumentsAndThePasswordOnlyThroughItsEnvironment) {
    scope.AnswerAfter(100);
    HostProcess process = HostProcess::Start(Line("Sec ret"));
    ASSERT_TRUE(process.Started()) << process.FailureReason();
    // Bind finds the host only once it has registered, so the test waits for that first.
    ASSERT_TRUE(scope.WaitFor([](const testing::TestHostRecord& r) { return r.registered; }));
    EXPECT_EQ(ProcessArguments(process.Id()).find("Sec ret"), std::string::npos);

    const testing::TestHostRecord record = scope.Record();
    EXPECT_EQ(record.pid, process.Id());
    EXPECT_EQ(record.arguments, (std::vector<std::string>{testing::TestHostPath(), "/profile", "P", document, "/wrkgrp",
                                                          "W", "/nostartup", "/x", "Bootrunner", "/user", "OrlanUser"}));
    EXPECT_EQ(record.password, "Sec ret");

    const auto app = HostApplication::Bind(document);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->ProcessId(), process.Id());
    EXPECT_EQ(app->FocusFirstForm(), "frmLogon");
    EXPECT_TRUE(app->Quit());
    // HasExited does the reaping inside this wait, and that is what makes the exit code available
    // to the next check.
    ASSERT_TRUE(scope.WaitFor([&](const testing::TestHostRecord&) { return process.HasExited(); }));
    EXPECT_EQ(process.ExitCode(), 0);
    EXPECT_EQ(scope.Record().focusedForms, std::vector<std::string>{"frmLogon"});
}

TEST_F(HostProcessTest, APasswordOfTheCallersOwnEnvironmentIsNotPassedOn) {
    testkit::ScopedEnvironment inherited(kPasswordVariable, "inherited");
    HostProcess process = HostProcess::Start("\"" + testing::TestHostPath() + "\" \"" + document + "\"");
    ASSERT_TRUE(process.Started());
    ASSERT_TRUE(scope.WaitFor([](const testing::TestHostRecord& r) { return r.registered; }));
    // The line has no /pwd, so the child's environment loses the inherited variable and gets no
    // new one.
    EXPECT_FALSE(scope.Record().password.has_value());
    // A HostProcess that goes away does not stop its process, so the host is asked to quit here.
    HostApplication::Bind(document)->Quit();
}

// The reason names the program but must not repeat the password of the line. An empty line has no
// program to name and fails before anything is spawned.
TEST_F(HostProcessTest, ALineThatDoesNotStartSaysWhy) {
    const HostProcess missing = HostProcess::Start("\"/nonexistent/MSACCESS.EXE\" /x \"M\" /pwd \"hidden\"");
    EXPECT_FALSE(missing.Started());
    EXPECT_NE(missing.FailureReason().find("/nonexistent/MSACCESS.EXE"), std::string::npos);
    EXPECT_EQ(missing.FailureReason().find("hidden"), std::string::npos);
    EXPECT_FALSE(HostProcess::Start("").Started());
}

TEST_F(HostProcessTest, AHostThatNeverAnswersIsEndedWhenAskedToQuit) {
    scope.NeverAnswer();
    HostProcess process = HostProcess::Start(Line("x"));
    ASSERT_TRUE(process.Started());
    // This host never registers, so the document in its record is the sign that it is up and has
    // read its arguments.
    ASSERT_TRUE(scope.WaitFor([](const testing::TestHostRecord& r) { return !r.document.empty(); }));
    // Terminate sleeps through the current clock, so its grace period runs on this manual one.
    ScopedClock manual(std::make_shared<ManualClock>(Date(43647.5)));
    EXPECT_TRUE(process.Terminate());
    EXPECT_TRUE(process.HasExited());
    // A killed child stays in the process table until it is waited for, so this also depends on
    // Terminate having reaped it.
    EXPECT_TRUE(testing::ProcessIsGone(process.Id()));
    EXPECT_FALSE(scope.Record().registered);
}

}  // namespace
}  // namespace orlan::access
