// The README's and the pages' examples, run as a reader types them on the
// demo's firm as of the day the pages are written for, and what they print
// held against what the pages quote of it (PageExamples.h says how a page
// marks them).
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PageExamples.h"
#include "RepositoryPages.h"
#include "RunOrlan.h"
#include "orlan/testkit/SanitizedBuild.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

// The day of the pages' examples, and the one demo run that every example reads.
constexpr const char* kDemoCommand = "orlan demo --today 2026-12-19";
constexpr std::chrono::seconds kCommandLimit{120};
// A whole demo run, which the sanitizers' build takes minutes over.
constexpr std::chrono::seconds kDemoLimit{600};

// The folder the examples run in, standing for the repository's: the demo's
// folder, the program where `make demo` builds it and on PATH as the pages
// say, the hives, the clipboard and the logs of a user of its own. The
// pages' /tmp is a folder of its own too, so that parallel tests meet none
// of its files.
class ExampleFolder {
public:
    ExampleFolder() : folder_("orlan-docs-examples") {
        const fs::path program = Root() / "build" / "tools" / "orlan";
        fs::create_directories(program);
        fs::create_symlink(ORLAN_PROGRAM, program / "orlan");
        for (const char* own : {"tmp", "config", "state", "runtime", "registry", "clipboard"})
            fs::create_directories(Root() / own);
        fs::permissions(Root() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

    const fs::path& Root() const { return folder_.Path(); }

    // The command as a shell line run in the folder, within the limit.
    std::string ShellLine(const std::string& command, std::chrono::seconds limit = kCommandLimit) const {
        const std::string root = Root().string();
        std::string line = "cd " + ShellQuoted(root) + " && export PATH=" + ShellQuoted(root + "/build/tools/orlan") +
                           ":\"$PATH\" XDG_CONFIG_HOME=" + ShellQuoted(root + "/config") +
                           " XDG_STATE_HOME=" + ShellQuoted(root + "/state") +
                           " XDG_RUNTIME_DIR=" + ShellQuoted(root + "/runtime") +
                           " ORLAN_REGISTRY_DIR=" + ShellQuoted(root + "/registry") +
                           " ORLAN_CLIPBOARD_DIR=" + ShellQuoted(root + "/clipboard") + " && timeout -k 5 " +
                           std::to_string(limit.count()) + " bash -c " +
                           ShellQuoted(Replace(command, "/tmp/", root + "/tmp/"));
        return line;
    }

    // What a command printed, as the page would show it: its /tmp the real one's name.
    std::string AsOnThePage(const std::string& output) const { return Replace(output, Root().string() + "/tmp/", "/tmp/"); }

private:
    testkit::TemporaryFolder folder_;
};

std::string OneLine(const std::string& command) { return "`" + command + "`"; }

// All a block's commands printed, for the reader of a failed check, unless
// it is the demo's whole story, which the command itself shows best.
std::string Shown(const std::string& printed) {
    constexpr long kLinesShown = 150;
    const long lines = std::count(printed.begin(), printed.end(), '\n');
    if (lines <= kLinesShown) return "All they printed:\n" + printed;
    return "They printed " + std::to_string(lines) + " lines; run them to see all.";
}

// The one demo run every example reads, made when first asked for.
struct ExampleRun {
    ExampleFolder folder;
    Finished demo;
};
const ExampleRun& TheExampleRun() {
    static const ExampleRun* run = [] {
        auto* made = new ExampleRun();
        made->demo = RunShellCommand(made->folder.ShellLine(kDemoCommand, kDemoLimit));
        return made;
    }();
    return *run;
}

// The pages tell the demo's SQLite database; the server passes would run the same commands again.
bool OnAServerPass() {
    const char* database = std::getenv("ORLAN_TEST_DB");
    return database != nullptr && *database != '\0';
}
constexpr const char* kSqlitePassOnly = "the pages' examples run on the demo's own SQLite database, in the SQLite pass";

class DocsExamples : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (OnAServerPass()) GTEST_SKIP() << kSqlitePassOnly;
        folder_ = &TheExampleRun().folder;
        demo_ = &TheExampleRun().demo;
        ASSERT_EQ(demo_->exitCode, 0) << kDemoCommand << " failed:\n" << demo_->output;
    }

    // Runs the example's commands in order, a background one on while the
    // next run (once it printed its first line); answers all they printed,
    // each command's output whole and the background ones' last.
    std::string Run(const std::string& page, const PageExample& example) const {
        std::string printed;
        std::vector<const PageCommand*> background;
        for (const PageCommand& command : example.commands) {
            const std::string where = page + ":" + std::to_string(command.line) + ": " + OneLine(command.text);
            // Only the program's commands: a block of others (make, a shell's) has no info string.
            if (!command.text.starts_with("orlan ") && !command.text.starts_with("build/tools/orlan/orlan ")) {
                ADD_FAILURE() << where << " is no command of orlan's, which alone the check runs: a block of other "
                                          "commands is marked with no info string";
                continue;
            }
            // The sqlite3 shell cannot load the extension of a sanitized build: its examples wait for another build.
            if (testkit::kSanitizedBuild && command.text.find(" db shell") != std::string::npos) continue;
            // The demo the examples are of has run; another, which would make the firm anew, may only be refused.
            if (command.text == kDemoCommand || command.text == std::string("build/tools/orlan/") + kDemoCommand) {
                printed += demo_->output;
                continue;
            }
            if ((command.text.starts_with("orlan demo") || command.text.starts_with("build/tools/orlan/orlan demo")) &&
                command.exitCode == 0) {
                ADD_FAILURE() << where << ": the examples are of the demo run " << OneLine(kDemoCommand);
                continue;
            }
            if (command.background) {
                StartInBackground(command);
                background.push_back(&command);
                continue;
            }
            const Finished finished = RunShellCommand(folder_->ShellLine(command.text));
            const std::string output = folder_->AsOnThePage(finished.output);
            EXPECT_EQ(finished.exitCode, command.exitCode)
                << where << " ended with " << finished.exitCode << (finished.exitCode == 124 ? " (it did not end)" : "")
                << ", not " << command.exitCode << "; it printed:\n" << output;
            printed += output;
        }
        for (const PageCommand* command : background) printed += Finish(page, *command);
        return printed;
    }

private:
    static fs::path BackgroundFile(const PageCommand& command, const char* kind) {
        return folder_->Root() / ("background-" + std::to_string(command.line) + "." + kind);
    }

    static void StartInBackground(const PageCommand& command) {
        const fs::path out = BackgroundFile(command, "out"), code = BackgroundFile(command, "code");
        RunShellCommand("( " + folder_->ShellLine(command.text) + "; echo $? >" + ShellQuoted(code.string()) + " ) >" +
                        ShellQuoted(out.string()) + " 2>&1 &");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (FileText(out).find('\n') == std::string::npos && !fs::exists(code) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    static std::string Finish(const std::string& page, const PageCommand& command) {
        const fs::path code = BackgroundFile(command, "code");
        const auto deadline = std::chrono::steady_clock::now() + kCommandLimit + std::chrono::seconds(10);
        while (!fs::exists(code) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string output = folder_->AsOnThePage(FileText(BackgroundFile(command, "out")));
        const int exitCode = fs::exists(code) ? std::atoi(FileText(code).c_str()) : -1;
        EXPECT_EQ(exitCode, command.exitCode) << page << ":" << command.line << ": " << OneLine(command.text)
                                              << " ended with " << exitCode << ", not " << command.exitCode
                                              << "; it printed:\n" << output;
        return output;
    }

    static const ExampleFolder* folder_;
    static const Finished* demo_;
};

const ExampleFolder* DocsExamples::folder_ = nullptr;
const Finished* DocsExamples::demo_ = nullptr;

std::string Commands(const PageExample& example) {
    std::string told;
    for (const PageCommand& command : example.commands) told += "\n  line " + std::to_string(command.line) + ": " + command.text;
    return told;
}

TEST_P(DocsExamples, EveryExampleRunsAndPrintsWhatThePageQuotes) {
    const std::string page = GetParam();
    const PageExamples read = ReadPageExamples(FileText(kRepository / page));
    for (const std::string& fault : read.faults) ADD_FAILURE() << page << ": " << fault;
    for (const PageExample& example : read.examples) {
        const std::string printed = Run(page, example);
        for (const QuotedOutput& quoted : example.quoted) {
            const auto mismatch = FindQuoteMismatch(quoted, printed);
            if (!mismatch) continue;
            ADD_FAILURE() << page << ":" << mismatch->quotedLine << ": the page quotes\n  " << mismatch->quoted
                          << "\nwhere the commands of its block (line " << example.line << ") print "
                          << (mismatch->found.empty() ? std::string("nothing more")
                                                      : "\n  " + mismatch->found)
                          << (mismatch->expectedAfter.empty() ? std::string() : "\nafter\n  " + mismatch->expectedAfter)
                          << "\nThe commands:" << Commands(example) << "\n" << Shown(printed);
        }
    }
}

// The paths the README's table of what the demo writes names: a folder
// ends in "/", a `*` stands for any name, and a span of an extension alone
// (`.bag`) names the file before it with that extension.
std::vector<std::string> DemoPathsTheReadmeTells() {
    static const std::regex span(R"(`([^`]+)`)");
    std::vector<std::string> paths;
    std::istringstream lines(FileText(kRepository / "README.md"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("| `demo/")) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(cell.begin(), cell.end(), span), end; it != end; ++it) {
            const std::string path = (*it)[1].str();
            if (path.front() == '.' && !paths.empty() && path.find('/') == std::string::npos)
                paths.push_back(fs::path(paths.back()).replace_extension(path).string());
            else
                paths.push_back(path);
        }
    }
    return paths;
}

bool Told(const std::vector<std::string>& paths, const std::string& entry, bool folder) {
    for (const std::string& path : paths) {
        if (::fnmatch(path.c_str(), entry.c_str(), FNM_PATHNAME) == 0) return true;
        if (folder && (path == entry + "/" || path.starts_with(entry + "/"))) return true;
    }
    return false;
}

TEST(DemoFolder, TheReadmeTellsEveryFileTheDemoWritesInItsFolder) {
    if (OnAServerPass()) GTEST_SKIP() << kSqlitePassOnly;
    const ExampleRun& run = TheExampleRun();
    ASSERT_EQ(run.demo.exitCode, 0) << run.demo.output;
    const std::vector<std::string> paths = DemoPathsTheReadmeTells();
    ASSERT_GT(paths.size(), 8u) << "the README's table of what the demo writes";
    const fs::path demo = run.folder.Root() / "demo";
    for (const fs::path& folder : {demo, demo / "out"})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string named = entry.path().lexically_relative(run.folder.Root()).generic_string();
            EXPECT_TRUE(Told(paths, named, entry.is_directory()))
                << named << " is in the demo's folder, and the README's table does not say what it holds";
        }
}

// The pages by their paths in the repository, the names the failures give.
std::vector<std::string> PagesOfTheRepository() {
    std::vector<std::string> pages;
    for (const fs::path& page : RepositoryPages()) pages.push_back(page.lexically_relative(kRepository).generic_string());
    return pages;
}

std::string PageName(const testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, DocsExamples, testing::ValuesIn(PagesOfTheRepository()), PageName);

}  // namespace
}  // namespace orlan::host
