// A server's database is taken only where its collation lowers every letter
// as the system compares text: citext lowers both sides of a comparison by
// the database's collation, whatever the column's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orlan/data/Connection.h"
#include "orlan/data/Errors.h"
#include "orlan/testkit/LinguisticDatabase.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {
namespace {

using testkit::CollationProvider;
using testkit::LinguisticDatabase;
using ::testing::HasSubstr;

// One that lowers "I" to "ı" (Turkish) or leaves letters beyond ASCII as they
// are (the C locale) is refused as the connection opens, on every road to the
// server, naming its collation and how to make one that serves; a language
// that lowers them as most do is taken.
TEST(ServerCaseFolding, ADatabaseThatLowersLettersOtherwiseIsRefusedAsItOpensNamingItsCollation) {
    if (!testkit::TestDatabase::OnServer()) GTEST_SKIP() << "SQLite folds case by the system's own collation";
    struct Case {
        const char* locale;
        CollationProvider provider;
        const char* told;  // none: taken
    };
    for (const Case& c : {Case{"tr-TR", CollationProvider::Icu, "lowers \"IÌÉ\" to \"ıìé\" by its ICU locale tr-TR"},
                          Case{"C", CollationProvider::Libc, "lowers \"IÌÉ\" to \"iÌÉ\" by its character type C"},
                          Case{"de-DE", CollationProvider::Icu, nullptr}}) {
        const LinguisticDatabase database(c.locale, c.provider, LinguisticDatabase::Contents::Empty);
        auto connection = Connection::Create();
        if (c.told == nullptr) {
            EXPECT_NO_THROW(connection->Open(database.ConnectionString())) << c.locale;
            connection->Close();
            continue;
        }
        try {
            connection->Open(database.ConnectionString());
            ADD_FAILURE() << c.locale << ": the database was taken";
            connection->Close();
        } catch (const RuntimeError& refused) {
            EXPECT_EQ(refused.Number(), dberr::ConnectionFailed) << c.locale;
            EXPECT_THAT(refused.Description(),
                        HasSubstr("The PostgreSQL database \"" + database.Name() + "\" " + c.told));
            EXPECT_THAT(refused.Description(), HasSubstr("CREATE DATABASE " + database.Name() +
                                                         " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8'"));
            EXPECT_FALSE(connection->IsOpen()) << c.locale;
        }
    }
}

}  // namespace
}  // namespace orlan::data
