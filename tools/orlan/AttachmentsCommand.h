#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Lists a folder as the attachments browser shows it in detail view: each
// file's name, size, type and modified time, its type's icon key and open
// command, then the file list the control hands on (its folder and the
// files' names, "|" between them). A name holding a control character is
// shown quoted with escapes; a link that leads to no file is listed with
// its kind as type. 1 when the listing failed, or when a name holds a "|"
// or a control character, which the file list cannot carry (the control
// says which). A folder that does not exist raises the control's error 1006.
int ShowAttachments(const std::string& folder, std::ostream& out);

}  // namespace orlan::host
