#include <cstdlib>
#include <filesystem>
#include <string>

using namespace std::string_literals;

#include <gtest/gtest.h>

#include "ConnectionText.h"
#include "orlan/data/DriverSettings.h"
#include "orlan/data/Connection.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

using testkit::HostilePasswords;
using testkit::Leaks;

// LEAK marks a password (see HostilePasswords.h), QUOTED any other part of a text.

std::string ItemValue(const ConnectionText& text, std::initializer_list<std::string_view> keys) {
    const ConnectionItem* item = FindConnectionItem(text, keys);
    return item ? item->value : "<none>";
}

int CountItems(const ConnectionText& text, std::initializer_list<std::string_view> keys) {
    int count = 0;
    for (const ConnectionItem& item : text.items)
        for (const std::string_view key : keys)
            if (item.key.size() == key.size() && ContainsNoCase(item.key, key)) ++count;
    return count;
}

TEST(ConnectionText, EveryFormReadsItsValuesWhateverTheirQuoting) {
    const ConnectionText keywords = ParseConnectionItems(
        "Provider = SQLOLEDB.1 ; User ID=sa;Password = \"se;\"\"cret\"; PWD={br;ace}}};"
        "Initial Catalog='it''s';Data Source=srv,1433;word without equals;");
    EXPECT_EQ(keywords.form, ConnectionTextForm::Keywords);
    EXPECT_EQ(ItemValue(keywords, {"provider"}), "SQLOLEDB.1");
    EXPECT_EQ(ItemValue(keywords, {"password"}), "se;\"cret");
    EXPECT_EQ(ItemValue(keywords, {"pwd"}), "br;ace}");
    EXPECT_EQ(ItemValue(keywords, {"initial catalog"}), "it's");
    EXPECT_EQ(ItemValue(keywords, {"data source"}), "srv,1433");

    const ConnectionText url = ParseConnectionItems("postgresql://orlan:p%26w%40rd@db:5432/orlan?sslmode=require&application_name=a%20b");
    EXPECT_EQ(url.form, ConnectionTextForm::Url);
    EXPECT_EQ(ItemValue(url, {"user"}), "orlan");
    EXPECT_EQ(ItemValue(url, {"password"}), "p&w@rd");
    EXPECT_EQ(url.urlHostAndPath, "db:5432/orlan");
    EXPECT_EQ(ItemValue(url, {"application_name"}), "a b");

    const ConnectionText sqlite = ParseConnectionItems("sqlite:/tmp/a b;User ID=x.db");
    EXPECT_EQ(sqlite.form, ConnectionTextForm::Sqlite);
    EXPECT_EQ(sqlite.sqlitePath, "/tmp/a b;User ID=x.db");
    EXPECT_EQ(ParseConnectionText("sqlite:/tmp/a b.db", "drv")->address, "/tmp/a b.db");
}

TEST(ConnectionText, MalformedTextsRaiseAClearErrorThatQuotesNothing) {
    const std::string longValue(10000, 'v');
    const struct {
        std::string text;
        bool reads;
    } cases[] = {
        {"Provider=SQLOLEDB;Password=\"LEAK;Initial Catalog=x", false},
        {"Provider=SQLOLEDB;PWD={LEAK;Initial Catalog=x", false},
        {"Provider=SQLOLEDB;Password=\"LEAK\"x;Initial Catalog=x", false},
        {"=", false},
        {"=QUOTED", false},
        {"Provider=SQLOLEDB; =QUOTED", false},
        {"Provider=SQLOLEDB;Password=" + longValue, true},
        {"Provider=SQLOLEDB;Password=LE\0AK"s, false},
        {"postgresql://u:LE%zzAK@h/db", false},
        {"postgresql://u:LEAK%4@h/db", false},
        {"postgresql://u:LE%00AK@h/db", false},
        {"postgresql://u@h/db?password", false},
        {"postgresql://u@h/db?=QUOTED", false},
        {"postgresql://u:" + longValue + "@h/db", true},
        {"Provider=SQLOLEDB;Password=\xFF\xFE\xC3LEAK", true},
        {"postgresql://u:%FF%FELEAK@h/db", true},
        {"", true},
        {";;;", true},
        {"sqlite:", false},
        {" SQLite: \t", false},
    };
    for (const auto& c : cases) {
        for (const auto& use : {+[](const std::string& t) { ParseConnectionText(t, "drv"); },
                                +[](const std::string& t) { WithCredentials(t, "u", "p"); }}) {
            try {
                use(c.text);
                EXPECT_TRUE(c.reads) << c.text;
            } catch (const RuntimeError& e) {
                EXPECT_FALSE(c.reads) << c.text << ": " << e.Description();
                EXPECT_EQ(e.Number(), kBadConnectionText) << c.text;
                EXPECT_EQ(e.Description().find("LEAK"), std::string::npos) << e.Description();
                EXPECT_EQ(e.Description().find("QUOTED"), std::string::npos) << e.Description();
            }
        }
        EXPECT_FALSE(Leaks(MaskConnectionPasswords(c.text))) << c.text;
    }
}

TEST(ConnectionText, GivenCredentialsReplaceTheTextsOwnInEveryForm) {
    for (const std::string& password : HostilePasswords()) {
        const ConnectionText keywords = ParseConnectionItems(WithCredentials(
            "Provider=SQLOLEDB.1;User ID=own;Password=ownpw;uid=own2;PWD={own;pw};Data Source=srv", "giv;en", password));
        EXPECT_EQ(ItemValue(keywords, {"user id", "uid"}), "giv;en") << password;
        EXPECT_EQ(ItemValue(keywords, {"password", "pwd"}), password);
        EXPECT_EQ(CountItems(keywords, {"user id", "uid", "password", "pwd"}), 2) << password;
        EXPECT_EQ(ItemValue(keywords, {"data source"}), "srv") << password;

        const ConnectionText url = ParseConnectionItems(
            WithCredentials("postgresql://own:ownpw@db:5432/orlan?password=x&sslmode=disable", "giv@en", password));
        EXPECT_EQ(ItemValue(url, {"user"}), "giv@en") << password;
        EXPECT_EQ(ItemValue(url, {"password"}), password);
        EXPECT_EQ(CountItems(url, {"user", "password", "host"}), 2) << password;
        EXPECT_EQ(url.urlHostAndPath, "db:5432/orlan") << password;
        EXPECT_EQ(ItemValue(url, {"sslmode"}), "disable") << password;
    }
    // A password alone keeps the text's user.
    const ConnectionText kept = ParseConnectionItems(WithCredentials("postgresql://own:old@db/orlan", "", "new"));
    EXPECT_EQ(ItemValue(kept, {"user"}), "own");
    EXPECT_EQ(ItemValue(kept, {"password"}), "new");
    EXPECT_RAISES(WithCredentials("sqlite:/tmp/x.db", "user", "pw"), kCredentialsRefused);
}

TEST(ConnectionText, SqliteRefusesCredentialsAndCreatesNoFileNamedAfterThem) {
    testkit::TemporaryFolder folder("orlan-cred");
    auto connection = Connection::Create();
    EXPECT_RAISES(connection->Open("sqlite:" + (folder.Path() / "cred.db").string(), "user", "pw"), kCredentialsRefused);
    EXPECT_EQ(connection->State(), adStateClosed);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(ConnectionText, MaskingReplacesEveryPasswordWholeInAnyMessage) {
    for (const std::string& text : testkit::TextsWithHostilePasswords()) {
        const std::string message = "Error opening database\r\nConnection string: '" + text + "'\r\nat step 3";
        const std::string masked = MaskConnectionPasswords(message);
        EXPECT_FALSE(Leaks(masked)) << masked;
        EXPECT_NE(masked.find(kPasswordMask), std::string::npos) << masked;
        EXPECT_EQ(masked.substr(0, 22), "Error opening database") << masked;
    }
    EXPECT_EQ(MaskConnectionPasswords("Data Source=x;Password=;PasswordRequired=1 no password here"),
              "Data Source=x;Password=;PasswordRequired=1 no password here");
    EXPECT_EQ(MaskConnectionSecrets("login failed for LEAK-word", "Password=LEAK-word"), "login failed for ********");
}

TEST(ConnectionText, WithoutPasswordsKeepsEverythingButThePassword) {
    std::string kept;
    for (const std::string& text : testkit::TextsWithHostilePasswords()) {
        try {
            kept = WithoutPasswords(text);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), kBadConnectionText) << text;  // an unclosed quote, a second @
            continue;
        }
        EXPECT_FALSE(Leaks(kept)) << kept;
        EXPECT_EQ(CountItems(ParseConnectionItems(kept), {"password", "pwd"}), 0) << kept;
    }
    EXPECT_EQ(WithoutPasswords("postgresql://sa:pw@db:5432/orlan?sslmode=disable"),
              "postgresql://sa@db:5432/orlan?sslmode=disable");
    EXPECT_EQ(WithoutPasswords("Provider=SQLOLEDB.1;User ID=sa;Password=pw;Data Source=db"),
              "Provider=SQLOLEDB.1;User ID=sa;Data Source=db");
    EXPECT_EQ(WithoutPasswords("sqlite:/tmp/orlan.db"), "sqlite:/tmp/orlan.db");
    // Items whose first key reads as a URL stay items: the URL's "password" never comes to life.
    for (const std::string text : {"word;postgresql://u:LEAK@h/db=x;Password=pw", " ;sqlite:/tmp/a=b;Password=pw"}) {
        kept = WithoutPasswords(text);
        EXPECT_EQ(ParseConnectionItems(kept).form, ConnectionTextForm::Keywords) << kept;
        EXPECT_EQ(CountItems(ParseConnectionItems(kept), {"password", "pwd"}), 0) << kept;
    }
}

// The given credentials reach the server: the text's own user does not exist there.
TEST(ConnectionText, GivenCredentialsOpenThePostgreSqlServerInBothForms) {
    const char* host = std::getenv("ORLAN_TEST_PG_HOST");
    const char* port = std::getenv("ORLAN_TEST_PG_PORT");
    if (!host || !port) GTEST_SKIP() << "no test server (ORLAN_TEST_PG_HOST)";
    const std::string where = std::string("host=") + host + "&port=" + port;
    auto url = Connection::Create();
    const std::string password = testkit::TestDatabase::ServerPassword();
    url->Open("postgresql://nobody:wrong@/postgres?" + where, "postgres", password);
    EXPECT_TRUE(url->IsOpen());

    testkit::TemporaryRegistry hives;
    hives.SetText(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, kSqlServerDriverSetting, "PostgreSQL Unicode");
    auto oleDb = Connection::Create();
    oleDb->Open(std::string("Provider=SQLOLEDB;User ID=nobody;Password=wrong;Initial Catalog=postgres;Data Source=") +
                    host + "," + port,
                "postgres", password);
    EXPECT_TRUE(oleDb->IsOpen());
}

}  // namespace
}  // namespace orlan::data
