#include "CommonKit/CommonKit.h"
#include "CommonKit/clsDataAccessViaSP.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace CommonKit {
namespace {

using orlan::testkit::ComponentTest;

class DataAccessViaSPTest : public ComponentTest {
protected:
    void SetUp() override {
        // CommonKit's state lives as long as the thread: start each test afresh.
        orlan::testkit::ForgetConnection(ThisComponent());
        orlan::data::ApplyDdl(*db.Connection(), "CREATE TABLE wkProbe (ProbeID INTEGER NOT NULL PRIMARY KEY, "
                                                "Name VARCHAR(50) NULL);");
        db.Connection()->Execute("INSERT INTO wkProbe (ProbeID, Name) VALUES (1, 'Alpha'), (2, 'Beta'), (3, 'O''Brien')");
        InitializeExecutor(context.vbooDisplayErrorMessage);
    }

    void InitializeExecutor(bool display) {
        std::string text = db.ConnectionString();
        executor.pInitializeDataAccessViaSP(text, "tester", 4242, OrlanShared::kSqlServer, "dd/mm/yyyy", "TSTFM001",
                                            display, "7.1.0", "2019-07-01", nullptr);
    }

    long Count(const std::string& where = "1 = 1") {
        orlan::data::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM wkProbe WHERE " + where, db.Connection());
        return orlan::CLng(rs.Fields(0L));
    }

    clsDataAccessViaSP executor;
};

TEST_F(DataAccessViaSPTest, AStatementRunsThroughTheProcedure) {
    std::string sql = "DELETE FROM wkProbe WHERE ProbeID = 2";
    EXPECT_TRUE(executor.pExecuteGenericDMLViaSP(sql));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DataAccessViaSPTest, ARejectedStatementIsLoggedWithNumberZeroAndAlwaysShown) {
    std::string sql = "DELETE FROM NoSuchTable WHERE 1 = 1";
    EXPECT_FALSE(executor.pExecuteGenericDMLViaSP(sql));  // the display flag is off
    const auto rows = ErrorLog();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].point, "COMCL006-GDM1");
    EXPECT_EQ(rows[0].number, 0);
    EXPECT_EQ(rows[0].detail.rfind(sql + "\r\n", 0), 0u);
    EXPECT_NE(rows[0].description.find("Error Code:- "), std::string::npos);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text.rfind("Error # 0\r\nCOMCL006-GDM1:- Error returned from 'spORLAN_GenericDML' "
                                            "Stored Procedure Execution.\r\n\r\n\r\n",
                                            0),
              0u);
}

TEST_F(DataAccessViaSPTest, AStatementTooLongForTheProcedureIsAnExecutionFailure) {
    std::string sql = "DELETE FROM wkProbe WHERE Name = '" + std::string(8000, 'x') + "'";
    EXPECT_FALSE(executor.pExecuteGenericDMLViaSP(sql));
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL006-GDM2");
    EXPECT_EQ(Count(), 3);
}

// A statement with bound values goes as one with its values pasted in
// would: run on the executor's connection, refused the same way, and
// reported with the values in their places.
TEST_F(DataAccessViaSPTest, AStatementWithBoundValuesRunsAndFailsAsThroughTheProcedure) {
    OrlanShared::Component component("SalesDeskLike");
    component.Initialize(context);
    EXPECT_TRUE(OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component, "DELETE FROM wkProbe WHERE Name = ? OR ProbeID = ?", {orlan::Variant("O'Brien"), orlan::Variant(1)}));
    EXPECT_EQ(Count(), 1);

    EXPECT_FALSE(executor.pExecuteGenericDMLViaSP("INSERT INTO wkProbe (ProbeID, Name) VALUES (?, ?)",
                                                  {orlan::Variant(2), orlan::Variant("Beta's")}));
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL006-GDM1");
    EXPECT_EQ(ErrorLog()[0].number, 0);
    EXPECT_EQ(ErrorLog()[0].detail.rfind("INSERT INTO wkProbe (ProbeID, Name) VALUES (2, 'Beta''s')\r\n", 0), 0u)
        << ErrorLog()[0].detail;
    EXPECT_NE(ErrorLog()[0].description.find("Error Code:- "), std::string::npos);

    EXPECT_FALSE(executor.pExecuteGenericDMLViaSP("DELETE FROM wkProbe WHERE Name = ? OR Name = '" +
                                                      std::string(8000, 'x') + "'",
                                                  {orlan::Variant("Beta")}));
    ASSERT_EQ(ErrorLog().size(), 2u);
    EXPECT_EQ(ErrorLog()[1].point, "COMCL006-GDM2");
    EXPECT_EQ(Count(), 1);
}

TEST_F(DataAccessViaSPTest, AConnectionClosedFromOutsideIsOpenedAgain) {
    ThisComponent().connection->Close();
    std::string sql = "DELETE FROM wkProbe WHERE ProbeID = 1";
    EXPECT_TRUE(executor.pExecuteGenericDMLViaSP(sql));
    EXPECT_TRUE(ThisComponent().connection->IsOpen());
    EXPECT_EQ(Count(), 2);
}

struct RewriteCase {
    const char* access;
    const char* server;
};

TEST(ConvertAccessSQLToServerSQL, TheFourRewrites) {
    const RewriteCase cases[] = {
        {"DELETE FROM wkProbe WHERE Name LIKE 'A*'", "DELETE FROM wkProbe WHERE Name LIKE ''A%''"},
        {"DELETE FROM wkProbe WHERE Name like 'A*'", "DELETE FROM wkProbe WHERE Name like ''A*''"},
        {"INSERT INTO t (a) SELECT x & 'O''Brien' FROM s", "INSERT INTO t (a) SELECT x + ''O''''Brien'' FROM s"},
        {"SELECT DISTINCTROW a FROM t", "SELECT DISTINCT a FROM t"},
        {"SELECT DistinctRow a FROM t", "SELECT DistinctRow a FROM t"},
        {"UPDATE t SET d = #2019-07-01#", "UPDATE t SET d = #2019-07-01#"},
    };
    for (const auto& c : cases) EXPECT_EQ(clsDataAccessViaSP::ConvertAccessSQLToServerSQL(c.access), c.server) << c.access;
}

TEST_F(DataAccessViaSPTest, AccessStatementsAreRewrittenAndSentAsAnExecuteText) {
    std::string sql = "DELETE FROM wkProbe WHERE Name LIKE 'A*' OR Name = 'O''Brien'";
    EXPECT_TRUE(executor.pExecuteSQLDELETEViaSP(sql));
    EXPECT_EQ(sql, "DELETE FROM wkProbe WHERE Name LIKE ''A%'' OR Name = ''O''''Brien''");
    EXPECT_EQ(Count(), 1);
    std::string update = "UPDATE wkProbe SET Name = 'Gamma' WHERE ProbeID = 2";
    EXPECT_TRUE(executor.pExecuteSQLUPDATEViaSP(update));
    EXPECT_EQ(Count("Name = 'Gamma'"), 1);
    // Only a raised error fails them: the procedure's own answer is not looked at.
    std::string rejected = "INSERT INTO NoSuchTable (x) VALUES (1)";
    EXPECT_TRUE(executor.pExecuteSQLINSERTViaSP(rejected));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DataAccessViaSPTest, AComponentCreatesItsExecutorOnFirstUse) {
    OrlanShared::Component component("SalesDeskLike");
    component.Initialize(context);
    EXPECT_TRUE(OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, "DELETE FROM wkProbe WHERE ProbeID = 3"));
    ASSERT_TRUE(component.executor);
    EXPECT_EQ(Count(), 2);
    EXPECT_FALSE(OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, "DELETE FROM NoSuchTable"));
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(component);
    EXPECT_FALSE(component.executor);
}

TEST_F(DataAccessViaSPTest, WithoutAnExecutorTheStatementFailsAndSaysSo) {
    OrlanShared::SetStatementExecutorFactory(nullptr);
    OrlanShared::Component component("SalesDeskLike");
    component.Initialize(context);
    EXPECT_FALSE(OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, "DELETE FROM wkProbe"));
    InstallStatementExecutor();
    EXPECT_EQ(Count(), 3);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMMD001-004");
    EXPECT_EQ(ErrorLog()[0].number, 429);
}

TEST_F(DataAccessViaSPTest, ExecutorStatementsStayOutOfTheComponentsTransaction) {
    if (db.Kind() == orlan::data::BackendKind::Sqlite) GTEST_SKIP() << "SQLite has one writer: statements join the open transaction";
    OrlanShared::Component component("SalesDeskLike");
    component.Initialize(context);
    component.connection->BeginTrans();
    component.connection->Execute("DELETE FROM wkProbe WHERE ProbeID = 1");
    EXPECT_TRUE(OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, "DELETE FROM wkProbe WHERE ProbeID = 2"));
    component.connection->RollbackTrans();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Count("ProbeID = 1"), 1);
}

}  // namespace
}  // namespace CommonKit
