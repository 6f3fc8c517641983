#pragma once

#include <optional>
#include <string_view>

#include "orlan/report/Units.h"

namespace orlan::report {

struct PaperDimensions {
    Twips width = 0;   // portrait
    Twips height = 0;
};

// A3, A4, A5, Letter and Legal, by name (case counts); nothing for others.
std::optional<PaperDimensions> PaperSize(std::string_view name);

// The page of a run: the paper as the orientation turns it, and the margins.
struct PageSettings {
    Twips paperWidth = 0;
    Twips paperHeight = 0;
    Orientation orientation = Orientation::Portrait;
    Twips leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
};

}  // namespace orlan::report
