#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Prints a mail profiles file as text: each profile's mailbox and server, its
// stores with their folder trees (ids and fields), its address book and its
// address lists. With no file, the one the user setting names.
int ShowMailProfiles(const std::string& file, std::ostream& out);

}  // namespace orlan::host
