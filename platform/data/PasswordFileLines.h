#pragma once

// The lines of a password file as libpq reads them: the password of a login
// is that of the first line that fits it, a field that is a star alone
// fitting anything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/PasswordFile.h"

namespace orlan::data {

// The line written for the entry, its fields escaped.
std::string PasswordFileLineText(const PasswordFileLine& entry);

// The password of the text's first line that fits the login; nullopt when none fits.
std::optional<std::string> PasswordFromText(std::string_view text, std::string_view host, std::string_view port,
                                            std::string_view database, std::string_view user);

// The file's text with the entries' lines kept, one after the other. A line
// kept goes ahead of every earlier line that fits a login it fits, so that
// the login's newest password is the one read for it, and behind the rest,
// so that an earlier line still serves every login the new one does not
// fit; an earlier line whose every login the new one fits is dropped, as no
// login reaches it any more. Raises kBadConnectionText for an entry with a
// line break in a field, which would make a line of its own.
std::string WithLinesKept(std::string_view text, const std::vector<PasswordFileLine>& entries);

}  // namespace orlan::data
