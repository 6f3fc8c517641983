/*
 * Runs command-line tools for tests and splits what they print into words.
 */
#include "ToolOutput.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace orlan::report::testing {

// The command goes through the shell, and only its standard output is captured.
std::string CommandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, read);
    // Released from the pointer first, so the pipe is closed once and its exit status can be read;
    // the deleter serves only when an exception leaves early.
    if (::pclose(pipe.release()) != 0) throw std::runtime_error(command + " failed");
    return output;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace orlan::report::testing
