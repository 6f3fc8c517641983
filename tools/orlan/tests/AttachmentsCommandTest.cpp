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

    const Finished missing = RunOrlan({"attachments", path + "/missing"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("Path does not exist: " + path + "/missing"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace orlan::host
