// SIGINT while the database commits a step's transaction cancels the commit
// on the server: the command ends at once as interrupted, told so, and
// nothing of that transaction is kept, then or later. On each server pass
// through its own connection text (the PostgreSQL URL, or the SQL Server
// form over ODBC).
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Conversions.h"

namespace orlan::host {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// Every commit that writes a row of any table takes a minute: a check deferred to it.
constexpr const char* kSlowCommits = R"(
CREATE FUNCTION slow_commit_check() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF current_query() ~* 'commit\s*;?\s*$' THEN
        PERFORM set_config('application_name', 'commit of ' || TG_TABLE_NAME, true);
        PERFORM pg_sleep(60);
    END IF;
    RETURN NULL;
END $$;
DO $$ DECLARE t record; BEGIN
    FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = current_schema() LOOP
        EXECUTE format('CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT OR UPDATE OR DELETE ON %I '
                       'DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION slow_commit_check()', t.tablename);
    END LOOP;
END $$;
)";

class StoppedCommit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testkit::TestDatabase::OnServer()) GTEST_SKIP() << "a SQLite commit does no deferred work to cut short";
        database_ = "orlan_stopped_commit_" + std::to_string(::getpid());
        OnServer("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        OnServer("CREATE DATABASE " + database_);
        text_ = testkit::TestDatabase::ServerConnectionText(database_);
    }
    void TearDown() override {
        if (!database_.empty()) OnServer("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    }

    static void OnServer(const std::string& sql) {
        auto admin = data::Connection::Create();
        admin->Open(std::getenv("ORLAN_TEST_DB"));
        admin->Execute(sql);
    }
    static Variant Answer(const data::ConnectionPtr& connection, const std::string& sql) {
        data::Recordset answer;
        answer.Open(sql, connection);
        return answer.IsEOF() ? Variant::Null() : Variant(answer.Fields(0L).Value());
    }
    static bool Await(const std::function<bool()>& came) {
        const auto deadline = steady_clock::now() + 60s;
        while (!came()) {
            if (steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    std::string database_;
    std::string text_;
};

TEST_F(StoppedCommit, SIGINTWhileTheDatabaseCommitsCancelsTheCommitAndKeepsNothingOfIt) {
    const Finished init = RunOrlan({"db", "init", text_});
    ASSERT_EQ(init.exitCode, 0) << init.output;
    const auto watched = data::Connection::Create();
    watched->Open(text_);
    watched->Execute(kSlowCommits);

    // The demo's first commit of the firm is the one stopped.
    const testkit::TemporaryFolder folder("orlan-stopped-commit");
    const std::filesystem::path pidFile = folder.Path() / "pid";
    std::string command = "echo $$ >'" + pidFile.string() + "'; exec '" ORLAN_PROGRAM "'";
    for (const std::string& word : DemoAsOfToday({"--folder", (folder.Path() / "demo").string(), "--db", text_}))
        command += " '" + word + "'";
    auto demo = std::async(std::launch::async, [&] { return RunShellCommand(command); });
    const auto demoPid = [&] {
        long pid = 0;
        std::ifstream(pidFile) >> pid;
        return static_cast<pid_t>(pid);
    };
    // Whatever fails below, the demo does not run on through its minute-long commits.
    struct EndTheDemo {
        std::future<Finished>& demo;
        std::function<pid_t()> pid;
        ~EndTheDemo() {
            if (demo.valid() && demo.wait_for(0s) != std::future_status::ready && pid() > 0) ::kill(pid(), SIGKILL);
        }
    } endTheDemo{demo, demoPid};
    std::string committing;
    const bool came = Await([&] {
        committing = CStr(Answer(watched, "SELECT COALESCE(MAX(application_name), '') FROM pg_stat_activity "
                                          "WHERE datname = '" + database_ + "' AND wait_event = 'PgSleep'"));
        return !committing.empty() || demo.wait_for(0s) == std::future_status::ready;
    });
    ASSERT_TRUE(came && !committing.empty()) << "no commit showed";
    ASSERT_GT(demoPid(), 0);
    ::kill(demoPid(), SIGINT);
    const auto signalled = steady_clock::now();
    ASSERT_EQ(demo.wait_for(30s), std::future_status::ready) << "the demo ran on";
    const auto tookToEnd = steady_clock::now() - signalled;
    const Finished ended = demo.get();
    EXPECT_EQ(ended.exitCode, 130) << ended.output;
    EXPECT_LT(tookToEnd, 5s) << ended.output;
    EXPECT_NE(ended.output.find("The statement was cancelled: the program was interrupted by SIGINT"), std::string::npos)
        << ended.output;
    EXPECT_EQ(ended.output.find("ended at once"), std::string::npos) << ended.output;

    // Once every session of the demo is gone, nothing of the commit's table is there.
    EXPECT_TRUE(Await([&] {
        return CLng(Answer(watched, "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = '" + database_ +
                                        "' AND pid <> pg_backend_pid()")) == 0;
    }));
    const std::string table = committing.substr(std::string("commit of ").size());
    EXPECT_EQ(CLng(Answer(watched, "SELECT COUNT(*) FROM " + table)), 0) << committing;
    watched->Close();
}

}  // namespace
}  // namespace orlan::host
