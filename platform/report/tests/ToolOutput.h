#pragma once

#include <string>
#include <vector>

namespace orlan::report::testing {

// What a command prints on its standard output; raises std::runtime_error
// when it cannot be run or fails.
std::string CommandOutput(const std::string& command);
// The words of a text, split at white space.
std::vector<std::string> Words(const std::string& text);

}  // namespace orlan::report::testing
