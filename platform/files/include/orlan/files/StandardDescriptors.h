#pragma once

namespace orlan::files {

// Standard input, output and error that the caller closed (`>&-`) are held,
// each on /dev/null opened the other way round (input for writing, output
// and error for reading): no file the program opens takes their number,
// where what it prints would go into that file, and a read or write of one
// fails as on the closed descriptor (EBADF), so that a command still tells
// what it could not print. First thing in main, before anything is opened.
void HoldClosedStandardDescriptors() noexcept;

}  // namespace orlan::files
