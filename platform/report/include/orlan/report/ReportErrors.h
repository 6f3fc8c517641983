#pragma once

#include <string>

#include "orlan/value/RuntimeError.h"

namespace orlan::report {

// The source of the errors the report engine raises.
inline constexpr const char* kReportErrorSource = "Report";

// Error numbers of the report engine, in the classic numbering.
namespace err {
constexpr long SubscriptOutOfRange = 9;      // no section or control of that name
constexpr long FileNotFound = 53;
constexpr long PathFileAccessError = ::orlan::err::PathFileAccessError;  // a file could not be written or read
constexpr long InvalidPropertyValue = 380;
constexpr long InvalidPicture = 481;
constexpr long PrinterError = 482;
constexpr long PropertyNotSupported = 438;   // the control's kind has no such property
constexpr long CancelError = 32755;          // the user cancelled a dialog that raises on cancel
constexpr long LayoutFileInvalid = 31037;    // a layout file that cannot be read
}  // namespace err

[[noreturn]] void RaiseReportError(long number, std::string description);

// A layout file refused: the description names the file and the line.
class LayoutFileError : public RuntimeError {
public:
    LayoutFileError(std::string fileName, int line, const std::string& problem);
    const std::string& FileName() const noexcept { return fileName_; }
    int Line() const noexcept { return line_; }

private:
    std::string fileName_;
    int line_;
};

}  // namespace orlan::report
