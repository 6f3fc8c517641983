#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "orlan/report/PageCollection.h"
#include "orlan/report/Units.h"

typedef struct _cairo cairo_t;

namespace orlan::report {

struct ShapedText {
    std::vector<TextLine> lines;  // tops from 0, lefts after alignment
    Twips lineHeight = 0;
    Twips height = 0;             // all lines
};

// Breaks texts into lines and draws them, with pango over the fonts
// fontconfig finds for the layouts' font names. Measuring and drawing use
// one context without hinting, so a line measured here is the line drawn
// in any output at any resolution. One per thread.
class TextShaper {
public:
    static TextShaper& ForThread();
    ~TextShaper();

    // The text broken into lines at word (or, in a word too long, character)
    // boundaries to fit the width; line breaks in the text are kept.
    ShapedText Shape(const Font& font, std::string_view text, Twips width, Alignment alignment);

    // Draws one line of text with its top left corner at (left, top), in
    // the user units of cr, which must be twips.
    void DrawLine(cairo_t* cr, const Font& font, std::string_view text, Twips left, Twips top);

private:
    TextShaper();
    ShapedText Break(const Font& font, std::string_view text, Twips width, Alignment alignment);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orlan::report
