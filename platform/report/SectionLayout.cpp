/*
 * Works out where a section's controls stand, where the section can split between pages, and what
 * it draws. Lay measures the controls, pushes down those below a grown one, sets the height and
 * only then looks for cuts, breaks and ink, which all depend on the final boxes. Render later
 * turns the same boxes into display items. The layout points at the section's controls without
 * owning them, so the section must outlive it.
 */
#include "SectionLayout.h"

#include <algorithm>

namespace orlan::report {
namespace {

// A line's end points may come in either order, so the box starts at the smaller coordinate: X1
// 300 and X2 100 give left 100 and width 200.
Box DesignBox(const Control& control) {
    if (control.Kind() == ControlKind::Line) {
        const Twips left = std::min(control.X1(), control.X2());
        const Twips top = std::min(control.Y1(), control.Y2());
        return {left, top, std::max(control.X1(), control.X2()) - left, std::max(control.Y1(), control.Y2()) - top};
    }
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// Boxes that merely touch do not overlap: 0 to 100 beside 100 to 200 fails at 100 < 100. A box
// without width, such as a vertical line, could never pass that test at an edge, so for it
// touching is enough.
bool SideBySideOverlap(const Box& a, const Box& b) {
    return std::max(a.left, b.left) < std::min(a.Right(), b.Right()) ||
           ((a.width == 0 || b.width == 0) && std::max(a.left, b.left) <= std::min(a.Right(), b.Right()));
}

bool Grows(const Control& control) {
    return (control.Kind() == ControlKind::TextBox || control.Kind() == ControlKind::Label) && control.CanGrow();
}

}  // namespace

SectionLayout SectionLayout::Lay(Section& section, TextShaper& shaper, const SubReportRunner& runSubReport) {
    SectionLayout layout;
    std::vector<Box> design;
    std::vector<Twips> growth;
    for (const auto& owned : section.AllControls()) {
        Control& control = *owned;
        // Hidden controls are left out entirely: they push nothing down and draw nothing.
        if (!control.Visible() || control.Kind() == ControlKind::DataControl) continue;
        Placed placed{&control, DesignBox(control), 0, {}};
        Twips needed = placed.box.height;
        if (Grows(control)) {
            needed = shaper.Shape(control.TextFont(), control.Text(), placed.box.width, control.TextAlignment()).height;
        } else if (control.Kind() == ControlKind::SubReport && control.Report()) {
            // The child report runs here, and its output is kept for Render. Its height counts as
            // needed without asking the control's CanGrow.
            placed.content = runSubReport(control);
            needed = placed.content.height;
        }
        design.push_back(placed.box);
        // Controls never shrink: a text needing 200 in a box of 240 has growth 0.
        growth.push_back(std::max<Twips>(0, needed - placed.box.height));
        layout.placed_.push_back(std::move(placed));
    }

    layout.height_ = section.Height();
    const bool anyGrowth = std::any_of(growth.begin(), growth.end(), [](Twips g) { return g > 0; });
    if (anyGrowth) {
        // A control is pushed down by every control above it on its side of
        // the page, by as much as that one grew and was pushed itself.
        std::vector<std::size_t> order(layout.placed_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Going down the page by design top settles the shift of each control before those below
        // it build on it.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return design[a].top < design[b].top; });
        for (std::size_t i = 0; i < order.size(); ++i) {
            Placed& placed = layout.placed_[order[i]];
            for (std::size_t j = 0; j < i; ++j) {
                const std::size_t above = order[j];
                // Both tests use the design boxes, so growth does not change who stands above
                // whom. The largest push wins, not the sum: A grows by 100 and pushes B by 100; B
                // grows by 50, so C below both moves by max(100, 100 + 50) = 150.
                if (design[above].Bottom() <= design[order[i]].top && SideBySideOverlap(design[above], design[order[i]]))
                    placed.shift = std::max(placed.shift, layout.placed_[above].shift + growth[above]);
            }
        }
        // The section grows by as much as any control's foot moved, keeping
        // the room below its controls.
        Twips bottom = 0, moved = 0;
        for (std::size_t i = 0; i < layout.placed_.size(); ++i) {
            Placed& placed = layout.placed_[i];
            placed.box.top += placed.shift;
            placed.box.height += growth[i];
            bottom = std::max(bottom, placed.box.Bottom());
            moved = std::max(moved, placed.shift + growth[i]);
        }
        // A section of 600 whose lowest foot moved by 150 becomes 750, or taller if a control
        // reaches further down. A section that cannot grow keeps its height although its controls
        // have moved.
        if (section.CanGrow()) layout.height_ = std::max(layout.height_ + moved, bottom);
    }
    layout.FindCutsAndBreaks();
    layout.FindInk();
    return layout;
}

void SectionLayout::FindInk() {
    for (const Placed& placed : placed_) {
        const Control& control = *placed.control;
        switch (control.Kind()) {
        case ControlKind::Label:
        case ControlKind::TextBox:
            // A text control with a back color draws its box even when its text is empty.
            if (!control.Text().empty() || control.BackColor()) ink_.push_back(placed.box);
            break;
        case ControlKind::Picture:
            if (control.GetPicture()) ink_.push_back(placed.box);
            break;
        case ControlKind::CheckBox:
        case ControlKind::Line:
        case ControlKind::Rectangle: ink_.push_back(placed.box); break;
        case ControlKind::SubReport:
            // Item by item, so that blank stretches within the child's output stay blank. An item
            // from 100 to 300 in a child placed at 500 inks 600 to 800, over the control's full
            // width.
            for (const DisplayItem& item : placed.content.items) {
                const Twips top = placed.box.top + TopOf(item);
                ink_.push_back({placed.box.left, top, placed.box.width, placed.box.top + BottomOf(item) - top});
            }
            break;
        case ControlKind::PageBreak:
        case ControlKind::DataControl: break;
        }
    }
}

std::optional<Twips> SectionLayout::InkBottom(Twips to) const {
    std::optional<Twips> bottom;
    // Ink that starts above the limit counts down to its foot, so the result can lie below it: a
    // box from 100 to 400 with a limit of 300 gives 400. Ink starting exactly at the limit is not
    // counted.
    for (const Box& box : ink_)
        if (box.top < to) bottom = std::max(bottom.value_or(box.Bottom()), box.Bottom());
    return bottom;
}

void SectionLayout::FindCutsAndBreaks() {
    // A section splits only between what its sub-reports printed, where no
    // other control of the section stands across the line.
    std::vector<Twips> candidates;
    for (const Placed& placed : placed_) {
        if (placed.control->Kind() == ControlKind::PageBreak && placed.control->Enabled()) breaks_.push_back(placed.box.top);
        if (placed.control->Kind() != ControlKind::SubReport) continue;
        // The child's start, its end and its own cuts are candidates, moved from the child's
        // coordinates to the section's.
        candidates.push_back(placed.box.top);
        candidates.push_back(placed.box.top + placed.content.height);
        for (Twips cut : placed.content.cuts) candidates.push_back(placed.box.top + cut);
        for (Twips pageBreak : placed.content.breaks) breaks_.push_back(placed.box.top + pageBreak);
    }
    for (Twips y : candidates) {
        // A split at the very top or foot would leave one part empty.
        if (y <= 0 || y >= height_) continue;
        const bool crossed = std::any_of(placed_.begin(), placed_.end(), [&](const Placed& placed) {
            const Box& box = placed.box;
            if (!(box.top < y && y < box.Bottom())) return false;
            if (placed.control->Kind() != ControlKind::SubReport) return true;
            // With sub-reports side by side a line must suit both. If one printed 400 and the
            // other 1000, both from the same top, a cut of the second at 600 passes below the
            // first's content.
            const Twips inside = y - box.top;
            const auto& cuts = placed.content.cuts;
            return inside < placed.content.height && std::find(cuts.begin(), cuts.end(), inside) == cuts.end();
        });
        if (!crossed) cuts_.push_back(y);
    }
    // Neighbouring sub-reports can offer the same line twice; sorting brings equal cuts together,
    // as unique needs.
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    std::sort(breaks_.begin(), breaks_.end());
}

Flow SectionLayout::Render(TextShaper& shaper) {
    Flow flow;
    flow.height = height_;
    flow.items.reserve(placed_.size());
    for (Placed& placed : placed_) {
        if (placed.control->Kind() == ControlKind::SubReport)
            flow.Take(std::move(placed.content), placed.box.left, placed.box.top);
        else
            DrawControl(*placed.control, placed.box, placed.shift, shaper, flow.items);
    }
    // Set after the loop, so that the flow ends up with the section's own lists, which already
    // include those of the sub-reports.
    flow.cuts = cuts_;
    flow.breaks = breaks_;
    return flow;
}

}  // namespace orlan::report
