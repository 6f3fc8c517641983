/*
 * Checks how the launcher turns registry values and installed files into InstallationSettings, and
 * what the registry routines beneath it read and write. A test starts from Install(), changes
 * single values or files, and calls Read(), which fills the shared settings member and answers
 * with an empty text or the first value that failed. The expectations then look at that text and
 * at the fields. The tables run Install() again for each case, because a changed value would
 * otherwise carry over into the next. The last two tests call the modRegistry routines directly.
 */
#include <functional>

#include "Bootrunner/modRegistry.h"
#include "Bootrunner/modregistryValuesSetup.h"
#include "Bootrunner/system/FileSystemObject.h"
#include "LauncherTest.h"
#include "orlan/registry/Registry.h"

namespace Bootrunner::testing {
namespace {

using orlan::registry::HKEY_CLASSES_ROOT;
using orlan::registry::HKEY_CURRENT_USER;
using orlan::registry::HKEY_LOCAL_MACHINE;

// The settings member lives as long as one test, so a second Read() in the same test writes over
// the results of the first. That lets a test check that a value is cleared again and not merely
// left unset.
class SettingsTest : public LauncherTest {
protected:
    // The answer is empty on success, so tests that go on to look at fields assert on it first.
    // The edition is fixed to Production here.
    std::string Read() { return modregistryValuesSetup::ReadRegistrySettings(settings, EditionOf(Environment::Production)); }
    // Stores the bytes under the given type exactly as passed, with nothing added. Text that needs
    // a terminating NUL must bring its own, as the REG_EXPAND_SZ case does by appending one.
    void SetRaw(const std::string& name, std::uint32_t type, const std::string& bytes) {
        orlan::registry::Key key;
        orlan::registry::RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductKey, orlan::registry::KEY_ALL_ACCESS, key);
        orlan::registry::RegSetValueEx(key, name, type, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       static_cast<std::uint32_t>(bytes.size()));
    }
    InstallationSettings settings;
};

TEST_F(SettingsTest, AValidInstallationGivesEverySettingAndThePathsDerivedFromIt) {
    Install();
    // The time entry front-end is reported only while its file exists, so it has to be created
    // before the read.
    Touch(installFolder / "OrlanTimeEntry.ACCDE");
    SetSetting("AppStartupDisableReason", "Month end");
    SetSetting("AppHelpFile", "/srv/help/orlan.chm");
    SetSetting("AppDemoAdministratorPassword", "demo-admin");
    ASSERT_EQ(Read(), "");
    EXPECT_EQ(settings.productKey, kProductKey);
    EXPECT_EQ(settings.displayName, "Orlansuite System");
    EXPECT_EQ(settings.InstallDirectory, InstallDirectory());
    EXPECT_EQ(settings.installFolder, InstallFolderSetting());
    EXPECT_EQ(settings.navigationFileName, "OrlanNavigation.accde");
    EXPECT_EQ(settings.installDrive, "");  // native paths have no drive
    EXPECT_EQ(settings.timeEntryFrontEnd, InstallFolderSetting() + "/OrlanTimeEntry.ACCDE");
    EXPECT_EQ(settings.databasesFolder, (installFolder / "Databases").string());
    EXPECT_EQ(settings.AppTitleBar, "Orlansuite - Halvard Systems");
    EXPECT_EQ(settings.AppStartupDisableReason, "Month end");
    EXPECT_EQ(settings.helpFile, "/srv/help/orlan.chm");
    EXPECT_EQ(settings.AppDemoAdministratorPassword, "demo-admin");
    EXPECT_EQ(settings.DBConnect, "OrlanLaunch");
    EXPECT_EQ(settings.TerminalServerInstall, "No");
    EXPECT_EQ(settings.TerminalServerLoadBalancing, "No");
    // These are the values without a terminal server: the governor is off and the limit stands at
    // 100.
    EXPECT_FALSE(settings.memoryGovernor);
    EXPECT_EQ(settings.memoryLimit, 100);

    // With the file gone the second read must succeed and blank the path that the first read left
    // in settings.
    fs::remove(installFolder / "OrlanTimeEntry.ACCDE");
    ASSERT_EQ(Read(), "");
    EXPECT_EQ(settings.timeEntryFrontEnd, "");
}

TEST_F(SettingsTest, TheFirstFailingValueIsNamed) {
    // One change to a good installation and the exact text Read() must then give; an empty text
    // means that the change does no harm.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string expected;
    };
    // The lambdas below capture these strings by reference, so they must be declared before the
    // table and outlive the loop.
    const std::string folder = installFolder.string();
    const std::string missingFile = (installFolder / "Gone.accde").string();
    // The expected text has two forms. A value that is absent, blank or not of a usable type gives
    // its name alone, such as "AppWorkgroupFile". A value that is there but leads to no file gives
    // the name and the value, "InstallDirectory = " and the path. Where two values fail, the order
    // of the checks decides: the title is tested before the start-up option, so only "AppTitleBar"
    // is reported.
    const Case cases[] = {
        {"no install directory", [&] { RemoveSetting("InstallDirectory"); }, "InstallDirectory"},
        {"blank install directory", [&] { SetSetting("InstallDirectory", "   "); }, "InstallDirectory"},
        {"expandable text counts as blank", [&] { SetRaw("InstallDirectory", orlan::registry::REG_EXPAND_SZ, InstallDirectory() + '\0'); },
         "InstallDirectory"},
        {"a folder is no file", [&] { SetSetting("InstallDirectory", folder); }, "InstallDirectory = " + folder},
        {"missing front-end", [&] { SetSetting("InstallDirectory", missingFile); }, "InstallDirectory = " + missingFile},
        {"no workgroup", [&] { RemoveSetting("AppWorkgroupFile"); }, "AppWorkgroupFile"},
        {"missing workgroup", [&] { SetSetting("AppWorkgroupFile", missingFile); }, "AppWorkgroupFile = " + missingFile},
        {"binary title counts as blank", [&] { SetRaw("AppTitleBar", orlan::registry::REG_BINARY, "Orlan"); }, "AppTitleBar"},
        {"no build number", [&] { SetSetting("AppVersionBuildNumber", ""); }, "AppVersionBuildNumber"},
        {"no start-up option", [&] { RemoveSetting("AppStartupOption"); }, "AppStartupOption"},
        {"the first of two", [&] { RemoveSetting("AppStartupOption"); SetSetting("AppTitleBar", " "); }, "AppTitleBar"},
        {"optional values may be blank", [&] { RemoveSetting("DBConnect"); RemoveSetting("DBStatus"); }, ""},
    };
    for (const Case& c : cases) {
        // Puts back what the case before took away. The last case expects success, which it could
        // not get with the blank title of the case before it.
        Install();
        c.change();
        EXPECT_EQ(Read(), c.expected) << c.what;
    }
}

// When the file system object cannot be had, paths are taken as they stand. Neither file exists
// here, yet the read succeeds, and the time entry path is filled in although the first test shows
// it blank for a file that is missing.
TEST_F(SettingsTest, WithoutAFileSystemObjectTheFilesAreNotTested) {
    Install();
    SetSetting("InstallDirectory", (installFolder / "Gone" / "OrlanNavigation.accde").string());
    SetSetting("AppWorkgroupFile", (installFolder / "Gone.MDW").string());
    // Comes after the set-up and holds to the end of the test, so the read below runs without the
    // object.
    ScopedFileSystemUnavailable noFileSystem;
    ASSERT_EQ(Read(), "");
    // The comparison is of plain text, so the two slashes before the file name are part of the
    // expected result.
    EXPECT_EQ(settings.timeEntryFrontEnd, (installFolder / "Gone").string() + "//OrlanTimeEntry.ACCDE");
}

// The installation folder and the navigation file name are derived only when the front-end has the
// expected file name. With "Front.accde" the read still succeeds, both stay empty, and
// databasesFolder holds the whole front-end path.
TEST_F(SettingsTest, AFrontEndNamedOtherwiseLeavesTheDerivedPathsEmpty) {
    Install();
    Touch(installFolder / "Front.accde");
    SetSetting("InstallDirectory", (installFolder / "Front.accde").string());
    ASSERT_EQ(Read(), "");
    EXPECT_EQ(settings.installFolder, "");
    EXPECT_EQ(settings.navigationFileName, "");
    EXPECT_EQ(settings.databasesFolder, (installFolder / "Front.accde").string());
    frmStartup form("");
    // The form works on its own copy of the settings, so the result of the read has to be handed
    // over before the check.
    form.settings = settings;
    // The file check then looks in the root folder.
    EXPECT_EQ(form.CheckOrlanInstallationFiles(), "InstallFile = OrlanAnalysis.accde");
}

// The values are looked at in the order general, 2010, 2007, and the first that is not blank
// decides. "3", "2", "1" gives 3, and a blank general value passes on to the 2010 one. Text that
// is no number still counts as set: "abc" before "2" ends the search and gives 0.
TEST_F(SettingsTest, TheThemeOverrideIsTheFirstOfThreeValuesSet) {
    struct Case {
        const char* current;
        const char* office2010;
        const char* office2007;
        long expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0}, {"3", "2", "1", 3},     {nullptr, "2", nullptr, 2}, {"  ", "2", nullptr, 2},
        {nullptr, nullptr, "1", 1},     {"abc", "2", nullptr, 0}, {"4", nullptr, nullptr, 4},
    };
    for (const Case& c : cases) {
        Install();
        for (auto [name, value] : {std::pair{"AppOverrideOfficeTheme", c.current}, std::pair{"AppOverrideOffice2010Theme", c.office2010},
                                   std::pair{"AppOverrideOffice2007Theme", c.office2007}}) {
            // A null pointer stands for a value that does not exist, which is a different case
            // from one holding only spaces.
            if (value) SetSetting(name, value);
            else RemoveSetting(name);
        }
        ASSERT_EQ(Read(), "");
        EXPECT_EQ(settings.themeOverride, c.expected) << (c.current ? c.current : "-") << (c.office2010 ? c.office2010 : "-");
    }
    // The override may also be stored as a number and not as text.
    Install();
    RemoveSetting("AppOverrideOfficeTheme");
    SetNumberSetting("AppOverrideOffice2010Theme", 2);
    ASSERT_EQ(Read(), "");
    EXPECT_EQ(settings.themeOverride, 2);
}

// The governor needs TerminalServerInstall to be exactly "Yes" and a governor value to be present;
// "yes" in small letters leaves it off. A limit from 0 to 100 is kept, so "0" gives 0, while
// "150", "-5", "99999" and "abc" all give 100. The dialogue flag also needs an exact "Yes" but
// does not depend on the governor value, as the row without one shows.
TEST_F(SettingsTest, TheMemoryGovernorIsReadOnlyOnATerminalServer) {
    struct Case {
        const char* install;
        const char* governor;
        const char* dialogue;
        bool governorOn;
        int limit;
        bool dialogueOn;
    } cases[] = {
        {"Yes", "80", nullptr, true, 80, false},   {"Yes", "150", nullptr, true, 100, false},
        {"Yes", "-5", nullptr, true, 100, false},  {"Yes", "0", "Yes", true, 0, true},
        {"Yes", "abc", "yes", true, 100, false},   {"Yes", "99999", nullptr, true, 100, false},
        {"Yes", nullptr, "Yes", false, 100, true}, {"No", "50", "Yes", false, 100, false},
        {"yes", "50", "Yes", false, 100, false},   {nullptr, "50", nullptr, false, 100, false},
    };
    for (const Case& c : cases) {
        Install();
        for (auto [name, value] : {std::pair{"TerminalServerInstall", c.install}, std::pair{"TerminalServerMemoryGovernor", c.governor},
                                   std::pair{"TerminalServerMemoryDialogue", c.dialogue}}) {
            if (value) SetSetting(name, value);
            else RemoveSetting(name);
        }
        ASSERT_EQ(Read(), "");
        const std::string label = std::string(c.install ? c.install : "-") + "/" + (c.governor ? c.governor : "-");
        EXPECT_EQ(settings.memoryGovernor, c.governorOn) << label;
        EXPECT_EQ(settings.memoryLimit, c.limit) << label;
        EXPECT_EQ(settings.memoryDialogue, c.dialogueOn) << label;
        // The text is kept as it was found, so "yes" stays "yes" even though it does not switch
        // anything on. Only an absent value becomes "No".
        EXPECT_EQ(settings.TerminalServerInstall, c.install ? c.install : "No") << label;
    }
    Install();
    SetSetting("TerminalServerInstall", "Yes");
    SetNumberSetting("TerminalServerMemoryGovernor", 75);
    ASSERT_EQ(Read(), "");
    EXPECT_EQ(settings.memoryLimit, 75);
}

TEST_F(SettingsTest, RegistryRoutinesReadAndWriteOnlyWhatTheyMay) {
    using namespace modRegistry;
    const std::string key = "Software\\Orlan\\Test";
    // Writing does not create the key. The value is lost without an error, and the same call works
    // once CreateRegistryKey has run.
    WriteRegistryValue(key, "Lost", "x", REG_SZ, kCurrentUser);
    EXPECT_TRUE(UserValue(key, "Lost").IsEmpty());  // the key did not exist
    CreateRegistryKey(key, kCurrentUser);
    WriteRegistryValue(key, "Text", "abc", REG_SZ, kCurrentUser);
    WriteRegistryValue(key, "Number", 42, REG_DWORD, kCurrentUser);
    // Type 3 is neither REG_SZ nor REG_DWORD, and the value reads back as empty.
    WriteRegistryValue(key, "Other", 7, 3, kCurrentUser);
    EXPECT_EQ(QueryRegistryValue(key, "Text", kCurrentUser).AsString(), "abc");
    EXPECT_EQ(QueryRegistryValue(key, "Number", kCurrentUser).AsLong(), 42);
    EXPECT_TRUE(QueryRegistryValue(key, "Other", kCurrentUser).IsEmpty());
    EXPECT_TRUE(QueryRegistryValue(key, "Text", kLocalMachine).IsEmpty());  // the other hive

    // The text is stored with its terminating NUL.
    orlan::registry::Key opened;
    // Goes below the modRegistry routines to see the stored bytes, since reading through them
    // gives "abc" and does not show the NUL. Four bytes are expected for three letters.
    orlan::registry::RegOpenKeyEx(HKEY_CURRENT_USER, key, orlan::registry::KEY_READ, opened);
    orlan::registry::Bytes bytes;
    std::uint32_t type = 0;
    orlan::registry::RegQueryValueEx(opened, "Text", &type, &bytes);
    EXPECT_EQ(bytes, (orlan::registry::Bytes{'a', 'b', 'c', 0}));

    registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", "\"/x/MSACCESS.EXE\" /NOSTARTUP");
    EXPECT_EQ(ReadClassesRootValue(kAccess16Command, "").AsString(), "\"/x/MSACCESS.EXE\" /NOSTARTUP");
}

TEST_F(SettingsTest, WriteAccessToTheProductKeyNeedsAWritableMachineHive) {
    Install();
    EXPECT_TRUE(modRegistry::CheckKeyWriteAccess(kProductKey, modRegistry::kLocalMachine));
    EXPECT_FALSE(modRegistry::CheckKeyWriteAccess(std::string(kProductKey) + "\\Missing", modRegistry::kLocalMachine));
    // Replaces all permissions of the file behind the machine hive with read-only ones. The write
    // check must then fail for a key that passed before, while reading a value from it still
    // works.
    fs::permissions(registry.Folder() / "machine.reg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(modRegistry::CheckKeyWriteAccess(kProductKey, modRegistry::kLocalMachine));
    EXPECT_TRUE(modRegistry::QueryRegistryValue(kProductKey, "AppTitleBar", modRegistry::kLocalMachine).IsString());
}

}  // namespace
}  // namespace Bootrunner::testing
