#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "orlan/mail/MailProfiles.h"
#include "orlan/mail/MailSession.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

using ::testing::HasSubstr;

class MailProfilesTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& xml) {
        const auto file = folder.Path() / "profiles.xml";
        std::ofstream(file) << xml;
        return file;
    }
    testkit::TemporaryFolder folder{"orlan-profiles"};
};

TEST_F(MailProfilesTest, AProfileReadsWithItsStoresFoldersAndLists) {
    const auto profiles = ReadMailProfiles(Write(R"(<profiles>
  <profile name="Office" mailbox="ann@example.com" smtp="mail:25">
    <store name="Archive"/>
    <store name="Mailbox" default="true"><folder name="Inbox"/><folder name="Outbox" id="OUT"/></store>
    <addressBook><entry name="Bob" address="bob@example.com"/></addressBook>
    <addressList name="Sales"><entry name="Eve" address="eve@example.com"/></addressList>
  </profile>
</profiles>)"));
    ASSERT_EQ(profiles.size(), 1u);
    const MailProfile& office = profiles[0];
    EXPECT_EQ(office.defaultStore, 1u);
    EXPECT_EQ(office.stores[1].root.folders[0].id, "S2.1") << "an id from its place";
    EXPECT_EQ(office.stores[1].root.folders[1].id, "OUT");
    EXPECT_EQ(office.addressBook.at(0).address, "bob@example.com");
    EXPECT_EQ(office.addressLists.at(0).entries.at(0).name, "Eve");
}

// Folders each inside the one before.
std::string Nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<folder name=\"F\">";
    for (int i = 0; i < depth; ++i) xml += "</folder>";
    return xml;
}

TEST_F(MailProfilesTest, FoldersMayNestAHundredDeep) {
    const auto profiles = ReadMailProfiles(
        Write("<profiles><profile name=\"P\" mailbox=\"a@b\" smtp=\"s\"><store name=\"S\">" + Nested(100) +
              "</store></profile></profiles>"));
    const MailFolder* folder = &profiles.at(0).stores.at(0).root;
    int depth = 0;
    for (; !folder->folders.empty(); folder = &folder->folders.front()) ++depth;
    EXPECT_EQ(depth, 100);
}

TEST_F(MailProfilesTest, ABadFileIsRefusedNamingTheFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"<profiles><profile", "not well-formed XML"},
        {"<other/>", "no <profiles> element"},
        {"<profiles><profile mailbox=\"a@b\" smtp=\"s\"/></profiles>", "a profile without name"},
        {"<profiles><profile name=\"P\" smtp=\"s\"/></profiles>", "without mailbox"},
        {"<profiles><profile name=\"P\" mailbox=\"a@b\"/></profiles>", "without smtp"},
        {"<profiles><profile name=\"P\" mailbox=\"a@b\" smtp=\"s\"/><profile name=\"p\" mailbox=\"a@b\" "
         "smtp=\"s\"/></profiles>",
         "two profiles named"},
        {"<profiles><profile name=\"P\" mailbox=\"a@b\" smtp=\"s\"><store name=\"S\"><folder id=\"X\"/></store>"
         "</profile></profiles>",
         "a folder without name"},
        {"<profiles><profile name=\"P\" mailbox=\"a@b\" smtp=\"s\"><store name=\"S\"><folder name=\"A\" id=\"X\"/>"
         "<folder name=\"B\" id=\"X\"/></store></profile></profiles>",
         "two folders of id \"X\""},
        {"<profiles><profile name=\"P\" mailbox=\"a@b\" smtp=\"s\"><store name=\"S\">" + Nested(101) +
             "</store></profile></profiles>",
         "folders nested deeper than 100"},
    };
    for (const auto& [xml, fault] : cases) {
        try {
            ReadMailProfiles(Write(xml));
            ADD_FAILURE() << xml;
        } catch (const RuntimeError& e) {
            EXPECT_THAT(e.Description(), HasSubstr(fault)) << xml;
            EXPECT_EQ(e.Number(), session_error::kCallFailed);
        }
    }
    EXPECT_THROW(ReadMailProfiles(folder.Path() / "missing.xml"), RuntimeError);
}

}  // namespace
}  // namespace orlan::mail
