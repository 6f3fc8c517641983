// Commands on a firm stopped by SIGINT: one whose work was done before the
// stop reached it says so, and the work stands (its file in place, its
// stamp, its work rows gone, or left when the stop cut their clearing
// short); one stopped on its way leaves none of its logon's work rows
// behind; a demo stopped on its own database leaves a firm the next run
// refuses with the way to start again. On every back end.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RunningOrlan.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/XmlDocuments.h"
#include "orlan/value/Conversions.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

// The work tables of a pivot over weeks: the pivot's rows and its criteria.
const std::vector<std::string> kPivotRows = {"wkGenericPivotMapping", "\"Main Menu\""};

// The sample firm, as of the suite's today (2026-11-18): its weeks of
// time from August, its printed invoices and quotes.
class StoppedWork : public ::testing::Test {
protected:
    void SetUp() override {
        sample::BuildSampleFirm(*db.Connection());
        db.Connection()->Execute("UPDATE InvoiceHeader SET DatePrinted = NULL WHERE InvoiceNumber = 'D0000001'");
    }

    long Rows(const std::string& table) const {
        data::Recordset rows;
        rows.Open("SELECT COUNT(*) FROM " + table, db.Connection());
        return CLng(rows.Fields(0L).Value());
    }
    bool Stamped() const {
        data::Recordset rows;
        rows.Open("SELECT DatePrinted FROM InvoiceHeader WHERE InvoiceNumber = 'D0000001'", db.Connection());
        return !rows.Fields(0L).Value().IsNull();
    }
    bool HoldsTemporaryFile() const {
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().find(".part") != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> WithDatabase(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--db", db.ConnectionString()});
        return arguments;
    }
    // The commands whose work is a file: an invoice printed, a pivot's workbook.
    struct FileCommand {
        const char* what;
        std::vector<std::string> arguments;
        fs::path file;
        const char* begins;
        std::vector<std::string> workTables;  // the rows of the work first, then the criteria
    };
    std::vector<FileCommand> FileCommands() const {
        const fs::path invoice = folder.Path() / "invoice.pdf";
        const fs::path workbook = folder.Path() / "hours.xlsx";
        return {
            {"print invoice", {"print", "invoice", "D0000001", "--out", invoice.string()}, invoice, "%PDF-",
             {"wkGenericSubFormMapping"}},
            {"pivot --xlsx",
             {"pivot", "PRJFR021", "--from-date", "2026-08-02", "--to-date", "2026-11-15", "--xlsx", workbook.string()},
             workbook, "PK", kPivotRows},
        };
    }
    // Every delete from the table takes a minute, unless it is cancelled.
    void MakeClearingSlow(const std::string& table) const {
        if (testkit::TestDatabase::OnServer()) {
            db.Connection()->Execute("CREATE OR REPLACE FUNCTION slow_clearing() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN PERFORM pg_sleep(60); RETURN NULL; END $$");
            db.Connection()->Execute("CREATE TRIGGER slow_clearing AFTER DELETE ON " + table +
                                     " FOR EACH ROW EXECUTE FUNCTION slow_clearing()");
        } else {
            db.Connection()->Execute("CREATE TRIGGER slow_clearing AFTER DELETE ON " + table +
                                     " BEGIN SELECT COUNT(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT "
                                     "x + 1 FROM n WHERE x < 2000000000) SELECT x FROM n); END");
        }
    }

    testkit::TestDatabase db{testkit::TestDatabase::SqliteStorage::File};
    const testkit::TemporaryFolder folder{"orlan-stopped-work"};
    const fs::path errors = folder.Path() / "errors.txt";
};

// Standard output a pipe nobody reads: the command waits to say it is
// done, its file written and in place, and SIGINT comes.
TEST_F(StoppedWork, WorkDoneBeforeTheStopCameStandsAndTheRunSaysSo) {
    for (const FileCommand& command : FileCommands()) {
        SCOPED_TRACE(command.what);
        RunningOrlan orlan(WithDatabase(command.arguments), errors, RunningOrlan::FullOutput{});
        ASSERT_TRUE(orlan.Started());
        ASSERT_TRUE(AwaitWhileRunning(orlan, [&] { return fs::exists(command.file) && orlan.WaitsToWriteOutput(); }))
            << testkit::FileText(errors);
        orlan.Send(SIGINT);
        const int exitCode = orlan.Wait();
        ExpectDoneWithItsOutputCutShort(exitCode, testkit::FileText(errors));
        EXPECT_TRUE(testkit::FileText(command.file).starts_with(command.begins));
        EXPECT_FALSE(HoldsTemporaryFile());
        for (const std::string& table : command.workTables) EXPECT_EQ(Rows(table), 0) << table;
    }
    EXPECT_TRUE(Stamped()) << "the invoice printed is stamped";
}

// The clearing of the work rows comes after the work, and is no part of it:
// a stop while it goes (made slow here) leaves the work standing, its exit
// the work's, and says that the rows were left.
TEST_F(StoppedWork, AStopWhileTheWorkRowsAreClearedLeavesTheWorkDoneAndSaysTheRowsWereLeft) {
    for (const FileCommand& command : FileCommands()) {
        SCOPED_TRACE(command.what);
        const std::string& workTable = command.workTables.front();
        MakeClearingSlow(workTable);
        RunningOrlan orlan(WithDatabase(command.arguments), errors);
        ASSERT_TRUE(orlan.Started());
        // The file in its place (the invoice stamped with it), and the clearing begun.
        const bool printing = command.file.extension() == ".pdf";
        ASSERT_TRUE(AwaitWhileRunning(orlan, [&] { return fs::exists(command.file) && (!printing || Stamped()); }))
            << testkit::FileText(errors);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int signal = printing ? SIGTERM : SIGINT;
        orlan.Send(signal);
        const int exitCode = orlan.Wait();
        const std::string told = testkit::FileText(errors);
        EXPECT_EQ(exitCode, 0) << told;
        EXPECT_NE(told.find("orlan: interrupted by " + interruption::SignalName(signal) +
                            " once its work was done: nothing was undone; its work rows were left, their clearing cut "
                            "short\n"),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("the step under way was undone"), std::string::npos) << told;
        EXPECT_EQ(told.find("ended at once"), std::string::npos) << told;
        EXPECT_TRUE(testkit::FileText(command.file).starts_with(command.begins));
        EXPECT_FALSE(HoldsTemporaryFile());
        EXPECT_GT(Rows(workTable), 0) << "the rows said to be left";
        db.Connection()->Execute("DROP TRIGGER slow_clearing" +
                                 (testkit::TestDatabase::OnServer() ? " ON " + workTable : std::string()));
    }
    EXPECT_TRUE(Stamped()) << "the invoice printed is stamped";
}

// SIGINT while the command writes its file (its temporary is there) or
// prints its rows: the step under way is undone, and the clean-up of the
// logon's own rows still goes. A file is written in moments, so a command
// may have put it in place before the signal lands: that run's work stands
// and it must say so; the command is then run again, until a stop is seen
// to come inside the window.
TEST_F(StoppedWork, ACommandStoppedOnItsWayLeavesNoWorkRowsOfItsLogon) {
    enum class Window { WritingTheFile, PrintingTheRows };
    constexpr int kTries = 5;
    const fs::path out = folder.Path() / "out";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Window window;
        std::vector<std::string> workTables;
    } commands[] = {
        {"print invoice", {"print", "invoice", "D0000001", "--out", out.string() + ".pdf"}, Window::WritingTheFile,
         {"wkGenericSubFormMapping"}},
        {"print quote", {"print", "quote", "Q000001", "--out", out.string() + ".pdf"}, Window::WritingTheFile,
         {"\"Main Menu\""}},
        {"pivot over weeks",
         {"pivot", "PRJFR021", "--from-date", "2026-08-02", "--to-date", "2026-11-15", "--xlsx", out.string() + ".xlsx"},
         Window::WritingTheFile, kPivotRows},
        {"pivot over management periods",
         {"pivot", "PRJFR010", "--from-date", "2026-08-01", "--to-date", "2026-11-18", "--xlsx", out.string() + ".xlsx"},
         Window::WritingTheFile, {"wkMgtPeriodSalesAnalysis", "\"Main Menu\""}},
        {"report",
         {"report", "billing-values", "--run", "value", "--from", "2027/01", "--to", "2027/05"},
         Window::PrintingTheRows, {"wkForecastBillings", "wkGenericReportMapping", "wkProjectCode", "\"Main Menu\""}},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        const bool printing = command.window == Window::PrintingTheRows;
        bool stoppedInTheWindow = false;
        for (int run = 0; run < kTries && !stoppedInTheWindow; ++run) {
            RunningOrlan orlan = printing ? RunningOrlan(WithDatabase(command.arguments), errors, RunningOrlan::FullOutput{})
                                          : RunningOrlan(WithDatabase(command.arguments), errors);
            ASSERT_TRUE(orlan.Started());
            const bool inTheWindow =
                AwaitWhileRunning(orlan, [&] { return printing ? orlan.WaitsToWriteOutput() : HoldsTemporaryFile(); });
            ASSERT_TRUE(inTheWindow || !orlan.Running()) << "the window never showed\n" << testkit::FileText(errors);
            if (inTheWindow) orlan.Send(SIGINT);
            const int exitCode = orlan.Wait();
            const std::string told = testkit::FileText(errors);
            EXPECT_EQ(told.find("ended at once"), std::string::npos) << told;
            EXPECT_FALSE(HoldsTemporaryFile());
            // The report's rows were all read: only their printing is cut short, which the run tells as work done.
            const bool fileInPlace = !printing && told.find(" once its work was done: nothing was undone") != std::string::npos;
            if (!inTheWindow || fileInPlace) {
                // Past the window before the stop: done, and told so; its rows go for the next run.
                EXPECT_EQ(exitCode, 0) << told;
                for (const std::string& table : command.workTables) db.Connection()->Execute("DELETE FROM " + table);
                continue;
            }
            stoppedInTheWindow = true;
            EXPECT_EQ(exitCode, printing ? 1 : 130) << told;
            EXPECT_EQ(told.find("were not removed"), std::string::npos) << told;
            for (const std::string& table : command.workTables) EXPECT_EQ(Rows(table), 0) << table << "\n" << told;
        }
        EXPECT_TRUE(stoppedInTheWindow) << "no stop came inside the window in " << kTries << " runs";
    }
}

// The demo never empties a database that holds a firm (it may be the
// user's own), so the refusal says how to start again.
TEST(StoppedDemo, ADemoStoppedOnItsOwnDatabaseIsRefusedNextWithTheWayToStartAgain) {
    const testkit::TestDatabase db{testkit::TestDatabase::SqliteStorage::File};
    const testkit::TemporaryFolder folder{"orlan-stopped-demo"};
    const fs::path story = folder.Path() / "story.txt";
    const std::vector<std::string> demo = {"demo", "--folder", (folder.Path() / "demo").string(), "--db",
                                           db.ConnectionString()};
    {
        RunningOrlan orlan(demo, story);
        ASSERT_TRUE(orlan.Started());
        ASSERT_TRUE(AwaitWhileRunning(orlan, [&] { return testkit::FileText(story).find("  sample firm: ") != std::string::npos; }))
            << testkit::FileText(story);
        orlan.Send(SIGINT);
        EXPECT_EQ(orlan.Wait(), 130) << testkit::FileText(story);
    }
    RunningOrlan again(demo, story);
    EXPECT_EQ(again.Wait(), 1) << testkit::FileText(story);
    const std::string told = testkit::FileText(story);
    EXPECT_NE(told.find("orlan: the database holds a firm already"), std::string::npos) << told;
    const std::optional<fs::path> file = data::SqliteFileOf(db.ConnectionString());
    const std::string way = file ? "To run the demo on it again (a firm a run cut short left half-made among them), "
                                   "remove " + fs::absolute(*file).string() + " and the -wal and -shm files beside it first"
                                 : "To run the demo on it again (a firm a run cut short left half-made among them), "
                                   "drop the database and create it again, empty, first";
    EXPECT_NE(told.find(way), std::string::npos) << told;
}

}  // namespace
}  // namespace orlan::host
