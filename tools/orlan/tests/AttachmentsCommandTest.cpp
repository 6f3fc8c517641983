#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

TEST(AttachmentsCommand, ListsTheFolderAsTheDetailViewShowsIt) {
    const testkit::TemporaryFolder folder("orlan-attachments");
    std::ofstream((folder.Path() / "notes.txt").string()) << std::string(1500, 'a');
    std::ofstream((folder.Path() / "README").string()) << "b";
    const std::string path = folder.Path().string();

    const Finished finished = RunOrlan({"attachments", path});
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    const std::string& out = finished.output;
    EXPECT_EQ(out.find(path + ": 2 files\n  Name"), 0u) << out;
    for (const std::string expected : {"Size", "Type", "Modified", "Icon", "Open command", "1.5 KB", "0 KB",
                                       "TXT File", "xtxt", "(none)"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_LT(out.find("notes.txt"), out.find("README")) << "sorted by name, whatever the case";
    EXPECT_NE(out.find("file list handed on: " + path + "|notes.txt|README\n"), std::string::npos) << out;

}

TEST(AttachmentsCommand, ListsLinksToNoFileAsWhatTheyAreAndKeepsEachRowOneLine) {
    const testkit::TemporaryFolder folder("orlan-attachments-odd");
    std::ofstream((folder.Path() / "plain.txt").string()) << "a";
    std::filesystem::create_symlink(folder.Path() / "gone.txt", folder.Path() / "dangling.txt");
    std::filesystem::create_symlink(folder.Path() / "loop", folder.Path() / "loop");
    const std::string path = folder.Path().string();

    const Finished listed = RunOrlan({"attachments", path});
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find(path + ": 3 files\n"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("  dangling.txt                           0 KB  Broken link"), std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("  loop                                   0 KB  Looping link"), std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("file list handed on: " + path + "|dangling.txt|loop|plain.txt\n"), std::string::npos)
        << listed.output;

    // A name with a line break is shown quoted on its row; the file list cannot carry it and says so.
    std::ofstream((folder.Path() / "two\nlines.txt").string()) << "b";
    const Finished refused = RunOrlan({"attachments", path});
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("\n  \"two\\nlines.txt\"                       0 KB  TXT File"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("The name \"two\\nlines.txt\" holds a \"|\" or a control character"),
              std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("file list handed on: none\n"), std::string::npos) << refused.output;
}

}  // namespace
}  // namespace orlan::host
