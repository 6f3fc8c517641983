#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Lists a folder as the attachments browser shows it in detail view: each
// file's name, size, type and modified time, its type's icon key and open
// command, then the file list the control hands on (its folder and the
// files' names, "|" between them). A folder that does not
// exist raises the control's error 1006.
int ShowAttachments(const std::string& folder, std::ostream& out);

}  // namespace orlan::host
