// A connection text kept where others read it keeps its password in the
// user's password file, a file of its owner alone that the text names.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "PasswordFileChecks.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/DriverSettings.h"
#include "orlan/data/PasswordFile.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {
namespace {

TEST(PasswordFile, AKeptTextNamesTheFileThatKeepsItsPasswordWhichNoOneElseCanRead) {
    testkit::TemporaryRegistry hives;
    const NoLibpqEnvironment defaults;
    const std::filesystem::path file = UserPasswordFile();
    for (const std::string& password : testkit::HostilePasswords()) {
        SCOPED_TRACE(password);
        const std::string url = WithPasswordKeptApart(
            WithCredentials("postgresql://db.example:5433/firm?sslmode=require", "orlan", password));
        EXPECT_FALSE(testkit::Leaks(url)) << url;
        EXPECT_EQ(FindConnectionItem(ParseConnectionItems(url), {kUrlPasswordFileParameter})->value, file.string());
        EXPECT_EQ(PasswordFromFile(file, "db.example", "5433", "firm", "orlan"), password);

        const std::string oleDb = WithPasswordKeptApart(
            WithCredentials("Provider=SQLOLEDB.1;Data Source=db1,1433;Initial Catalog=firm", "orlan", password));
        EXPECT_FALSE(testkit::Leaks(oleDb)) << oleDb;
        EXPECT_EQ(FindConnectionItem(ParseConnectionItems(oleDb), {kPasswordFileItem})->value, file.string());
        EXPECT_EQ(PasswordFromFile(file, "db1", "1433", "firm", "orlan"), password);
    }
    // One line a login, the last password kept; other logins' lines stay.
    WithPasswordKeptApart("postgresql://other:second@db.example/firm");
    WithPasswordKeptApart("postgresql://orlan:latest@db.example:5433/firm");
    EXPECT_EQ(PasswordFromFile(file, "db.example", "5433", "firm", "orlan"), "latest");
    EXPECT_EQ(PasswordFromFile(file, "db.example", "5432", "firm", "other"), "second");
    const std::string lines = FileText(file);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A text without a password, or one for another program's driver, keeps none.
    EXPECT_EQ(WithPasswordKeptApart("postgresql://orlan@db/firm"), "postgresql://orlan@db/firm");
    EXPECT_EQ(WithPasswordKeptApart("DSN=Orlan;UID=u;PWD=secret"), "DSN=Orlan;UID=u");
    EXPECT_EQ(WithPasswordKeptApart("sqlite:/tmp/x.db"), "sqlite:/tmp/x.db");
}

// Logins kept one after another, some fitting others' lines: each is then
// given the password kept last for it, by libpq and by the data layer's own
// reading alike, and every other login keeps its own.
TEST(PasswordFile, TheNewestPasswordOfALoginIsTheOneItIsGivenAndOtherLoginsKeepTheirs) {
    testkit::TemporaryRegistry hives;
    const NoLibpqEnvironment defaults;
    const testkit::TemporaryFolder nowhere("orlan-no-server");
    const std::string socket = nowhere.Path().string();
    const std::string other = socket + "/other";
    const std::filesystem::path file = UserPasswordFile();
    const auto url = [&](const std::string& login, const std::string& database, const std::string& hosts,
                         const std::string& ports) {
        return "postgresql://" + login + "@/" + database + "?host=" + hosts + "&port=" + ports;
    };
    struct Login {
        std::string user, database, host, port, password;
    };
    const auto expectGiven = [&](const std::vector<Login>& logins) {
        for (const Login& login : logins) {
            SCOPED_TRACE(login.user + "@" + login.host + ":" + login.port + "/" + login.database);
            EXPECT_EQ(LibpqPassword(url(login.user, login.database, login.host, login.port) + "&passfile=" + file.string()),
                      login.password);
            EXPECT_EQ(PasswordFromFile(file, login.host, login.port, login.database, login.user).value_or(""),
                      login.password);
        }
    };

    // No database named: the line serves the login on every database.
    WithPasswordKeptApart(url("postgres:old", "", socket, "5999"));
    // Then the same login with its database named: ahead of the older line,
    // which still serves the other databases.
    WithPasswordKeptApart(url("postgres:right", "postgres", socket, "5999"));
    WithPasswordKeptApart(url("clerk:own", "firm", socket, "5999"));
    expectGiven({{"postgres", "postgres", socket, "5999", "right"},
                 {"postgres", "firm", socket, "5999", "old"},
                 {"clerk", "firm", socket, "5999", "own"}});

    // A line for every database after one for one database: the newest
    // answers for both, and the line it leaves no login to is gone.
    WithPasswordKeptApart(url("postgres:newest", "", socket, "5999"));
    expectGiven({{"postgres", "postgres", socket, "5999", "newest"},
                 {"postgres", "firm", socket, "5999", "newest"},
                 {"clerk", "firm", socket, "5999", "own"}});
    EXPECT_EQ(FileText(file), socket + ":5999:firm:clerk:own\n" + socket + ":5999:*:postgres:newest\n");

    // Several hosts: a line for each with its port, or the one port for all.
    WithPasswordKeptApart(url("clerk:paired", "firm", socket + "," + other, "5999,6001"));
    WithPasswordKeptApart(url("clerk:shared", "books", socket + "," + other, "6002"));
    expectGiven({{"clerk", "firm", socket, "5999", "paired"},
                 {"clerk", "firm", other, "6001", "paired"},
                 {"clerk", "books", socket, "6002", "shared"},
                 {"clerk", "books", other, "6002", "shared"},
                 {"postgres", "firm", socket, "5999", "newest"}});

    // What cannot be kept as the text's own lines is refused, the file left as it was.
    const std::string before = FileText(file);
    const struct {
        std::string text;
        const char* refusal;
    } refused[] = {
        {url("clerk:x", "firm", socket + "," + other + "," + socket, "5999,6001"), "names 3 hosts but 2 ports"},
        {url("clerk:x", "firm", socket, "5999") + "&hostaddr=127.0.0.1,127.0.0.2", "names 1 host but 2 host addresses"},
        {url("clerk%0A*:*:*:*:planted", "firm", socket, "5999"), "holds a line break"},
    };
    for (const auto& r : refused) {
        try {
            WithPasswordKeptApart(r.text);
            ADD_FAILURE() << r.text << " was kept";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), kBadConnectionText) << r.text;
            EXPECT_NE(e.Description().find(r.refusal), std::string::npos) << e.Description();
        }
    }
    EXPECT_EQ(FileText(file), before);
}

TEST(PasswordFile, LinesAreReadAsLibpqReadsThem) {
    const struct {
        const char* line;
        bool read;
        const char* password;
        bool anyHost;
    } cases[] = {
        {"h:5432:db:u:pw", true, "pw", false},
        {"*:*:*:*:pw", true, "pw", true},
        {"\\*:5432:db:u:pw", true, "pw", false},  // an escaped star is a star
        {"h\\:x:5432:db:u:p\\:w\\\\", true, "p:w\\", false},
        {"h:5432:db:u:pw:more", true, "pw", false},  // the password ends at a colon
        {"# a comment", false, "", false},
        {"", false, "", false},
        {"h:5432:db:u", false, "", false},
        {"h:5432:db:u:", true, "", false},
    };
    for (const auto& c : cases) {
        const std::optional<PasswordFileLine> line = ParsePasswordFileLine(c.line);
        ASSERT_EQ(line.has_value(), c.read) << c.line;
        if (!line) continue;
        EXPECT_EQ(line->password, c.password) << c.line;
        EXPECT_EQ(line->any[0], c.anyHost) << c.line;
    }
}

TEST(PasswordFile, AFileOthersMayReadIsNotReadAtAll) {
    testkit::TemporaryRegistry hives;
    WithPasswordKeptApart("postgresql://orlan:pw@db/firm");
    const std::filesystem::path file = UserPasswordFile();
    ASSERT_EQ(PasswordFromFile(file, "db", "5432", "firm", "orlan"), "pw");
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(PasswordFromFile(file, "db", "5432", "firm", "orlan"), std::nullopt);
    EXPECT_EQ(PasswordFromFile(file.parent_path() / "missing", "db", "5432", "firm", "orlan"), std::nullopt);
}

// What the call answers, or a failure when it is still waiting after a
// bound no keep or read comes near; the FIFO, if one waits on it, is then
// given a writer that closes at once, so that the call ends.
template <typename Call>
auto WithinBound(const std::filesystem::path& fifo, Call call) {
    std::future<decltype(call())> answer = std::async(std::launch::async, call);
    if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "still waiting on " << fifo;
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return answer.get();
}

// What the keep answers: "kept", or why it was refused.
std::string KeepAnswer(const std::string& text) {
    try {
        WithPasswordKeptApart(text);
        return "kept";
    } catch (const RuntimeError& e) {
        return e.Description();
    }
}

// A password file, or its lock, that is a FIFO, a folder or a link is
// refused at once, and left as it was: a FIFO is never waited on for a
// writer (the keep would wait for ever, holding the lock from every other).
TEST(PasswordFile, APasswordFileOrItsLockThatIsNoRegularFileIsRefusedAndNeverWaitedOn) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool lock;  // the lock is made so, not the file
        fs::file_type type;
        const char* refusal;
    } cases[] = {
        {"a FIFO", false, fs::file_type::fifo, "it is no regular file readable by its owner alone"},
        {"a folder", false, fs::file_type::directory, "it is no regular file readable by its owner alone"},
        {"a link", false, fs::file_type::symlink, "it is no regular file readable by its owner alone"},
        {"a FIFO as its lock", true, fs::file_type::fifo, "pgpass.lock is no regular file"},
        {"a folder as its lock", true, fs::file_type::directory, "pgpass.lock: Is a directory"},
        {"a link as its lock", true, fs::file_type::symlink, "pgpass.lock: it is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TemporaryRegistry hives;
        const fs::path file = UserPasswordFile();
        const fs::path made = c.lock ? fs::path(file.string() + ".lock") : file;
        fs::create_directories(file.parent_path());
        if (c.type == fs::file_type::fifo) {
            ASSERT_EQ(::mkfifo(made.c_str(), 0600), 0);
        }
        if (c.type == fs::file_type::directory) fs::create_directory(made);
        if (c.type == fs::file_type::symlink) {
            std::ofstream(file.parent_path() / "elsewhere") << "db:5432:firm:orlan:theirs\n";
            fs::permissions(file.parent_path() / "elsewhere", fs::perms::owner_read | fs::perms::owner_write);
            fs::create_symlink(file.parent_path() / "elsewhere", made);
        }
        const std::string answer = WithinBound(made, [] { return KeepAnswer("postgresql://orlan:pw@db:5432/firm"); });
        EXPECT_NE(answer.find("cannot be written: "), std::string::npos) << answer;
        EXPECT_NE(answer.find(c.refusal), std::string::npos) << answer;
        EXPECT_EQ(fs::symlink_status(made).type(), c.type);
        if (!c.lock) {
            EXPECT_EQ(WithinBound(made, [&] { return PasswordFromFile(file, "db", "5432", "firm", "orlan"); }),
                      std::nullopt);
        }
    }
}

// A lock another program holds (one suspended, say) is waited on only until
// the stop: the keep then fails as the stop, the lock and the file untouched.
TEST(PasswordFile, AKeepWaitingForTheLockAnotherProgramHoldsEndsAtTheStop) {
    testkit::TemporaryRegistry hives;
    const std::filesystem::path file = UserPasswordFile();
    std::filesystem::create_directories(file.parent_path());
    const std::string lockName = file.string() + ".lock";
    const int held = ::open(lockName.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::future<std::string> answer =
        std::async(std::launch::async, [] { return KeepAnswer("postgresql://orlan:pw@db:5432/firm"); });
    EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "it waits for the lock";
    interruption::RequestStop(SIGINT);
    const std::future_status ended = answer.wait_for(std::chrono::seconds(5));
    interruption::WithdrawStopRequest();
    ::close(held);
    ASSERT_EQ(ended, std::future_status::ready);
    EXPECT_NE(answer.get().find("interrupted by SIGINT"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The test server asks for a password; each form is given it another way
// than in its text, as a command line that others may read never holds it.
TEST(PasswordFile, EveryFormReachesAServerThatAsksForAPasswordWithoutOneInItsText) {
    const std::optional<ServerAskingForAPassword> server = TestServerAskingForAPassword();
    if (!server) GTEST_SKIP() << "no test server that asks for a password";
    const std::string &host = server->host, &port = server->port, &password = server->password;
    testkit::TemporaryRegistry hives;
    hives.SetText(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, kSqlServerDriverSetting, "PostgreSQL Unicode");
    const std::string url = "postgresql://postgres@/postgres?host=" + host + "&port=" + port;
    const std::string oleDb = "Provider=SQLOLEDB;Data Source=" + host + "," + port +
                              ";Initial Catalog=postgres;User ID=postgres";
    EXPECT_FALSE(Opens(url)) << "the server takes a login without its password";
    EXPECT_FALSE(Opens(oleDb)) << "the server takes a login without its password";

    EXPECT_TRUE(Opens(WithPasswordKeptApart(WithCredentials(url, "postgres", password)))) << "a URL naming its password file";
    EXPECT_TRUE(Opens(WithPasswordKeptApart(WithCredentials(oleDb, "postgres", password))))
        << "the SQL Server form naming its password file";
    const testkit::ScopedEnvironment given("PGPASSWORD", password);
    EXPECT_TRUE(Opens(url)) << "a URL with libpq's PGPASSWORD";
    EXPECT_TRUE(Opens(oleDb)) << "the SQL Server form over PostgreSQL's driver, which reads PGPASSWORD too";
}

TEST(PasswordFile, ALoginKeptWithItsDatabaseAfterAWrongPasswordForEveryDatabaseOpens) {
    const std::optional<ServerAskingForAPassword> server = TestServerAskingForAPassword();
    if (!server) GTEST_SKIP() << "no test server that asks for a password";
    testkit::TemporaryRegistry hives;
    const std::string where = "?host=" + server->host + "&port=" + server->port;
    WithPasswordKeptApart("postgresql://postgres:wrong@/" + where);
    EXPECT_TRUE(Opens(WithPasswordKeptApart("postgresql://postgres:" + server->password + "@/postgres" + where)));
}

}  // namespace
}  // namespace orlan::data
