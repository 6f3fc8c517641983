// The logs a message points to, as a user reads them: the rows the failing
// step wrote, `orlan log`, the event log file where no system log daemon
// listens, and the sqlite3 shell with the system's collations.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/SanitizedBuild.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/ui/FileEventLog.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

// January 2024 and an employee the capacity rules cannot read on the days
// after her availability period: she has no capacity option of her own.
// Each such day logs the same fault.
class FailingReportTest : public testkit::DatabaseTest {
protected:
    FailingReportTest() : DatabaseTest(testkit::TestDatabase::SqliteStorage::File) {
        Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                     {"StartDate", DateSerial(2024, 1, 1)}, {"EndDate", DateSerial(2024, 1, 31)}});
        for (int day = 1; day <= 3; ++day) Insert("DAYS", {{"Day", DateSerial(2024, 1, day)}});
        Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Ärger"},
                            {"CapacityCalculationOptionID", Variant::Null()}});
        Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", DateSerial(2023, 1, 1)},
                                        {"TerminationDate", DateSerial(2024, 1, 1)}, {"CalendarID", 1},
                                        {"CompanyID", 1}, {"CapacityCalculationOptionID", 2}});
    }
    void Insert(const std::string& table, const testkit::TestRow& row) const {
        testkit::InsertTestRow(*db.Connection(), table, row);
    }
    Finished RunReport() const {
        return RunOrlan({"report", "--db", db.ConnectionString(), "utilisation", "--from", "2024/01", "--to", "2024/01"});
    }
    long ErrorRows() const { return CLng(testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM OrlanErrorLog")); }
};

TEST_F(FailingReportTest, AFailedReportTellsTheRowsItsStepWroteToTheErrorLog) {
    Insert("OrlanErrorLog", {{"ErrorPoint", "EARLIER-001"}, {"ErrorSystemUserID", "REPORT"},
                             {"ErrorDescription", "a row of an earlier run"}});
    const Finished finished = RunReport();
    EXPECT_EQ(finished.exitCode, 1) << finished.output;
    const long written = ErrorRows() - 1;
    ASSERT_GT(written, 1);
    EXPECT_NE(finished.output.find("orlan: the utilisation work file was not built in full; the error log says why:\n"
                                   "  COMCL031-013:- Error Getting Employee Master Capacity Details.\n"
                                   "  Invalid use of Null\n"
                                   "  (the same in " + std::to_string(written - 1) + " more rows)\n"),
              std::string::npos)
        << finished.output;
    EXPECT_EQ(finished.output.find("earlier run"), std::string::npos) << finished.output;

    // The latest rows, oldest first, one a line.
    const Finished log = RunOrlan({"log", "--db", db.ConnectionString(), "--last", "2"});
    EXPECT_EQ(log.exitCode, 0) << log.output;
    EXPECT_NE(log.output.find("Row  Date                 User    Object    Point         Number  Description\n"),
              std::string::npos)
        << log.output;
    EXPECT_NE(log.output.find("REPORT  HRMFC030  COMCL031-013      94  COMCL031-013:- Error Getting Employee Master "
                              "Capacity Details. / Invalid use of Null\n"),
              std::string::npos)
        << log.output;
    EXPECT_EQ(log.output.find("EARLIER-001"), std::string::npos) << log.output;
    const Finished csv = RunOrlan({"log", "--db", db.ConnectionString(), "--last", "1", "--csv"});
    EXPECT_EQ(csv.output.rfind("Row,Date,User,Object,Point,Number,Description\n", 0), 0u) << csv.output;
}

TEST_F(FailingReportTest, WithoutASystemLogDaemonTheEventLogIsAFileInTheUsersStateFolder) {
    if (ui::SystemLogIsThere()) GTEST_SKIP() << "a system log daemon listens on /dev/log";
    const testkit::TemporaryFolder state("orlan-state");
    const testkit::ScopedEnvironment folder("XDG_STATE_HOME", state.Path().string());
    EXPECT_EQ(RunReport().exitCode, 1);
    std::ifstream in(state.Path() / "orlansuite" / "events.log");
    std::stringstream events;
    events << in.rdbuf();
    EXPECT_NE(events.str().find("] error: REPORT, COMCL031-013, 94, COMCL031-013:- Error Getting Employee Master "
                                "Capacity Details.\n    Invalid use of Null\n"),
              std::string::npos)
        << events.str();
    const Finished log = RunOrlan({"log", "--db", db.ConnectionString()});
    EXPECT_NE(log.output.find("The event log: " + (state.Path() / "orlansuite" / "events.log").string()),
              std::string::npos)
        << log.output;
}

bool ShellInstalled() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

TEST_F(FailingReportTest, TheSqliteShellReadsTheDatabaseWithTheSystemsCollations) {
    if (testkit::TestDatabase::OnServer()) GTEST_SKIP() << "the sqlite3 shell reads SQLite files";
    if (!ShellInstalled()) GTEST_SKIP() << "no sqlite3 shell";
    if (testkit::kSanitizedBuild) GTEST_SKIP() << "the sqlite3 shell cannot load the extension of a sanitized build";
    RunReport();
    const std::string file = db.ConnectionString().substr(std::string("sqlite:").size());
    // Dates compare as one instant whether day-only or not; text without regard to case, beyond ASCII.
    const std::string sql =
        "SELECT COUNT(*) FROM OrlanErrorLog WHERE ErrorDate >= '2000-01-01' AND ErrorPoint = 'comcl031-013';"
        "SELECT \"Employee Number\" FROM EMPLOYEE WHERE Surname = 'ärger' ORDER BY Surname;";
    const Finished plain = RunShellCommand("sqlite3 '" + file + "' \"" + sql + "\"");
    EXPECT_NE(plain.output.find("no such collation sequence: ORLANDATE"), std::string::npos) << plain.output;
    const Finished shell = RunOrlan({"db", "shell", "--db", db.ConnectionString(), sql});
    EXPECT_EQ(shell.exitCode, 0) << shell.output;
    EXPECT_EQ(shell.output, std::to_string(ErrorRows()) + "\nE1\n");
    const Finished server = RunOrlan({"db", "shell", "--db", "postgresql://u@localhost/db"});
    EXPECT_EQ(server.exitCode, 2) << server.output;
    EXPECT_NE(server.output.find("orlan: db shell opens SQLite databases"), std::string::npos) << server.output;
}

// With no --db, a command opens the demo's database under the current
// folder. A SQLite database that is not there, that one or the one --db
// names, is a command line naming nothing: told with what makes it.
TEST(DefaultDatabase, IsTheDemosUnderTheCurrentFolderAndADatabaseThatIsNotThereIsNamed) {
    const testkit::TemporaryFolder folder("orlan-default-db");
    const std::string demoDatabase = (folder.Path() / "demo" / "orlan-demo.db").string();
    const std::string missing = (folder.Path() / "missing.db").string();
    const Finished help = RunOrlanIn(folder.Path(), {"report", "--help"});
    EXPECT_NE(help.output.find("--db TEXT=sqlite:" + demoDatabase), std::string::npos) << help.output;
    const std::string toldDefault = "orlan: no --db was given, and the demo database " + demoDatabase +
                                    " is not there: make it with `orlan demo` in this folder, or name a database with --db";
    const std::string toldNamed = "orlan: the SQLite database file " + missing + " is not there: make it with `orlan db init sqlite:" +
                                  missing + "` (the schema alone) or `orlan demo --db sqlite:" + missing +
                                  "` (the sample firm), or name another database with --db\n";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"report", "utilisation", "--from", "2024/01", "--to", "2024/01"},
          std::vector<std::string>{"print", "invoice", "1", "--out", "x.pdf"}, std::vector<std::string>{"log"},
          std::vector<std::string>{"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/02", "--print"},
          std::vector<std::string>{"db", "shell"}}) {
        const Finished byDefault = RunOrlanIn(folder.Path(), command);
        EXPECT_EQ(byDefault.exitCode, 2) << command.front() << "\n" << byDefault.output;
        EXPECT_NE(byDefault.output.find(toldDefault), std::string::npos) << byDefault.output;

        std::vector<std::string> named = command;
        named.insert(named.end(), {"--db", "sqlite:missing.db"});
        const Finished finished = RunOrlanIn(folder.Path(), named);
        EXPECT_EQ(finished.exitCode, 2) << command.front() << "\n" << finished.output;
        EXPECT_EQ(finished.output, toldNamed) << command.front();
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing made of it";
}

}  // namespace
}  // namespace orlan::host
