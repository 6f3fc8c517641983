#include <functional>

#include "Bootrunner/messages.h"
#include "Bootrunner/system/FileSystemObject.h"
#include "LauncherTest.h"
#include "orlan/registry/Registry.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Text.h"

namespace Bootrunner::testing {
namespace {

using orlan::registry::HKEY_CLASSES_ROOT;
using orlan::registry::HKEY_CURRENT_USER;
using orlan::registry::HKEY_LOCAL_MACHINE;

class AccessDetectionTest : public LauncherTest {
protected:
    AccessDetectionTest() {
        Install();
        registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", "");  // no host until a case registers one
    }
    void ReadSettings() {
        ASSERT_EQ(modregistryValuesSetup::ReadRegistrySettings(form.settings, form.edition), "");
        form.messageTitle = messages::kMessageTitle;
    }
    frmStartup form{""};
};

TEST_F(AccessDetectionTest, TheNewestVersionFoundFirstIsUsed) {
    struct Case {
        const char* what;
        std::function<void()> registerHosts;
        std::string expectedPath;  // empty: no host found
        bool OfficeVersionsFound::*expectedFlag;
    };
    const std::string p16 = (root / "Office16" / "MSACCESS.EXE").string();
    const std::string p15 = (root / "Office15" / "MSACCESS.EXE").string();
    const std::string r16 = (root / "Runtime16").string();
    const Case cases[] = {
        {"2016 by its open command", [&] { registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", OpenCommand(HostProgram("Office16"))); },
         p16, &OfficeVersionsFound::access2016},
        {"2016 and 2013: only 2016",
         [&] {
             registry.SetText(HKEY_CLASSES_ROOT, kAccess15Command, "", OpenCommand(HostProgram("Office15")));
             registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", OpenCommand(HostProgram("Office16")));
         },
         p16, &OfficeVersionsFound::access2016},
        {"a command without the switch is taken whole, quotes and all, and fails; the runtime follows",
         [&] {
             registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", "\"" + HostProgram("Office16").string() + "\"");
             Touch(fs::path(r16) / "MSACCESS.EXE");
             registry.SetText(HKEY_LOCAL_MACHINE, kAccess16Runtime, "InstallPath", r16);
         },
         r16 + "/MSACCESS.EXE", &OfficeVersionsFound::access2016},
        {"a registered program that is gone passes on to 2013",
         [&] {
             registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", OpenCommand(root / "Gone" / "MSACCESS.EXE"));
             registry.SetText(HKEY_CLASSES_ROOT, kAccess15Command, "", OpenCommand(HostProgram("Office15")));
         },
         p15, &OfficeVersionsFound::access2013},
        {"a 2013 runtime alone",
         [&] {
             Touch(root / "Runtime15" / "MSACCESS.EXE");
             registry.SetText(HKEY_LOCAL_MACHINE, kAccess15Runtime, "InstallPath", (root / "Runtime15").string());
         },
         (root / "Runtime15" / "MSACCESS.EXE").string(), &OfficeVersionsFound::access2013},
        {"a 2010 retail host", [&] { registry.SetText(HKEY_CLASSES_ROOT, kAccess14Command, "", OpenCommand(HostProgram("Office14"))); },
         (root / "Office14" / "MSACCESS.EXE").string(), &OfficeVersionsFound::access2010},
        {"nothing usable", [&] { registry.SetText(HKEY_LOCAL_MACHINE, kAccess16Runtime, "InstallPath", (root / "Empty").string()); },
         "", nullptr},
    };
    for (const Case& c : cases) {
        orlan::testkit::TemporaryRegistry fresh;  // hives of its own for each case
        fresh.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", "");
        c.registerHosts();
        frmStartup probe("");
        EXPECT_EQ(probe.DetectAccessRuntime(), !c.expectedPath.empty()) << c.what;
        EXPECT_EQ(probe.accessPath, c.expectedPath) << c.what;
        const int flags = probe.office.access2010 + probe.office.access2013 + probe.office.access2016;
        EXPECT_EQ(flags, c.expectedFlag ? 1 : 0) << c.what;
        if (c.expectedFlag) {
            EXPECT_TRUE(probe.office.*(c.expectedFlag)) << c.what;
        }
    }
}

TEST_F(AccessDetectionTest, WithoutAFileSystemObjectTheFirstPathFoundIsTaken) {
    registry.SetText(HKEY_CLASSES_ROOT, kAccess15Command, "", OpenCommand(root / "Gone" / "MSACCESS.EXE"));
    ScopedFileSystemUnavailable noFileSystem;
    EXPECT_TRUE(form.DetectAccessRuntime());
    EXPECT_EQ(form.accessPath, (root / "Gone" / "MSACCESS.EXE").string());
    EXPECT_TRUE(form.office.access2013);
}

TEST_F(AccessDetectionTest, AMissingHostShowsTheRequiredFormWithTheRunsTitle) {
    ReadSettings();
    ASSERT_FALSE(form.DetectAccessRuntime());
    form.ShowAccessRequired();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Orlansuite Application Startup Problems");
    // The form's picture explains; the heading and the list are not shown.
    EXPECT_EQ(Messages()[0].text.find("*** Microsoft Access Not Available ***"), std::string::npos);
    EXPECT_NE(Messages()[0].text.find("Orlan cannot start without Microsoft Access."), std::string::npos);
    EXPECT_NE(Messages()[0].text.find(messages::kDownload2016), std::string::npos);
}

TEST_F(AccessDetectionTest, TheProfileOfTheVersionFoundIsCreatedOnce) {
    ReadSettings();
    registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", OpenCommand(HostProgram("Office16")));
    ASSERT_TRUE(form.DetectAccessRuntime());
    EXPECT_EQ(form.GetProfileName(), kProfileName);
    EXPECT_TRUE(form.CheckAccessProfile());
    EXPECT_EQ(MachineValue(kAccess16Profiles, kProfileName).AsString(), kProductKey);
    EXPECT_TRUE(MachineValue("SOFTWARE\\Microsoft\\Office\\15.0\\Access\\Profiles", kProfileName).IsEmpty());

    // An existing profile is left as it is.
    registry.SetText(HKEY_LOCAL_MACHINE, kAccess16Profiles, kProfileName, "kept");
    EXPECT_TRUE(form.CheckAccessProfile());
    EXPECT_EQ(MachineValue(kAccess16Profiles, kProfileName).AsString(), "kept");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AccessDetectionTest, AProfileThatCannotBeCreatedStopsWithItsMessage) {
    ReadSettings();
    registry.SetText(HKEY_CLASSES_ROOT, kAccess16Command, "", OpenCommand(HostProgram("Office16")));
    ASSERT_TRUE(form.DetectAccessRuntime());
    fs::permissions(registry.Folder() / "machine.reg", fs::perms::owner_read);
    EXPECT_FALSE(form.CheckAccessProfile());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Orlansuite Application Startup Problems");
    EXPECT_EQ(Messages()[0].text,
              "*** Orlan Profile Unknown ***\r\n\r\n"
              "The Orlan Profile 'OrlansuiteV057Site01Prod' cannot be found in the windows registry. Orlan has been "
              "incorrectly installed or the application setup has been changed. It is recommended that you re-install "
              "this application.\r\n"
              "\r\n"
              "To troubleshoot this problem, refer to the windows registry key under [HKEY_LOCAL_MACHINE] as below:- \r\n"
              "[SOFTWARE\\Microsoft\\Office\\16.0\\Access\\Profiles] in the registry file " +
                  (registry.Folder() / "machine.reg").string() +
                  "\r\n"
                  "\r\n"
                  "If problems persist, please contact Orlan Support for assistance.");
}

// The per-user values of a host version, in the order they were written.
struct UserEntry {
    std::string key;
    std::string name;
    orlan::Variant value;
};

class OfficeSettingsTest : public AccessDetectionTest {
protected:
    void Configure(const char* commandKey, const char* folder) {
        ReadSettings();
        registry.SetText(HKEY_CLASSES_ROOT, commandKey, "", OpenCommand(HostProgram(folder)));
        ASSERT_TRUE(form.DetectAccessRuntime());
        EXPECT_TRUE(form.ConfigureOfficeSettings());
    }
    // Keys the host makes on its own first start.
    void HostHasRunBefore(const std::string& office) {
        registry.SetNumber(HKEY_CURRENT_USER, office + "\\Access\\Settings", "Existing", 1);
        registry.SetNumber(HKEY_CURRENT_USER, office + "\\Common\\Toolbars", "Existing", 1);
    }
    void ExpectValues(const std::vector<UserEntry>& expected) {
        for (const UserEntry& entry : expected) {
            const orlan::Variant value = UserValue(entry.key, entry.name);
            if (entry.value.IsEmpty()) EXPECT_TRUE(value.IsEmpty()) << entry.key << " " << entry.name;
            else EXPECT_TRUE(value.Identical(entry.value)) << entry.key << " " << entry.name << " = " << orlan::CStr(value);
        }
    }
};

TEST_F(OfficeSettingsTest, Access2016GetsItsFifteenSettingsWithATrustedLocationOfItsOwn) {
    const std::string o = "Software\\Microsoft\\Office\\16.0";
    HostHasRunBefore(o);
    SetSetting("AppOverrideOfficeTheme", "2");
    Configure(kAccess16Command, "Office16");
    const std::string location = o + "\\Access\\Security\\Trusted Locations\\Location0";
    ExpectValues({{o + "\\Common\\General", "AcbControl", 1},
                  {o + "\\Common\\General", "ShownOptIn", 1},
                  {o + "\\Common\\General", "ShowOptIn", 1},
                  {o + "\\Common", "Theme", 2},
                  {o + "\\Common\\Toolbars", "ScreenTipScheme", 2},
                  {o + "\\FirstRun", "BootedRTM", 1},
                  {o + "\\FirstRun", "disablemovie", 1},
                  {o + "\\Common\\General", "ShownFirstRunOptin", 1},
                  {o + "\\Common\\General", "FirstRun", orlan::Variant()},
                  {o + "\\Common\\PTWatson", "PTWOptIn", 0},
                  {o + "\\Access\\Settings", "Maximized", 1},
                  {o + "\\Access\\Settings", "ShowWindowsInTaskbar", 0},
                  {o + "\\Access\\Security", "VBAWarnings", 1},
                  {o + "\\Access\\Settings", "DisableBootToOfficeStart", 1},
                  {location, "Path", "//Program Files//Halvard//"},
                  {location, "AllowSubfolders", 1},
                  {location, "Description", "Orlansuite System"},
                  {location, "Date", "01/07/2019 09:00 AM"}});
    EXPECT_TRUE(UserValue("Software\\Microsoft\\Office\\15.0\\Common\\General", "AcbControl").IsEmpty());
}

TEST_F(OfficeSettingsTest, Access2010GetsItsOwnSetAndTakesOverAnExistingTrustedLocation) {
    const std::string o = "Software\\Microsoft\\Office\\14.0";
    const std::string location = o + "\\Access\\Security\\Trusted Locations\\Location0";
    registry.SetText(HKEY_CURRENT_USER, location, "Description", "Another Product");
    registry.SetNumber(HKEY_CURRENT_USER, o + "\\Common", "Theme", 9);
    SetSetting("AppOverrideOfficeTheme", "3");
    Configure(kAccess14Command, "Office14");
    ExpectValues({{o + "\\Common\\General", "FirstRun", 0},
                  {o + "\\Common\\General", "ShownFirstRunOptin", 1},
                  {o + "\\Common", "Theme", 3},
                  {o + "\\Common", "QMEnable", 0},
                  {o + "\\Common\\Toolbars", "ScreenTipScheme", orlan::Variant()},
                  {o + "\\FirstRun", "BootedRTM", orlan::Variant()},
                  {o + "\\Access\\Settings", "Maximized", orlan::Variant()},  // the host never ran for this user
                  {o + "\\Access\\Security", "VBAWarnings", 1},
                  {location, "Path", InstallFolderSetting()},
                  {location, "Description", "Orlansuite System"},
                  {location, "AllowSubfolders", 1}});
}

TEST_F(OfficeSettingsTest, OnlyThemesOneToThreeAndTheUsersOwnChoiceAreWritten) {
    const std::string common = "Software\\Microsoft\\Office\\16.0\\Common";
    for (const long theme : {0L, 4L}) {
        registry.SetNumber(HKEY_CURRENT_USER, common, "Theme", 9);
        SetNumberSetting("AppOverrideOfficeTheme", static_cast<std::int32_t>(theme));
        Configure(kAccess16Command, "Office16");
        EXPECT_EQ(UserValue(common, "Theme").AsLong(), 9) << theme;
    }
    form.overrideOfficeTheme = true;
    form.officeTheme = 2;
    SetNumberSetting("AppOverrideOfficeTheme", 1);
    Configure(kAccess16Command, "Office16");
    EXPECT_EQ(UserValue(common, "Theme").AsLong(), 2);
}

TEST_F(OfficeSettingsTest, EveryExcelFoundIsToldToTrustTheSystemsWorkbooks) {
    auto installExcel = [&](const char* version, bool withProgram) {
        const fs::path folder = root / (std::string("Excel") + version);
        if (withProgram) Touch(folder / "EXCEL.EXE");
        registry.SetText(HKEY_LOCAL_MACHINE, std::string("Software\\Microsoft\\Office\\") + version + "\\Excel\\InstallRoot",
                         "Path", folder.string() + "/");
    };
    installExcel("16.0", true);
    installExcel("14.0", true);
    installExcel("12.0", false);  // registered, but the program is gone
    EXPECT_TRUE(form.ConfigureExcelSecurity());
    EXPECT_TRUE(form.office.excel2016);
    EXPECT_FALSE(form.office.excel2013);
    EXPECT_TRUE(form.office.excel2010);
    EXPECT_FALSE(form.office.excel2007);
    for (const char* version : {"16.0", "14.0"}) {
        const std::string key = std::string("Software\\Microsoft\\Office\\") + version + "\\Excel\\Security";
        EXPECT_EQ(UserValue(key, "DataConnectionWarnings").AsLong(), 0) << version;
        EXPECT_EQ(UserValue(key, "ExtensionHardening").AsLong(), 0) << version;
    }
    EXPECT_TRUE(UserValue("Software\\Microsoft\\Office\\12.0\\Excel\\Security", "ExtensionHardening").IsEmpty());
}

}  // namespace
}  // namespace Bootrunner::testing
