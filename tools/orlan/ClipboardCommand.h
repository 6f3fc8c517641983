#pragma once

#include <ostream>

namespace orlan::host {

// Prints what the user's clipboard holds: its folder, then its text and
// its file list. Fails (exit code 1) while another process holds it.
int ShowClipboard(std::ostream& out, std::ostream& err);

}  // namespace orlan::host
