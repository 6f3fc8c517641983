#pragma once

#include <cstdint>
#include <string>

#include "orlan/value/Variant.h"

namespace TableBinder {

// Text to and from the user's clipboard, one call of the clipboard per step.
// A failing step is answered with an error value (CVErr) of its number, never
// raised; ErrorText names it.
class clsClipboard {
public:
    // Numbers of the failing steps.
    enum ClipboardError : std::int32_t {
        kFormatNotAvailable = 1,
        kCannotOpen = 2,
        kCannotGetData = 3,
        kCannotLock = 4,
        kCannotClose = 5,
        kCannotAlloc = 6,
        kCannotEmpty = 7,
        kCannotSetData = 8,
        kCannotFree = 9,
    };

    // False when the text is on the clipboard, else the error value of the
    // step that failed last (closing and freeing override an earlier one).
    orlan::Variant SetText(const std::string& strText);
    // The clipboard's text, else an error value.
    orlan::Variant GetText();
    // The message of an error number; a number beyond 16 bits raises an overflow.
    std::string ErrorText(std::int32_t lngError) const;
};

}  // namespace TableBinder
