// A SQLite file keeps its planner's statistics as SQLite advises: a session
// that closes analyses the tables it planned by whose figures are missing or
// far behind, reading their indexes whole, and waits for no other writer.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "orlan/data/Connection.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace orlan::data {
namespace {

constexpr long kInvoices = 5000;

class SqliteStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateSqliteFile(file);
        auto connection = Open();
        // The invoices of no quote come first in the quote's index, as on a firm.
        connection->Execute("CREATE TABLE Invoice (InvoiceID INTEGER NOT NULL PRIMARY KEY, Reference VARCHAR(8) NULL, "
                            "CompanyID INTEGER NOT NULL)");
        connection->Execute("CREATE INDEX IX_Invoice_Reference ON Invoice (Reference)");
        connection->Execute("CREATE INDEX IX_Invoice_Company ON Invoice (CompanyID)");
        connection->BeginTrans();
        for (long id = 1; id <= kInvoices; ++id)
            connection->Execute("INSERT INTO Invoice (InvoiceID, Reference, CompanyID) VALUES (?, ?, ?)",
                                {id, id <= 2000 ? Variant::Null() : Variant("Q" + std::to_string(id)), id % 50});
        connection->CommitTrans();
    }

    ConnectionPtr Open() const {
        auto connection = Connection::Create();
        connection->Open("sqlite:" + file.string());
        return connection;
    }

    // What a session asks of the table: the invoices of a quote.
    static std::string InvoicesOfAQuote(Connection& connection) {
        const std::vector<QueryResult> plan = connection.QueryEach(
            {{"EXPLAIN QUERY PLAN SELECT InvoiceID FROM Invoice WHERE Reference = ? AND CompanyID = ?",
              {Variant("Q3000"), Variant(0)}}});
        std::string steps;
        for (const auto& row : plan.front().rows) steps += CStr(row.back()) + "\n";
        return steps;
    }

    // The table's figures: the rows each index was read as, or nothing when none were gathered.
    std::vector<std::string> Figures() const {
        auto connection = Open();
        const std::vector<QueryResult> known =
            connection->QueryEach({{"SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'", {}}});
        if (CLng(known.front().rows.front()[0]) == 0) return {};
        const std::vector<QueryResult> figures =
            connection->QueryEach({{"SELECT stat FROM sqlite_stat1 WHERE tbl = 'Invoice' ORDER BY idx", {}}});
        std::vector<std::string> stats;
        for (const auto& row : figures.front().rows) stats.push_back(CStr(row[0]));
        return stats;
    }

    testkit::TemporaryFolder folder{"orlan-sqlite-statistics"};
    std::filesystem::path file = folder.Path() / "firm.db";
};

TEST_F(SqliteStatisticsTest, ASessionThatClosesLeavesTheNextOneFiguresReadFromTheWholeOfTheIndexesItPlannedBy) {
    EXPECT_TRUE(Figures().empty()) << "a session that planned by no index gathers nothing";
    {
        auto session = Open();
        InvoicesOfAQuote(*session);
    }
    // Every row counted: not an estimate from the first few hundred rows of each index.
    const std::string rows = std::to_string(kInvoices) + " ";
    const std::vector<std::string> figures = Figures();
    ASSERT_EQ(figures.size(), 2u);
    for (const std::string& figure : figures) EXPECT_EQ(figure.substr(0, rows.size()), rows) << figure;
    // The next session finds a quote's invoices by the quote, not by the company's fifty-odd.
    auto next = Open();
    EXPECT_NE(InvoicesOfAQuote(*next).find("IX_Invoice_Reference"), std::string::npos) << InvoicesOfAQuote(*next);
}

TEST_F(SqliteStatisticsTest, AClosingSessionWaitsForNoOtherWriterAndALaterCloseGathersTheFigures) {
    std::promise<void> holding, release;
    std::thread writer([&] {
        auto other = Open();
        other->BeginTrans();
        other->Execute("UPDATE Invoice SET CompanyID = CompanyID WHERE InvoiceID = 1");
        holding.set_value();
        release.get_future().wait();
        other->RollbackTrans();
    });
    holding.get_future().wait();
    const auto closing = std::chrono::steady_clock::now();
    {
        auto session = Open();
        InvoicesOfAQuote(*session);
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    release.set_value();
    writer.join();
    // A wait for the writer's lock would last up to the half minute a statement waits.
    EXPECT_LT(waited, 5.0);
    EXPECT_TRUE(Figures().empty());
    {
        auto session = Open();
        InvoicesOfAQuote(*session);
    }
    EXPECT_EQ(Figures().size(), 2u);
}

}  // namespace
}  // namespace orlan::data
