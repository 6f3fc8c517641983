// Every report and command on the demo's firm, on every back end. On the
// pass over ODBC: `orlan db init` and `orlan demo --db` by the SQL Server
// form, then each command on that database twice, through the server's URL
// and over ODBC, printing the same both ways. On the SQLite pass: the demo's
// own SQLite file. None ends with a signal.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "WorkbookReader.h"
#include "orlan/data/Connection.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/SystemNodes.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/testkit/XmlDocuments.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

// A financial period "YYYY/PP" moved by whole periods, twelve to the year.
std::string ShiftedPeriod(const std::string& period, int by) {
    const int index = std::stoi(period.substr(0, 4)) * 12 + std::stoi(period.substr(5, 2)) - 1 + by;
    return fmt::format("{:04}/{:02}", index / 12, index % 12 + 1);
}

// A printed document's text, line by line in the order it is printed.
std::string PrintedText(const fs::path& pdf) {
    return RunShellCommand("pdftotext -layout '" + pdf.string() + "' -").output;
}

std::string Captured(const std::string& story, const char* pattern) {
    std::smatch found;
    if (!std::regex_search(story, found, std::regex(pattern))) return {};
    return found[1];
}

class ServerRoad : public ::testing::Test {
protected:
    // The database, its schema and its firm, made once for the suite.
    static void SetUpTestSuite() {
        const char* server = std::getenv("ORLAN_TEST_DB");
        const char* url = std::getenv("ORLAN_TEST_PG_URL");
        const bool overOdbc = server != nullptr && url != nullptr &&
                              data::ParseConnectionItems(server).form == data::ConnectionTextForm::Keywords;
        // The PostgreSQL pass's road, the server's URL, is taken beside ODBC on the pass over ODBC.
        if (testkit::TestDatabase::OnServer() && !overOdbc) return;
        folder_ = new testkit::TemporaryFolder("orlan-server-road");
        const fs::path demoFolder = folder_->Path() / "demo";
        if (!overOdbc) {
            roads_ = {"sqlite:" + (demoFolder / "orlan-demo.db").string()};
            demo_ = new Finished(
                RunOrlanInto(DemoAsOfToday({"--folder", demoFolder.string()}), folder_->Path() / "story.txt"));
            return;
        }
        name_ = "orlan_road_" + std::to_string(::getpid());
        Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        Admin("CREATE DATABASE " + name_);
        const std::string odbc = testkit::TestDatabase::ServerConnectionText(name_);
        roads_ = {testkit::WithDatabase(url, name_), odbc};
        init_ = new Finished(RunOrlan({"db", "init", odbc}));
        demo_ = new Finished(
            RunOrlanInto(DemoAsOfToday({"--folder", demoFolder.string(), "--db", odbc}), folder_->Path() / "story.txt"));
    }
    static void TearDownTestSuite() {
        if (!name_.empty()) Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        delete init_;
        delete demo_;
        delete folder_;
    }

    void SetUp() override {
        if (folder_ == nullptr)
            GTEST_SKIP() << "the server's URL is taken on the pass over ODBC, beside ODBC to the same server";
        if (init_ != nullptr) {
            ASSERT_EQ(init_->exitCode, 0) << init_->output;
            ASSERT_NE(init_->output.find("created the schema"), std::string::npos) << init_->output;
        }
        ASSERT_EQ(demo_->exitCode, 0) << demo_->output.substr(demo_->output.size() - std::min<std::size_t>(demo_->output.size(), 4000));
    }

    // The shell's words that print the demo's invoice 00010002 by the road into --out.
    static std::string PrintInvoice(const std::string& road) {
        return ShellQuoted(ORLAN_PROGRAM) + " print invoice 00010002 --db=" + ShellQuoted(road) + " --out ";
    }
    // Whether the invoice is stamped printed, its stamp taken away first when asked.
    static bool Stamped(const std::string& road, bool takeAway = false) {
        auto connection = data::Connection::Create();
        connection->Open(road);
        if (takeAway) connection->Execute("UPDATE InvoiceHeader SET DatePrinted = NULL WHERE InvoiceNumber = '00010002'");
        data::Recordset invoice;
        invoice.Open("SELECT DatePrinted FROM InvoiceHeader WHERE InvoiceNumber = '00010002'", {}, connection);
        return !invoice.IsEOF() && invoice.Fields("DatePrinted").Value().IsDate();
    }

    static void Admin(const std::string& sql) {
        auto admin = data::Connection::Create();
        admin->Open(std::getenv("ORLAN_TEST_DB"));
        admin->Execute(sql);
    }

    // Every report and command that reads the database, with arguments for
    // the demo's firm; a file a command writes goes into the folder named.
    static std::vector<std::vector<std::string>> Commands(const fs::path& out) {
        const std::string& story = demo_->output;
        const std::string now = Captured(story, R"(falls in financial period (\d{4}/\d{2}))");
        // Six periods up to today's, fewer when the firm's calendar starts later.
        const auto [calendarYear, calendarPeriod] = sample::SampleYearAndPeriod(sample::SampleCalendarStart());
        const std::string first =
            std::max(ShiftedPeriod(now, -5), fmt::format("{}/{:02}", calendarYear, calendarPeriod));
        const std::string later = ShiftedPeriod(now, 2);
        const std::string fromWeek = Captured(story, R"(weekly hours by kind, weeks ending (\S+) to)");
        const std::string toWeek = Captured(story, R"(weekly hours by kind, weeks ending \S+ to (\S+)\n)");
        std::vector<std::vector<std::string>> commands = {
            {"report", "quote", "Q000001", "--from", first, "--to", later},
            {"report", "quote", "Q000001", "--from", first, "--to", now, "--weeks", "--include-tax"},
            {"report", "utilisation", "--from", first, "--to", now},
            {"report", "--csv", "utilisation", "--from", first, "--to", now, "--weeks"},
            {"report", "weekly-hours", "--from-week", fromWeek, "--to-week", toWeek},
            {"report", "employee-utilisation", "--from", now, "--to", later, "--measures", "bud,act,var", "--ytd"},
            {"report", "order-value", "--from", first, "--to", now, "--by-project", "--total-prior"},
            {"report", "order-revenue", "--from", first, "--to", now},
            {"report", "outstanding-orders", "--from", first, "--to", now},
            {"report", "order-revenue-forecast", "--from", now, "--to", later, "--layout", "3"},
            {"report", "order-billings", "--from", now, "--to", later, "--layout", "3"},
            {"report", "order-billings", "--from-week", fromWeek, "--to-week", toWeek, "--layout", "2"},
            {"report", "timesheet-analysis", "--from-week", fromWeek, "--to-week", toWeek},
            {"report", "billing-values", "--run", "value", "--from", first, "--to", now, "--by-project"},
            {"report", "billing-values", "--run", "outstanding", "--from", first, "--to", now, "--status"},
            {"report", "billing-values", "--run", "provisional", "--from", first, "--to", now},
            {"report", "billing-values", "--run", "billings", "--from", first, "--to", now, "--weeks"},
            {"print", "invoice", "00010002", "--out", (out / "invoice.pdf").string()},
            {"print", "invoice", "00010002", "--portrait", "--out", (out / "portrait.pdf").string()},
            {"print", "quote", "Q000001", "--out", (out / "quote.pdf").string()},
            {"log", "--last", "50"},
            {"db", "init"},
        };
        for (const char* pivot : {"PRJFR007", "PRJFR008", "PRJFR015", "PRJFR016", "PRJFR021", "PRJFR010", "PRJFR009",
                                  "PRJFR011", "PRJFR005", "PRJFR004", "HRMFR005", "HRMFR006", "HRMFR007", "HRMFR008",
                                  "SYSFR001", "SYSFR002", "SYSFR003", "SYSFR004", "SYSFR005", "PRJFR019", "PRJFR020"}) {
            // Each takes the range it reads: days, or financial periods.
            const std::string id = pivot;
            const bool byDays = id == "PRJFR021" || id == "PRJFR009" || id == "PRJFR010" || id.starts_with("HRMFR");
            std::vector<std::string> command{"pivot", id, "--print", "--xlsx", (out / (id + ".xlsx")).string()};
            if (byDays) command.insert(command.end(), {"--from-date", fromWeek, "--to-date", toWeek});
            else command.insert(command.end(), {"--from", first, "--to", now});
            commands.push_back(std::move(command));
        }
        return commands;
    }

    // The command on the database the text names: db init takes it as its
    // argument, print's commands as their option, the others as their command's.
    static Finished RunOn(std::vector<std::string> command, const std::string& database) {
        if (command[0] == "db") command.push_back(database);
        else command.insert(command.begin() + (command[0] == "print" ? 2 : 1), "--db=" + database);
        return RunOrlan(command);
    }

    static inline testkit::TemporaryFolder* folder_ = nullptr;
    static inline std::string name_;
    // The texts the commands reach the database by: the URL and ODBC, or the SQLite file.
    static inline std::vector<std::string> roads_;
    static inline Finished* init_ = nullptr;
    static inline Finished* demo_ = nullptr;
};

// The server asks for a password, which the demo was given in its connection
// text: no file it left (its hives, its password file aside, workbooks, PDFs,
// the story) holds it in clear.
TEST_F(ServerRoad, NoFileTheDemoLeftHoldsTheServersPassword) {
    const std::string password = testkit::TestDatabase::ServerPassword();
    if (init_ == nullptr || password.empty()) GTEST_SKIP() << "the demo ran on SQLite";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_->Path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "pgpass") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path();
    }
    const fs::path kept = folder_->Path() / "demo" / "registry" / "pgpass";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(fs::status(kept).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

// The biller's logo is the demo's file, in its folder, whatever database it
// ran on: never one every user of the machine shares.
TEST_F(ServerRoad, TheBillersLogoIsTheOneInTheDemosFolder) {
    const fs::path logo = folder_->Path() / "demo" / "orlan-sample-logo.png";
    ASSERT_TRUE(fs::exists(logo));
    EXPECT_EQ(testkit::FileText(logo).substr(1, 3), "PNG");
    for (const std::string& road : roads_) {
        auto connection = data::Connection::Create();
        connection->Open(road);
        data::Recordset biller;
        biller.Open("SELECT bildInvoiceLogoFileName, bildCustomerQuoteOrderLogoFileName FROM BillerDetails", {},
                    connection);
        ASSERT_FALSE(biller.IsEOF()) << road;
        EXPECT_EQ(CStr(biller.Fields(0L).Value()), logo.string()) << road;
        EXPECT_EQ(CStr(biller.Fields(1L).Value()), logo.string()) << road;
    }
}

TEST_F(ServerRoad, EveryReportAndCommandEndsWithoutASignalAndPrintsTheSameOnEveryRoadToTheDatabase) {
    // Each road writes its documents into a folder of its own; the first road's output is the one to match.
    std::vector<fs::path> out;
    std::vector<std::vector<std::vector<std::string>>> commands;
    for (std::size_t road = 0; road < roads_.size(); ++road) {
        out.push_back(folder_->Path() / ("road" + std::to_string(road)));
        fs::create_directories(out.back());
        commands.push_back(Commands(out.back()));
    }
    for (std::size_t i = 0; i < commands.front().size(); ++i) {
        SCOPED_TRACE(Join(commands.front()[i], " "));
        // A command's runs side by side, one a road.
        std::vector<std::future<Finished>> runs;
        for (std::size_t road = 0; road < roads_.size(); ++road)
            runs.push_back(std::async(std::launch::async, [&, road] { return RunOn(commands[road][i], roads_[road]); }));
        std::vector<Finished> finished;
        for (auto& run : runs) finished.push_back(run.get());
        for (std::size_t road = 0; road < roads_.size(); ++road) {
            SCOPED_TRACE(roads_[road]);
            // A signal leaves no exit code (RunOrlan answers -1).
            EXPECT_GE(finished[road].exitCode, 0) << finished[road].output;
            EXPECT_EQ(finished[road].exitCode, 0) << finished[road].output;
            if (road > 0) {
                EXPECT_EQ(Replace(finished[road].output, out[road].string(), out[0].string()), finished[0].output);
            }
        }
    }
    // The documents written are alike too: a workbook's parts but its time
    // stamps; a PDF to the byte count (its time stamps have one length) and
    // its printed text, in the order it is printed.
    for (std::size_t road = 1; road < roads_.size(); ++road)
        for (const auto& entry : fs::directory_iterator(out[0])) {
            SCOPED_TRACE(entry.path().filename().string());
            const fs::path other = out[road] / entry.path().filename();
            ASSERT_TRUE(fs::exists(other));
            if (entry.path().extension() != ".xlsx") {
                EXPECT_EQ(fs::file_size(other), fs::file_size(entry.path()));
                const std::string printed = PrintedText(entry.path());
                EXPECT_NE(printed.find_first_not_of(" \n\f"), std::string::npos) << "no text read from the PDF";
                EXPECT_EQ(PrintedText(other), printed);
                continue;
            }
            auto first = excel::testing::ReadParts(entry.path()), theirs = excel::testing::ReadParts(other);
            first.erase("docProps/core.xml");
            theirs.erase("docProps/core.xml");
            EXPECT_EQ(theirs, first);
        }
}

// The sample calendar ends with its financial year, on the suite's own day a
// Friday: its last week ends after its last day, and is reported like any
// other on every road.
TEST_F(ServerRoad, TheCalendarsLastWeekIsReportedLikeAnyOther) {
    const auto db = data::Connection::Create();
    db->Open(roads_.front());
    const Date last = CDate(testkit::ReadScalar(db, "SELECT MAX(\"Week End Date\") FROM WEEKENDDAYS"));
    const std::string weeks = IsoDate(Date(last.Serial() - 7)) + " to " + IsoDate(last);
    for (const std::string& road : roads_) {
        SCOPED_TRACE(road);
        for (const auto& [report, title] : {std::pair{"weekly-hours", "Weekly hours by kind"},
                                            std::pair{"timesheet-analysis", "Resource timesheet analysis"}}) {
            const Finished finished = RunOn({"report", report, "--from-week", IsoDate(Date(last.Serial() - 7)),
                                             "--to-week", IsoDate(last)},
                                            road);
            EXPECT_EQ(finished.exitCode, 0) << finished.output;
            EXPECT_NE(finished.output.find(std::string(title) + ", weeks ending " + weeks + "\n"), std::string::npos)
                << finished.output;
        }
    }
}

// As a shell's redirection would: down a pipe the PDF alone, what was
// written told on standard error; a device written in place, never replaced.
TEST_F(ServerRoad, APrintedInvoiceGoesDownAPipeAloneOrIntoADeviceInPlace) {
    const fs::path out = folder_->Path() / "into-nodes";
    fs::create_directories(out);
    const std::optional<fs::path> device = testkit::DeviceLike(out, "/dev/null");
    for (const std::string& road : roads_) {
        SCOPED_TRACE(road);
        ASSERT_FALSE(Stamped(road, true));
        const fs::path pdf = out / "piped.pdf", told = out / "told.txt", exitCode = out / "exit.txt";
        // In a group of its own: the redirections RunShellCommand adds are the group's, not cat's.
        const Finished piped = RunShellCommand("{ { " + PrintInvoice(road) + "/dev/stdout 2>" + ShellQuoted(told.string()) +
                                               "; echo $? >" + ShellQuoted(exitCode.string()) + "; } | cat >" +
                                               ShellQuoted(pdf.string()) + "; }");
        EXPECT_EQ(piped.exitCode, 0) << piped.output;
        EXPECT_EQ(testkit::FileText(exitCode), "0\n") << testkit::FileText(told);
        const std::string bytes = testkit::FileText(pdf);
        EXPECT_TRUE(bytes.starts_with("%PDF-"));
        EXPECT_TRUE(bytes.ends_with("%%EOF\n"));
        EXPECT_EQ(testkit::FileText(told), "invoice 00010002 written to /dev/stdout\n");
        EXPECT_TRUE(Stamped(road));
        if (!device) continue;
        const Finished written = RunShellCommand(PrintInvoice(road) + ShellQuoted(device->string()));
        EXPECT_EQ(written.exitCode, 0) << written.output;
        EXPECT_EQ(testkit::NodeType(*device), static_cast<mode_t>(S_IFCHR));
    }
    if (!device) GTEST_SKIP() << "no copy of /dev/null may be made here: the pipe alone was printed into";
}

// A disk that takes only part of the document (a small file system of the
// print's own): the failure names the format written, and the invoice
// stays unstamped, as it was.
TEST_F(ServerRoad, APrintOntoAFullDiskNamesThePdfFormatAndLeavesTheInvoiceUnstamped) {
    const fs::path small = folder_->Path() / "small-disk";
    fs::create_directories(small);
    const auto onSmallDisk = [&](const std::string& command) {
        return RunShellCommand("unshare -m sh -c " +
                               ShellQuoted("mount -t tmpfs -o size=16k tmpfs " + ShellQuoted(small.string()) + " && " + command));
    };
    if (onSmallDisk("true").exitCode != 0) GTEST_SKIP() << "no file system of the test's own may be mounted here";
    for (const std::string& road : roads_) {
        SCOPED_TRACE(road);
        ASSERT_FALSE(Stamped(road, true));
        const Finished full = onSmallDisk(PrintInvoice(road) + ShellQuoted((small / "invoice.pdf").string()));
        EXPECT_EQ(full.exitCode, 1) << full.output;
        EXPECT_NE(full.output.find("invoice 00010002 was not printed; the error log says why:\n"
                                   "  ARRMD010-008:- Error exporting to PDF format.\n"
                                   "  The file " + (small / "invoice.pdf").string()),
                  std::string::npos)
            << full.output;
        EXPECT_NE(full.output.find("cannot be written: No space left on device"), std::string::npos) << full.output;
        EXPECT_FALSE(Stamped(road));
    }
}

}  // namespace
}  // namespace orlan::host
