// The repository's own scripts: the check that its root holds nothing
// stray, and the install of the Debian packages on a machine where another
// package manager run holds apt's locks.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "RepositoryPages.h"
#include "RunOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void Write(const fs::path& file, const std::string& text, bool program = false) {
    std::ofstream(file) << text;
    if (program) ::chmod(file.c_str(), 0755);
}

std::string Script(const char* name) { return ShellQuoted((kRepository / "scripts" / name).string()); }

TEST(TreeRootCheck, TheRepositorysRootHoldsNoFileNothingUses) {
    const Finished checked = RunShellCommand(Script("check-tree-root"));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

TEST(TreeRootCheck, AFileAtTheRootThatNothingNamesFailsTheCheckNamingIt) {
    const testkit::TemporaryFolder tree("orlan-tree-root");
    fs::create_directories(tree.Path() / "docs");
    Write(tree.Path() / "CMakeLists.txt", "project(x)\n");
    Write(tree.Path() / "notes.txt", "what the page names\n");
    Write(tree.Path() / "docs" / "page.md", "See notes.txt, and test.db.\n");
    const std::string check = Script("check-tree-root") + " " + ShellQuoted(tree.Path().string());
    EXPECT_EQ(RunShellCommand(check).exitCode, 0) << "the build's file and a file a page names are used";

    Write(tree.Path() / "t.db", "");
    const Finished stray = RunShellCommand(check);
    EXPECT_EQ(stray.exitCode, 1) << stray.output;
    EXPECT_THAT(stray.output, HasSubstr("t.db at the repository's root is used by no build, test, script or page"))
        << "a name inside another (test.db) does not name it";
    EXPECT_THAT(stray.output, ::testing::Not(HasSubstr("notes.txt")));
}

// scripts/install-deps with apt, dpkg and the other programs it runs played
// by stand-ins: every package is missing, and the first update finds the
// package lists' lock held by another run.
class InstallDeps : public ::testing::Test {
protected:
    InstallDeps() {
        const fs::path bin = folder.Path() / "bin";
        fs::create_directories(bin);
        Write(bin / "dpkg-query", "#!/bin/sh\nprintf 'unknown ok not-installed'\n", true);
        Write(bin / "sudo", "#!/bin/sh\nexec \"$@\"\n", true);
        Write(bin / "sleep", "#!/bin/sh\n", true);
        // Each call's arguments on a line; `update` fails as often as the file `held` says.
        Write(bin / "apt-get",
              "#!/bin/bash\n"
              "echo \"$*\" >>'" + calls.string() + "'\n"
              "held='" + (folder.Path() / "held").string() + "'\n"
              "if [[ \" $* \" == *' update '* && -s $held ]]; then\n"
              "  n=$(cat \"$held\"); echo $((n - 1)) >\"$held\"; [[ $n -gt 1 ]] || : >\"$held\"\n"
              "  echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (unattended-upgr)' >&2\n"
              "  echo 'E: Unable to lock directory /var/lib/apt/lists/' >&2\n"
              "  exit 100\n"
              "fi\n",
              true);
    }

    Finished Run(int timesHeld, const std::string& wait = "600") const {
        if (timesHeld > 0) Write(folder.Path() / "held", std::to_string(timesHeld) + "\n");
        return RunShellCommand("PATH=" + ShellQuoted((folder.Path() / "bin").string()) + ":\"$PATH\" INSTALL_DEPS_LOCK_WAIT=" +
                               wait + " " + Script("install-deps"));
    }

    std::string Calls() const {
        std::ifstream in(calls);
        std::string all, line;
        while (std::getline(in, line)) all += line + "\n";
        return all;
    }

    const testkit::TemporaryFolder folder{"orlan-install-deps"};
    const fs::path calls = folder.Path() / "calls";
};

TEST_F(InstallDeps, WaitsForAptsLockThatAnotherRunHoldsAndSaysWhatItWaitsFor) {
    const Finished installed = Run(2);
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_THAT(installed.output,
                HasSubstr("install-deps: waiting up to 600 seconds for another package manager run to let go of apt's "
                          "lock: /var/lib/apt/lists/lock. It is held by process 4242 (unattended-upgr)"));
    EXPECT_EQ(installed.output.find("E: Could not get lock"), std::string::npos) << "a wait is no failure";
    const std::string calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 4) << "three updates, one install:\n" << calls;
    EXPECT_THAT(calls, HasSubstr("-o DPkg::Lock::Timeout=5 install -y -qq --no-install-recommends g++ "))
        << "apt itself waits for dpkg's lock too";
}

TEST_F(InstallDeps, GivesUpWhenTheLockIsStillHeldOnceItsWaitIsOverAndTellsAptsWords) {
    const Finished gaveUp = Run(1000, "0");
    EXPECT_EQ(gaveUp.exitCode, 1) << gaveUp.output;
    EXPECT_THAT(gaveUp.output, HasSubstr("E: Could not get lock /var/lib/apt/lists/lock"));
    EXPECT_THAT(Calls(), ::testing::Not(HasSubstr(" install "))) << "nothing is installed without the lists";
}

}  // namespace
}  // namespace orlan::host
