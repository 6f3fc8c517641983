#include "orlan/value/RuntimeError.h"

namespace orlan {

RuntimeError::RuntimeError(long number, std::string source, std::string description)
    : std::runtime_error(description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::string ClassicErrorDescription(long number) {
    switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::UserInterrupt: return "User interrupt occurred";
    case err::InvalidUseOfNull: return "Invalid use of Null";
    case err::NoCurrentRecord:
        return "Either BOF or EOF is True, or the current record has been deleted. "
               "Requested operation requires a current record.";
    default: return "Application-defined or object-defined error";
    }
}

void Raise(long number, std::string description, std::string source) {
    if (description.empty()) description = ClassicErrorDescription(number);
    throw RuntimeError(number, std::move(source), std::move(description));
}

}  // namespace orlan
