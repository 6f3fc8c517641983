// Standard output that takes nothing (closed by the caller, or a pipe whose
// reader went away, as `| head -1` does once it has its line) fails the
// command as a full disk does: exit 1, said on standard error, the logon's
// work rows cleared on the way out; never an end by SIGPIPE, and never the
// output written into a file the command opened in its place.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "RunningOrlan.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/schema/Schema.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/XmlDocuments.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

const std::string kNotWritten = "orlan: what the command printed did not all reach standard output: ";

// The sample firm, as of the suite's today (2026-11-18), with its weeks of time from August.
class LostOutput : public ::testing::Test {
protected:
    void SetUp() override { sample::BuildSampleFirm(*db.Connection()); }

    // The work tables (and the criteria table) that hold rows.
    std::vector<std::string> WorkTablesWithRows() const {
        std::vector<std::string> filled;
        for (const std::string& table : schema::Tables()) {
            if (!StartsWithNoCase(table, "wk") && table != "Main Menu") continue;
            data::Recordset rows;
            // Bare, so that a server that folds unquoted names finds it; the name with a blank quoted.
            const std::string name = table.find(' ') == std::string::npos ? table : "\"" + table + "\"";
            rows.Open("SELECT COUNT(*) FROM " + name, db.Connection());
            if (CLng(rows.Fields(0L).Value()) > 0) filled.push_back(table);
        }
        return filled;
    }

    testkit::TestDatabase db{testkit::TestDatabase::SqliteStorage::File};
    const testkit::TemporaryFolder folder{"orlan-lost-output"};
    const fs::path errors = folder.Path() / "errors.txt";
};

TEST_F(LostOutput, OutputThatTakesNothingFailsTheCommandSaysSoAndClearsItsWorkRows) {
    using Lost = RunningOrlan::LostOutput;
    const fs::path demo = folder.Path() / "demo";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Lost output;
        const char* reason;
    } commands[] = {
        {"a report into a reader gone",
         {"report", "weekly-hours", "--from-week", "2026-08-02", "--to-week", "2026-11-15", "--db", db.ConnectionString()},
         Lost::ReaderGone, "Broken pipe"},
        {"a report, output closed",
         {"report", "weekly-hours", "--from-week", "2026-08-02", "--to-week", "2026-11-15", "--db", db.ConnectionString()},
         Lost::Closed, "Bad file descriptor"},
        {"a pivot printed into a reader gone",
         {"pivot", "PRJFR021", "--from-date", "2026-08-02", "--to-date", "2026-11-15", "--print", "--db",
          db.ConnectionString()},
         Lost::ReaderGone, "Broken pipe"},
        {"the demo into a reader gone", DemoAsOfToday({"--folder", demo.string()}), Lost::ReaderGone, "Broken pipe"},
        {"the demo, output closed", DemoAsOfToday({"--folder", demo.string()}), Lost::Closed, "Bad file descriptor"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        fs::remove_all(demo);
        RunningOrlan orlan(command.arguments, errors, command.output);
        ASSERT_TRUE(orlan.Started());
        const int exitCode = orlan.Wait(std::chrono::seconds(120));
        const std::string told = testkit::FileText(errors);
        EXPECT_EQ(exitCode, 1) << "-1: ended by a signal\n" << told;
        EXPECT_NE(told.find(kNotWritten + command.reason + "\n"), std::string::npos) << told;
        EXPECT_EQ(WorkTablesWithRows(), std::vector<std::string>{});
        // The demo's story went nowhere, least of all into the file that holds its folder.
        if (fs::exists(demo)) {
            EXPECT_EQ(fs::file_size(demo / ".orlan.lock"), 0u);
        }
    }
}

}  // namespace
}  // namespace orlan::host
