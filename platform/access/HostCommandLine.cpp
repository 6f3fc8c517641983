#include "orlan/access/HostCommandLine.h"

#include <algorithm>

#include "orlan/value/Text.h"

namespace orlan::access {
namespace {

constexpr const char* kMask = "********";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One argument of a command line: its text and where it stands in the line.
struct Token {
    std::string text;
    std::size_t begin = 0;  // first character, an opening quote included
    std::size_t end = 0;    // one past the last character
    bool quoted = false;    // a quoted argument is never a switch
};

// Inside quotes a doubled quote stands for one quote character.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        Token token;
        token.begin = i;
        bool inQuotes = false;
        while (i < line.size() && (inQuotes || !IsBlank(line[i]))) {
            if (line[i] != '"') {
                token.text += line[i];
            } else if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                token.text += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
                token.quoted = true;
            }
            ++i;
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool IsPasswordSwitch(const std::string& argument) { return EqualsNoCase(argument, kPasswordSwitch); }

// The host's switches that take the next argument as their value.
bool IsValueSwitch(const std::string& argument) {
    for (const char* name : {"/profile", "/wrkgrp", "/x", "/user", kPasswordSwitch})
        if (EqualsNoCase(argument, name)) return true;
    return false;
}

// Where the value of each /pwd switch stands, read the way the host reads the
// line: a switch's value is never itself a switch, and a quoted argument
// never is one.
std::vector<std::size_t> PasswordValues(const std::vector<Token>& tokens) {
    std::vector<std::size_t> values;
    for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
        if (tokens[k].quoted || !IsValueSwitch(tokens[k].text)) continue;
        if (IsPasswordSwitch(tokens[k].text)) values.push_back(k + 1);
        ++k;
    }
    return values;
}

// The host's switches that take no value, besides /nostartup.
bool IsFlagSwitch(const std::string& argument) {
    for (const char* flag : {"/excl", "/ro", "/runtime", "/decompile", "/compact", "/repair"})
        if (EqualsNoCase(argument, flag)) return true;
    return false;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    for (Token& token : Tokens(commandLine)) arguments.push_back(std::move(token.text));
    return arguments;
}

std::string QuoteArgument(std::string_view value) { return "\"" + Replace(std::string(value), "\"", "\"\"") + "\""; }

std::string MaskCommandLine(std::string_view commandLine) {
    const std::vector<Token> tokens = Tokens(commandLine);
    const std::vector<std::size_t> values = PasswordValues(tokens);
    std::string masked(commandLine);
    // From the back, so that earlier positions stay valid.
    for (auto k = values.rbegin(); k != values.rend(); ++k) {
        const Token& value = tokens[*k];
        masked.replace(value.begin, value.end - value.begin, value.quoted ? QuoteArgument(kMask) : kMask);
    }
    return masked;
}

ProcessLaunch PrepareLaunch(std::string_view commandLine) {
    ProcessLaunch launch;
    const std::vector<Token> tokens = Tokens(commandLine);
    const std::vector<std::size_t> values = PasswordValues(tokens);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (std::find(values.begin(), values.end(), k + 1) != values.end()) {
            launch.password = tokens[k + 1].text;
            ++k;
        } else if (k > 0 && k + 1 == tokens.size() && !tokens[k].quoted && IsPasswordSwitch(tokens[k].text)) {
            launch.password = std::string();  // a /pwd with nothing after it
        } else {
            launch.arguments.push_back(tokens[k].text);
        }
    }
    return launch;
}

HostArguments ParseHostArguments(const std::vector<std::string>& arguments,
                                 const std::optional<std::string>& passwordFromEnvironment) {
    HostArguments parsed;
    parsed.password = passwordFromEnvironment;
    auto valueAfter = [&](std::size_t& k) { return k + 1 < arguments.size() ? arguments[++k] : std::string(); };
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (EqualsNoCase(argument, "/profile")) parsed.profile = valueAfter(k);
        else if (EqualsNoCase(argument, "/wrkgrp")) parsed.workgroup = valueAfter(k);
        else if (EqualsNoCase(argument, "/x")) parsed.startupMacro = valueAfter(k);
        else if (EqualsNoCase(argument, "/user")) parsed.user = valueAfter(k);
        else if (IsPasswordSwitch(argument)) parsed.password = valueAfter(k);
        else if (EqualsNoCase(argument, "/nostartup")) parsed.noStartup = true;
        else if (IsFlagSwitch(argument)) parsed.flags.push_back(argument);
        // Native paths begin with a slash too: whatever is no known switch is the document.
        else if (parsed.document.empty()) parsed.document = argument;
        else parsed.unrecognised.push_back(argument);
    }
    return parsed;
}

}  // namespace orlan::access
