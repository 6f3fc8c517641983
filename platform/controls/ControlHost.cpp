/*
 * Tracks which properties of a hosted control have changed and passes size changes on to it. Names
 * are matched without regard to case, so "Caption" and then "CAPTION" leave one mark.
 */
#include "orlan/controls/ControlHost.h"

#include <algorithm>

#include "orlan/value/Text.h"

namespace orlan::controls {

ControlHost::ControlHost(Font ambientFont, double scaleWidth, double scaleHeight)
    : ambientFont_(std::move(ambientFont)), scaleWidth_(scaleWidth), scaleHeight_(scaleHeight) {}

void ControlHost::PropertyChanged(std::string_view name) {
    const bool known = std::ranges::any_of(changed_, [&](const std::string& n) { return EqualsNoCase(n, name); });
    if (!known) changed_.emplace_back(name);
}

// Both sizes are stored before the handler runs, so it reads the new ones.
void ControlHost::Resize(double scaleWidth, double scaleHeight) {
    scaleWidth_ = scaleWidth;
    scaleHeight_ = scaleHeight;
    if (onResize_) onResize_();
}

}  // namespace orlan::controls
