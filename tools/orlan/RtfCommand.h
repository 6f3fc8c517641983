#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Prints a rich text file's paragraphs, one a line, each run marked with its
// format; or, for a control's property-bag file, its entries in order, with
// the runs of an entry that holds rich text. Unreadable files raise.
int ShowRtf(const std::string& file, std::ostream& out);

}  // namespace orlan::host
