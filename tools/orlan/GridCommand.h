#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Prints a grid layout file as text: its columns by position with key,
// caption, width, visibility, format and tag, then its sort keys, groups
// and row height. A file that does not read is an error.
int ShowGridLayout(const std::string& file, std::ostream& out);

}  // namespace orlan::host
