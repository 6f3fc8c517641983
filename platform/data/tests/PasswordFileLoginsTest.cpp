// A password is kept for the login the text makes, what the text leaves out
// filled in as libpq or the ODBC driver fills it: the line then answers for
// that login alone, and every other login keeps its own password.
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectionText.h"
#include "PasswordFileChecks.h"
#include "orlan/data/DriverSettings.h"
#include "orlan/data/PasswordFile.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"

namespace orlan::data {
namespace {

using Environment = std::vector<std::pair<const char*, std::string>>;

// The variables set for a scope, on top of a cleared libpq environment.
class CaseEnvironment {
public:
    explicit CaseEnvironment(const Environment& variables) {
        for (const auto& [name, value] : variables) set_.push_back(std::make_unique<testkit::ScopedEnvironment>(name, value));
    }

private:
    NoLibpqEnvironment cleared_;
    std::vector<std::unique_ptr<testkit::ScopedEnvironment>> set_;
};

std::string EffectiveUser() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? entry->pw_name : "";
}

// Where libpq connects a login that names no host, as libpq itself says.
std::string LibpqSocketFolder() {
    const NoLibpqEnvironment cleared;
    PGconn* connection = PQconnectStart("port=5999 dbname=none user=none password=none");
    const std::string folder = PQhost(connection) ? PQhost(connection) : "";
    PQfinish(connection);
    return folder;
}

// Each case keeps a login's password ("theirs"), then a text's that leaves
// something out or says it twice ("mine"): the text's kept line is the one
// libpq looks its login up under, and the first login is given "mine" only
// where libpq makes the same login of both texts.
TEST(PasswordFileLogins, ALineIsKeptForTheLoginLibpqMakesAndOtherLoginsKeepTheirs) {
    const testkit::TemporaryFolder nowhere("orlan-no-server");
    const std::string socket = nowhere.Path().string();
    const std::string defaultFolder = LibpqSocketFolder();
    ASSERT_FALSE(defaultFolder.empty());
    const std::string me = EffectiveUser();
    ASSERT_FALSE(me.empty());
    ASSERT_NE(me, "alice");
    const std::string alice = "postgresql://alice:theirs@/sales?host=" + socket + "&port=5999";
    const struct {
        const char* rule;
        Environment environment;
        std::string theirs, mine, mineLine;
        const char* theirsGiven;
    } cases[] = {
        {"no port is 5432", {}, alice, "postgresql://alice:mine@/sales?host=" + socket,
         socket + ":5432:sales:alice:mine", "theirs"},
        {"no port is PGPORT", {{"PGPORT", "5999"}}, alice, "postgresql://alice:mine@/sales?host=" + socket,
         socket + ":5999:sales:alice:mine", "mine"},
        {"a port given empty is 5432, whatever PGPORT says", {{"PGPORT", "5999"}}, alice,
         "postgresql://alice:mine@/sales?host=" + socket + "&port=", socket + ":5432:sales:alice:mine", "theirs"},
        {"no host is localhost", {}, alice, "postgresql://alice:mine@/sales?port=5999",
         "localhost:5999:sales:alice:mine", "theirs"},
        {"no host is PGHOST", {{"PGHOST", socket}}, alice, "postgresql://alice:mine@/sales?port=5999",
         socket + ":5999:sales:alice:mine", "mine"},
        {"libpq's default socket folder is localhost", {}, "postgresql://alice:theirs@localhost:5999/sales",
         "postgresql://alice:mine@" + PercentEncoded(defaultFolder) + ":5999/sales", "localhost:5999:sales:alice:mine",
         "mine"},
        {"a host address stands for the host left out", {}, alice,
         "postgresql://alice:mine@/sales?hostaddr=127.0.0.1&port=5999", "127.0.0.1:5999:sales:alice:mine", "theirs"},
        {"no user is the effective user", {}, alice,
         "postgresql:///sales?host=" + socket + "&port=5999&password=mine", socket + ":5999:sales:" + me + ":mine",
         "theirs"},
        {"no user is PGUSER", {{"PGUSER", "alice"}}, alice,
         "postgresql:///sales?host=" + socket + "&port=5999&password=mine", socket + ":5999:sales:alice:mine", "mine"},
        {"a user given empty is the effective user, whatever PGUSER says", {{"PGUSER", "alice"}}, alice,
         "postgresql:///sales?user=&host=" + socket + "&port=5999&password=mine",
         socket + ":5999:sales:" + me + ":mine", "theirs"},
        {"a password given twice is the query's", {}, alice,
         "postgresql://alice:userinfo@/sales?host=" + socket + "&port=5999&password=mine",
         socket + ":5999:sales:alice:mine", "mine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        testkit::TemporaryRegistry hives;
        const CaseEnvironment environment(c.environment);
        const std::string theirs = WithPasswordKeptApart(c.theirs);
        const std::string mine = WithPasswordKeptApart(c.mine);
        const std::string lines = FileText(UserPasswordFile());
        EXPECT_NE(("\n" + lines).find("\n" + c.mineLine + "\n"), std::string::npos) << lines;
        EXPECT_EQ(LibpqPassword(mine), "mine") << lines;
        EXPECT_EQ(LibpqPassword(theirs), c.theirsGiven) << lines;
    }
}

// Over SQL Server's driver the form connects to 1433 where it names no
// port; over PostgreSQL's driver, to libpq's default port: its password is
// kept for that port, and read back from it as the text is opened.
TEST(PasswordFileLogins, TheSqlServerFormIsKeptForThePortItsDriverConnectsTo) {
    constexpr const char* kPostgreSqlDriver = "PostgreSQL Unicode";
    const struct {
        const char* driver;
        Environment environment;
        const char* dataSource;
        const char* line;
        const char* postgreSqlGiven;  // to the URL's login on port 5432 of the same server
    } cases[] = {
        {kDefaultSqlServerDriver, {}, "db.example.com", "db.example.com:1433:sales:alice:SS", "PG"},
        {kDefaultSqlServerDriver, {}, "db.example.com, 1444", "db.example.com:1444:sales:alice:SS", "PG"},
        {kPostgreSqlDriver, {}, "db.example.com", "db.example.com:5432:sales:alice:SS", "SS"},
        {kPostgreSqlDriver, {{"PGPORT", "6000"}}, "db.example.com", "db.example.com:6000:sales:alice:SS", "PG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " " + c.dataSource);
        testkit::TemporaryRegistry hives;
        hives.SetText(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, kSqlServerDriverSetting, c.driver);
        const CaseEnvironment environment(c.environment);
        WithPasswordKeptApart("postgresql://alice:PG@db.example.com:5432/sales");
        const std::string kept = WithPasswordKeptApart(std::string("Provider=SQLOLEDB;Data Source=") + c.dataSource +
                                                       ";Initial Catalog=sales;User ID=alice;Password=SS");
        const std::filesystem::path file = UserPasswordFile();
        const std::string lines = FileText(file);
        EXPECT_NE(lines.find(std::string(c.line) + "\n"), std::string::npos) << lines;
        EXPECT_EQ(PasswordFromFile(file, "db.example.com", "5432", "sales", "alice"), c.postgreSqlGiven) << lines;
        const std::optional<ConnectionTarget> opened = ParseConnectionText(kept, c.driver);
        ASSERT_TRUE(opened);
        EXPECT_NE(opened->address.find("PWD=SS;"), std::string::npos) << lines;
    }

    // A line kept before the form's lines named their port still serves its text.
    testkit::TemporaryRegistry hives;
    const std::filesystem::path file = UserPasswordFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "old.example.com,1433:*:sales:alice:OLD\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::optional<ConnectionTarget> opened = ParseConnectionText(
        "Provider=SQLOLEDB;Data Source=old.example.com,1433;Initial Catalog=sales;User ID=alice;Password File=" +
            file.string(),
        kDefaultSqlServerDriver);
    ASSERT_TRUE(opened);
    EXPECT_NE(opened->address.find("PWD=OLD;"), std::string::npos);
}

// The test server asks for the password: after each case's keeps, the
// text kept first must open, as libpq (or the driver) looks its password up.
TEST(PasswordFileLogins, AKeepThatLeavesOutPartOfItsLoginLeavesTheServersLoginItsPassword) {
    const std::optional<ServerAskingForAPassword> server = TestServerAskingForAPassword();
    if (!server) GTEST_SKIP() << "no test server that asks for a password";
    const std::string &host = server->host, &port = server->port, &password = server->password;
    const std::string right = "postgresql://postgres:" + password + "@/postgres?host=" + host + "&port=" + port;
    const std::string sqlServerForm = "Provider=SQLOLEDB;Data Source=" + host + ";Initial Catalog=postgres;User ID=postgres;Password=";
    const struct {
        const char* rule;
        const char* driver;
        Environment environment;
        std::string first, then;
    } cases[] = {
        {"no port", kDefaultSqlServerDriver, {}, right, "postgresql://postgres:wrong@/postgres?host=" + host},
        {"no host", kDefaultSqlServerDriver, {}, right, "postgresql://postgres:wrong@/postgres?port=" + port},
        {"no user", kDefaultSqlServerDriver, {}, right,
         "postgresql:///postgres?host=" + host + "&port=" + port + "&password=wrong"},
        {"the password given twice", kDefaultSqlServerDriver, {},
         "postgresql://postgres:wrong@/postgres?host=" + host + "&port=" + port + "&password=" + password, ""},
        {"the SQL Server form, no port", kDefaultSqlServerDriver, {}, right, sqlServerForm + "wrong"},
        {"the SQL Server form over PostgreSQL's driver, no port", "PostgreSQL Unicode", {{"PGPORT", port}},
         sqlServerForm + password, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        if (std::string_view(c.rule) == "no user" && EffectiveUser() == "postgres") continue;  // the same login
        testkit::TemporaryRegistry hives;
        hives.SetText(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, kSqlServerDriverSetting, c.driver);
        const CaseEnvironment environment(c.environment);
        const std::string first = WithPasswordKeptApart(c.first);
        if (!c.then.empty()) WithPasswordKeptApart(c.then);
        EXPECT_TRUE(Opens(first));
    }
}

}  // namespace
}  // namespace orlan::data
