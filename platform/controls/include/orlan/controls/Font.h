#pragma once

#include <string>

namespace orlan::controls {

// A font object as controls store and persist it.
struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const Font&) const = default;
};

}  // namespace orlan::controls
