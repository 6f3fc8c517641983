// A database that cannot be opened, through the host program: the message
// names the back end, what it was to reach and the reason, and never a password.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::host {
namespace {

struct FailureCase {
    std::string what;
    std::vector<std::string> arguments;
    std::vector<std::string> said;  // each must show in what the program printed
};

void ExpectRefused(const FailureCase& c) {
    const Finished finished = RunOrlan(c.arguments);
    EXPECT_EQ(finished.exitCode, 1) << c.what << "\n" << finished.output;
    for (const std::string& part : c.said) EXPECT_NE(finished.output.find(part), std::string::npos) << c.what << "\n" << finished.output;
    // The number the error handler tells a database failure by stays, after
    // the reason; the provider's name it carries for that is no back end of ours.
    EXPECT_EQ(finished.output.find("OLE DB Provider for SQL Server"), std::string::npos) << c.what << "\n" << finished.output;
    EXPECT_FALSE(testkit::Leaks(finished.output)) << c.what << "\n" << finished.output;
}

std::vector<std::string> Report(const std::string& database) {
    return {"report", "--db", database, "utilisation", "--from", "2024/01", "--to", "2024/01"};
}

TEST(ConnectionFailures, NameTheBackEndTheTargetAndTheReason) {
    const testkit::TemporaryFolder folder("orlan-connect");
    const std::string garbage = (folder.Path() / "garbage.db").string();
    std::ofstream(garbage) << "this is no database\n";
    const std::string readOnly = (folder.Path() / "read-only.db").string();
    std::ofstream(readOnly).close();
    ::chmod(readOnly.c_str(), 0444);
    const FailureCase cases[] = {
        {"a back end the system does not have", {"db", "init", "mysql://u:LEAKpw@h/db"},
         {"(error 3706", "names mysql, a back end this system does not have", "The forms accepted: sqlite:PATH"}},
        {"a file name without its form", {"db", "init", "x.db"},
         {"The connection text \"x.db\" is in no form this system opens", "postgresql://USER@HOST:PORT/DATABASE",
          "For a SQLite file, write sqlite:x.db (error 3706 from ADODB.Connection)\n"}},
        {"another provider", {"db", "init", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Password=LEAK1"},
         {"names the provider Microsoft.Jet.OLEDB.4.0, which this system does not have", "(SQL Server)"}},
        {"a folder for a SQLite file", Report("sqlite:" + folder.Path().string()),
         {"Cannot open the SQLite database file " + folder.Path().string() + ": it is a folder, not a file"}},
        {"a file that is no database", Report("sqlite:" + garbage),
         {"Cannot open the SQLite database file " + garbage + ": file is not a database"}},
        {"a read-only file written to", {"db", "init", "sqlite:" + readOnly},
         {"The SQLite database file " + readOnly + " is read-only: attempt to write a readonly database"}},
        {"a server that does not listen", Report("postgresql://u:LEAK2@127.0.0.1:1/db"),
         {"Cannot connect to the PostgreSQL database \"db\" as user \"u\": connection refused",
          "connection to server at \"127.0.0.1\", port 1 failed"}},
        {"the SQL Server form", Report("Provider=SQLOLEDB.1;User ID=u;Password=LEAK3;Initial Catalog=x;Data Source=nohost"),
         {"Cannot connect to the SQL Server database \"x\" on server \"nohost\" through the ODBC driver"}},
    };
    for (const FailureCase& c : cases) ExpectRefused(c);
}

// A SQLite text that names no file is the data layer's bad connection
// text on every command that opens a database, never a library's failure.
TEST(ConnectionFailures, ASqliteTextWithoutAFileIsNoTextEveryCommandOpens) {
    const testkit::TemporaryFolder folder("orlan-no-file");
    const std::string out = (folder.Path() / "x.pdf").string();
    for (const std::string text : {"sqlite:", "sqlite:   "}) {
        const std::vector<std::string> commands[] = {
            Report(text),
            {"log", "--db", text},
            {"print", "invoice", "1", "--out", out, "--db", text},
            {"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/02", "--print", "--db", text},
            {"db", "init", text},
            {"db", "shell", "--db", text},
            {"demo", "--folder", folder.Path().string(), "--db", text},
        };
        for (const std::vector<std::string>& command : commands)
            ExpectRefused({command[0] + " " + command[1] + " on \"" + text + "\"", command,
                           {"orlan: The connection text cannot be read: it names no database file after sqlite: (error "
                            "-2147217805 from ADODB.Connection)\n"}});
    }
}

// The test server's own text with its user, password, database or port
// changed: its URL, or on the pass over ODBC its SQL Server form.
std::string WithTarget(const std::string& server, const std::string& user, const std::string& password,
                       const std::string& database, const std::string& port) {
    data::ConnectionText text = data::ParseConnectionItems(server);
    if (text.form == data::ConnectionTextForm::Keywords) {
        std::string source = data::FindConnectionItem(text, {"Data Source"})->value;
        if (!port.empty()) source = source.substr(0, source.rfind(',')) + "," + port;
        text.items = {{"Provider", "SQLOLEDB"}, {"Data Source", source}, {"Initial Catalog", database}, {"User ID", user}};
        if (!password.empty()) text.items.push_back({"Password", password});
        return data::FormatConnectionText(text);
    }
    std::erase_if(text.items, [](const data::ConnectionItem& item) { return item.inUserInfo; });
    if (!password.empty()) text.items.insert(text.items.begin(), {"password", password, true});
    text.items.insert(text.items.begin(), {"user", user, true});
    std::string host = text.urlHostAndPath.substr(0, text.urlHostAndPath.find('/'));
    if (!port.empty()) {
        host = std::regex_replace(host, std::regex(":\\d+$"), ":" + port);
        for (data::ConnectionItem& item : text.items)
            if (item.key == "port") item.value = port;
    }
    text.urlHostAndPath = host + "/" + database;
    return data::FormatConnectionText(text);
}

TEST(ConnectionFailures, OnTheTestServerTellAuthenticationAMissingDatabaseAndAWrongPort) {
    const char* server = std::getenv("ORLAN_TEST_DB");
    if (server == nullptr || *server == '\0') GTEST_SKIP() << "ORLAN_TEST_DB names no PostgreSQL server";
    const std::string text = server;
    const data::ConnectionText parsed = data::ParseConnectionItems(text);
    const bool overOdbc = parsed.form == data::ConnectionTextForm::Keywords;
    const data::ConnectionItem* named = data::FindConnectionItem(parsed, {"User ID", "user"});
    const std::string user = named ? named->value : "postgres";
    const std::string cannot = overOdbc ? "Cannot connect to the SQL Server database " : "Cannot connect to the PostgreSQL database ";
    const std::string password = testkit::TestDatabase::ServerPassword();
    ExpectRefused({"a database the server does not have",
                   Report(WithTarget(text, user, password, "orlan_no_such_database", "")),
                   {cannot + "\"orlan_no_such_database\"", "the database does not exist"}});
    ExpectRefused({"a port nobody listens on", Report(WithTarget(text, user, password, "postgres", "1")),
                   {cannot + "\"postgres\"", "connection refused"}});

    // The test server asks every role for its password (scripts/pg-server).
    auto admin = data::Connection::Create();
    admin->Open(text);
    admin->Execute("DO $$ BEGIN CREATE ROLE orlan_password_check LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    admin->Execute("ALTER ROLE orlan_password_check PASSWORD 'the-right-one'");
    const std::string wrong = WithTarget(text, "orlan_password_check", "LEAKwrong", "postgres", "");
    try {
        data::Connection::Create()->Open(wrong);
        GTEST_SKIP() << "the server takes any password of orlan_password_check";
    } catch (const RuntimeError&) {
    }
    const std::string asUser = overOdbc ? "" : "as user \"orlan_password_check\": ";
    ExpectRefused({"a wrong password", Report(wrong), {asUser + "authentication failed: the password was refused"}});
    ExpectRefused({"no password", Report(WithTarget(text, "orlan_password_check", "", "postgres", "")),
                   {"authentication failed: the server asks for a password and none was given"}});
}

}  // namespace
}  // namespace orlan::host
