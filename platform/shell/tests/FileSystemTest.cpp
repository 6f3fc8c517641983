#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "orlan/shell/FileSystem.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::shell {
namespace {
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path) << content; }

long ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

TEST(ShellFileSystem, ListsFilesWithHiddenOnesAndNoFoldersAndDescribesThem) {
    testkit::TemporaryFolder folder("shell");
    WriteFile(folder.Path() / "a.txt", "12345");
    WriteFile(folder.Path() / ".hidden", "");
    fs::create_directory(folder.Path() / "sub");
    const auto files = FolderFiles(folder.Path().string() + "/");
    ASSERT_EQ(files.size(), 2u);
    const auto a = std::find_if(files.begin(), files.end(), [](const FileInfo& f) { return f.name == "a.txt"; });
    ASSERT_NE(a, files.end());
    EXPECT_EQ(a->path, (folder.Path() / "a.txt").string());
    EXPECT_EQ(a->size, 5u);
    EXPECT_EQ(a->attributes, 0);
    EXPECT_FALSE(a->modified.IsZero());
    EXPECT_LE(a->created, a->modified);
    const auto hidden = std::find_if(files.begin(), files.end(), [](const FileInfo& f) { return f.name == ".hidden"; });
    ASSERT_NE(hidden, files.end());
    EXPECT_EQ(hidden->attributes, kAttributeHidden);

    EXPECT_EQ(FolderPath(folder.Path().string() + "/"), folder.Path().string());
    EXPECT_EQ(ErrorNumberOf([&] { FolderFiles((folder.Path() / "missing").string()); }), kErrorPathNotFound);
    EXPECT_EQ(ErrorNumberOf([] { FolderFiles(""); }), kErrorPathNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { GetFile((folder.Path() / "gone.txt").string()); }), kErrorFileNotFound);
}

TEST(ShellFileSystem, ALinkThatLeadsToNoFileIsListedAsWhatItIs) {
    testkit::TemporaryFolder folder("shell-links");
    WriteFile(folder.Path() / "real.txt", "123");
    fs::create_symlink(folder.Path() / "real.txt", folder.Path() / "good.txt");
    fs::create_symlink(folder.Path() / "gone.txt", folder.Path() / "dangling.txt");
    fs::create_symlink(folder.Path() / "loop-b", folder.Path() / "loop-a");
    fs::create_symlink(folder.Path() / "loop-a", folder.Path() / "loop-b");
    fs::create_directory(folder.Path() / "sub");
    fs::create_symlink(folder.Path() / "sub", folder.Path() / "to-sub");
    std::vector<std::string> listed;
    for (const FileInfo& file : FolderFiles(folder.Path().string())) {
        const std::string kind = BrokenLinkKind(file.path).value_or("file");
        listed.push_back(file.name + " " + kind + " " + std::to_string(file.size));
        EXPECT_FALSE(file.modified.IsZero()) << file.name;
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"dangling.txt Broken link 0", "good.txt file 3", "loop-a Looping link 0",
                                                "loop-b Looping link 0", "real.txt file 3"}));
    // What it leads to cannot be opened: the file is not found.
    EXPECT_EQ(ErrorNumberOf([&] { GetFile((folder.Path() / "dangling.txt").string()); }), kErrorFileNotFound);
}

TEST(ShellFileSystem, NamesOfAPath) {
    EXPECT_EQ(FileNameOf("/a/b/report.final.docx"), "report.final.docx");
    EXPECT_EQ(BaseNameOf("/a/b/report.final.docx"), "report.final");
    EXPECT_EQ(ExtensionOf("/a/b/report.final.docx"), "docx");
    EXPECT_EQ(ExtensionOf("/a/b.d/readme"), "");
    EXPECT_EQ(ParentFolderOf("/a/b/c"), "/a/b");
    EXPECT_EQ(ParentFolderOf("/a"), "/");
    EXPECT_EQ(ParentFolderOf("/"), "");
    EXPECT_EQ(BuildPath("/a", "x.txt"), "/a/x.txt");
    EXPECT_EQ(BuildPath("/a/", "x.txt"), "/a/x.txt");
}

TEST(ShellFileSystem, CopyMoveRenameAndDelete) {
    testkit::TemporaryFolder folder("shell");
    const std::string a = (folder.Path() / "a.txt").string();
    const std::string b = (folder.Path() / "b.txt").string();
    const std::string c = (folder.Path() / "c.txt").string();
    WriteFile(a, "first");
    WriteFile(b, "second");

    EXPECT_EQ(ErrorNumberOf([&] { RenameFile(a, b); }), kErrorFileExists);
    EXPECT_TRUE(FileExists(a));
    EXPECT_EQ(ErrorNumberOf([&] { CopyFile(a, b, false); }), kErrorFileExists);
    CopyFile(a, b, true);
    EXPECT_EQ(GetFile(b).size, 5u);
    MoveFile(a, c);
    EXPECT_FALSE(FileExists(a));
    EXPECT_TRUE(FileExists(c));

    // A read-only file reports so and is deleted all the same.
    fs::permissions(c, fs::perms::owner_read);
    if (geteuid() != 0) {
        EXPECT_EQ(GetFile(c).attributes, kAttributeReadOnly);
    }
    DeleteFile(c);
    EXPECT_FALSE(FileExists(c));
    EXPECT_EQ(ErrorNumberOf([&] { DeleteFile(c); }), kErrorFileNotFound);

    const std::string sub = (folder.Path() / "sub").string();
    CreateFolder(sub);
    EXPECT_TRUE(FolderExists(sub));
    EXPECT_EQ(ErrorNumberOf([&] { CreateFolder(sub + "/x/y"); }), kErrorFileNotFound);
}

TEST(ShellFileSystem, ReplaceByMovePutsTheSourceOverTheTargetOrLeavesTheTarget) {
    testkit::TemporaryFolder folder("shell");
    const std::string source = (folder.Path() / "new.txt").string();
    const std::string target = (folder.Path() / "old.txt").string();
    WriteFile(source, "new");
    WriteFile(target, "old");
    fs::permissions(target, fs::perms::owner_read);
    ReplaceByMove(source, target);
    EXPECT_FALSE(fs::exists(source));
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");

    EXPECT_EQ(ErrorNumberOf([&] { ReplaceByMove(source, target); }), kErrorFileNotFound);
    EXPECT_TRUE(fs::exists(target)) << "a failed move leaves the old file";
    const auto left = std::count_if(fs::directory_iterator(folder.Path()), fs::directory_iterator(),
                                    [](const auto&) { return true; });
    EXPECT_EQ(left, 1) << "no temporary file is left";
}

}  // namespace
}  // namespace orlan::shell
