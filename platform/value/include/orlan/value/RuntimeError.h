#pragma once

#include <stdexcept>
#include <string>

namespace orlan {

// The classic run-time error numbers the value and data layers raise.
namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long OutOfMemory = 7;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long UserInterrupt = 18;  // the program was asked to stop (SIGINT, SIGTERM)
constexpr long PathFileAccessError = 75;  // a file could not be written or read
constexpr long InvalidUseOfNull = 94;
constexpr long NoCurrentRecord = 3021;
}  // namespace err

// A run-time error as the business rules speak of it: a number, the source
// that raised it and a description.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(long number, std::string source, std::string description);

    long Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }

private:
    long number_;
    std::string source_;
    std::string description_;
};

// The source given to errors the system raises itself.
inline constexpr const char* kDefaultErrorSource = "Orlansuite";

// The classic description of a run-time error number ("Overflow", ...),
// or "Application-defined or object-defined error" for numbers it does not know.
std::string ClassicErrorDescription(long number);

// Raises a RuntimeError; an empty description takes the classic one.
[[noreturn]] void Raise(long number, std::string description = {},
                        std::string source = kDefaultErrorSource);

}  // namespace orlan
