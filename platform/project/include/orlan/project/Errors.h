#pragma once

#include <cstdint>
#include <string>

namespace orlan::project {

// The source of the errors the planning application raises.
inline constexpr const char* kErrorSource = "Project";

namespace err {
// A blank line of the task or resource sheet, or an object whose plan is closed.
constexpr long ObjectNotSet = 91;
// The application is busy and rejected the call; numbers are the 32-bit
// signed values that the error object carries (0x80010001).
constexpr long CallRejected = static_cast<std::int32_t>(0x80010001u);
// The operation could not be carried out (a file that cannot be read or
// written, a name the plan does not hold, a cancelled save).
constexpr long MethodFailed = 1004;
// The operation needs what is not there (no plan open, a read-only plan).
constexpr long NotAvailable = 1100;
// An argument the operation cannot take (a date or rate text that does not
// read, a field or series it does not know, non-working time).
constexpr long InvalidArgument = 1101;
}  // namespace err

// Raises a RuntimeError of the planning application.
[[noreturn]] void RaiseProjectError(long number, const std::string& description);

}  // namespace orlan::project
