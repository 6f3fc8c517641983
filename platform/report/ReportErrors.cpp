#include "orlan/report/ReportErrors.h"

namespace orlan::report {

void RaiseReportError(long number, std::string description) {
    throw RuntimeError(number, kReportErrorSource, std::move(description));
}

LayoutFileError::LayoutFileError(std::string fileName, int line, const std::string& problem)
    : RuntimeError(err::LayoutFileInvalid, kReportErrorSource,
                   fileName + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + problem),
      fileName_(std::move(fileName)),
      line_(line) {}

}  // namespace orlan::report
