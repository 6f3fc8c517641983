// One set of exit codes for the whole program: 0 done, 1 the work failed, 2
// the command line is wrong; --help and --version at every level.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

// The run ends with 2 and says why after the program's one mark.
void ExpectRefusedWithTwo(const std::vector<std::string>& arguments, const std::string& said) {
    const Finished finished = RunOrlan(arguments);
    std::string line;
    for (const std::string& word : arguments) line += word + " ";
    EXPECT_EQ(finished.exitCode, 2) << line << "\n" << finished.output;
    EXPECT_EQ(finished.output.rfind("orlan: ", 0), 0u) << line << "\n" << finished.output;
    EXPECT_NE(finished.output.find(said), std::string::npos) << line << "\n" << finished.output;
}

// Whether CLI11, a command or the program refuses it, the message has the
// program's one mark before it.
TEST(ExitCodes, ACommandLineTheProgramCannotReadEndsWithTwo) {
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{}, "A subcommand is required"},
        {{"db"}, "A subcommand is required"},
        {{"db", "init"}, "CONNECTION is required"},
        {{"bogus"}, "unknown command 'bogus'; the commands are: demo, db"},
        {{"report", "utilisation", "--from", "2024/01", "--from", "2024/02", "--to", "2024/03"},
         "--from: At Most 1 required but received 2"},
        {{"report", "utilisation", "--from", "2024-01", "--to", "2024/02"},
         "--from takes a financial year and period as YYYY/PP, not \"2024-01\""},
        {{"report", "outstanding-orders", "--from", "2024/01", "--to", "24/02"},
         "--to takes a financial year and period as YYYY/PP, not \"24/02\""},
        {{"report", "order-billings", "--from-week", "2024-01-07"}, "--to-week takes a date as YYYY-MM-DD, and none was given"},
        {{"report", "order-billings", "--from", "2024/01", "--from-week", "2024-01-07"}, "give either --from and --to"},
        {{"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/02"}, "--xlsx FILE or --print is required"},
        {{"pivot", "NOSUCH", "--print"}, "no pivot NOSUCH (the pivots: PRJFR007,"},
        {{"report", "--company", "one", "utilisation"}, "--company"},
        {{"mail", "sink", "--port", "seventy"}, "--port"},
        {{"log", "--last", "0"}, "--last takes a number of rows from 1 on"},
        {{"report", "employee-utilisation", "--from", "2024/01", "--to", "2024/01", "--measures", "act,var"},
         "var is the second measure less the first"},
    };
    for (const auto& c : cases) ExpectRefusedWithTwo(c.arguments, c.said);
}

// An option the command would not read is refused, never taken and left to
// do nothing: the reader learns at once that it has no effect there.
TEST(ExitCodes, AnOptionThatWouldDoNothingIsRefusedWithTwo) {
    const std::vector<std::string> periods{"--from", "2027/01", "--to", "2027/02", "--print"};
    const std::vector<std::string> days{"--from-date", "2026-12-01", "--to-date", "2026-12-19", "--print"};
    const auto with = [](std::vector<std::string> words, const std::vector<std::string>& more) {
        words.insert(words.end(), more.begin(), more.end());
        return words;
    };
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"report", "outstanding-orders", "--from", "2027/01", "--to", "2027/02", "--total-prior"},
         "The following argument was not expected: --total-prior"},
        {with({"pivot", "PRJFR007", "--posted"}, periods), "--posted: PRJFR007 does not read it (PRJFR009, PRJFR010 and HRMFR006 do)"},
        {with({"pivot", "PRJFR007", "--type", "Employee Actual Hours Billable"}, periods), "--type: PRJFR007 does not read it"},
        {with({"pivot", "PRJFR011", "--type", "Employee Hours"}, periods), "--type: Employee Hours not in"},
        {with({"pivot", "PRJFR007", "--from-date", "2026-12-01"}, periods), "--from-date: PRJFR007 does not read it"},
        {with({"pivot", "PRJFR021", "--to", "2027/02"}, days), "--to: PRJFR021 does not read it"},
    };
    for (const auto& c : cases) ExpectRefusedWithTwo(c.arguments, c.said);
}

// An input a command names that is not there (a database file, a record of
// it, a file or folder it reads) is a command line naming what is not:
// every command refuses it alike, exit 2, naming it.
TEST(ExitCodes, AnInputACommandNamesThatIsNotThereEndsWithTwoOnEveryCommand) {
    const testkit::TemporaryFolder folder("orlan-not-there");
    const std::string firm = "sqlite:" + (folder.Path() / "firm.db").string();
    ASSERT_EQ(RunOrlan({"db", "init", firm}).exitCode, 0);
    {
        auto connection = data::Connection::Create();
        connection->Open(firm);
        connection->Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'Home')");
    }
    const std::string none = (folder.Path() / "none").string();
    const std::string noDatabase = "sqlite:" + none + ".db";
    const std::string out = (folder.Path() / "out.pdf").string();
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } cases[] = {
        {{"log", "--db", noDatabase}, "the SQLite database file " + none + ".db is not there"},
        {{"db", "shell", "--db", noDatabase, "SELECT 1"}, "the SQLite database file " + none + ".db is not there"},
        {{"report", "--db", noDatabase, "utilisation", "--from", "2027/01", "--to", "2027/02"},
         "the SQLite database file " + none + ".db is not there"},
        {{"pivot", "PRJFR007", "--from", "2027/01", "--to", "2027/02", "--print", "--db", noDatabase},
         "the SQLite database file " + none + ".db is not there"},
        {{"print", "invoice", "00010002", "--out", out, "--db", noDatabase}, "the SQLite database file " + none + ".db is not there"},
        {{"print", "invoice", "99999", "--out", out, "--db", firm}, "no invoice 99999 in the database"},
        {{"print", "quote", "Q999999", "--out", out, "--db", firm}, "no quote Q999999 in the database"},
        {{"print", "quote", "Q999999", "--stored-version", "1", "--out", out, "--db", firm},
         "no quote Q999999 version 1 in the database"},
        {{"report", "--db", firm, "quote", "Q999999", "--from", "2027/01", "--to", "2027/02"}, "Q999999"},
        {{"plan", "show", none + ".mpp"}, "the plan file " + none + ".mpp does not exist"},
        {{"plan", "save", none + ".mpp", (folder.Path() / "copy.mpp").string()}, "the plan file " + none + ".mpp does not exist"},
        {{"workbook", "show", none + ".xlsx"}, "the workbook " + none + ".xlsx does not exist"},
        {{"grid", "show", none + ".grid"}, "the layout file " + none + ".grid does not exist"},
        {{"rtf", none + ".rtf"}, "the rich text or property-bag file " + none + ".rtf does not exist"},
        {{"attachments", none}, "the folder " + none + " does not exist"},
        {{"mail", "profiles", none + ".xml"}, "the mail profiles file " + none + ".xml does not exist"},
        {{"mail", "send", "--server", "127.0.0.1:9", "--from", "ann@example.com", "--to", "bob@example.com", "--attach",
          none + ".csv"},
         "the attachment " + none + ".csv does not exist"},
    };
    for (const auto& c : cases) ExpectRefusedWithTwo(c.arguments, c.said);
    EXPECT_FALSE(std::filesystem::exists(none + ".db")) << "a database that is not there is not made";
}

// Whatever fails where no command catches it (here the current folder,
// gone before the program starts) ends the run with 1 and its reason, never
// with an abort.
TEST(ExitCodes, AFailureNoCommandCatchesEndsWithOneAndItsReason) {
    const testkit::TemporaryFolder folder("orlan-gone");
    const std::filesystem::path gone = folder.Path() / "gone";
    std::filesystem::create_directory(gone);
    const Finished finished = RunShellCommand("cd '" + gone.string() + "' && rmdir '" + gone.string() + "' && '" +
                                              ORLAN_PROGRAM + "' log");
    EXPECT_EQ(finished.exitCode, 1) << finished.output;
    EXPECT_EQ(finished.output.rfind("orlan: ", 0), 0u) << finished.output;
    EXPECT_NE(finished.output.find("No such file or directory"), std::string::npos) << finished.output;
    EXPECT_EQ(finished.output.find("terminate"), std::string::npos) << finished.output;
}

// The commands the help lists under a command, read from its help.
std::vector<std::string> SubcommandsOf(const std::string& help) {
    std::vector<std::string> names;
    std::istringstream lines(help);
    bool listed = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Subcommands:") {
            listed = true;
        } else if (listed && line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') {
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        } else if (listed && line.empty()) {
            listed = false;
        }
    }
    return names;
}

// Every command the program has, found from the top help down.
void ExpectHelpAndVersion(const std::vector<std::string>& command, int& commandsSeen) {
    ++commandsSeen;
    std::string named;
    for (const std::string& word : command) named += word + " ";
    std::vector<std::string> help = command;
    help.push_back("--help");
    const Finished helped = RunOrlan(help);
    EXPECT_EQ(helped.exitCode, 0) << named << "\n" << helped.output;
    EXPECT_NE(helped.output.find("Usage:"), std::string::npos) << named << "\n" << helped.output;
    std::vector<std::string> version = command;
    version.push_back("--version");
    const Finished told = RunOrlan(version);
    EXPECT_EQ(told.exitCode, 0) << named << "\n" << told.output;
    EXPECT_EQ(told.output, std::string("orlan ") + ORLAN_VERSION + "\n") << named;
    for (const std::string& sub : SubcommandsOf(helped.output)) {
        std::vector<std::string> deeper = command;
        deeper.push_back(sub);
        ExpectHelpAndVersion(deeper, commandsSeen);
    }
}

TEST(ExitCodes, HelpAndVersionAnswerWithZeroAtEveryLevel) {
    int commandsSeen = 0;
    ExpectHelpAndVersion({}, commandsSeen);
    EXPECT_GT(commandsSeen, 30) << "the walk found the commands under the top help";
}

}  // namespace
}  // namespace orlan::host
