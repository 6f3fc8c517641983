#include "PageExamples.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace orlan::host {
namespace {

std::string TrimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string TrimmedLeft(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// How far a fence stands in (in a list item): its block's lines lose as much.
std::size_t Indentation(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

std::string Unindented(const std::string& line, std::size_t indentation) {
    return line.substr(std::min(indentation, Indentation(line)));
}

// The info string's first word of a fence line, or nothing for a line that is no fence.
std::optional<std::string> FenceInfo(const std::string& line) {
    const std::string text = TrimmedLeft(line);
    if (text.rfind("```", 0) != 0) return std::nullopt;
    std::istringstream words(text.substr(3));
    std::string info;
    words >> info;
    return info;
}

// Where a shell comment begins on the line: a `#` after a blank, outside quotes.
std::size_t CommentStart(const std::string& typed) {
    char quote = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            else if (c == '\\' && quote == '"') ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == '#' && i > 0 && (typed[i - 1] == ' ' || typed[i - 1] == '\t')) {
            return i;
        }
    }
    return std::string::npos;
}

// A command's line less its comment; `# exit N` there is the code it ends with.
PageCommand CommandOf(int line, const std::string& typed) {
    static const std::regex exitCode(R"(^#\s*exit\s+(\d+)\b.*$)");
    PageCommand command{line, typed};
    if (const std::size_t comment = CommentStart(typed); comment != std::string::npos) {
        command.text = typed.substr(0, comment);
        std::smatch match;
        const std::string said = typed.substr(comment);
        if (std::regex_match(said, match, exitCode)) command.exitCode = std::stoi(match[1].str());
    }
    command.text = TrimmedRight(command.text);
    if (command.text.ends_with("&") && !command.text.ends_with("&&")) {
        command.background = true;
        command.text = TrimmedRight(command.text.substr(0, command.text.size() - 1));
    }
    return command;
}

std::vector<PageCommand> CommandsOf(const std::vector<std::pair<int, std::string>>& lines) {
    std::vector<PageCommand> commands;
    std::string typed;
    int first = 0;
    for (const auto& [number, line] : lines) {
        const std::string text = TrimmedRight(line);
        if (typed.empty()) {
            if (TrimmedLeft(text).empty() || TrimmedLeft(text).front() == '#') continue;
            first = number;
        }
        if (text.ends_with("\\")) {
            typed += text.substr(0, text.size() - 1) + " ";
            continue;
        }
        typed += TrimmedLeft(text);
        commands.push_back(CommandOf(first, typed));
        typed.clear();
    }
    if (!typed.empty()) commands.push_back(CommandOf(first, TrimmedRight(typed)));
    return commands;
}

}  // namespace

PageExamples ReadPageExamples(const std::string& page) {
    PageExamples read;
    std::istringstream lines(page);
    int number = 0;
    std::optional<std::string> open;  // the info of the block the line is in
    int openedAt = 0;
    std::size_t indentation = 0;
    std::vector<std::pair<int, std::string>> body;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::optional<std::string> fence = FenceInfo(line);
        if (!open) {
            if (fence) open = *fence, openedAt = number, indentation = Indentation(line), body.clear();
            continue;
        }
        if (!fence) {
            body.emplace_back(number, Unindented(line, indentation));
            continue;
        }
        if (*open == "sh") {
            read.examples.push_back({openedAt, CommandsOf(body), {}});
        } else if (*open == "text") {
            if (read.examples.empty()) {
                read.faults.push_back("line " + std::to_string(openedAt) +
                                      ": a text block quotes the output of no sh block above it");
            } else {
                QuotedOutput quoted{openedAt + 1, {}};
                for (const auto& [at, text] : body) quoted.lines.push_back(text);
                read.examples.back().quoted.push_back(std::move(quoted));
            }
        }
        open.reset();
    }
    if (open) read.faults.push_back("line " + std::to_string(openedAt) + ": a block is never closed");
    return read;
}

namespace {

bool LineMatches(const std::string& quoted, const std::string& line) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t elision = quoted.find("...", from);
        parts.push_back(quoted.substr(from, elision == std::string::npos ? std::string::npos : elision - from));
        if (elision == std::string::npos) break;
        from = elision + 3;
    }
    if (parts.size() == 1) return quoted == line;
    if (line.rfind(parts.front(), 0) != 0) return false;
    std::size_t at = parts.front().size();
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        at = line.find(parts[i], at);
        if (at == std::string::npos) return false;
        at += parts[i].size();
    }
    return line.size() >= at + parts.back().size() && line.ends_with(parts.back());
}

struct Quoted {
    int line;
    std::string text;
};

}  // namespace

std::optional<QuoteMismatch> FindQuoteMismatch(const QuotedOutput& quoted, const std::string& output) {
    std::vector<std::string> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!TrimmedRight(line).empty()) out.push_back(TrimmedRight(line));

    // The quote's runs of lines between its `...` lines.
    std::vector<std::vector<Quoted>> runs(1);
    for (std::size_t i = 0; i < quoted.lines.size(); ++i) {
        const std::string text = TrimmedRight(quoted.lines[i]);
        if (text.empty()) continue;
        if (TrimmedLeft(text) == "...") runs.emplace_back();
        else runs.back().push_back({quoted.line + static_cast<int>(i), text});
    }

    std::size_t from = 0;
    for (const auto& run : runs) {
        if (run.empty()) continue;
        // The earliest place the whole run stands leaves the most room for the runs after it.
        std::size_t bestStart = from, bestLength = 0;
        bool found = false;
        for (std::size_t start = from; start < out.size() && !found; ++start) {
            std::size_t length = 0;
            while (length < run.size() && start + length < out.size() && LineMatches(run[length].text, out[start + length]))
                ++length;
            if (length == run.size()) {
                from = start + length;
                found = true;
            } else if (length > bestLength) {
                bestStart = start, bestLength = length;
            }
        }
        if (found) continue;
        QuoteMismatch mismatch{run[bestLength].line, run[bestLength].text, "", ""};
        if (bestLength > 0) {
            mismatch.expectedAfter = out[bestStart + bestLength - 1];
            if (bestStart + bestLength < out.size()) mismatch.found = out[bestStart + bestLength];
        } else if (from > 0) {
            mismatch.expectedAfter = out[from - 1];
        }
        return mismatch;
    }
    return std::nullopt;
}

}  // namespace orlan::host
