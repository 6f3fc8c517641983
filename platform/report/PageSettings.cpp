#include "orlan/report/PageSettings.h"

namespace orlan::report {

std::optional<PaperDimensions> PaperSize(std::string_view name) {
    // Millimetres and inches turned into twips, to the nearest twip.
    if (name == "A3") return PaperDimensions{16838, 23811};
    if (name == "A4") return PaperDimensions{11906, 16838};
    if (name == "A5") return PaperDimensions{8391, 11906};
    if (name == "Letter") return PaperDimensions{12240, 15840};
    if (name == "Legal") return PaperDimensions{12240, 20160};
    return std::nullopt;
}

}  // namespace orlan::report
