#include <optional>

#include "Bootrunner/modDataAccessHandler.h"
#include "LauncherTest.h"
#include "orlan/data/Recordset.h"
#include "orlan/registry/Registry.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/value/Conversions.h"

namespace Bootrunner::testing {
namespace {

using orlan::registry::HKEY_LOCAL_MACHINE;
using orlan::testkit::ScopedEnvironment;

class FrontEndChoiceTest : public LauncherTest {
protected:
    FrontEndChoiceTest() { Install(); }

    void ReadSettings() { ASSERT_EQ(modregistryValuesSetup::ReadRegistrySettings(form.settings, form.edition), ""); }
    void LoadBalanced() {
        SetSetting("TerminalServerInstall", "Yes");
        SetSetting("TerminalServerLoadBalancing", "Yes");
    }
    static std::string Folder(int instance) { return std::string(instance < 10 ? "Sys0" : "Sys") + std::to_string(instance); }
    // An instance folder with its copy of the front-end, and its active flag.
    void Instance(int instance, bool active, bool withFrontEnd = true) {
        if (withFrontEnd) Touch(installFolder / Folder(instance) / "OrlanNavigation.accde");
        const std::string key = instance == 0 ? std::string(kProductKey) : std::string(kProductKey) + "\\" + Folder(instance);
        registry.SetText(HKEY_LOCAL_MACHINE, key, "TerminalServerInstanceActiveFlag", active ? "Yes" : "No");
    }
    std::string InstanceFrontEnd(int instance) const { return InstallFolderSetting() + Folder(instance) + "/OrlanNavigation.accde"; }
    std::string InstanceWorkgroup(int instance) const { return InstallFolderSetting() + Folder(instance) + "/Orlan.MDW"; }

    frmStartup form{""};
};

TEST_F(FrontEndChoiceTest, AnInstanceIsActiveWhenFlaggedAndItsFrontEndIsThere) {
    LoadBalanced();
    Instance(0, true, false);  // the installation's own needs no folder
    Instance(1, true);
    Instance(2, true, false);
    Instance(5, false);
    Instance(10, true);
    registry.SetText(HKEY_LOCAL_MACHINE, std::string(kProductKey) + "\\Sys03", "TerminalServerInstanceActiveFlag", "yes");
    Touch(installFolder / "Sys03" / "OrlanNavigation.accde");
    ReadSettings();
    ASSERT_TRUE(form.IsLoadBalancingEnabled());
    EXPECT_TRUE(form.CountActiveInstances());
    EXPECT_EQ(form.activeInstanceCount, 3);
    const std::array<bool, 11> expected{true, true, false, false, false, false, false, false, false, false, true};
    EXPECT_EQ(form.instanceActive, expected);
}

TEST_F(FrontEndChoiceTest, TheFrontEndFollowsTheAccessOptionAndTheInstanceOnTheCommandLine) {
    struct Case {
        const char* what;
        bool loadBalanced;
        std::int16_t accessOption;
        bool timeEntryFile;
        const char* instanceId;
        std::string frontEnd;
        std::string workgroup;
    };
    const std::string timeEntry = InstallFolderSetting() + "/OrlanTimeEntry.ACCDE";
    const Case cases[] = {
        {"a workstation", false, 1, true, "", InstallDirectory(), Workgroup()},
        {"time entry only, even on a load-balanced server", true, 2, true, "02", timeEntry, Workgroup()},
        {"time entry without its front-end", false, 2, false, "", InstallDirectory(), Workgroup()},
        {"instance 00", true, 1, false, "00", InstallDirectory(), Workgroup()},
        {"instance 02", true, 1, false, "02", InstanceFrontEnd(2), InstanceWorkgroup(2)},
        {"instance 05 names an existing active instance", true, 1, false, "05", InstanceFrontEnd(5), InstanceWorkgroup(5)},
        {"instance 03 without its front-end", true, 1, false, "03", InstallDirectory(), Workgroup()},
        {"instance 04 is there but not active", true, 1, false, "04", InstallDirectory(), Workgroup()},
        {"the id is not trimmed", true, 1, false, "02 ", InstallDirectory(), Workgroup()},
        {"no such instance", true, 1, false, "11", InstallDirectory(), Workgroup()},
        {"no load balancing", false, 1, false, "02", InstallDirectory(), Workgroup()},
        {"no id and no connection: no least-loaded choice", true, 1, false, "", InstallDirectory(), Workgroup()},
    };
    LoadBalanced();
    Instance(0, true, false);
    Instance(2, true);
    Instance(5, true);
    Instance(3, true, false);
    Instance(4, false);
    for (const Case& c : cases) {
        SetSetting("TerminalServerLoadBalancing", c.loadBalanced ? "Yes" : "No");
        if (c.timeEntryFile) Touch(installFolder / "OrlanTimeEntry.ACCDE");
        else fs::remove(installFolder / "OrlanTimeEntry.ACCDE");
        frmStartup run(std::string("/TSInstanceSystemID=") + c.instanceId);
        ASSERT_EQ(modregistryValuesSetup::ReadRegistrySettings(run.settings, run.edition), "");
        run.ParseCommandLine();
        if (run.IsLoadBalancingEnabled()) run.CountActiveInstances();
        run.accessOption = c.accessOption;
        run.SelectFrontEnd();
        EXPECT_EQ(run.frontEndPath, c.frontEnd) << c.what;
        EXPECT_EQ(run.workgroupPath, c.workgroup) << c.what;
    }
}

// The launcher's connection on the test database.
class InstanceLoadTest : public FrontEndChoiceTest {
protected:
    InstanceLoadTest() {
        LoadBalanced();
        modDataAccessHandler::ThisProgram().connection = db.OpenConnection();
        modDataAccessHandler::ThisProgram().vstrDBtype = "SQL Server";
    }
    void InstanceRows(std::initializer_list<const char*> ids) {
        int field = 0;
        for (const char* id : ids)
            db.Connection()->Execute(
                "INSERT INTO SystemObjectFields (ComponentID, ObjectID, ObjectFieldID, ObjectFieldControlSourceName) VALUES "
                "('SY', 'SYSEX001', 'TSInstance" + std::to_string(++field) + "', '" + id + "')");
        // Fields of other objects are no instances.
        db.Connection()->Execute("INSERT INTO SystemObjectFields (ComponentID, ObjectID, ObjectFieldID, ObjectFieldControlSourceName) "
                                 "VALUES ('SY', 'SYSFM017', 'Other', '04')");
    }
    void Logons(const char* instance, int count, std::optional<int> accessOption) {
        for (int n = 0; n < count; ++n) {
            const std::string number = std::to_string(++logon_);
            db.Connection()->Execute(
                "INSERT INTO SystemLogonControl (SystemUserID, SystemPID, TerminalServerClientInstanceSYSID, SystemUserAccessOptionID) "
                "VALUES ('user" + number + "', " + number + ", '" + instance + "', " +
                (accessOption ? std::to_string(*accessOption) : "NULL") + ")");
        }
    }
    std::string Choose() {
        ReadSettings();
        form.CountActiveInstances();
        form.connected = true;
        form.SelectFrontEnd();
        return form.frontEndPath;
    }

    orlan::testkit::TestDatabase db;
    int logon_ = 0;
};

TEST_F(InstanceLoadTest, AnActiveInstanceWithoutLogonsSortsFirstAndWins) {
    for (int n : {1, 2, 3}) Instance(n, true);
    Instance(0, true, false);
    InstanceRows({"00", "01", "02", "03"});
    Logons("00", 2, 1);
    Logons("01", 1, 1);
    Logons("03", 1, 1);
    EXPECT_EQ(Choose(), InstanceFrontEnd(2));
    EXPECT_EQ(form.workgroupPath, InstanceWorkgroup(2));
}

TEST_F(InstanceLoadTest, TheFewestLogonsWinAmongTheActiveInstances) {
    for (int n : {1, 2, 3}) Instance(n, true);
    Instance(3, false);
    InstanceRows({"00", "01", "02", "03"});
    Logons("00", 4, 1);
    Logons("01", 3, 1);
    Logons("02", 2, 1);
    Logons("03", 1, 1);  // fewest, but not active
    EXPECT_EQ(Choose(), InstanceFrontEnd(2));
}

TEST_F(InstanceLoadTest, InstancesOfTimeEntryUsersOnlyAreNeverChosen) {
    for (int n : {1, 2}) Instance(n, true);
    InstanceRows({"01", "02"});
    Logons("01", 3, 1);
    Logons("02", 1, 2);
    EXPECT_EQ(Choose(), InstanceFrontEnd(1));
}

TEST_F(InstanceLoadTest, TheInstallationsOwnInstanceKeepsTheDefaultFrontEnd) {
    Instance(0, true, false);
    Instance(1, true);
    InstanceRows({"00", "01"});
    Logons("01", 2, 1);
    EXPECT_EQ(Choose(), InstallDirectory());
    EXPECT_EQ(form.workgroupPath, Workgroup());
}

TEST_F(InstanceLoadTest, NoQualifyingRowLeavesTheDefault) {
    Instance(1, true);
    InstanceRows({"07", "01"});  // 07 is not active; 01 only has time-entry logons
    Logons("01", 1, 2);
    EXPECT_EQ(Choose(), InstallDirectory());
}

}  // namespace
}  // namespace Bootrunner::testing
