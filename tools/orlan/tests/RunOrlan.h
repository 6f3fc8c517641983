#pragma once

#include <string>
#include <vector>

namespace orlan::host {

struct Finished {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the orlan program with the arguments, each passed as it is, and waits for it.
Finished RunOrlan(const std::vector<std::string>& arguments);

}  // namespace orlan::host
