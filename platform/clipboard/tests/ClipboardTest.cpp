#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "orlan/clipboard/Clipboard.h"
#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::clipboard {
namespace {

// Each test has a clipboard folder of its own and every step working.
class ClipboardTest : public ::testing::Test {
protected:
    ClipboardTest() : folder("clipboard"), place("ORLAN_CLIPBOARD_DIR", folder.Path().string()) {}
    ~ClipboardTest() override { AllowAllSteps(); }

    // The steps a writer makes, as the callers make them.
    static bool Place(unsigned format, const std::vector<unsigned char>& bytes) {
        auto block = MemoryBlock::Allocate(bytes.size());
        if (!block) return false;
        unsigned char* memory = block->Lock();
        if (memory == nullptr) return false;
        std::memcpy(memory, bytes.data(), bytes.size());
        block->Unlock();
        Clipboard clipboard;
        if (!clipboard.Open()) return false;
        const bool placed = clipboard.Empty() && clipboard.SetData(format, block);
        return clipboard.Close() && placed;
    }

    static std::optional<std::vector<unsigned char>> Read(unsigned format) {
        if (!IsFormatAvailable(format)) return std::nullopt;
        Clipboard clipboard;
        if (!clipboard.Open()) return std::nullopt;
        MemoryBlock* block = clipboard.GetData(format);
        std::optional<std::vector<unsigned char>> bytes;
        if (block != nullptr) {
            const std::size_t size = block->Size();
            if (const unsigned char* memory = block->Lock(); memory != nullptr && size > 0) {
                bytes.emplace(memory, memory + size);
                block->Unlock();
            }
        }
        if (!clipboard.Close()) return std::nullopt;
        return bytes;
    }

    testkit::TemporaryFolder folder;
    testkit::ScopedEnvironment place;
};

TEST_F(ClipboardTest, TextIsUtf8EndedByAZeroByteAndIsNeverTurnedIntoAnotherFormat) {
    const std::string text = "Zeiterfassung für Kunde Ærø\tA\r\nB";
    ASSERT_TRUE(Place(kFormatText, TextBytes(text)));
    const auto bytes = Read(kFormatText);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), text.size() + 1);
    EXPECT_EQ(bytes->back(), 0);
    EXPECT_EQ(TextFromBytes(bytes->data(), bytes->size()), text);
    EXPECT_FALSE(IsFormatAvailable(kFormatFileList));
    EXPECT_EQ(AvailableFormats(), std::vector<unsigned>{kFormatText});

    const std::string longText(40000, 'x');
    ASSERT_TRUE(Place(kFormatText, TextBytes(longText)));
    const auto longBytes = Read(kFormatText);
    ASSERT_TRUE(longBytes);
    EXPECT_EQ(TextFromBytes(longBytes->data(), longBytes->size()), longText);
}

TEST_F(ClipboardTest, AFileListKeepsItsPathsInOrderAfterTheTwentyByteHeader) {
    const std::vector<std::string> paths = {"/home/ann/Offer 12.pdf", "/home/ann/Pläne/site.png"};
    ASSERT_TRUE(Place(kFormatFileList, FileListBytes(paths)));
    EXPECT_FALSE(IsFormatAvailable(kFormatText)) << "placing a file list emptied the text";
    const auto bytes = Read(kFormatFileList);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), kFileListHeaderSize + paths[0].size() + 1 + paths[1].size() + 1 + 1);
    EXPECT_EQ((*bytes)[0], 20);
    EXPECT_EQ(std::vector<unsigned char>(bytes->begin() + 1, bytes->begin() + 20), std::vector<unsigned char>(19, 0));
    EXPECT_EQ(FileListFromBytes(bytes->data(), bytes->size()), paths);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> wide = FileListBytes(paths);
    wide[16] = 1;
    std::vector<unsigned char> unended = FileListBytes(paths);
    unended.resize(unended.size() - 2);
    std::vector<unsigned char> farOffset = FileListBytes(paths);
    farOffset[1] = 1;
    for (const Case& c : std::vector<Case>{{"shorter than the header", {20, 0, 0}},
                                           {"wide characters", wide},
                                           {"a path that never ends", unended},
                                           {"an offset past the end", farOffset}})
        EXPECT_FALSE(FileListFromBytes(c.bytes.data(), c.bytes.size())) << c.name;
    const std::vector<unsigned char> none = FileListBytes({});
    EXPECT_EQ(FileListFromBytes(none.data(), none.size()), std::vector<std::string>{});
}

TEST_F(ClipboardTest, OpeningFailsAtOnceWhileAnotherProcessHoldsTheClipboard) {
    Clipboard held;
    ASSERT_TRUE(held.Open());
    Clipboard second;
    EXPECT_FALSE(second.Open()) << "another opening in this process";
    const auto opens = [](int) {
        Clipboard clipboard;
        return clipboard.Open() ? 0 : 1;
    };
    EXPECT_EQ(testkit::RunInChildProcesses(1, opens), std::vector<int>{1});
    ASSERT_TRUE(held.Close());
    EXPECT_EQ(testkit::RunInChildProcesses(1, opens), std::vector<int>{0});
    EXPECT_TRUE(second.Open());
}

TEST_F(ClipboardTest, EachStepCanFailAndThenLeavesTheClipboardAsItWas) {
    ASSERT_TRUE(Place(kFormatText, TextBytes("before")));
    const auto text = [] {
        const auto bytes = Read(kFormatText);
        return bytes ? TextFromBytes(bytes->data(), bytes->size()) : std::string("(none)");
    };
    // A set that fails comes after the clipboard was emptied, which stays done.
    const std::vector<std::tuple<Step, const char*, const char*>> writerSteps = {
        {Step::Allocate, "allocate", "before"}, {Step::Lock, "lock", "before"}, {Step::Open, "open", "before"},
        {Step::Empty, "empty", "before"}, {Step::Set, "set", "(none)"}};
    for (const auto& [step, name, left] : writerSteps) {
        FailStep(step);
        EXPECT_FALSE(Place(kFormatText, TextBytes("after"))) << name;
        FailStep(step, false);
        EXPECT_EQ(text(), left) << name;
    }
    ASSERT_TRUE(Place(kFormatText, TextBytes("before")));
    const std::vector<std::pair<Step, const char*>> readerSteps = {
        {Step::FormatTest, "format test"}, {Step::Get, "get"}, {Step::Size, "size"}, {Step::Lock, "lock"},
        {Step::Close, "close"}};
    for (const auto& [step, name] : readerSteps) {
        FailStep(step);
        EXPECT_FALSE(Read(kFormatText)) << name;
        FailStep(step, false);
    }
    // A close that fails leaves the clipboard held by its object until it ends.
    {
        Clipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        FailStep(Step::Close);
        EXPECT_FALSE(clipboard.Close());
        FailStep(Step::Close, false);
    }
    EXPECT_TRUE(Read(kFormatText));

    auto block = MemoryBlock::Allocate(4);
    FailStep(Step::Free);
    EXPECT_FALSE(Free(block));
    EXPECT_TRUE(block) << "a block that was not freed is kept";
    AllowAllSteps();
    EXPECT_TRUE(Free(block));
    EXPECT_FALSE(block);
}

TEST_F(ClipboardTest, AFolderOthersMayWriteToIsNotUsed) {
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    Clipboard clipboard;
    EXPECT_FALSE(clipboard.Open());
    EXPECT_FALSE(DescribeClipboard());
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0700), 0);
    EXPECT_TRUE(clipboard.Open());
}

TEST_F(ClipboardTest, TheFolderIsTheUsersOwnWhenNoneIsNamed) {
    testkit::ScopedEnvironment unnamed("ORLAN_CLIPBOARD_DIR", std::nullopt);
    testkit::ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.Path().string());
    EXPECT_EQ(ClipboardFolder(), folder.Path() / "orlan-clipboard");
    testkit::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(ClipboardFolder().parent_path(), std::filesystem::temp_directory_path());
}

TEST_F(ClipboardTest, TheDescriptionShowsTheTextAndTheFiles) {
    ASSERT_TRUE(Place(kFormatFileList, FileListBytes({"/tmp/a.txt"})));
    const auto text = DescribeClipboard();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("File list (1 files):\n  /tmp/a.txt\n"), std::string::npos) << *text;
}

}  // namespace
}  // namespace orlan::clipboard
