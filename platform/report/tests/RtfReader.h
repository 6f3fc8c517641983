#pragma once

#include <map>
#include <string>
#include <vector>

namespace orlan::report::testing {

// What a test reads back from an RTF file: each page's paragraphs as plain
// text (tabs as '\t'), the texts written in bold, the fonts, the pictures.
struct ReadRtf {
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> boldTexts;
    std::vector<std::string> fonts;
    int pictures = 0;
    std::map<std::string, long> settings;  // paperw, paperh, margl, ... and landscape (1)
};

// Raises std::runtime_error for text that is no RTF document.
ReadRtf ParseRtf(const std::string& text);

}  // namespace orlan::report::testing
