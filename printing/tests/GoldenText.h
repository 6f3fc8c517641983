#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace PrintLayouts {

// The golden text of that name; with ORLAN_WRITE_GOLDEN set, the text
// printed now becomes the golden one first.
inline std::string Golden(const std::string& name, const std::string& printed) {
    const std::string file = std::string(ORLAN_PRINTING_GOLDEN_DIR) + "/" + name;
    if (std::getenv("ORLAN_WRITE_GOLDEN")) std::ofstream(file) << printed;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace PrintLayouts
