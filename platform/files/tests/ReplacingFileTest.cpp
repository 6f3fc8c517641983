#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "orlan/files/ReplacingFile.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::files {
namespace {

const FileFailure kFailure{75, "Test", "The test file cannot be written"};

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string ReadText(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

struct stat StatusOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status;
}

mode_t ModeOf(const std::filesystem::path& file) { return StatusOf(file).st_mode & 07777; }

// Every name under the folder, folders and links too.
std::vector<std::string> NamesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The umask for a scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }

private:
    mode_t saved_;
};

// How a writer fills the file: through Write, or by opening it by name itself.
enum class Writer { Descriptor, ByName };

void Replace(const std::filesystem::path& target, const std::string& text, Writer writer = Writer::Descriptor) {
    ReplacingFile file(target, kFailure);
    if (writer == Writer::Descriptor) {
        file.Write(text);
    } else {
        file.CloseForOtherWriter();
        std::ofstream out(file.TemporaryPath(), std::ios::trunc);
        out << text;
        out.close();
        ASSERT_TRUE(out) << "the temporary file could not be written by name";
    }
    file.Commit();
}

std::map<std::string, std::string> FolderTexts(const std::filesystem::path& folder) {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        texts[entry.path().filename().string()] = text.str();
    }
    return texts;
}

class ReplacingFileTest : public ::testing::Test {
protected:
    testkit::TemporaryFolder folder{"replacing-file"};
    std::filesystem::path target = folder.Path() / "b.pdf";

    // A target that is there, and files whose names an old writer took for its own.
    void PutTargetAndNeighbours() {
        for (const char* name : {"b.pdf", "b.pdf.PDF", "b.pdf.part", "b.pdf.partAAAAAA", "b.pdf.saving"})
            WriteText(folder.Path() / name, std::string("the user's ") + name);
    }
};

TEST_F(ReplacingFileTest, CommitPutsTheFileInTheTargetsPlaceAndTouchesNoOtherFile) {
    PutTargetAndNeighbours();
    auto expected = FolderTexts(folder.Path());
    expected["b.pdf"] = "new text";
    {
        ReplacingFile file(target, kFailure, ".PDF");
        EXPECT_EQ(file.TemporaryPath().parent_path(), folder.Path());
        EXPECT_EQ(file.TemporaryPath().extension(), ".PDF");
        file.Write("new ");
        file.Write("text");
        file.Commit();
    }
    EXPECT_EQ(FolderTexts(folder.Path()), expected);
}

TEST_F(ReplacingFileTest, AFileNeverCommittedLeavesTheFolderAsItWas) {
    PutTargetAndNeighbours();
    const auto before = FolderTexts(folder.Path());
    {
        ReplacingFile file(target, kFailure);
        file.CloseForOtherWriter();
        WriteText(file.TemporaryPath(), "half a document");  // as a writer that opens it by name
    }
    EXPECT_EQ(FolderTexts(folder.Path()), before);
}

TEST_F(ReplacingFileTest, AFolderThatCannotTakeTheFileIsToldWithTheWritersWords) {
    try {
        ReplacingFile file(folder.Path() / "missing" / "b.pdf", kFailure);
        FAIL() << "the file was made";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_EQ(e.Source(), "Test");
        EXPECT_EQ(e.Description(), "The test file cannot be written: No such file or directory");
    }
    std::filesystem::create_directory(target);  // the target's place is a folder: it cannot be replaced
    ReplacingFile file(target, kFailure);
    EXPECT_THROW(file.Commit(), RuntimeError);
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(ReplacingFileTest, ATargetWithTheLongestNameStillGetsATemporaryFile) {
    const std::filesystem::path longest = folder.Path() / (std::string(251, 'n') + ".pdf");
    ReplacingFile file(longest, kFailure, ".PDF");
    file.Commit();
    EXPECT_TRUE(std::filesystem::exists(longest));
}

// A file of the name under folders made for it, its whole path `length` bytes.
std::filesystem::path PathOfLength(const std::filesystem::path& base, std::size_t length, const std::string& name) {
    std::filesystem::path folder = base;
    while (folder.native().size() + 1 + name.size() < length) {
        const std::size_t left = length - folder.native().size() - 1 - name.size() - 1;
        // A folder's name of at most 200 bytes, and never a last one of none.
        const std::size_t size = left > 200 ? std::min<std::size_t>(200, left - 2) : left;
        folder /= std::string(size, 'd');
    }
    std::filesystem::create_directories(folder);
    return folder / name;
}

// The longest path the kernel takes is the target's: the temporary path, and
// one a writer makes beside it (libzip's), must not be refused for theirs.
TEST_F(ReplacingFileTest, ATargetWithTheLongestPathStillGetsATemporaryFileAndRoomBesideIt) {
    for (const std::string& name : {std::string("x.pdf"), std::string(200, 'n') + ".pdf"}) {
        const std::filesystem::path longest = PathOfLength(folder.Path() / name.substr(0, 1), PATH_MAX - 1, name);
        ASSERT_EQ(longest.native().size(), std::size_t{PATH_MAX - 1});
        {
            ReplacingFile file(longest, kFailure, ".PDF");
            file.CloseForOtherWriter();
            std::string own = file.TemporaryPath().string() + ".XXXXXX";
            const int descriptor = ::mkstemp(own.data());
            ASSERT_GE(descriptor, 0) << "a writer's own temporary file beside it: " << std::strerror(errno);
            ::close(descriptor);
            ::unlink(own.c_str());
            WriteText(file.TemporaryPath(), "the whole document");
            file.Commit();
        }
        EXPECT_EQ(ReadText(longest), "the whole document");
        EXPECT_EQ(NamesUnder(longest.parent_path()), std::vector<std::string>{name});
    }
}

TEST_F(ReplacingFileTest, TheNewFileKeepsTheReplacedFilesPermissions) {
    const struct {
        mode_t mode;
        Writer writer;
    } cases[] = {{0600, Writer::Descriptor}, {0640, Writer::Descriptor}, {0755, Writer::Descriptor},
                 {0600, Writer::ByName},     {0444, Writer::ByName},     {0000, Writer::Descriptor}};
    // A umask that would show if the new file took the usual mode instead.
    const ScopedUmask mask(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << (c.writer == Writer::ByName ? " by name" : ""));
        WriteText(target, "old text");
        ::chmod(target.c_str(), c.mode);
        Replace(target, "new text", c.writer);
        EXPECT_EQ(ModeOf(target), c.mode);
        EXPECT_EQ(ReadText(target), "new text");
        EXPECT_EQ(NamesUnder(folder.Path()), std::vector<std::string>{"b.pdf"});
        std::filesystem::remove(target);
    }
}

TEST_F(ReplacingFileTest, ANewFileGetsTheUsualModeAndNoOneElseReadsItWhileItIsWritten) {
    for (const mode_t mask : {022, 077, 002}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
        const ScopedUmask scoped(mask);
        {
            ReplacingFile file(target, kFailure);
            file.Write("the user's figures");
            EXPECT_EQ(ModeOf(file.TemporaryPath()) & 077, 0u);
            file.Commit();
        }
        EXPECT_EQ(ModeOf(target), 0666 & ~mask);
        std::filesystem::remove(target);
    }
}

TEST_F(ReplacingFileTest, TheReplacedFilesOwnerAndGroupAreKeptWhereTheProcessMay) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    WriteText(target, "old text");
    ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
    ::chmod(target.c_str(), 0640);
    Replace(target, "new text");
    EXPECT_EQ(StatusOf(target).st_uid, 4321u);
    EXPECT_EQ(StatusOf(target).st_gid, 4322u);
    EXPECT_EQ(ModeOf(target), 0640u);
}

TEST_F(ReplacingFileTest, AWriterOutsideTheReplacedFilesGroupGivesNoGroupMoreThanEveryoneElseHad) {
    if (::geteuid() != 0) GTEST_SKIP() << "the writer is another user, which only root can become";
    ::chmod(folder.Path().c_str(), 0777);
    const struct {
        mode_t old;
        mode_t expected;
    } cases[] = {{0640, 0600}, {0664, 0644}, {0660, 0600}, {0644, 0644}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.old);
        WriteText(target, "old text");
        ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
        ::chmod(target.c_str(), c.old);
        const std::vector<int> exits = testkit::RunInChildProcesses(1, [&](int) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(5678) != 0 || ::setuid(5678) != 0) return 3;
            Replace(target, "new text");
            return ::testing::Test::HasFailure() ? 4 : 0;
        });
        ASSERT_EQ(exits, std::vector<int>{0});
        EXPECT_EQ(StatusOf(target).st_uid, 5678u);
        EXPECT_EQ(StatusOf(target).st_gid, 5678u);
        EXPECT_EQ(ModeOf(target), c.expected);
        EXPECT_EQ(ReadText(target), "new text");
        std::filesystem::remove(target);
    }
}

TEST_F(ReplacingFileTest, ALinkAtTheTargetStaysALinkAndTheFileItNamesIsReplaced) {
    const std::filesystem::path real = folder.Path() / "real";
    std::filesystem::create_directories(real);
    std::filesystem::create_directories(folder.Path() / "links");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, std::string>> links;  // made in order: where, what it names
        bool fileThere;
    } cases[] = {
        {"relative", {{"b.pdf", "real/inv.pdf"}}, true},
        {"absolute", {{"b.pdf", (real / "inv.pdf").string()}}, true},
        {"a chain, each relative to its own folder", {{"links/inv.pdf", "../real/inv.pdf"}, {"b.pdf", "links/inv.pdf"}}, true},
        {"naming no file yet", {{"b.pdf", "real/inv.pdf"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileThere) {
            WriteText(real / "inv.pdf", "old text");
            ::chmod((real / "inv.pdf").c_str(), 0600);
        }
        for (const auto& [where, named] : c.links) std::filesystem::create_symlink(named, folder.Path() / where);
        {
            ReplacingFile file(target, kFailure);
            EXPECT_TRUE(std::filesystem::equivalent(file.TemporaryPath().parent_path(), real));
            file.Write("new text");
            file.Commit();
        }
        for (const auto& [where, named] : c.links) {
            ASSERT_TRUE(std::filesystem::is_symlink(folder.Path() / where)) << where;
            EXPECT_EQ(std::filesystem::read_symlink(folder.Path() / where).string(), named);
        }
        EXPECT_EQ(ReadText(real / "inv.pdf"), "new text");
        if (c.fileThere) {
            EXPECT_EQ(ModeOf(real / "inv.pdf"), 0600u);
        }
        std::vector<std::string> expected{"b.pdf", "links", "real", "real/inv.pdf"};
        if (c.links.size() > 1) expected.insert(expected.begin() + 2, "links/inv.pdf");
        EXPECT_EQ(NamesUnder(folder.Path()), expected);
        for (const auto& [where, named] : c.links) std::filesystem::remove(folder.Path() / where);
        std::filesystem::remove(real / "inv.pdf");
    }
}

TEST_F(ReplacingFileTest, ALinkChainThatNeverEndsIsRefusedAndNothingIsMade) {
    std::filesystem::create_symlink("loop.pdf", target);
    std::filesystem::create_symlink("b.pdf", folder.Path() / "loop.pdf");
    try {
        ReplacingFile file(target, kFailure);
        FAIL() << "a file was made";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_EQ(e.Description(), "The test file cannot be written: Too many levels of symbolic links (" +
                                       target.string() + ")");
    }
    EXPECT_EQ(NamesUnder(folder.Path()), (std::vector<std::string>{"b.pdf", "loop.pdf"}));
}

TEST_F(ReplacingFileTest, OnceTheProgramIsAskedToStopNothingMoreIsWrittenOrCommitted) {
    PutTargetAndNeighbours();
    const auto before = FolderTexts(folder.Path());
    {
        ReplacingFile file(target, kFailure);
        file.Write("half a ");
        interruption::RequestStop(SIGINT);
        const auto stopped = [](const std::function<void()>& step) {
            try {
                step();
                ADD_FAILURE() << "the step went on";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.Description(), "The test file cannot be written: the program was interrupted by SIGINT");
            }
        };
        stopped([&] { file.Write("document"); });
        stopped([&] { file.Commit(); });
        stopped([&] { ReplacingFile another(folder.Path() / "c.pdf", kFailure); });
        interruption::WithdrawStopRequest();
    }
    EXPECT_EQ(FolderTexts(folder.Path()), before);
}

}  // namespace
}  // namespace orlan::files
