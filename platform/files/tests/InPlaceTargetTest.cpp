// A target that is no regular file (a FIFO, a device) is written in place
// once the whole is made, never replaced by a file of the writer's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orlan/files/ReplacingFile.h"
#include "orlan/files/TargetPlace.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/SystemNodes.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::files {
namespace {

const FileFailure kNodeFailure{75, "Test", "The test file cannot be written"};

// The other end of a FIFO: open before the writer comes, as a reader that
// waits for it is; read on a thread of its own once the writer has opened.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {
        EXPECT_GE(fd_, 0) << fifo;
    }
    ~FifoReader() {
        if (reading_.joinable()) reading_.join();
        Close();
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Reads to the end of the writer's writing.
    void Start() {
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        reading_ = std::thread([this] {
            char block[4096];
            for (ssize_t n; (n = ::read(fd_, block, sizeof block)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                text_.append(block, static_cast<std::size_t>(n));
            }
        });
    }
    const std::string& Text() {
        if (reading_.joinable()) reading_.join();
        return text_;
    }

private:
    int fd_;
    std::thread reading_;
    std::string text_;
};

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The writer's own ways of filling the file: through Write, or by name.
void Fill(ReplacingFile& file, const std::string& text, bool byName) {
    if (!byName) {
        file.Write(text);
        return;
    }
    file.CloseForOtherWriter();
    std::ofstream(file.TemporaryPath(), std::ios::binary) << text;
}

std::string FailureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        return e.Description();
    }
    return "no failure";
}

class InPlaceTargetTest : public ::testing::Test {
protected:
    void TearDown() override { interruption::WithdrawStopRequest(); }

    testkit::TemporaryFolder folder{"in-place-target"};
    std::filesystem::path fifo = folder.Path() / "pipe";
};

TEST_F(InPlaceTargetTest, AFifoOrALinkToOneGetsTheWholeInPlaceAndStaysAFifo) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", folder.Path() / "link");
    // Larger than a pipe holds: the writes wait for the reader.
    const std::string large(300000, 'x');
    const struct {
        const char* name;
        std::filesystem::path target;
        std::string text;
        bool byName;
    } cases[] = {
        {"the FIFO", fifo, "new text", false},
        {"a link to it", folder.Path() / "link", "new text", false},
        {"written by name, more than a pipe holds", fifo, large, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FifoReader reader(fifo);
        std::filesystem::path temporary;
        {
            ReplacingFile file(c.target, kNodeFailure, ".PDF");
            reader.Start();
            temporary = file.TemporaryPath();
            EXPECT_NE(temporary.parent_path(), folder.Path()) << "no file is made beside a node of the system's";
            Fill(file, c.text, c.byName);
            file.Commit();
        }
        EXPECT_EQ(reader.Text().size(), c.text.size());
        EXPECT_TRUE(reader.Text() == c.text);
        EXPECT_EQ(testkit::NodeType(fifo), static_cast<mode_t>(S_IFIFO));
        EXPECT_EQ(testkit::NodeType(folder.Path() / "link"), static_cast<mode_t>(S_IFLNK));
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"link", "pipe"}));
    }
    EXPECT_TRUE(PlaceOf(folder.Path() / "link").inPlace);
    // Anything else is replaced from the folder of the file a link names, which is the one to write in.
    std::filesystem::create_directories(folder.Path() / "real");
    std::filesystem::create_symlink("real/inv.pdf", folder.Path() / "inv.pdf");
    const TargetPlace replaced = PlaceOf(folder.Path() / "inv.pdf");
    EXPECT_FALSE(replaced.inPlace);
    EXPECT_TRUE(std::filesystem::equivalent(replaced.file.parent_path(), folder.Path() / "real"));
}

TEST_F(InPlaceTargetTest, ACharacterDeviceIsWrittenInPlaceAndStaysADevice) {
    const std::optional<std::filesystem::path> null = testkit::DeviceLike(folder.Path(), "/dev/null");
    if (!null) GTEST_SKIP() << "no copy of /dev/null may be made here";
    for (const bool byName : {false, true}) {
        {
            ReplacingFile file(*null, kNodeFailure);
            Fill(file, "new text", byName);
            file.Sync();
            file.Commit();
        }
        EXPECT_EQ(testkit::NodeType(*null), static_cast<mode_t>(S_IFCHR));
    }
    if (null->parent_path() == folder.Path()) {
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"null"});
    }
}

TEST_F(InPlaceTargetTest, ATargetThatCannotBeWrittenInPlaceIsRefusedBeforeAnythingIsMade) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto made = [&](NewFileReaders readers) {
        return [&, readers] { ReplacingFile file(fifo, kNodeFailure, {}, readers); };
    };
    // Nobody reads: refused at once, where a shell would wait for ever.
    EXPECT_EQ(FailureOf(made(NewFileReaders::AsTheUmaskLets)), "The test file cannot be written: nothing reads from the FIFO");
    // A file of secrets, which whoever reads the FIFO would get.
    const FifoReader reader(fifo);
    EXPECT_EQ(FailureOf(made(NewFileReaders::OwnerAlone)),
              "The test file cannot be written: it is no regular file, which alone can be kept for its owner");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"pipe"});
}

TEST_F(InPlaceTargetTest, AFifoIsLetGoWhenNoTemporaryFileCanBeMadeForIt) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        // A folder no file can be made in, root's files included.
        const testkit::ScopedEnvironment temporaries("TMPDIR", "/proc");
        EXPECT_EQ(FailureOf([&] { ReplacingFile file(fifo, kNodeFailure); }),
                  "The test file cannot be written: No such file or directory");
    }
    // The writer's end is closed: the reader is at the end, not waiting for more.
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0);
    ::close(reader);
}

TEST_F(InPlaceTargetTest, AWriteTheTargetRefusesIsToldAndTheProgramGoesOn) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // The reader goes before the document comes: the write fails, no SIGPIPE ends the program.
        std::optional<FifoReader> reader(std::in_place, fifo);
        ReplacingFile file(fifo, kNodeFailure);
        file.Write("a document");
        reader.reset();
        EXPECT_EQ(FailureOf([&] { file.Commit(); }),
                  "The test file cannot be written: nothing reads from it any more: the document was cut short");
        EXPECT_FALSE(std::filesystem::exists(file.TemporaryPath()));
    }
    const std::optional<std::filesystem::path> full = testkit::DeviceLike(folder.Path(), "/dev/full");
    if (!full) GTEST_SKIP() << "no copy of /dev/full may be made here";
    ReplacingFile file(*full, kNodeFailure);
    file.Write("a document");
    EXPECT_EQ(FailureOf([&] { file.Commit(); }), "The test file cannot be written: No space left on device");
    EXPECT_FALSE(std::filesystem::exists(file.TemporaryPath()));
    EXPECT_EQ(testkit::NodeType(*full), static_cast<mode_t>(S_IFCHR));
}

TEST_F(InPlaceTargetTest, AStopBeforeTheCommitGivesTheTargetNothing) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    std::filesystem::path temporary;
    {
        ReplacingFile file(fifo, kNodeFailure);
        reader.Start();
        temporary = file.TemporaryPath();
        file.Write("half a document");
        interruption::RequestStop(SIGINT);
        EXPECT_EQ(FailureOf([&] { file.Commit(); }), "The test file cannot be written: the program was interrupted by SIGINT");
    }
    EXPECT_EQ(reader.Text(), "");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(testkit::NodeType(fifo), static_cast<mode_t>(S_IFIFO));
}

}  // namespace
}  // namespace orlan::files
