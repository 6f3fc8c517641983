// A step's rows are written by its commit and only by it: a commit that
// fails is the step's failure, a scope left without one undoes the step, and
// no way out leaves a level of the step open on the connection.
#include "OrlanShared/ModuleSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "orlan/data/Schema.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Value.h"

namespace OrlanShared::support {
namespace {

class CommittedStepTest : public orlan::testkit::DatabaseTest {
protected:
    CommittedStepTest() {
        orlan::data::ApplyDdl(*db.Connection(), "CREATE TABLE StepProbe (Code VARCHAR(10) NOT NULL PRIMARY KEY);");
    }
    orlan::data::Connection& Db() { return *db.Connection(); }
    void Add(const char* code) { Db().Execute("INSERT INTO StepProbe (Code) VALUES (?)", {orlan::Variant(code)}); }
    long Rows() {
        orlan::data::Recordset rows;
        rows.Open("SELECT COUNT(*) AS N FROM StepProbe", db.Connection());
        return orlan::CLng(rows["N"].Value());
    }
};

TEST_F(CommittedStepTest, OnlyTheCommitWritesTheRowsAScopeLeftWithoutItUndoesThem) {
    {
        CommittedStep step(Db());
        Add("A");
        step.Commit();
    }
    try {
        CommittedStep step(Db());
        Add("B");
        throw std::runtime_error("the step failed");
    } catch (const std::runtime_error&) {
    }
    {
        CommittedStep step(Db());
        Add("C");  // an early way out, without a failure
    }
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

// A refused COMMIT or RELEASE raises from Commit, with the step undone and
// its level closed; an outer step goes on and decides for itself.
TEST_F(CommittedStepTest, ACommitThatFailsRaisesAndLeavesNoLevelOfTheStepOpen) {
    {
        CommittedStep step(Db());
        Add("LOST");
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), "COMMIT TRANSACTION");
        EXPECT_ANY_THROW(step.Commit());
        EXPECT_EQ(Db().TransactionLevel(), 0);
    }
    Add("AFTER");  // outside any transaction: it stands
    EXPECT_EQ(Rows(), 1);

    {
        CommittedStep outer(Db());
        Add("OUTER");
        {
            CommittedStep inner(Db());
            Add("INNER");
            orlan::testkit::ScopedFailingStatements failing(db.Connection(), "RELEASE TRANSACTION");
            EXPECT_ANY_THROW(inner.Commit());
        }
        EXPECT_EQ(Db().TransactionLevel(), 1);
        outer.Commit();
    }
    EXPECT_EQ(Db().TransactionLevel(), 0);
    EXPECT_EQ(Rows(), 2);  // AFTER and OUTER
}

TEST_F(CommittedStepTest, AStepThatKeepsItsRowsOnAFailureCommitsThemAndReportsACommitThatFails) {
    int reported = 0;
    {
        CommittedStep step(Db());
        Add("KEPT");
        step.CommitKeptBeforeFailure([&] { ++reported; });
    }
    {
        CommittedStep step(Db());
        Add("LOST");
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), "COMMIT TRANSACTION");
        step.CommitKeptBeforeFailure([&] { ++reported; });
    }
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

}  // namespace
}  // namespace OrlanShared::support
