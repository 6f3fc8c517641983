#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/controls/Font.h"

namespace orlan::controls {

// What a hosted control sees of the form that holds it: the ambient font,
// the mark that its properties changed (so the form saves them), and its
// inner size, with the resize that the form passes on. One host sites one
// control.
class ControlHost {
public:
    // The size is in twips, the control's scale units.
    explicit ControlHost(Font ambientFont = {}, double scaleWidth = 4800, double scaleHeight = 3600);

    const Font& AmbientFont() const { return ambientFont_; }
    void AmbientFont(Font font) { ambientFont_ = std::move(font); }

    // Marks the property as changed; each name is kept once, in the order first marked.
    void PropertyChanged(std::string_view name);
    bool Changed() const { return !changed_.empty(); }
    const std::vector<std::string>& ChangedProperties() const { return changed_; }
    // After the form has saved the control's properties.
    void ClearChanged() { changed_.clear(); }

    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    // Gives the control its new inner size and tells it through the handler.
    void Resize(double scaleWidth, double scaleHeight);
    // The control's resize handler; an empty one removes it.
    void OnResize(std::function<void()> handler) { onResize_ = std::move(handler); }

private:
    Font ambientFont_;
    std::vector<std::string> changed_;
    double scaleWidth_;
    double scaleHeight_;
    std::function<void()> onResize_;
};

}  // namespace orlan::controls
