// `orlan db init` and `orlan db shell` stopped by SIGINT or SIGTERM: the
// reason told is the stop, a database file the command made is removed
// however the program ends, and the sqlite3 shell is stopped with it and
// waited for, never left running on. SQLite's alone: the shell opens SQLite
// files only, and only SQLite ends a transaction itself when a statement is
// cancelled.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../DatabaseCommand.h"
#include "RunOrlan.h"
#include "RunningOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/interruption/StopOnSignals.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/XmlDocuments.h"
#include "orlan/value/Conversions.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether the process holds the write lock of a SQLite database in WAL mode
// (a write under way): a record lock on byte 120 of the database's -shm file.
bool HoldsWalWriteLock(pid_t pid, const fs::path& database) {
    struct stat shm {};
    if (::stat((database.string() + "-shm").c_str(), &shm) != 0) return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: POSIX  ADVISORY  WRITE 1234 00:2e:5678 120 120"
        std::istringstream words(line);
        std::string number, kind, mode, type, owner, where, start;
        words >> number >> kind >> mode >> type >> owner >> where >> start;
        if (kind == "POSIX" && type == "WRITE" && owner == std::to_string(pid) && start == "120" &&
            where.ends_with(":" + std::to_string(shm.st_ino)))
            return true;
    }
    return false;
}

// Whether the process waits in a read of its standard input.
bool WaitsToReadInput(pid_t pid) {
    // Its call under way: its number, then its arguments (the descriptor first).
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string descriptor;
    call >> number >> descriptor;
    return number == SYS_read && descriptor == "0x0";
}

long TablesNamed(const fs::path& database, const std::string& table) {
    auto connection = data::Connection::Create();
    connection->Open("sqlite:" + database.string());
    data::Recordset rows;
    rows.Open("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {Variant(table)}, connection);
    return CLng(rows.Fields(0L).Value());
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StoppedDatabaseCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (testkit::TestDatabase::OnServer()) GTEST_SKIP() << "SQLite's alone";
        fs::create_directories(folder.Path() / "sub");
        // Beside the new database, a file of the user's under its name.
        std::ofstream(folder.Path() / "sub" / "new.db.bak") << "the user's";
    }

    const testkit::TemporaryFolder folder{"orlan-stopped-db"};
    const fs::path database = folder.Path() / "sub" / "new.db";
    const fs::path errors = folder.Path() / "errors.txt";
};

TEST_F(StoppedDatabaseCommand, AnInitialisationStoppedInItsTransactionSaysSoAndRemovesTheFilesItMade) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(interruption::SignalName(signal));
        RunningOrlan orlan({"db", "init", "sqlite:" + database.string()}, errors);
        ASSERT_TRUE(orlan.Started());
        ASSERT_TRUE(AwaitWhileRunning(orlan, [&] { return HoldsWalWriteLock(orlan.Pid(), database); }))
            << testkit::FileText(errors);
        orlan.Send(signal);
        EXPECT_EQ(orlan.Wait(), interruption::ExitCodeOfStop(signal)) << testkit::FileText(errors);
        const std::string told = testkit::FileText(errors);
        EXPECT_EQ(told.find("No transaction is active"), std::string::npos) << told;
        EXPECT_NE(told.find("interrupted"), std::string::npos) << told;
        EXPECT_NE(told.find("orlan: interrupted by " + interruption::SignalName(signal) +
                            ": the step under way was undone and the files it was writing removed\n"),
                  std::string::npos)
            << told;
        EXPECT_EQ(FilesIn(database.parent_path()), std::vector<std::string>{"new.db.bak"});
    }
}

// A second signal, or the stop's patience run out, ends the program at once:
// no destructor runs, and the files are removed as pending ones.
TEST_F(StoppedDatabaseCommand, ADatabaseFileInTheMakingIsRemovedWhenTheProgramEndsAtOnce) {
    // Forked as it stands, so that the child makes its files in this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            interruption::StopOnSignals({std::chrono::minutes(1), "", ""});
            MadeForDatabase made;
            const data::ConnectionPtr connection = OpenForSchema("sqlite:" + database.string(), made);
            connection->Execute("CREATE TABLE Made (Id INTEGER)");
            ::raise(SIGINT);
            ::raise(SIGINT);
            for (;;) std::this_thread::sleep_for(10ms);
        },
        ::testing::ExitedWithCode(130), "");
    EXPECT_EQ(FilesIn(database.parent_path()), std::vector<std::string>{"new.db.bak"});
}

TEST_F(StoppedDatabaseCommand, TheShellUnderWayIsStoppedWaitedForAndToldOf) {
    ASSERT_EQ(RunOrlan({"db", "init", "sqlite:" + database.string()}).exitCode, 0);
    // Long, and writing nothing until its end: the table is there only if the statement ran to it.
    const std::string longStatement =
        "CREATE TABLE Counted AS SELECT COUNT(*) AS Rows FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
        "SELECT x + 1 FROM n WHERE x < 2000000000) SELECT x FROM n)";
    const struct {
        int signal;
        const char* told;
    } stops[] = {
        {SIGINT, "orlan: the sqlite3 shell ended with exit code "},
        {SIGTERM, "orlan: the sqlite3 shell was ended by SIGTERM"},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(interruption::SignalName(stop.signal));
        RunningOrlan orlan({"db", "shell", "--db", "sqlite:" + database.string(), longStatement}, errors);
        ASSERT_TRUE(orlan.Started());
        pid_t shell = 0;
        ASSERT_TRUE(AwaitWhileRunning(orlan, [&] {
            const std::vector<pid_t> children = orlan.Children();
            shell = children.empty() ? 0 : children.front();
            return shell > 0 && HoldsWalWriteLock(shell, database);
        })) << testkit::FileText(errors);
        orlan.Send(stop.signal);
        const auto sent = std::chrono::steady_clock::now();
        const int exitCode = orlan.Wait(60s);
        const bool shellLives = ProcessLives(shell);
        if (shellLives) ::kill(shell, SIGKILL);
        const std::string told = testkit::FileText(errors);
        EXPECT_EQ(exitCode, interruption::ExitCodeOfStop(stop.signal)) << told;
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 4s) << "the shell was not stopped; the program ended at once\n"
                                                                << told;
        EXPECT_FALSE(shellLives) << "the shell ran on after the program";
        EXPECT_NE(told.find(stop.told), std::string::npos) << told;
        EXPECT_EQ(told.find("ended at once"), std::string::npos) << told;
        EXPECT_EQ(TablesNamed(database, "Counted"), 0);
    }
}

// A shell reading a script from a pipe stops reading at the stop and ends as
// if done: the run tells that what it had not read was not run.
TEST_F(StoppedDatabaseCommand, AShellReadingAScriptTellsTheStatementsTheStopLeftUnread) {
    ASSERT_EQ(RunOrlan({"db", "init", "sqlite:" + database.string()}).exitCode, 0);
    const fs::path script = folder.Path() / "script.sql";
    constexpr int kRows = 300000;
    {
        std::ofstream text(script);
        text << "CREATE TABLE Loaded (x INTEGER);\n";
        for (int n = 0; n < kRows; ++n) text << "INSERT INTO Loaded VALUES (" << n << ");\n";
    }
    const std::string db = ShellQuoted(database.string());
    // SIGINT once the shell has begun on the script's rows, a row at a time (a minute at most).
    const Finished run = RunShellCommand(
        ShellQuoted(ORLAN_PROGRAM) + " db shell --db sqlite:" + db + " < " + ShellQuoted(script.string()) +
        " 2>&1 & p=$!; i=0; until sqlite3 " + db + " 'SELECT 1 FROM Loaded LIMIT 1' 2>/dev/null | grep -q 1 || "
        "[ $i -ge 1200 ]; do i=$((i + 1)); sleep 0.05; done; kill -INT $p; wait $p; echo exit=$?");
    // Between two statements, or inside one (its insert undone): either way the rest were not run.
    EXPECT_NE(run.output.find("once SIGINT reached it"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("those it had finished stand, any it had not read were not run"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("exit=" + std::to_string(interruption::ExitCodeOfStop(SIGINT))), std::string::npos)
        << run.output;
    auto connection = data::Connection::Create();
    connection->Open("sqlite:" + database.string());
    data::Recordset rows;
    rows.Open("SELECT COUNT(*) FROM Loaded", connection);
    EXPECT_LT(CLng(rows.Fields(0L).Value()), kRows) << "the stop came after the whole script ran";
}

// Read from a pipe or FIFO whose writer stays open, the shell waits for
// statements that may never come: the stop ends that wait as it ends a
// statement under way, and however the shell stopped, the run tells that
// what it had not read was not run.
TEST_F(StoppedDatabaseCommand, AShellStoppedWhileReadingAScriptSaysTheStatementsLeftUnreadWereNotRun) {
    ASSERT_EQ(RunOrlan({"db", "init", "sqlite:" + database.string()}).exitCode, 0);
    enum class Input { File, Pipe, Fifo };
    enum class Moment { WaitingForMore, InAStatement };
    // Long, and writing nothing until its end: the table is there only if the statement ran to it.
    const std::string script = "SELECT 41+1;\nCREATE TABLE Counted AS SELECT COUNT(*) AS Rows FROM (WITH RECURSIVE "
                               "n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) SELECT x FROM "
                               "n);\nCREATE TABLE After (x);\n";
    const std::string unread = "those it had finished stand, any it had not read were not run\n";
    const struct {
        const char* what;
        Input input;
        Moment moment;
        int signal;
        std::string told;
    } stops[] = {
        {"a pipe, waiting for more", Input::Pipe, Moment::WaitingForMore, SIGINT,
         "orlan: the sqlite3 shell stopped reading its statements once SIGINT reached it: " + unread},
        {"a FIFO, waiting for more", Input::Fifo, Moment::WaitingForMore, SIGTERM,
         "orlan: the sqlite3 shell was ended by SIGTERM: the statement it had under way is undone, " + unread},
        {"a file, in a statement", Input::File, Moment::InAStatement, SIGINT,
         "once SIGINT reached it: the statement it had under way was undone, " + unread},
        {"a pipe, in a statement", Input::Pipe, Moment::InAStatement, SIGINT,
         "once SIGINT reached it: the statement it had under way was undone, " + unread},
    };
    const fs::path file = folder.Path() / "script.sql";
    const fs::path fifo = folder.Path() / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.what);
        // What the shell reads, and the writer of a pipe or FIFO, held open to the end.
        int reads = -1;
        int writes = -1;
        const std::string given = stop.moment == Moment::InAStatement ? script : "SELECT 41+1;\n";
        if (stop.input == Input::File) {
            std::ofstream(file) << given;
            reads = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        } else if (stop.input == Input::Pipe) {
            int ends[2];
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
            reads = ends[0];
            writes = ends[1];
        } else {
            writes = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
            reads = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        }
        ASSERT_GE(reads, 0);
        if (writes >= 0) {
            ASSERT_EQ(::write(writes, given.data(), given.size()), static_cast<ssize_t>(given.size()));
        }
        RunningOrlan orlan({"db", "shell", "--db", "sqlite:" + database.string()}, errors, RunningOrlan::Input{reads});
        ::close(reads);
        ASSERT_TRUE(orlan.Started());
        pid_t shell = 0;
        ASSERT_TRUE(AwaitWhileRunning(orlan, [&] {
            const std::vector<pid_t> children = orlan.Children();
            shell = children.empty() ? 0 : children.front();
            if (shell == 0 || testkit::FileText(errors).find("42\n") == std::string::npos) return false;
            return stop.moment == Moment::InAStatement ? HoldsWalWriteLock(shell, database) : WaitsToReadInput(shell);
        })) << testkit::FileText(errors);
        orlan.Send(stop.signal);
        const auto sent = std::chrono::steady_clock::now();
        const int exitCode = orlan.Wait(60s);
        const auto took = std::chrono::steady_clock::now() - sent;
        if (writes >= 0) ::close(writes);
        const std::string told = testkit::FileText(errors);
        EXPECT_EQ(exitCode, interruption::ExitCodeOfStop(stop.signal)) << told;
        EXPECT_LT(took, 4s) << "the shell was not stopped; the program ended at once\n" << told;
        EXPECT_NE(told.find(stop.told), std::string::npos) << told;
        EXPECT_EQ(told.find("ended at once"), std::string::npos) << told;
        EXPECT_EQ(TablesNamed(database, "After"), 0);
        EXPECT_EQ(TablesNamed(database, "Counted"), 0);
    }
}

}  // namespace
}  // namespace orlan::host
