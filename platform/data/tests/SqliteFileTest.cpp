// How "sqlite:PATH" texts open files: only existing ones, read-only when the file is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "orlan/data/Connection.h"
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

}  // namespace
}  // namespace orlan::data
