// How the pages' examples are read and their quoted output held against
// what the commands print: the check of the pages stands on it.
#include <gtest/gtest.h>

#include <string>

#include "PageExamples.h"

namespace orlan::host {
namespace {

TEST(PageExamples, ReadsTheCommandsOfShBlocksAndTheOutputTheTextBlockAfterThemQuotes) {
    const PageExamples read = ReadPageExamples(
        "# A page\n"
        "```\n"
        "orlan report NAME [OPTIONS]\n"
        "```\n"
        "Run:\n"
        "```sh\n"
        "# a comment, no command\n"
        "orlan mail sink --port 2525 --count 1 &\n"
        "orlan mail send --to \"a # b\" \\\n"
        "    --subject Hi\n"
        "\n"
        "orlan print invoice 99999 --out /tmp/x.pdf   # exit 2: there is no such invoice\n"
        "```\n"
        "It prints:\n"
        "  ```text\n"
        "  sent to 127.0.0.1:2525\n"
        "  ```\n");
    ASSERT_TRUE(read.faults.empty()) << read.faults.front();
    ASSERT_EQ(read.examples.size(), 1u) << "a block without info string is no example";
    const PageExample& example = read.examples.front();
    EXPECT_EQ(example.line, 6);
    ASSERT_EQ(example.commands.size(), 3u);
    EXPECT_EQ(example.commands[0].text, "orlan mail sink --port 2525 --count 1");
    EXPECT_TRUE(example.commands[0].background);
    EXPECT_EQ(example.commands[1].text, "orlan mail send --to \"a # b\"  --subject Hi");
    EXPECT_EQ(example.commands[1].line, 9);
    EXPECT_FALSE(example.commands[1].background);
    EXPECT_EQ(example.commands[1].exitCode, 0);
    EXPECT_EQ(example.commands[2].text, "orlan print invoice 99999 --out /tmp/x.pdf");
    EXPECT_EQ(example.commands[2].exitCode, 2);
    ASSERT_EQ(example.quoted.size(), 1u);
    EXPECT_EQ(example.quoted.front().line, 16);
    EXPECT_EQ(example.quoted.front().lines, std::vector<std::string>{"sent to 127.0.0.1:2525"})
        << "a block in a list item loses the indentation of its fence";
}

TEST(PageExamples, ATextBlockUnderNoCommandsOrABlockNeverClosedIsAFault) {
    EXPECT_EQ(ReadPageExamples("```text\nsome output\n```\n").faults,
              std::vector<std::string>{"line 1: a text block quotes the output of no sh block above it"});
    EXPECT_EQ(ReadPageExamples("```sh\norlan log\n").faults, std::vector<std::string>{"line 1: a block is never closed"});
}

TEST(PageExamples, AQuoteHoldsWhenItsLinesFollowOneAnotherInTheOutputElisionsAside) {
    const std::string output =
        "Period end\n"
        "  current period: 2027/04, October 2026\n"
        "\n"
        "  ready to post timesheets: yes   \n"
        "  ready to post debtors: no\n"
        "Capacity\n";
    const struct {
        const char* name;
        std::vector<std::string> quoted;
        bool holds;
    } cases[] = {
        {"lines in a row, blank lines and trailing blanks aside",
         {"Period end", "  current period: 2027/04, October 2026", "  ready to post timesheets: yes"}, true},
        {"... within a line stands for any text", {"  current period: 2027/04, ...", "  ready to post ...: yes"}, true},
        {"a line ... alone stands for any lines", {"Period end", "  ...", "Capacity"}, true},
        {"a line left out between two is a fault", {"Period end", "  ready to post timesheets: yes"}, false},
        {"lines out of order are a fault", {"Capacity", "...", "Period end"}, false},
        {"a line differing in its indentation is a fault", {"ready to post debtors: no"}, false},
        {"the text around ... must stand at the line's ends", {"Period ... end"}, false},
    };
    for (const auto& c : cases) {
        const auto mismatch = FindQuoteMismatch({10, c.quoted}, output);
        EXPECT_EQ(!mismatch.has_value(), c.holds) << c.name;
    }
}

TEST(PageExamples, AMismatchNamesThePageLineAndWhatTheOutputHasInItsPlace) {
    const auto mismatch = FindQuoteMismatch({20, {"Period end", "  current period: 2027/05, ...", "  more"}},
                                            "Period end\n  current period: 2027/04, October 2026\n");
    ASSERT_TRUE(mismatch);
    EXPECT_EQ(mismatch->quotedLine, 21);
    EXPECT_EQ(mismatch->quoted, "  current period: 2027/05, ...");
    EXPECT_EQ(mismatch->expectedAfter, "Period end");
    EXPECT_EQ(mismatch->found, "  current period: 2027/04, October 2026");
}

}  // namespace
}  // namespace orlan::host
