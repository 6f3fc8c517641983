#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orlan::host {

// The examples of a page, as the page marks them. A fenced block with the
// info string `sh` holds commands a reader types, one a line (a line ending
// in `\` goes on on the next; blank lines and `#` comments are none); a
// command's comment `# exit N` says the exit code it ends with, else 0. A
// block `text` quotes what the commands of the last `sh` block above it
// print. Every other block (no info string) is neither: a synopsis, a file's
// content.
struct PageCommand {
    int line = 0;  // where it begins on the page, from 1
    std::string text;  // as typed, the lines joined, without its comment
    int exitCode = 0;
    bool background = false;  // ends in `&`: runs on while the next ones run
};

struct QuotedOutput {
    int line = 0;  // of its first quoted line
    std::vector<std::string> lines;
};

struct PageExample {
    int line = 0;  // of the `sh` block's fence
    std::vector<PageCommand> commands;
    std::vector<QuotedOutput> quoted;
};

struct PageExamples {
    std::vector<PageExample> examples;
    // What does not read: a `text` block under no `sh` block, a block never closed.
    std::vector<std::string> faults;
};

PageExamples ReadPageExamples(const std::string& page);

// Whether the output holds what a block quotes of it: its lines in order,
// one after another, trailing blanks and blank lines aside. A quoted line
// `...` alone (indented or not) stands for any lines; `...` within a line for
// any text. Nothing when it holds them, else what the first line that is
// not found was looked for after, said for the reader of a failed check.
struct QuoteMismatch {
    int quotedLine = 0;  // on the page
    std::string quoted;
    std::string expectedAfter;  // the output line the quote's lines before it matched last, or empty
    std::string found;  // the output line in its place, or empty when the output ended
};
std::optional<QuoteMismatch> FindQuoteMismatch(const QuotedOutput& quoted, const std::string& output);

}  // namespace orlan::host
