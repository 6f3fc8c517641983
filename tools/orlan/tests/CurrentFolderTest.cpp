// A current folder deleted under the user: a command that names every path
// from the root does its work; one that needs the folder says so, naming the
// path it would have taken from it. On every back end.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

class CurrentFolderGone : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(note) << R"({\rtf1 {\b Due} Friday})"; }

    testkit::TestDatabase db{testkit::TestDatabase::SqliteStorage::File};
    const testkit::TemporaryFolder folder{"orlan-current-folder"};
    const fs::path note = folder.Path() / "note.rtf";
};

TEST_F(CurrentFolderGone, ACommandThatNamesEveryPathFromTheRootDoesItsWork) {
    sample::BuildSampleFirm(*db.Connection());
    const fs::path invoice = folder.Path() / "invoice.pdf";
    const std::vector<std::string> commands[] = {
        {"print", "invoice", "D0000001", "--db", db.ConnectionString(), "--out", invoice.string()},
        {"log", "--db", db.ConnectionString()},
        {"rtf", note.string()},
    };
    for (const std::vector<std::string>& command : commands) {
        const Finished finished = RunOrlanInDeletedFolder(command);
        EXPECT_EQ(finished.exitCode, 0) << command.front() << "\n" << finished.output;
        EXPECT_EQ(finished.output.find("current folder"), std::string::npos) << finished.output;
    }
    EXPECT_TRUE(fs::exists(invoice));
}

TEST_F(CurrentFolderGone, ACommandThatNeedsItSaysSoNamingThePath) {
    const struct {
        std::vector<std::string> command;
        std::string path;  // as the command line has it
    } cases[] = {
        {{"print", "invoice", "D0000001", "--db", db.ConnectionString(), "--out", "invoice.pdf"}, "--out invoice.pdf"},
        {{"log"}, "the demo database demo/orlan-demo.db"},
        {{"demo"}, "the demo's folder demo"},
        {{"rtf", "note.rtf"}, "file note.rtf"},
        {{"db", "init", "sqlite:firm.db"}, "the database file firm.db"},
    };
    for (const auto& c : cases) {
        const Finished finished = RunOrlanInDeletedFolder(c.command);
        EXPECT_EQ(finished.exitCode, 1) << c.command.front() << "\n" << finished.output;
        EXPECT_NE(finished.output.find("orlan: the current folder is gone"), std::string::npos) << finished.output;
        EXPECT_NE(finished.output.find(c.path + " is named from it"), std::string::npos) << finished.output;
    }
}

}  // namespace
}  // namespace orlan::host
