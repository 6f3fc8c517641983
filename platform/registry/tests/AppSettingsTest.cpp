/*
 * Checks SaveSetting and GetSetting on the user hive: where a setting lands, how names match, when
 * the default is given and when a RuntimeError is raised. One setting is also read back through
 * the registry calls, which pins the key layout.
 */
#include "RegistryFixture.h"
#include "orlan/registry/AppSettings.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::registry::testing {
namespace {

using AppSettings = RegistryTest;

TEST_F(AppSettings, ASettingIsKeptPerUserUnderItsApplicationAndSection) {
    EXPECT_EQ(GetSetting("Orlansuite", "MSProject Interface", "ODBCDataSource", "none"), "none");
    SaveSetting("Orlansuite", "MSProject Interface", "ODBCDataSource", "OrlanServer");
    SaveSetting("Orlansuite", "Other Section", "ODBCDataSource", "Elsewhere");
    // Other spellings of all three names must find the same setting.
    EXPECT_EQ(GetSetting("orlansuite", "msproject interface", "odbcdatasource"), "OrlanServer");
    EXPECT_EQ(GetSetting("Orlansuite", "Other Section", "ODBCDataSource"), "Elsewhere");
    EXPECT_EQ(GetSetting("Orlansuite", "MSProject Interface", "Missing", "default"), "default");
    EXPECT_EQ(*ReadText(Open(HKEY_CURRENT_USER, std::string(kAppSettingsKey) + "\\Orlansuite\\MSProject Interface"),
                        "ODBCDataSource"),
              "OrlanServer");
    // Saving must leave the machine hive alone, so its file never came into being.
    EXPECT_FALSE(std::filesystem::exists(FileOf(HKEY_LOCAL_MACHINE)));
}

TEST_F(AppSettings, NamesThatAreMissingOrAHiveThatCannotBeWrittenRaise) {
    EXPECT_THROW(SaveSetting("", "Section", "Key", "x"), RuntimeError);
    EXPECT_THROW(SaveSetting("App", "Section", "", "x"), RuntimeError);
    // An empty section raises on reading too, instead of giving the default.
    EXPECT_THROW(GetSetting("App", "", "Key"), RuntimeError);
    SaveSetting("App", "Section", "Key", "kept");
    // File and folder both lose their write permission, since a write replaces the file in its
    // folder. Read on the file and execute on the folder remain, so the old text can still be
    // fetched.
    std::filesystem::permissions(FileOf(HKEY_CURRENT_USER), std::filesystem::perms::owner_read);
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(SaveSetting("App", "Section", "Key", "lost"), RuntimeError);
    EXPECT_EQ(GetSetting("App", "Section", "Key"), "kept");
    // Removing a file needs a writable folder, so the rights are put back before the test ends.
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(FileOf(HKEY_CURRENT_USER),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace orlan::registry::testing
