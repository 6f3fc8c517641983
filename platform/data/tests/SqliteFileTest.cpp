// How "sqlite:PATH" texts open files: only existing ones, read-only when the file is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

#include "orlan/data/Connection.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/Errors.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace orlan::data {
namespace {

class SqliteFileTest : public ::testing::Test {
protected:
    testkit::TemporaryFolder folder{"orlan-sqlite-file"};
    std::filesystem::path file = folder.Path() / "sub" / "firm.db";
};

TEST_F(SqliteFileTest, AMissingFileIsAnErrorThatNamesItAndCreatesNothing) {
    auto connection = Connection::Create();
    try {
        connection->Open("sqlite:" + file.string());
        ADD_FAILURE() << "opened a missing file";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), dberr::ConnectionFailed);
        EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(connection->IsOpen());
}

TEST_F(SqliteFileTest, CreatingMakesTheFolderAndKeepsAFileThatExists) {
    EXPECT_TRUE(CreateSqliteFile(file));
    auto connection = Connection::Create();
    connection->Open("sqlite:" + file.string());
    connection->Execute("CREATE TABLE Kept (KeptID INTEGER NOT NULL PRIMARY KEY)");
    connection->Execute("INSERT INTO Kept (KeptID) VALUES (7)");
    connection->Close();
    EXPECT_FALSE(CreateSqliteFile(file));
    connection->Open("sqlite:" + file.string());
    Recordset rs;
    rs.Open("SELECT KeptID FROM Kept", connection);
    EXPECT_EQ(CLng(rs["KeptID"]), 7);
}

TEST_F(SqliteFileTest, AReadOnlyFileOpensForReadingAndRefusesChanges) {
    CreateSqliteFile(file);
    {
        auto writer = Connection::Create();
        writer->Open("sqlite:" + file.string());
        writer->Execute("CREATE TABLE Fixed (FixedID INTEGER NOT NULL PRIMARY KEY)");
        writer->Execute("INSERT INTO Fixed (FixedID) VALUES (1)");
    }
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    auto reader = Connection::Create();
    reader->Open("sqlite:" + file.string());
    Recordset rs;
    rs.Open("SELECT COUNT(*) FROM Fixed", reader);
    EXPECT_EQ(CLng(rs.Fields(0L)), 1);
    EXPECT_RAISES(reader->Execute("INSERT INTO Fixed (FixedID) VALUES (2)"), dberr::ErrorsInCommand);
}

// The current folder for a scope, removed while it is current.
class InAFolderThatIsGone {
public:
    InAFolderThatIsGone() : before_(std::filesystem::current_path()) {
        std::filesystem::create_directory(folder_);
        std::filesystem::current_path(folder_);
        std::filesystem::remove(folder_);
    }
    ~InAFolderThatIsGone() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("orlan-gone-" + std::to_string(::getpid()));
};

// Whatever the text, opening answers with the data layer's error: never a
// library's, and never by opening or making another file than the one named.
TEST_F(SqliteFileTest, ATextNamingNoFileIsRefusedWithTheDataLayersError) {
    EXPECT_RAISES(Connection::Create()->Open("sqlite:"), kBadConnectionText);
    EXPECT_RAISES(Connection::Create()->Open("SQLite: \t "), kBadConnectionText);
    {
        const InAFolderThatIsGone gone;
        try {
            Connection::Create()->Open("sqlite:firm.db");
            ADD_FAILURE() << "opened a file of a folder that is gone";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ConnectionFailed);
            EXPECT_NE(e.Description().find("Cannot open the SQLite database file firm.db: its full path cannot be made"),
                      std::string::npos)
                << e.Description();
        }
    }
}

TEST_F(SqliteFileTest, ADatabaseInMemoryMakesNoFileWhateverItsName) {
    // Read as a URI's path, "tmp/..." would be the file /tmp/... .
    const std::string made = (folder.Path() / "made").string();
    for (const std::string& name : {made.substr(1) + "#", "x\" db=\"" + made + ".db", "x db=" + made + ".db"}) {
        auto connection = Connection::Create();
        connection->Open("sqlite:file:" + name + "?mode=memory");
        connection->Execute("CREATE TABLE Kept (KeptID INTEGER NOT NULL PRIMARY KEY)");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << name;
    }
}

TEST_F(SqliteFileTest, AFileWhoseNameTheDriverWouldReadAsOtherParametersIsRefused) {
    const std::filesystem::path quoted = folder.Path() / "firm\" db=\"other.db";
    CreateSqliteFile(quoted);
    try {
        Connection::Create()->Open("sqlite:" + quoted.string());
        ADD_FAILURE() << "opened " << quoted;
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), dberr::ConnectionFailed);
        EXPECT_NE(e.Description().find("a double quote and a blank"), std::string::npos) << e.Description();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no other file made";
    // A quote alone, or a blank alone, the driver reads whole.
    for (const char* name : {"firm\"s.db", "firm s.db"}) {
        CreateSqliteFile(folder.Path() / name);
        auto connection = Connection::Create();
        connection->Open("sqlite:" + (folder.Path() / name).string());
        connection->Execute("CREATE TABLE Kept (KeptID INTEGER NOT NULL PRIMARY KEY)");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3) << "no other file made";
}

// SQLite opens a database by a full path of at most 504 bytes (it must add
// "-journal" within its 512): one that long is used, one longer is refused
// with the reason, not SQLite's bare "unable to open database file".
TEST_F(SqliteFileTest, APathAsLongAsSqliteTakesOpensAndALongerOneIsToldWhy) {
    for (const std::size_t length : {504, 505}) {
        std::filesystem::path path = std::filesystem::canonical(folder.Path()) / std::to_string(length);
        while (path.native().size() + 1 + 200 + 8 < length) path /= std::string(200, 'd');
        path /= std::string(length - path.native().size() - 1, 'f');
        ASSERT_EQ(path.native().size(), length);
        CreateSqliteFile(path);
        auto connection = Connection::Create();
        if (length == 504) {
            connection->Open("sqlite:" + path.string());
            connection->Execute("CREATE TABLE Kept (KeptID INTEGER NOT NULL PRIMARY KEY)");
            continue;
        }
        try {
            connection->Open("sqlite:" + path.string());
            ADD_FAILURE() << "opened a path of " << length << " bytes";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ConnectionFailed);
            EXPECT_NE(e.Description().find("SQLite opens a database by a path of at most 504 bytes, and this one's, "
                                           "links followed, has 505"),
                      std::string::npos)
                << e.Description();
        }
    }
}

}  // namespace
}  // namespace orlan::data
