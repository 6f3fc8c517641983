#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Flow.h"
#include "TextShaper.h"
#include "orlan/report/Section.h"

namespace orlan::report {

// One section laid out as its controls stand after its format event: the
// boxes of its visible controls once growing ones have pushed those below
// them down, its height, and where it may or must be split between pages.
// Drawn later (after its before-print event), with the texts of that time.
class SectionLayout {
public:
    // Runs the child layout of a sub-report control: what it printed.
    using SubReportRunner = std::function<Flow(Control&)>;

    static SectionLayout Lay(Section& section, TextShaper& shaper, const SubReportRunner& runSubReport);

    Twips Height() const { return height_; }
    const std::vector<Twips>& Cuts() const { return cuts_; }
    const std::vector<Twips>& Breaks() const { return breaks_; }
    // The foot of what the section draws above `to`, as its controls stand
    // now (texts blank now count as drawing nothing): the room below it is
    // blank. None when it draws nothing there.
    std::optional<Twips> InkBottom(Twips to) const;

    // The section's display items, its sub-reports' content, cuts, breaks
    // and deferred events. Once only: the sub-reports' content moves out.
    Flow Render(TextShaper& shaper);

private:
    struct Placed {
        Control* control;
        Box box;       // after growing and pushing
        Twips shift;   // how far it was pushed down
        Flow content;  // sub-reports: what the child printed
    };
    void FindCutsAndBreaks();
    void FindInk();

    std::vector<Placed> placed_;
    Twips height_ = 0;
    std::vector<Twips> cuts_;
    std::vector<Twips> breaks_;
    std::vector<Box> ink_;  // where the section draws something
};

// The display items of one control drawn in the box.
void DrawControl(Control& control, const Box& box, Twips shift, TextShaper& shaper, std::vector<DisplayItem>& out);

}  // namespace orlan::report
