#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/schema/Schema.h"
#include "orlan/testkit/LinguisticDatabase.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/XmlDocuments.h"
#include "orlan/value/Conversions.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// Texts that cannot be opened: whatever the program says about them, no part
// of their passwords shows.
TEST(DatabaseCommand, AFailedInitialisationNeverPrintsAPassword) {
    for (const std::string& password : testkit::HostilePasswords()) {
        for (const char* base : {"postgresql://nobody@/nodb?host=/nonexistent/socket&port=1",
                                 "Provider=SQLOLEDB.1;User ID=nobody;Initial Catalog=x;Data Source=/nonexistent,1"}) {
            const std::string text = data::WithCredentials(base, "nobody", password);
            const Finished finished = RunOrlan({"db", "init", text});
            EXPECT_EQ(finished.exitCode, 1) << finished.output;
            EXPECT_NE(finished.output.find("orlan: Cannot connect to the "), std::string::npos) << finished.output;
            EXPECT_FALSE(testkit::Leaks(finished.output)) << finished.output;
        }
    }
    const Finished broken = RunOrlan({"db", "init", "Provider=SQLOLEDB;Password=\"LEAK"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("The connection text cannot be read"), std::string::npos) << broken.output;
    EXPECT_FALSE(testkit::Leaks(broken.output)) << broken.output;
}

// An empty database for `orlan db init` on each back end the suite runs on.
class EmptyDatabase {
public:
    EmptyDatabase() {
        const char* server = std::getenv("ORLAN_TEST_DB");
        if (server == nullptr) {
            text_ = "sqlite:" + (folder_.Path() / "sub" / "init.db").string();
            return;
        }
        server_ = server;
        name_ = "orlan_init_" + std::to_string(::getpid());
        Admin("DROP DATABASE IF EXISTS " + name_);
        Admin("CREATE DATABASE " + name_);
        text_ = testkit::TestDatabase::ServerConnectionText(name_);
    }
    ~EmptyDatabase() {
        if (!name_.empty()) Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    const std::string& Text() const { return text_; }
    data::ConnectionPtr Open() const {
        if (StartsWithNoCase(text_, "sqlite:")) data::CreateSqliteFile(text_.substr(7));
        auto connection = data::Connection::Create();
        connection->Open(text_);
        return connection;
    }

private:
    void Admin(const std::string& sql) const {
        auto admin = data::Connection::Create();
        admin->Open(server_);
        admin->Execute(sql);
    }

    testkit::TemporaryFolder folder_{"orlan-db-init"};
    std::string server_, name_, text_;
};

TEST(DatabaseCommand, InitialisingTwiceSaysTheSchemaIsThereAndChangesNothing) {
    EmptyDatabase database;
    const Finished first = RunOrlan({"db", "init", database.Text()});
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("created the schema"), std::string::npos) << first.output;
    database.Open()->Execute("INSERT INTO Company (CompanyID) VALUES (1)");
    const Finished second = RunOrlan({"db", "init", database.Text()});
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("already holds the schema"), std::string::npos) << second.output;
    EXPECT_EQ(schema::TablesPresent(*database.Open()).size(), schema::Tables().size());
    data::Recordset rs;
    rs.Open("SELECT COUNT(*) FROM Company", database.Open());
    EXPECT_EQ(CLng(rs.Fields(0L)), 1);
}

TEST(DatabaseCommand, AnInitialisationThatFailsPartWayLeavesNoTable) {
    EmptyDatabase database;
    // The last table's name is taken by a view, so creating it fails after every other table.
    const std::string last = schema::Tables().back();
    database.Open()->Execute("CREATE VIEW " + last + " AS SELECT 1 AS One");
    const Finished failed = RunOrlan({"db", "init", database.Text()});
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_EQ(schema::TablesPresent(*database.Open()), std::vector<std::string>{});
    // A database holding some of the schema is refused as it is.
    database.Open()->Execute("DROP VIEW " + last);
    database.Open()->Execute("CREATE TABLE Company (CompanyID INTEGER NOT NULL PRIMARY KEY)");
    const Finished partial = RunOrlan({"db", "init", database.Text()});
    EXPECT_EQ(partial.exitCode, 1) << partial.output;
    EXPECT_NE(partial.output.find("holds 1 of the schema's"), std::string::npos) << partial.output;
    EXPECT_EQ(schema::TablesPresent(*database.Open()).size(), 1u);
}

// A database the schema was never made on is named as such, with the
// command that makes it, rather than by the first table a statement misses.
TEST(DatabaseCommand, ADatabaseWithoutTheSchemaIsToldSoWithTheCommandThatMakesIt) {
    EmptyDatabase database;
    database.Open();
    const Finished finished = RunOrlan({"log", "--db", database.Text()});
    EXPECT_EQ(finished.exitCode, 1) << finished.output;
    const bool toldSo = finished.output.find("has no schema, none of the system's tables: orlan db init ") !=
                            std::string::npos ||
                        finished.output.find("it holds no database (orlan db init ") != std::string::npos;
    EXPECT_TRUE(toldSo) << finished.output;
    EXPECT_EQ(finished.output.find("does not exist"), std::string::npos) << finished.output;
}

// A file of a rollback journal that holds other tables than the system's:
// a command that refuses it must not have changed it first, not even by the
// journal's mode in its header; a new file the system makes takes the
// write-ahead log.
TEST(DatabaseCommand, ARefusedDatabaseIsLeftByteForByteAndANewOneTakesTheWriteAheadLog) {
    const testkit::TemporaryFolder folder("orlan-refused-db");
    const auto rollbackJournalFile = [&](const std::string& name, const std::string& table) {
        const std::filesystem::path file = folder.Path() / name;
        data::CreateSqliteFile(file);
        auto connection = data::Connection::Create();
        connection->Open("sqlite:" + file.string());
        connection->Execute("PRAGMA journal_mode=DELETE");
        connection->Execute("CREATE TABLE " + table + " (ID INTEGER NOT NULL PRIMARY KEY)");
        return file;
    };
    const std::filesystem::path partial = rollbackJournalFile("part.db", "Company");
    const std::filesystem::path foreign = rollbackJournalFile("other.db", "Gadget");
    const std::string demoFolder = (folder.Path() / "demo").string();
    const struct {
        std::filesystem::path file;
        std::vector<std::string> arguments;
    } refusals[] = {
        {partial, {"demo", "--folder", demoFolder, "--db", "sqlite:" + partial.string()}},
        {partial, {"db", "init", "sqlite:" + partial.string()}},
        {foreign, {"log", "--db", "sqlite:" + foreign.string()}},
        {foreign, {"report", "--db", "sqlite:" + foreign.string(), "utilisation", "--from", "2024/01", "--to", "2024/01"}},
    };
    for (const auto& refusal : refusals) {
        const std::string before = testkit::FileText(refusal.file);
        ASSERT_EQ(before.substr(18, 2), std::string("\x01\x01", 2)) << "made with the rollback journal";
        const Finished finished = RunOrlan(refusal.arguments);
        EXPECT_EQ(finished.exitCode, 1) << refusal.arguments.front() << "\n" << finished.output;
        EXPECT_TRUE(testkit::FileText(refusal.file) == before) << refusal.arguments.front() << " changed the file";
        EXPECT_FALSE(std::filesystem::exists(refusal.file.string() + "-wal")) << refusal.arguments.front();
    }
    // As db init and the demo make theirs.
    const std::filesystem::path made = folder.Path() / "new.db";
    data::CreateSqliteFile(made);
    data::Connection::Create()->Open("sqlite:" + made.string());
    EXPECT_EQ(testkit::FileText(made).substr(18, 2), std::string("\x02\x02", 2)) << "a new database keeps a write-ahead log";
}

// A server's database whose collation lowers letters otherwise than the
// system compares them (Turkish lowers "I" to "ı") is refused before
// anything is made on it, naming its collation and the database to make.
TEST(DatabaseCommand, ADatabaseWhoseCollationLowersLettersOtherwiseIsRefusedWithTheDatabaseToMake) {
    if (!testkit::TestDatabase::OnServer()) GTEST_SKIP() << "SQLite folds case by the system's own collation";
    const testkit::LinguisticDatabase turkish("tr-TR", testkit::CollationProvider::Icu,
                                              testkit::LinguisticDatabase::Contents::Empty);
    const Finished finished = RunOrlan({"db", "init", turkish.ConnectionString()});
    EXPECT_EQ(finished.exitCode, 1) << finished.output;
    EXPECT_NE(finished.output.find("orlan: The PostgreSQL database \"" + turkish.Name() +
                                   "\" lowers \"IÌÉ\" to \"ıìé\" by its ICU locale tr-TR"),
              std::string::npos)
        << finished.output;
    EXPECT_NE(finished.output.find("CREATE DATABASE " + turkish.Name() + " TEMPLATE template0 ENCODING 'UTF8' LOCALE "
                                   "'C.UTF-8', and load the schema into it"),
              std::string::npos)
        << finished.output;
    EXPECT_EQ(finished.output.find("created the schema"), std::string::npos) << finished.output;
}

TEST(DatabaseCommand, AnUnknownCommandIsNamed) {
    for (const auto& arguments : {std::vector<std::string>{"bogus"}, std::vector<std::string>{"db", "bogus"}}) {
        const Finished finished = RunOrlan(arguments);
        EXPECT_NE(finished.exitCode, 0) << finished.output;
        EXPECT_NE(finished.output.find("unknown command 'bogus'"), std::string::npos) << finished.output;
    }
}

}  // namespace
}  // namespace orlan::host
