#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "orlan/shell/Associations.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::shell {
namespace {

TEST(ShellAssociations, TypeDescriptionComesFromTheClassKeyElseTheExtension) {
    testkit::TemporaryRegistry registry;
    registry.SetText(registry::HKEY_CLASSES_ROOT, ".txt", "", "txtfile");
    registry.SetText(registry::HKEY_CLASSES_ROOT, "txtfile", "", "Text Document");
    registry.SetText(registry::HKEY_CLASSES_ROOT, ".log", "", "logfile");  // a class without a text
    EXPECT_EQ(TypeDescription("/x/a.TXT"), "Text Document");
    EXPECT_EQ(TypeDescription("/x/a.log"), "LOG File");
    EXPECT_EQ(TypeDescription("/x/a.pdf"), "PDF File");
    EXPECT_EQ(TypeDescription("/x/readme"), "File");

    testkit::TemporaryFolder folder("types");
    std::filesystem::create_symlink(folder.Path() / "gone.txt", folder.Path() / "dangling.txt");
    std::filesystem::create_symlink(folder.Path() / "self", folder.Path() / "self");
    EXPECT_EQ(TypeDescription((folder.Path() / "dangling.txt").string()), "Broken link");
    EXPECT_EQ(TypeDescription((folder.Path() / "self").string()), "Looping link");
}

TEST(ShellAssociations, IconsAreNamedPicturesOfFilesThatExist) {
    testkit::TemporaryFolder folder("icons");
    const std::string file = (folder.Path() / "tool.exe").string();
    std::ofstream(file) << "x";
    EXPECT_EQ(ExtractIcon(file, 2), (Picture{file, 2}));
    EXPECT_FALSE(ExtractIcon(file + "x", 0).has_value());
    EXPECT_EQ(DefaultPicture(), (Picture{"shell32.dll", 0}));
}

TEST(ShellAssociations, ExpandsSetVariablesAndKeepsTheRest) {
    testkit::ScopedEnvironment tools("ORLAN_SHELL_TOOLS", "/opt/tools");
    testkit::ScopedEnvironment none("ORLAN_SHELL_NONE", std::nullopt);
    EXPECT_EQ(ExpandEnvironmentStrings("%ORLAN_SHELL_TOOLS%/view %1"), "/opt/tools/view %1");
    EXPECT_EQ(ExpandEnvironmentStrings("50% %ORLAN_SHELL_NONE% %ORLAN_SHELL_TOOLS%"), "50% %ORLAN_SHELL_NONE% /opt/tools");
    EXPECT_EQ(ExpandEnvironmentStrings("100%"), "100%");
}

TEST(ShellAssociations, StartsAProgramWithoutAShell) {
    EXPECT_GT(StartProcess("true \"an argument; with a quote\""), 0);
    EXPECT_THROW(StartProcess("/no/such/program"), RuntimeError);
    EXPECT_THROW(StartProcess("   "), RuntimeError);
}

}  // namespace
}  // namespace orlan::shell
