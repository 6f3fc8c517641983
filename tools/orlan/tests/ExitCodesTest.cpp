// One set of exit codes for the whole program: 0 done, 1 the work failed, 2
// the command line is wrong; --help and --version at every level.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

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
    for (const auto& c : cases) {
        const Finished finished = RunOrlan(c.arguments);
        std::string line;
        for (const std::string& word : c.arguments) line += word + " ";
        EXPECT_EQ(finished.exitCode, 2) << line << "\n" << finished.output;
        EXPECT_EQ(finished.output.rfind("orlan: ", 0), 0u) << line << "\n" << finished.output;
        EXPECT_NE(finished.output.find(c.said), std::string::npos) << line << "\n" << finished.output;
    }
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
    // A command whose own --version takes a value (a quote's stored version) keeps it.
    if (helped.output.find("--version INT") == std::string::npos) {
        std::vector<std::string> version = command;
        version.push_back("--version");
        const Finished told = RunOrlan(version);
        EXPECT_EQ(told.exitCode, 0) << named << "\n" << told.output;
        EXPECT_EQ(told.output, std::string("orlan ") + ORLAN_VERSION + "\n") << named;
    }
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
