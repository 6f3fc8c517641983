#pragma once

#include <cstdint>
#include <string>

namespace orlan::report {

// Positions and sizes are twips, 1440 to the inch, as layouts are designed;
// fractions stay until drawing (a layout may move a control by 850.5).
using Twips = double;

inline constexpr Twips kTwipsPerInch = 1440;
inline constexpr Twips kTwipsPerPoint = 20;

// A colour as 0xRRGGBB.
struct Color {
    std::uint32_t rgb = 0;

    static constexpr Color Black() { return {0x000000}; }
    static constexpr Color White() { return {0xFFFFFF}; }
    double Red() const { return ((rgb >> 16) & 0xFF) / 255.0; }
    double Green() const { return ((rgb >> 8) & 0xFF) / 255.0; }
    double Blue() const { return (rgb & 0xFF) / 255.0; }
    bool operator==(const Color&) const = default;
};

// A font as the layout names it; fontconfig finds the face that stands in.
struct Font {
    std::string name = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const Font&) const = default;
};

enum class Alignment { Left = 0, Right = 1, Center = 2 };

// The values are the report kit's own (2 is landscape).
enum class Orientation { Portrait = 1, Landscape = 2 };

}  // namespace orlan::report
