#include "orlan/access/HostCommandLine.h"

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
};

std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        Token token;
        token.begin = i;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            if (line[i] == '"') quoted = !quoted;
            else token.text += line[i];
            ++i;
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool IsPasswordSwitch(const std::string& argument) { return EqualsNoCase(argument, kPasswordSwitch); }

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

std::string MaskCommandLine(std::string_view commandLine) {
    const std::vector<Token> tokens = Tokens(commandLine);
    std::string masked(commandLine);
    // From the back, so that earlier positions stay valid.
    for (std::size_t k = tokens.size(); k-- > 1;) {
        if (!IsPasswordSwitch(tokens[k - 1].text)) continue;
        const Token& value = tokens[k];
        const bool quoted = commandLine[value.begin] == '"';
        masked.replace(value.begin, value.end - value.begin, quoted ? std::string("\"") + kMask + "\"" : kMask);
    }
    return masked;
}

ProcessLaunch PrepareLaunch(std::string_view commandLine) {
    ProcessLaunch launch;
    const std::vector<std::string> arguments = SplitCommandLine(commandLine);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        if (k > 0 && IsPasswordSwitch(arguments[k])) {
            launch.password = k + 1 < arguments.size() ? arguments[k + 1] : std::string();
            ++k;
            continue;
        }
        launch.arguments.push_back(arguments[k]);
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
