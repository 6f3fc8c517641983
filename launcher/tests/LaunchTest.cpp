#include <chrono>
#include <optional>

#include "Bootrunner/Screen.h"
#include "Bootrunner/frmInProgress.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/system/AccessAutomation.h"
#include "LauncherTest.h"
#include "TestHostSupport.h"
#include "orlan/access/HostCommandLine.h"
#include "orlan/access/RunningDocuments.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/ui/CapturingEventLog.h"

namespace Bootrunner::testing {
namespace {

using orlan::registry::HKEY_LOCAL_MACHINE;

const char* const kTimeoutMessage =
    "*** Application Startup Problems ***\r\n"
    "\r\n"
    "Orlan Application Startup is taking too long.\r\n"
    "The Application will now be shutdown.\r\n"
    "\r\n"
    "Please contact Orlan Support for aassistance.";

class CommandLineTest : public LauncherTest {
protected:
    void Login(const char* name, const char* password) {
        registry.SetText(HKEY_LOCAL_MACHINE, orlan::registry::kProductKey, "DatabaseLoginName", name);
        registry.SetText(HKEY_LOCAL_MACHINE, orlan::registry::kProductKey, "DatabaseLoginPassword", password);
    }
    std::string Build(const Edition& edition = EditionOf(Environment::Production)) {
        frmStartup form("", edition);
        form.accessPath = "/opt/Office16/MSACCESS.EXE";
        form.frontEndPath = "/srv/Orlan App/OrlanNavigation.accde";
        form.workgroupPath = "/srv/Orlan App/Orlan.MDW";
        form.SetStartupMacroName();
        form.SetProfileName();
        form.BuildAccessCommandLine();
        return form.accessCommandLine;
    }
};

TEST_F(CommandLineTest, TheGoldenCommandLine) {
    Login("", "p@ss word");
    EXPECT_EQ(Build(),
              "\"/opt/Office16/MSACCESS.EXE\" /profile \"OrlansuiteV057Site01Prod\" \"/srv/Orlan App/OrlanNavigation.accde\" "
              "/wrkgrp \"/srv/Orlan App/Orlan.MDW\" /nostartup  /x \"Bootrunner\"  /user \"OrlanUser\"  /pwd \"p@ss word\"");
    Login("orlan_login", "");
    EXPECT_EQ(Build(EditionOf(Environment::Demonstration)),
              "\"/opt/Office16/MSACCESS.EXE\" /profile \"OrlansuiteV057Site01Demo\" \"/srv/Orlan App/OrlanNavigation.accde\" "
              "/wrkgrp \"/srv/Orlan App/Orlan.MDW\" /nostartup  /x \"Bootrunner\"  /user \"orlan_login\"  /pwd \"\"");
}

TEST_F(CommandLineTest, APasswordWithAQuoteReachesTheHostWholeAndOnlyThroughItsEnvironment) {
    Login("Orlan \"User\"", "ab\"c SECRETTAIL");
    const std::string line = Build();
    const orlan::access::ProcessLaunch launch = orlan::access::PrepareLaunch(line);
    EXPECT_EQ(launch.password, "ab\"c SECRETTAIL");
    for (const std::string& argument : launch.arguments) EXPECT_EQ(argument.find("SECRETTAIL"), std::string::npos) << argument;
    EXPECT_EQ(launch.arguments.back(), "Orlan \"User\"");
    EXPECT_EQ(orlan::access::MaskCommandLine(line).find("SECRETTAIL"), std::string::npos);
}

TEST(Editions, WordsProfileSuffixesAndKeyParts) {
    struct Case {
        Environment environment;
        const char* word;
        const char* suffix;
        const char* key;
    } cases[] = {
        {Environment::Production, "PRODUCTION", "Prod", "Prod"},  {Environment::Demonstration, "DEMONSTRATION", "Demo", "Demo"},
        {Environment::Development, "DEVELOPMENT", "Dev", "Dev"},  {Environment::Test, "TEST", "Test", "Test"},
        {Environment::Pilot, "PILOT", "Pilot", "Pilot"},
    };
    for (const Case& c : cases) {
        frmStartup form("", EditionOf(c.environment));
        EXPECT_EQ(form.GetEditionName(), c.word);
        EXPECT_EQ(form.GetProfileName(), std::string("OrlansuiteV057Site01") + c.suffix);
        EXPECT_EQ(form.GetRegistryKeyDisplay(),
                  std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Systems\\Orlansuite\\V05.7\\Site01\\") + c.key + "]");
    }
    EXPECT_EQ(BuildEdition().environment, Environment::Production);
}

// What the launcher asked of the host.
struct AutomationLog {
    std::optional<int> bindsOnAttempt;  // nothing: never
    std::vector<std::string> shells;
    std::vector<std::string> binds;
    int focuses = 0;
    int quits = 0;
};

class FakeAutomation final : public AccessAutomation {
public:
    explicit FakeAutomation(AutomationLog& log) : log_(log) {}
    void Shell(const std::string& commandLine) override { log_.shells.push_back(commandLine); }
    bool GetObject(const std::string& documentPath) override {
        log_.binds.push_back(documentPath);
        return log_.bindsOnAttempt && static_cast<int>(log_.binds.size()) >= *log_.bindsOnAttempt;
    }
    void FocusFirstForm() override { ++log_.focuses; }
    void QuitStartedHost() override { ++log_.quits; }

private:
    AutomationLog& log_;
};

class LaunchWaitTest : public LauncherTest {
protected:
    AutomationLog log;
    ScopedAccessAutomation fake{[this] { return std::make_unique<FakeAutomation>(log); }};
};

TEST_F(LaunchWaitTest, TheFrontEndIsGivenThirtyOneAttemptsWithHalfSecondPauses) {
    struct Case {
        std::optional<int> bindsOnAttempt;
        bool result;
        long attempts;
        long pauses;
    } cases[] = {{1, true, 1, 0}, {2, true, 2, 1}, {31, true, 31, 30}, {std::nullopt, false, 31, 30}};
    for (const Case& c : cases) {
        auto manual = std::make_shared<orlan::ManualClock>(orlan::JoinDate({2019, 7, 1, 9, 0, 0}));
        orlan::ScopedClock scoped(manual);
        log = AutomationLog{};
        log.bindsOnAttempt = c.bindsOnAttempt;
        host.Ui().Clear();
        frmInProgress form;
        const std::string label = c.bindsOnAttempt ? std::to_string(*c.bindsOnAttempt) : "never";
        EXPECT_EQ(form.StartAccessAndWait("\"/opt/MSACCESS.EXE\" \"/srv/app.accde\"", "/srv/app.accde"), c.result) << label;
        EXPECT_EQ(log.shells, std::vector<std::string>{"\"/opt/MSACCESS.EXE\" \"/srv/app.accde\""}) << label;
        EXPECT_EQ(static_cast<long>(log.binds.size()), c.attempts) << label;
        EXPECT_EQ(log.binds.back(), "/srv/app.accde");
        EXPECT_EQ(manual->SleepCount(), c.pauses) << label;
        EXPECT_EQ(manual->SleptMilliseconds(), c.pauses * 500) << label;
        EXPECT_EQ(log.focuses, c.result ? 1 : 0) << label;
        EXPECT_EQ(log.quits, c.result ? 0 : 1) << label;
        if (c.result) {
            EXPECT_TRUE(Messages().empty()) << label;
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text, kTimeoutMessage);
            EXPECT_EQ(Messages()[0].title, "Bootrunner");
            EXPECT_EQ(Messages()[0].style, orlan::ui::vbOKOnly + orlan::ui::vbCritical);
        }
    }
}

TEST_F(LaunchWaitTest, TheFormWaitsASecondThenLaunchesAndLetsGoOfTheHost) {
    log.bindsOnAttempt = 1;
    frmInProgress form;
    EXPECT_EQ(form.Caption, "Startup In Progress");
    EXPECT_EQ(form.lblConnect, "Orlan application startup in progress, please wait...");
    EXPECT_TRUE(form.ShowForm("\"/opt/MSACCESS.EXE\"", "/srv/app.accde"));
    EXPECT_EQ(clock->SleptMilliseconds(), 1000);  // the activation's second; no pause after a first bind
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(Screen::GetMousePointer(), MousePointer::Default);
}

// The launch with the real host layer and the test host playing the front-end.
class HostLaunchTest : public LauncherTest {
protected:
    orlan::access::testing::TestHostScope scope;
    std::string document = (installFolder / "OrlanNavigation.accde").string();
    std::string Line() const {
        return "\"" + orlan::access::testing::TestHostPath() + "\" /profile \"" + kProfileName + "\" \"" + document +
               "\" /wrkgrp \"W\" /nostartup  /x \"Bootrunner\"  /user \"OrlanUser\"  /pwd \"Top Secret\"";
    }
};

TEST_F(HostLaunchTest, AHostThatAnswersAfterADelayIsBoundAndFocused) {
    orlan::ScopedClock realTime(std::make_shared<orlan::SystemClock>());
    auto events = std::make_shared<orlan::ui::CapturingEventLog>();
    orlan::ui::ScopedEventLog capture(events);
    scope.AnswerAfter(700);
    frmInProgress form;
    EXPECT_TRUE(form.StartAccessAndWait(Line(), document));
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(scope.WaitFor([](const orlan::access::testing::TestHostRecord& r) { return !r.focusedForms.empty(); }));
    const orlan::access::testing::TestHostRecord record = scope.Record();
    EXPECT_EQ(record.password, "Top Secret");
    EXPECT_EQ(record.document, document);

    // The one copy of the line that is logged has the password masked.
    ASSERT_EQ(events->Entries().size(), 1u);
    EXPECT_EQ(events->Entries()[0].text, "Bootrunner started the host (process " + std::to_string(record.pid) +
                                             "): " + orlan::access::MaskCommandLine(Line()));
    EXPECT_EQ(events->Entries()[0].text.find("Top Secret"), std::string::npos);
    ASSERT_TRUE(orlan::access::HostApplication::Bind(document));
    orlan::access::HostApplication::Bind(document)->Quit();
}

TEST_F(HostLaunchTest, AHostThatNeverAnswersIsToldToQuitAfterTheMessage) {
    auto events = std::make_shared<orlan::ui::CapturingEventLog>();
    orlan::ui::ScopedEventLog capture(events);
    scope.NeverAnswer();
    frmInProgress form;
    EXPECT_FALSE(form.StartAccessAndWait(Line(), document));  // instant: the manual clock
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, kTimeoutMessage);
    ASSERT_EQ(events->Entries().size(), 1u);
    const std::string started = events->Entries()[0].text;
    const pid_t pid = static_cast<pid_t>(std::stol(started.substr(started.find("(process ") + 9)));
    EXPECT_TRUE(orlan::access::testing::ProcessIsGone(pid));
}

TEST_F(HostLaunchTest, AHostThatCannotStartIsReportedWithTheSystemsReasonAndNotWaitedFor) {
    auto events = std::make_shared<orlan::ui::CapturingEventLog>();
    orlan::ui::ScopedEventLog capture(events);
    frmInProgress form;
    EXPECT_FALSE(form.StartAccessAndWait("\"/nonexistent/MSACCESS.EXE\" \"" + document + "\" /pwd \"Top Secret\"", document));
    EXPECT_EQ(clock->SleepCount(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, std::string("*** Application Startup Problems ***\r\n\r\n") + messages::kHostNotStarted +
                                      "cannot start /nonexistent/MSACCESS.EXE: No such file or directory\r\n\r\n" +
                                      messages::kContactSupportAssistance);
    ASSERT_EQ(events->Entries().size(), 1u);
    EXPECT_EQ(events->Entries()[0].type, orlan::ui::EventType::Warning);
    EXPECT_EQ(events->Entries()[0].text.find("Top Secret"), std::string::npos);
}

TEST_F(HostLaunchTest, AHostThatEndsAtOnceEndsTheWaitWithItsExitStatus) {
    orlan::ScopedClock realTime(std::make_shared<orlan::SystemClock>());
    const auto start = std::chrono::steady_clock::now();
    frmInProgress form;
    EXPECT_FALSE(form.StartAccessAndWait("\"/bin/sh\" -c \"exit 7\" /pwd \"Top Secret\"", document));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, std::string("*** Application Startup Problems ***\r\n\r\n") + messages::kHostEnded +
                                      "7).\r\n\r\n" + messages::kContactSupportAssistance);
}

}  // namespace
}  // namespace Bootrunner::testing
