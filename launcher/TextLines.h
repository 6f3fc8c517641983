#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "orlan/value/Text.h"

namespace Bootrunner {

// The lines of a message joined by CR LF; an empty line stands for a blank one.
template <typename Range>
std::string JoinLineRange(const Range& lines) {
    std::string text;
    bool first = true;
    for (const std::string_view line : lines) {
        if (!first) text += orlan::vbCrLf;
        text += line;
        first = false;
    }
    return text;
}

inline std::string JoinLines(std::initializer_list<std::string_view> lines) { return JoinLineRange(lines); }

}  // namespace Bootrunner
