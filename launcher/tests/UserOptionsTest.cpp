/*
 * Checks how the launcher finds the logged-on user, reads that user's options from the SystemUsers
 * table, and opens its database connection from a data source name. The user name comes from
 * environment variables, which the tests set for each case. Both the option reading and the
 * connection tests go through the shared state behind modDataAccessHandler::ThisProgram(). The
 * first fixture puts a ready test database there, whereas the second lets OpenDatabase or
 * ConnectDatabase do it from the registry settings.
 */
#include <optional>

#include "Bootrunner/modDataAccessHandler.h"
#include "Bootrunner/system/ProcessInfo.h"
#include "LauncherTest.h"
#include "orlan/data/Recordset.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/ui/CapturingEventLog.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Text.h"

namespace Bootrunner::testing {
namespace {

using orlan::testkit::ScopedEnvironment;

// The user name comes from the environment, whichever of the usual names holds it.
class LoggedOnAs {
public:
    // The name goes into USERNAME and the other two variables are unset, so that the account
    // running the tests is not picked up in its place. With nullopt all three are unset, which
    // means that nobody is logged on.
    explicit LoggedOnAs(const std::optional<std::string>& name)
        : username_("USERNAME", name), user_("USER", std::nullopt), logname_("LOGNAME", std::nullopt) {}

private:
    ScopedEnvironment username_;
    ScopedEnvironment user_;
    ScopedEnvironment logname_;
};

class UserOptionsTest : public LauncherTest {
protected:
    // The db member is constructed before this body runs, so its connection can be handed to
    // ThisProgram() here. The four users differ in what matters to the tests: JSMITH has options
    // of his own, OBRIEN has a quote in the system name, NOOPTION has a Null access option, and
    // TYPED does not log on with the system name.
    UserOptionsTest() {
        modDataAccessHandler::ThisProgram().connection = db.OpenConnection();
        modDataAccessHandler::ThisProgram().vstrDBtype = "SQL Server";
        User("JSMITH", "jsmith.os", true, false, "2", true, "3");
        User("OBRIEN", "o'brien", true, true, "1", false, "1");
        User("NOOPTION", "nooption", true, false, "NULL", false, "1");
        User("TYPED", "typed", false, false, "2", true, "2");
    }
    // The access option and the theme are text because they go into the statement unquoted, which
    // lets a caller store NULL. Quotes in the system name are doubled, so o'brien is written as
    // 'o''brien' and the literal does not end early.
    void User(const char* id, const char* osName, bool useOsName, bool passwordRequired, const char* accessOption,
              bool overrideTheme, const char* theme) {
        auto flag = [](bool value) { return value ? "1" : "0"; };
        db.Connection()->Execute(std::string("INSERT INTO SystemUsers (SystemUserID, OperatingSystemUserName, "
                                             "UseOperatingSystemUserNameforLogon, IsPasswordRequiredForLogon, SystemAccessOptions, "
                                             "IsOverrideOfficeTheme, OfficeThemeOption) VALUES ('") +
                                 id + "', '" + orlan::Replace(osName, "'", "''") + "', " + flag(useOsName) + ", " +
                                 flag(passwordRequired) + ", " + accessOption + ", " + flag(overrideTheme) + ", " + theme + ")");
    }

    // The starting values differ from the defaults that ReadSystemUserOptions is expected to give.
    // For an unknown user passwordRequired must become true and both options 1, so the
    // expectations fail if the method leaves its arguments alone.
    struct Options {
        bool found = false;
        std::string id;
        bool useOsName = false;
        bool passwordRequired = false;
        std::int16_t accessOption = 0;
        bool overrideTheme = false;
        std::int16_t theme = 0;
    };
    Options Read() {
        Options o;
        o.found = form.ReadSystemUserOptions(o.id, o.useOsName, o.passwordRequired, o.accessOption, o.overrideTheme, o.theme);
        return o;
    }

    orlan::testkit::TestDatabase db;
    frmStartup form{""};
};

// A name is matched against the user ID and against the operating system name, in both cases
// without regard to case. No match, no name and a name of spaces all give the same answer: not
// found, with a password required and both options at 1. The name with a quote and an OR in it
// must be treated as plain text and find nobody.
TEST_F(UserOptionsTest, TheUserIsFoundByIdThenByOperatingSystemName) {
    struct Case {
        std::optional<std::string> logon;
        bool found;
        const char* id;
        bool useOsName, passwordRequired;
        std::int16_t accessOption;
        bool overrideTheme;
        std::int16_t theme;
    } cases[] = {
        {"JSMITH", true, "JSMITH", true, false, 2, true, 3},
        {"jsmith", true, "JSMITH", true, false, 2, true, 3},      // text compares without regard to case
        {"jsmith.os", true, "JSMITH", true, false, 2, true, 3},   // by the operating-system name
        {"O'Brien", true, "OBRIEN", true, true, 1, false, 1},     // the quote doubled in the query
        {"nobody", false, "", false, true, 1, false, 1},
        {"x') OR (1=1", false, "", false, true, 1, false, 1},
        {std::nullopt, false, "", false, true, 1, false, 1},
        {"  ", false, "", false, true, 1, false, 1},
        // A Null stops the read; what was read before it stays.
        {"nooption", false, "NOOPTION", true, false, 1, false, 1},
    };
    for (const auto& c : cases) {
        LoggedOnAs logon(c.logon);
        const Options o = Read();
        const std::string label = c.logon.value_or("(none)");
        EXPECT_EQ(o.found, c.found) << label;
        EXPECT_EQ(o.id, c.id) << label;
        EXPECT_EQ(o.useOsName, c.useOsName) << label;
        EXPECT_EQ(o.passwordRequired, c.passwordRequired) << label;
        EXPECT_EQ(o.accessOption, c.accessOption) << label;
        EXPECT_EQ(o.overrideTheme, c.overrideTheme) << label;
        EXPECT_EQ(o.theme, c.theme) << label;
    }
}

// The options stored for a user count only if the form is connected, the user is found and the
// user logs on with the system name. TYPED has access option 2 and theme 2 in the table, yet the
// defaults of 1 and no override must come out.
TEST_F(UserOptionsTest, TheUsersOptionsApplyOnlyWhenTheyLogOnWithTheirSystemName) {
    struct Case {
        const char* logon;
        bool connected;
        std::int16_t accessOption;
        bool overrideTheme;
        std::int16_t theme;
    } cases[] = {
        {"jsmith", true, 2, true, 3},
        {"typed", true, 1, false, 1},    // logs on with a typed name: defaults
        {"jsmith", false, 1, false, 1},  // not connected: defaults
        {"nobody", true, 1, false, 1},
    };
    for (const auto& c : cases) {
        LoggedOnAs logon(std::string(c.logon));
        form.connected = c.connected;
        // A value that no case expects, so that a LoadUserOptions which leaves the field untouched
        // is noticed. The form is shared by all cases, and the options loaded for jsmith in the
        // first must be gone in the second.
        form.accessOption = 7;
        form.LoadUserOptions();
        EXPECT_EQ(form.accessOption, c.accessOption) << c.logon;
        EXPECT_EQ(form.overrideOfficeTheme, c.overrideTheme) << c.logon;
        EXPECT_EQ(form.officeTheme, c.theme) << c.logon;
    }
}

TEST(EnvironmentUserName, TheUsualNamesInTurn) {
    {
        // USER comes before LOGNAME when both are set; the next block shows USERNAME ahead of
        // USER. With none set the name is empty.
        ScopedEnvironment a("USERNAME", std::nullopt), b("USER", "unixname"), c("LOGNAME", "logname");
        EXPECT_EQ(EnvironmentUserName(), "unixname");
    }
    {
        ScopedEnvironment a("USERNAME", "winname"), b("USER", "unixname"), c("LOGNAME", std::nullopt);
        EXPECT_EQ(EnvironmentUserName(), "winname");
    }
    {
        ScopedEnvironment a("USERNAME", std::nullopt), b("USER", std::nullopt), c("LOGNAME", std::nullopt);
        EXPECT_EQ(EnvironmentUserName(), "");
    }
}

// The launcher's own connection, opened from a data source name.
class LauncherConnectionTest : public LauncherTest {
protected:
    // The settings can be read without error only from a complete installation, so one is set up
    // before any test body.
    LauncherConnectionTest() { Install(); }
    // A failed ASSERT leaves only this helper, and the test that called it carries on with
    // whatever form.settings then holds.
    void ReadSettings() { ASSERT_EQ(modregistryValuesSetup::ReadRegistrySettings(form.settings, form.edition), ""); }
    frmStartup form{""};
};

TEST_F(LauncherConnectionTest, ADataSourceNameBecomesTheOleDbFormWithTheInstallationsLogin) {
    orlan::testkit::TemporaryDataSources sources;
    const fs::path file = root / "source.db";
    sources.AddSqlite("OrlanSource", file);
    EXPECT_EQ(modDataAccessHandler::BuildConnectionStringFromDSNName("OrlanSource"),
              "Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=OrlanUser;Initial Catalog=" + file.string() +
                  ";Data Source=" + file.string());
    // Without a Server value the database file serves as both catalog and data source. Once the
    // value exists, it replaces the data source alone.
    registry.SetText(orlan::registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\OrlanSource", "Server", "ORLANSQL01");
    EXPECT_EQ(modDataAccessHandler::BuildConnectionStringFromDSNName("OrlanSource"),
              "Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=OrlanUser;Initial Catalog=" + file.string() +
                  ";Data Source=ORLANSQL01");
    EXPECT_EQ(modDataAccessHandler::BuildConnectionStringFromDSNName("NoSuchSource"), "");
}

// "Connecting", "NotLinked" and a blank status prevent the connection. The comparison heeds case,
// so "connecting" in small letters does not count as one of them and the launcher connects. A
// blank DBConnect prevents it whatever the status.
TEST_F(LauncherConnectionTest, TheDatabaseStatusDecidesWhetherToConnect) {
    ReachableDatabase database(registry, root);
    SetSetting("DBConnect", database.DataSourceName());
    struct Case {
        const char* status;
        bool connects;
    } cases[] = {{"Connected", true}, {"Connecting", false}, {"NotLinked", false}, {"connecting", true}, {"", false}};
    for (const Case& c : cases) {
        SetSetting("DBStatus", c.status);
        ReadSettings();
        EXPECT_EQ(form.ConnectDatabase(), c.connects) << c.status;
        // OpenDatabase answers true for a connection that is already open, so it is closed here to
        // make each case open its own.
        modDataAccessHandler::CloseDatabase();
    }
    SetSetting("DBStatus", "Connected");
    SetSetting("DBConnect", "");
    ReadSettings();
    EXPECT_FALSE(form.ConnectDatabase());
}

TEST_F(LauncherConnectionTest, TheConnectionReadsTheUsersOptionsAndTheInstanceLoad) {
    ReachableDatabase database(registry, root);
    // No operating system name is stored, so "jsmith" below can be found only through the user ID.
    database.Connection()->Execute(
        "INSERT INTO SystemUsers (SystemUserID, UseOperatingSystemUserNameforLogon, IsPasswordRequiredForLogon, "
        "SystemAccessOptions, IsOverrideOfficeTheme, OfficeThemeOption) VALUES ('JSMITH', 1, 0, 2, 1, 3)");
    database.Connection()->Execute("INSERT INTO SystemObjectFields (ComponentID, ObjectID, ObjectFieldID, "
                                   "ObjectFieldControlSourceName) VALUES ('SY', 'SYSEX001', 'TS1', '01')");
    ASSERT_TRUE(modDataAccessHandler::OpenDatabase(database.DataSourceName()));
    EXPECT_EQ(modDataAccessHandler::ThisProgram().connection->CommandTimeout(), 60);
    EXPECT_TRUE(modDataAccessHandler::OpenDatabase("NoSuchSource"));  // open already: the name is not looked at

    LoggedOnAs logon(std::string("jsmith"));
    form.connected = true;
    form.LoadUserOptions();
    EXPECT_EQ(form.accessOption, 2);
    EXPECT_EQ(form.officeTheme, 3);

    orlan::data::RecordsetPtr rs;
    // The LEFT JOIN keeps an instance that nobody is logged on to, and counting a column of the
    // joined table gives 0 for it, because Count passes over Nulls. Count(*) would give 1 for the
    // same row.
    ASSERT_TRUE(modDataAccessHandler::OpenRecordsetKeysetReadOnly(
        "SELECT SystemObjectFields.ObjectFieldControlSourceName, Count(SystemLogonControl.SystemPID) AS Logons "
        "FROM SystemObjectFields LEFT JOIN SystemLogonControl ON SystemObjectFields.ObjectFieldControlSourceName = "
        "SystemLogonControl.TerminalServerClientInstanceSYSID GROUP BY SystemObjectFields.ObjectFieldControlSourceName",
        rs));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(orlan::CLng((*rs)["Logons"].Value()), 0);
    // Closing also resets the caller's pointer, as the next line expects.
    modDataAccessHandler::CloseRecordset(rs);
    EXPECT_EQ(rs, nullptr);

    modDataAccessHandler::CloseDatabase();
    EXPECT_EQ(modDataAccessHandler::ThisProgram().connection, nullptr);
}

TEST_F(LauncherConnectionTest, AnUnreachableDatabaseIsNeitherShownNorLogged) {
    auto events = std::make_shared<orlan::ui::CapturingEventLog>();
    // The log must be captured before the attempt to connect, or an entry written by it would be
    // missed.
    orlan::ui::ScopedEventLog capture(events);
    orlan::testkit::TemporaryDataSources sources;
    EXPECT_FALSE(modDataAccessHandler::OpenDatabase("NoSuchSource"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(events->Entries().empty());
    // After a failed attempt the connection object exists but is not open, whereas CloseDatabase
    // leaves a null pointer. Code that tests only for null would take the failed one for usable.
    EXPECT_FALSE(modDataAccessHandler::ThisProgram().connection->IsOpen());
}

}  // namespace
}  // namespace Bootrunner::testing
